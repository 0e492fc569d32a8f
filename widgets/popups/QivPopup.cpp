#include "widgets/popups/QivPopup.h"

#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/SpendingControl.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QRegion>

namespace {
// The dimmed rest of a window around a popup's view. It keeps its shape through its own resizes
// (a view's resize would give it its corner mask, or none).
class WindowShade final : public ClickAbsorbView {
public:
    using ClickAbsorbView::ClickAbsorbView;
    void setShape(const QRegion& shape)
    {
        shape_ = shape;
        setMask(shape_);
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        ClickAbsorbView::resizeEvent(e);
        if (!shape_.isEmpty())
            setMask(shape_);
    }

private:
    QRegion shape_;
};
} // namespace

QivPopup::QivPopup(const QSizeF& size) : containerView_(BaseView::make<PopupBackgroundView>()), popupSize_(size)
{
    // The panel is ours from the start so subclasses can fill it in setupView; it is placed at
    // the first show.
    containerView_->setParent(this);
}

QivPopup::~QivPopup() { removeShade(); }

void QivPopup::setupPopup()
{
    popupSetUp_ = true;
    Animations::setOpacity(this, 1.0);
    anchors(containerView_).size(popupSize_.width(), popupSize_.height());
    anchors(containerView_).centerInSuperview();
    setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.6f)); // the dimmed backdrop
}

void QivPopup::show(QWidget* view)
{
    if (isShowing_ || !view)
        return;
    isShowing_ = true;
    isHiding_ = false;
    // A hide still running must not take the popup away when it ends.
    Animations::cancel(this);
    Animations::cancel(containerView_);
    if (shade_)
        Animations::cancel(shade_);
    if (!popupSetUp_)
        setupPopup();
    containerView_->setEnabled(true); // before the snapshot of the entry animation
    // A new showing is a new purchase: the spending controls inside wait for no earlier answer.
    for (SpendingControl* control : containerView_->findChildren<SpendingControl*>())
        control->answered();

    if (parentWidget() != view) {
        Anchors::removeConstraints(this);
        setParent(view);
        anchors(this).pinEdgesToSuperview();
    }
    setGeometry(view->rect());
    Anchors::layoutIfNeeded(view);
    Anchors::layoutIfNeeded(this);
    if (QLayout* content = containerView_->layout())
        content->activate();
    shadeRestOfWindow(view);
    QWidget::show();
    raise();
    watchSiblings();
    // The keys come to the popup (Esc), unless its content holds the focus already.
    QWidget* focus = view->window()->focusWidget();
    if (focus != this && !isAncestorOf(focus)) {
        focusBefore_ = focus;
        setFocus(Qt::PopupFocusReason);
    }
    if (firstField_ && isAncestorOf(firstField_) && firstField_->isEnabled())
        firstField_->setFocus(Qt::PopupFocusReason);

    Animations::fade(this, 0.0, 1.0, AnimationSeconds);
    if (shade_)
        Animations::fade(shade_, 0.0, 1.0, AnimationSeconds);
    Animations::snapshotScale(containerView_, {0.6, 1.0, 1.0, 1.0, false}, AnimationSeconds,
                              [p = QPointer<QivPopup>(this)] {
                                  if (p)
                                      p->update(); // the shadow returns with the real panel
                              });
    update();
}

void QivPopup::hide()
{
    isShowing_ = false;
    Animations::snapshotScale(containerView_, {1.0, 0.5, 1.0, 1.0, false}, AnimationSeconds);
    update();
    QPointer<QivPopup> self(this);
    if (shade_)
        Animations::fade(shade_, std::nullopt, 0.0, AnimationSeconds);
    Animations::fade(this, std::nullopt, 0.0, AnimationSeconds, [self] {
        if (self)
            self->finishHide();
    });
    stopInput(); // after the snapshot, which shows the panel as it was
}

void QivPopup::stopInput()
{
    isHiding_ = true;
    if (QWidget* focus = window()->focusWidget(); focus && (focus == this || isAncestorOf(focus))) {
        if (focusBefore_ && focusBefore_->isVisible() && focusBefore_->isEnabled() && !isAncestorOf(focusBefore_))
            focusBefore_->setFocus(Qt::PopupFocusReason);
        else
            focus->clearFocus();
    }
    focusBefore_ = nullptr;
    // A disabled panel passes no click, key or shortcut to its content; the backdrop still
    // swallows the clicks, so nothing under the popup gets them either.
    containerView_->setEnabled(false);
}

void QivPopup::dismiss()
{
    if (dismissAction_)
        dismissAction_();
    else
        hide();
}

void QivPopup::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (isShowing_)
            dismiss();
        e->accept();
        return;
    }
    const bool returnKey = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (returnKey && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && defaultButton_) {
        if (isShowing_ && defaultButton_->isEnabled())
            defaultButton_->click();
        e->accept();
        return;
    }
    BaseView::keyPressEvent(e);
}

