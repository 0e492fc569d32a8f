/*
 * Shows one card as an image with a black overlay above it for dimming. The owner sets the public
 * fields and calls updateCardCell(), which sets the opacity, the constraints and the image, then
 * fits the overlay to the picture. An event filter on the image view repeats that fit whenever the
 * view moves or changes size.
 */
#include "table/widgets/PlayerCardCell.h"

#include "table/widgets/TableCardBack.h"
#include "widgets/BaseView.h"
#include "widgets/ImageViews.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QEvent>

void PlayerCardCell::setupView()
{
    QWidget* item = view();
    cardImageView_ = new AspectFitImage(QPixmap(), QRect(), item);
    cardImageView_->setObjectName(QStringLiteral("cardImageView"));
    anchors(cardImageView_).pinEdgesToSuperview();
    disolveOverlayView_ = new BaseView(item);
    disolveOverlayView_->setObjectName(QStringLiteral("dimOverlay"));
    disolveOverlayView_->setBackgroundColor(QColor::fromRgbF(0, 0, 0, float(kDimAlpha)));
    disolveOverlayView_->setCornerRadius(2, true);
    disolveOverlayView_->setHidesAtZeroAlpha(true); // an undimmed card's overlay is out of the paint walk
    Animations::setOpacity(disolveOverlayView_, 0);
    cardImageView_->installEventFilter(this);
}

bool PlayerCardCell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cardImageView_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeOverlay();
    return BaseCollectionCell::eventFilter(watched, event);
}

void PlayerCardCell::placeOverlay()
{
    if (!cardImageView_ || !disolveOverlayView_)
        return;
    // fitRect() works in the image view's own coordinates and in logical pixels, hence the device
    // independent size; the result is then moved by the view's position into the item's
    // coordinates.
    const QRectF drawn = AspectFitImage::fitRect(cardImageView_->contents().deviceIndependentSize(),
                                                 QRectF(QPointF(0, 0), QSizeF(cardImageView_->size())));
    disolveOverlayView_->setGeometry(drawn.translated(cardImageView_->pos()).toAlignedRect());
    disolveOverlayView_->raise();
}

void PlayerCardCell::updateCardCell()
{
    QWidget* item = view();
    // Opacity 1 still lets the card show through, as the overlay's colour itself has an alpha of
    // kDimAlpha.
    Animations::setOpacity(disolveOverlayView_, card && card->isDimmed ? 1 : 0);
    const bool shifted = card && card->isShifted;
    Anchors::remakeConstraints(cardImageView_, [&](ViewAnchors& a) {
        a.left.equalTo(anchors(item).left);
        a.right.equalTo(anchors(item).right);
        // A shifted card keeps its full height and moves up by 7: in an item 60 high it spans -7
        // to 53.
        if (shifted) {
            a.height.equalTo(anchors(item).height);
            a.bottom.equalTo(anchors(item).bottom).offset(-7);
        } else {
            a.top.equalTo(anchors(item).top);
            a.bottom.equalTo(anchors(item).bottom);
        }
    });
    Anchors::layoutIfNeeded(item);
    const QPixmap face = card ? card->image(useBigCards) : QPixmap();
    cardImageView_->setImage(face.isNull() ? TableCardBack::image() : face);
    // A new image in a view of unchanged size brings no resize event, so the overlay is fitted
    // again here.
    placeOverlay();
}
