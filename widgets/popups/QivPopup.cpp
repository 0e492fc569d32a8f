#include "widgets/popups/QivPopup.h"

#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/SpendingControl.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>

QivPopup::QivPopup(const QSizeF& size) : containerView_(BaseView::make<PopupBackgroundView>()), popupSize_(size)
{
    // The panel is ours from the start so subclasses can fill it in setupView; it is placed at
    // the first show.
    containerView_->setParent(this);
}

QivPopup::~QivPopup() = default;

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
    QWidget::show();
    raise();
    // The keys come to the popup (Esc), unless its content holds the focus already.
    QWidget* focus = view->window()->focusWidget();
    if (focus != this && !isAncestorOf(focus)) {
        focusBefore_ = focus;
        setFocus(Qt::PopupFocusReason);
    }
    if (firstField_ && isAncestorOf(firstField_) && firstField_->isEnabled())
        firstField_->setFocus(Qt::PopupFocusReason);

    Animations::fade(this, 0.0, 1.0, AnimationSeconds);
    Animations::snapshotScale(containerView_, {0.6, 1.0, 1.0, 1.0, false}, AnimationSeconds,
                              [p = QPointer<QivPopup>(this)] {
                                  if (p)
                                      p->update(); // the shadow returns with the real panel
                              });
    update();

    removeListener(NotificationNames::orientationChanged);
    addListener(&QivPopup::handleRotation, NotificationNames::orientationChanged);
}

void QivPopup::hide()
{
    isShowing_ = false;
    Animations::snapshotScale(containerView_, {1.0, 0.5, 1.0, 1.0, false}, AnimationSeconds);
    update();
    QPointer<QivPopup> self(this);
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
    BaseView::keyPressEvent(e);
}

void QivPopup::finishHide()
{
    // Shown again while the fade-out ran: stay.
    if (isShowing_)
        return;
    isHiding_ = false;
    Animations::setOpacity(this, 0.0);
    Anchors::removeConstraints(this);
    QWidget::hide();
    if (parentWidget())
        setParent(nullptr);
    emit didHide();
    if (deleteWhenHidden_)
        deleteLater();
}

void QivPopup::handleRotation()
{
    Anchors::setNeedsLayout(this);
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
