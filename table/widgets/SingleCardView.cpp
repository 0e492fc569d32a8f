/*
 * Draws one card as an image pinned to the view's edges, with a black overlay of 55 percent on
 * top, and dims the card by switching that overlay's opacity between 0 and 1.
 */
#include "table/widgets/SingleCardView.h"

#include "widgets/ImageViews.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

SingleCardView::SingleCardView(QWidget* parent) : ClickView(parent)
{
    setObjectName(QStringLiteral("singleCardView"));
}

void SingleCardView::setupView()
{
    imageV_ = new AspectFitImage(QPixmap(), QRect(), this);
    imageV_->setObjectName(QStringLiteral("cardImage"));
    // Image and overlay both let the mouse through, so a press on the card reaches the click view
    // itself.
    imageV_->setAttribute(Qt::WA_TransparentForMouseEvents);
    disolveOverlayView_ = new BaseView(this);
    disolveOverlayView_->setObjectName(QStringLiteral("dimOverlay"));
    disolveOverlayView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    disolveOverlayView_->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.55f));
    disolveOverlayView_->setCornerRadius(4, true);
    disolveOverlayView_->setHidesAtZeroAlpha(true); // an undimmed card's overlay is out of the paint walk
    Animations::setOpacity(disolveOverlayView_, 0);
    anchors(imageV_).pinEdgesToSuperview();
    anchors(disolveOverlayView_).pinEdges(imageV_);
}

void SingleCardView::setDimmed(bool dimmed)
{
    // The overlay is made in setupView, so a card dimmed early is set up first.
    if (!isSetUp())
        finishInit();
    Animations::setOpacity(disolveOverlayView_, dimmed ? 1 : 0);
}

bool SingleCardView::isDimmedShown() const
{
    // Before setup there is no overlay, which counts as undimmed.
    return disolveOverlayView_ && Animations::opacity(disolveOverlayView_) > 0;
}
