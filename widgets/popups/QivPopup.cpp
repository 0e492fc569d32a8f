#include "widgets/popups/QivPopup.h"

#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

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
    // A hide still running must not take the popup away when it ends.
    Animations::cancel(this);
    Animations::cancel(containerView_);
    if (!popupSetUp_)
        setupPopup();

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
}

void QivPopup::finishHide()
{
    // Shown again while the fade-out ran: stay.
    if (isShowing_)
        return;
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
