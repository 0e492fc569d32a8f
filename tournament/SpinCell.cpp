/*
 * Draws one reel row as a gold plate with a centred white label on a dark grey strip. setupView
 * builds the widgets, setMultiplier stores the value and writes its label, and paintEvent fills
 * the grey that shows in the margins around the plate.
 */
#include "tournament/SpinCell.h"

#include "engine/skin/Skin.h"
#include "widgets/BaseView.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

#include <QPainter>

SpinCell::SpinCell(QWidget* parent) : BaseTableCell(parent) { setObjectName(QStringLiteral("spinCell")); }

void SpinCell::setupView()
{
    contentView_ = new BaseView(this);
    contentView_->setObjectName(QStringLiteral("contentView"));
    roundCorners(contentView_, 8);
    // The margins are uneven: in a row 300 wide and 60 high the content takes 264 by 42 (300 - 18
    // - 18 and 60 - 14 - 4).
    anchors(contentView_).left.equalToSuperview().offset(18);
    anchors(contentView_).right.equalToSuperview().offset(-18);
    anchors(contentView_).top.equalToSuperview().offset(14);
    anchors(contentView_).bottom.equalToSuperview().offset(-4);

    backgroundImage_ = new BaseView(contentView_);
    backgroundImage_->setObjectName(QStringLiteral("plate"));
    backgroundImage_->setBackgroundColor(Colors::hex(0xE8C176));
    anchors(backgroundImage_).pinEdgesToSuperview();

    // Created after the plate, so as the later sibling it is stacked above it.
    multiplierName_ = new LabelText(contentView_);
    multiplierName_->setObjectName(QStringLiteral("multiplierName"));
    multiplierName_->setFont(Fonts::customBoldFont(16));
    multiplierName_->setTextColor(Qt::white);
    multiplierName_->setAlignment(Qt::AlignCenter);
    anchors(multiplierName_).pinEdgesToSuperview();
}

void SpinCell::setMultiplier(const SpinValue& value)
{
    multiplier_ = value;
    multiplierName_->setText(value.label);
}

// The row's own background: the dark grey of the reel.
void SpinCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x3A, 0x3A, 0x3C));
}