void QivPopup::finishHide()
{
    // Shown again while the fade-out ran: stay.
    if (isShowing_)
        return;
    isHiding_ = false;
    Animations::setOpacity(this, 0.0);
    unwatchSiblings();
    removeShade();
    Anchors::removeConstraints(this);
    QWidget::hide();
    if (parentWidget())
        setParent(nullptr);
    emit didHide();
    if (deleteWhenHidden_)
        deleteLater();
}

void QivPopup::shadeRestOfWindow(QWidget* view)
{
    QWidget* top = view->window();
    if (top == view) {
        removeShade();
        return;
    }
    if (shade_ && shade_->parentWidget() != top)
        removeShade();
    if (!shade_) {
        shade_ = new WindowShade(top);
        shade_->setObjectName(QStringLiteral("popupWindowShade"));
        shade_->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.6f));
        top->installEventFilter(this);
    }
    view->installEventFilter(this);
    placeShade();
    shade_->raise();
}

void QivPopup::placeShade()
{
    QWidget* view = parentWidget();
    if (!shade_ || !view)
        return;
    QWidget* top = shade_->parentWidget();
    // The view has left the window (a screen taken out while its popup shows): nothing to shade.
    if (!top || !top->isAncestorOf(view)) {
        shade_->QWidget::hide();
        return;
    }
    const QRegion rest = QRegion(top->rect()) - QRect(view->mapTo(top, QPoint(0, 0)), view->size());
    shade_->setGeometry(top->rect());
    // An empty mask would be no mask at all: a view that fills its window leaves nothing to shade.
    if (rest.isEmpty()) {
        shade_->QWidget::hide();
        return;
    }
    static_cast<WindowShade*>(shade_.data())->setShape(rest);
    shade_->QWidget::show();
}

void QivPopup::removeShade()
{
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    if (!shade_)
        return;
    if (QWidget* top = shade_->parentWidget())
        top->removeEventFilter(this);
    Animations::cancel(shade_);
    delete shade_;
}

void QivPopup::watchSiblings()
{
    QWidget* view = parentWidget();
    if (!view)
        return;
    view->installEventFilter(this);
    for (QObject* child : view->children())
        if (child != this && child->isWidgetType())
            child->installEventFilter(this);
}

void QivPopup::unwatchSiblings()
{
    QWidget* view = parentWidget();
    if (!view)
        return;
    for (QObject* child : view->children())
        if (child != this)
            child->removeEventFilter(this);
}

bool QivPopup::coversSibling(QObject* sibling) const
{
    // Another modal layer (a second popup, an alert, the loading backdrop) may lie over this one.
    return sibling != this && sibling->isWidgetType() && !qobject_cast<ClickAbsorbView*>(sibling);
}

void QivPopup::keepOnTop()
{
    if (keepOnTopQueued_)
        return;
    keepOnTopQueued_ = true;
    // Once the sibling's own show or raise is over.
    QMetaObject::invokeMethod(this, [this] {
        keepOnTopQueued_ = false;
        QWidget* view = parentWidget();
        if (!isShowing_ || !view)
            return;
        // Children are kept in stacking order: over every view above it, up to the first modal
        // layer above it.
        const QObjectList& siblings = view->children();
        QWidget* modalAbove = nullptr;
        for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size() && !modalAbove; ++i)
            if (siblings.at(i)->isWidgetType() && !coversSibling(siblings.at(i)))
                modalAbove = static_cast<QWidget*>(siblings.at(i));
        if (modalAbove)
            stackUnder(modalAbove);
        else
            raise();
    }, Qt::QueuedConnection);
}

bool QivPopup::eventFilter(QObject* watched, QEvent* event)
{
    // A view added to or raised in the covered view while the popup shows (a winner's toast over
    // the table) stays under the popup.
    if (isShowing_ && parentWidget()) {
        if (watched == parentWidget() && event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (coversSibling(child)) {
                child->installEventFilter(this);
                keepOnTop();
            }
        } else if (event->type() == QEvent::ZOrderChange && watched->parent() == parentWidget()
                   && coversSibling(watched)) {
            keepOnTop();
        }
    }
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && !shade_.isNull()
        && (watched == parentWidget() || watched == shade_->parentWidget()))
        placeShade();
    return ClickAbsorbView::eventFilter(watched, event);
}

void QivPopup::paintEvent(QPaintEvent* e)
{
    BaseView::paintEvent(e);
    // The panel's shadow, behind it; the scaled snapshot carries no shadow, so none while it runs.
    if (!containerView_->isVisible() || Animations::isAnimating(containerView_, QStringLiteral("transform")))
        return;
    QPainter p(this);
    containerView_->paintShadow(p, QRectF(containerView_->geometry()));
}
