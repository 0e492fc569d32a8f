/*
 * Shows a sample table made of four stacked pictures. setupView creates the image widgets and
 * hangs the two cards on the view's centre line, so they keep their places when the view is
 * resized. Each setter stores its pixmap for the matching getter and passes it on to the widget.
 * The setters use the widgets without a null check, so setupView must have run before the first of
 * them.
 */
#include "settings/SkinPreviewView.h"

#include "engine/core/UserDefaults.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/ImageViews.h"
#include "widgets/platform/Anchors.h"

namespace {
constexpr double kBackgroundRadius = 24;
constexpr QSizeF kCardBack(72, 120);
// The face is 0.81 of the back: 72 × 0.81 = 58.32 and 120 × 0.81 = 97.2.
constexpr QSizeF kCardFace(58.32, 97.2);
} // namespace

SkinPreviewView::SkinPreviewView(QWidget* parent) : BaseView(parent) {}

void SkinPreviewView::setupView()
{
    // Back to front: background, table, card face, card back.
    bgImageView_ = BaseView::make<AspectFillImage>();
    bgImageView_->setParent(this);
    bgImageView_->setObjectName(QStringLiteral("previewBackground"));
    bgImageView_->setCornerRadius(kBackgroundRadius, true);
    anchors(bgImageView_).pinEdgesToSuperview();

    tableImageView_ = new AspectFitImage(QPixmap(), QRect(), this);
    tableImageView_->setObjectName(QStringLiteral("previewTable"));
    // The orientation is read once, while the view is built; a later turn leaves this margin as it
    // is.
    anchors(tableImageView_).pinEdgesToSuperview(UserDefaults::orientationIsPortrait() ? 8 : 30);

    cardsImageView_ = new AspectFitImage(SkinImages::named(QStringLiteral("s11_1")), QRect(), this);
    cardsImageView_->setObjectName(QStringLiteral("previewCardFace"));
    cardBackgroundImageView_ = new AspectFitImage(SkinImages::named(QStringLiteral("card_back_1")), QRect(), this);
    cardBackgroundImageView_->setObjectName(QStringLiteral("previewCardBack"));

    anchors(cardBackgroundImageView_).width.equalTo(kCardBack.width());
    anchors(cardBackgroundImageView_).height.equalTo(kCardBack.height());
    // Each card stands half its own width from the centre line: the back from +36 to +108, the
    // face from -87.48 to -29.16. Change an offset together with the card's width.
    anchors(cardBackgroundImageView_).left.equalTo(anchors(this).centerX).offset(36);
    anchors(cardBackgroundImageView_).centerY.equalTo(anchors(tableImageView_).centerY).offset(-6);
    anchors(cardsImageView_).width.equalTo(kCardFace.width());
    anchors(cardsImageView_).height.equalTo(kCardFace.height());
    anchors(cardsImageView_).right.equalTo(anchors(this).centerX).offset(-29.16);
    anchors(cardsImageView_).centerY.equalTo(anchors(cardBackgroundImageView_).centerY);
}

void SkinPreviewView::setBgImage(const QPixmap& image)
{
    bgImage_ = image;
    bgImageView_->setImage(image);
}

void SkinPreviewView::setDeckImage(const QPixmap& image)
{
    deckImage_ = image;
    cardBackgroundImageView_->setShouldLoop(false);
    cardBackgroundImageView_->setImage(image);
}

void SkinPreviewView::setTableImage(const QPixmap& image)
{
    tableImage_ = image;
    tableImageView_->setShouldLoop(false);
    tableImageView_->setImage(image);
}

void SkinPreviewView::setCardImage(const QPixmap& image)
{
    cardImage_ = image;
    cardsImageView_->setShouldLoop(false);
    cardsImageView_->setImage(image);
}
