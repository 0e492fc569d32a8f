/*
 * Stacks a picture over a button, with one way in for the title and one for the picture. The
 * constructor makes both children and dresses the button before finishInit(), while setupView()
 * only places them. setTitle() and showPicture() each touch just their own child, so an owner can
 * call them in either order and again for every new choice.
 */
#include "table/widgets/DealerOptionView.h"

#include "engine/core/Debug.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "widgets/BetButton.h"
#include "widgets/ImageLoader.h"
#include "widgets/ImageViews.h"
#include "widgets/platform/Anchors.h"

#include <QUrl>

DealerOptionView::DealerOptionView(QWidget* parent)
    : BaseView(parent)
    , button_(new BetButton(this))
    , imageView_(new AspectFitImage(QPixmap(), QRect(), this))
{
    button_->setObjectName(QStringLiteral("button"));
    imageView_->setObjectName(QStringLiteral("picture"));
    button_->setFont(Fonts::customFont(10));
    // A title to begin with: the option reads as one without a tip until its owner sets another.
    setTitle(noTipTitle(), 11.2);
    button_->setBgImage(SkinImages::ctaMain());
    finishInit();
}

DealerOptionView::~DealerOptionView()
{
    debugPrintPretty(QStringLiteral("Deinit."));
}

QString DealerOptionView::noTipTitle()
{
    return String::noMoreTips();
}

void DealerOptionView::setupView()
{
    anchors(imageView_).top.equalToSuperview();
    anchors(imageView_).left.equalToSuperview();
    anchors(imageView_).right.equalToSuperview();
    // The width decides the picture's height and the button takes the rest: in a view 100 wide and
    // 140 high the picture is 100 x 100 and the button 36 high, from 104 to 140.
    anchors(imageView_).height.equalTo(anchors(this).width);
    anchors(button_).top.equalTo(anchors(imageView_).bottom).offset(4);
    anchors(button_).bottom.equalToSuperview();
    anchors(button_).left.equalToSuperview();
    anchors(button_).right.equalToSuperview();
}

void DealerOptionView::setTitle(const QString& text, double fontSize)
{
    // Word wrapping: the title breaks where it says so and wherever the button is too narrow.
    button_->setTitle(text, Qt::white, fontSize, 0);
}

QString DealerOptionView::title() const { return button_->attributedTitle().text; }

void DealerOptionView::showPicture(const QString& picture)
{
    // A web address is downloaded, an art name painted by the skin; none (or anything else)
    // leaves the picture empty.
    if (ImageLoader::isFetchable(QUrl(picture, QUrl::StrictMode)))
        imageView_->loadImage(picture);
    else
        imageView_->setImage(SkinImages::isArtName(picture) ? SkinImages::named(picture) : QPixmap());
}
