/*
 * Keeps the player's straddle choice as a flag and draws it as a ticked or an empty box. A click
 * runs toggleStraddle, which flips the flag, changes the image and then calls onStraddleClick.
 */
#include "table/window/GameBottomContainerView.h"

#include "engine/core/Strings.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"
#include "widgets/BetButton.h"
#include "widgets/platform/Anchors.h"

GameBottomContainerView::GameBottomContainerView(QWidget* parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("gameBottomContainerView"));
    // Made without a parent, so the accessor works before setupView puts the box into the strip.
    sitoutCheckBox_ = new BetButton();
    sitoutCheckBox_->setObjectName(QStringLiteral("straddleCheckBox"));
}

void GameBottomContainerView::setupView()
{
    setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.3f));
    sitoutCheckBox_->setParent(this);
    localize();
    // The empty box shows while the choice is off, so the strip reads as a choice to tick and
    // not as a plain caption.
    sitoutCheckBox_->setMainImage(checkBoxImage(straddleEnabled_));
    sitoutCheckBox_->setButtonImage(QPixmap());
    sitoutCheckBox_->setButtonCursor(QCursor(Qt::PointingHandCursor));
    sitoutCheckBox_->setBordered(false);
    sitoutCheckBox_->setActionHandler([this] { toggleStraddle(); });
    anchors(sitoutCheckBox_).size(120, 30);
    anchors(sitoutCheckBox_).left.equalToSuperview().offset(4);
    anchors(sitoutCheckBox_).bottom.equalToSuperview().offset(-4);
}

void GameBottomContainerView::localize()
{
    ButtonTitle title;
    title.text = String::setStraddle();
    title.font = Fonts::customFont(12);
    title.color = Qt::white;
    sitoutCheckBox_->setAttributedTitle(title);
}

void GameBottomContainerView::toggleStraddle()
{
    straddleEnabled_ = !straddleEnabled_;
    sitoutCheckBox_->setMainImage(checkBoxImage(straddleEnabled_));
    // Called last, so a handler that asks straddleEnabled gets the new choice. It may be unset.
    if (onStraddleClick)
        onStraddleClick(straddleEnabled_);
}

QPixmap GameBottomContainerView::checkBoxImage(bool ticked)
{
    return ticked ? SkinImages::loginCheckboxOn() : SkinImages::named(QStringLiteral("login_checkbox_off"));
}

// isHidden reads the box's own flag. isVisible would also be false while the strip itself is
// hidden, and the strip could then never come back.
void GameBottomContainerView::updateVisibility() { setHidden(sitoutCheckBox_->isHidden()); }
