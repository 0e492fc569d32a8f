/*
 * Shows a bounty amount beside a target picture in a pill that starts hidden. Amounts arrive
 * through setBounty(), which converts and formats them, and the first one that is not zero builds
 * the children through makeItems(). Until then the child pointers are null, so the font and size
 * code has to work without them.
 */
#include "table/widgets/BountyLabel.h"

#include "engine/cashier/CurrencyManager.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"

#include <QtMath>

BountyLabel::BountyLabel(QWidget* parent) : BaseView(parent), textFont_(Fonts::customFont(12))
{
    setObjectName(QStringLiteral("bountyLabel"));
}

void BountyLabel::setupView()
{
    hide();
    QColor bg = Colors::greyBgLight();
    bg.setAlphaF(0.9f);
    setBackgroundColor(bg);
}

void BountyLabel::makeItems()
{
    textLabel_ = new LabelText(this);
    textLabel_->setObjectName(QStringLiteral("bountyText"));
    textLabel_->setTextColor(Qt::white);
    textLabel_->setFont(textFont_);
    const QPixmap target = SkinImages::target();
    bountyImage_ = new AspectFitImage(target.isNull() ? QPixmap() : tinted(target, Qt::white), QRect(), this);
    bountyImage_->setObjectName(QStringLiteral("bountyImage"));
    // A child added to a widget already shown does not show with it.
    textLabel_->show();
    bountyImage_->show();
    anchors(bountyImage_).right.equalTo(anchors(this).right).offset(-3);
    anchors(bountyImage_).centerY.equalTo(anchors(this).centerY);
    anchors(bountyImage_).height.equalTo(anchors(this).height).offset(-3);
    // The width follows the pill's height, which keeps the picture square: 15 by 15 in a pill 18
    // high.
    anchors(bountyImage_).width.equalTo(anchors(this).height).offset(-3);
    anchors(textLabel_).left.equalTo(anchors(this).left).offset(3);
    anchors(textLabel_).centerY.equalTo(anchors(bountyImage_).centerY);
    anchors(textLabel_).right.equalTo(anchors(bountyImage_).left).offset(-4);
}

void BountyLabel::setTextFont(const QFont& font)
{
    // Kept even without a label, because makeItems() gives this font to the one it creates later.
    textFont_ = font;
    if (textLabel_)
        textLabel_->setFont(font);
}

void BountyLabel::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    roundCorners(this, height() / 2.0);
}

QSize BountyLabel::sizeHint() const
{
    // The sum repeats the offsets of makeItems(), so change both together: a text 30 wide at
    // height 18 gives 3 + 30 + 4 + 15 + 3 = 55.
    const int h = height() > 0 ? height() : 18;
    const int text = textLabel_ ? textLabel_->sizeHint().width() : 0;
    return QSize(3 + text + 4 + (h - 3) + 3, h);
}

void BountyLabel::setBounty(qint64 bounty, const Currency& currency)
{
    if (!isSetUp())
        finishInit();
    // A multiplier of zero or less counts as 1, which avoids a division by zero; with 100, a
    // bounty of 550 becomes 5.5.
    const double multiplier = currency.multiplier > 0 ? currency.multiplier : 1;
    const QString text = CurrencyManager::manager()->formatAmount(double(bounty) / multiplier, true, false, false, currency);
    if (bounty != 0) {
        if (!textLabel_)
            makeItems();
        textLabel_->setText(text);
        updateGeometry();
        show();
    } else {
        hide();
    }
}
