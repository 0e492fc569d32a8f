/*
 * Lays out a currency icon with its code beside it and colours the code by isSelected, a plain
 * field whose change shows only after updateSelection.
 */
#include "lobby/CurrencyButton.h"

#include "engine/skin/Skin.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

CurrencyButton::CurrencyButton(QWidget* parent)
    : BaseView(parent), image_(new ClickableAspectImage(QPixmap(), QRect(), this)), textLabel_(new LabelText(this))
{
}

void CurrencyButton::setupView()
{
    image_->setObjectName(QStringLiteral("currencyIcon"));
    anchors(image_).top.equalToSuperview();
    anchors(image_).left.equalToSuperview();
    anchors(image_).bottom.equalToSuperview();
    // The width follows the button's height: at 24 high the icon is 24 x 24 and the code starts at
    // 32.
    anchors(image_).width.equalTo(anchors(this).height);

    textLabel_->setObjectName(QStringLiteral("currencyCode"));
    textLabel_->setText(QStringLiteral("BTC"));
    textLabel_->setMaximumNumberOfLines(1);
    textLabel_->setFont(Fonts::customFont(11));
    textLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    anchors(textLabel_).left.equalTo(anchors(image_).right).offset(8);
    anchors(textLabel_).centerY.equalToSuperview();
    anchors(textLabel_).right.equalToSuperview();
    updateSelection();
}

void CurrencyButton::updateSelection()
{
    const SkinConfig& skin = Skin::current();
    // A skin without a palette leaves even the chosen code grey.
    textLabel_->setTextColor(isSelected && skin.palette ? skin.palette->textColor : QColor(Qt::gray));
}
