#include "table/widgets/BountyLabel.h"

#include "engine/cashier/CurrencyManager.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"

#include <QtMath>

BountyLabel::BountyLabel(QWidget* parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("bountyLabel"));
    textLabel_ = new LabelText();
    textLabel_->setObjectName(QStringLiteral("bountyText"));
    textLabel_->setTextColor(Qt::white);
    textLabel_->setFont(Fonts::customFont(12));
    bountyImage_ = new AspectFitImage();
    bountyImage_->setObjectName(QStringLiteral("bountyImage"));
}

void BountyLabel::setupView()
{
    const QPixmap target = SkinImages::target();
    if (!target.isNull())
        bountyImage_->setImage(tinted(target, Qt::white));
    hide();
    textLabel_->setParent(this);
    bountyImage_->setParent(this);
    QColor bg = Colors::greyBgLight();
    bg.setAlphaF(0.9f);
    setBackgroundColor(bg);
}

void BountyLabel::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    roundCorners(this, height() / 2.0);
    if (addedConstraints_)
        return;
    addedConstraints_ = true;
    anchors(bountyImage_).right.equalTo(anchors(this).right).offset(-3);
    anchors(bountyImage_).centerY.equalTo(anchors(this).centerY);
    anchors(bountyImage_).height.equalTo(anchors(this).height).offset(-3);
    anchors(bountyImage_).width.equalTo(anchors(this).height).offset(-3);
    anchors(textLabel_).left.equalTo(anchors(this).left).offset(3);
    anchors(textLabel_).centerY.equalTo(anchors(bountyImage_).centerY);
    anchors(textLabel_).right.equalTo(anchors(bountyImage_).left).offset(-4);
}

QSize BountyLabel::sizeHint() const
{
    const int h = height() > 0 ? height() : 18;
    const int text = textLabel_ ? textLabel_->sizeHint().width() : 0;
    return QSize(3 + text + 4 + (h - 3) + 3, h);
}

void BountyLabel::setBounty(qint64 bounty, const Currency& currency)
{
    if (!isSetUp())
        finishInit();
    const double multiplier = currency.multiplier > 0 ? currency.multiplier : 1;
    const QString text = CurrencyManager::manager()->formatAmount(double(bounty) / multiplier, true, false, false, currency);
    if (bounty != 0) {
        textLabel_->setText(text);
        updateGeometry();
        show();
    } else {
        hide();
    }
}
