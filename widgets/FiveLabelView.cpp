/*
 * Makes five labels once and ties them into a chain of columns, each starting where the one before
 * it ends. The flags are read when the columns are built, so a changed flag shows only after
 * another rebuildColumns().
 */
#include "widgets/FiveLabelView.h"

#include "engine/skin/Skin.h"
#include "widgets/LabelRows.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

namespace {
constexpr double kFiveColumnShrink = 12;
} // namespace

FiveLabelView::FiveLabelView(QWidget* parent) : BaseView(parent) {}

void FiveLabelView::setupView()
{
    labels_ = LabelRows::makeLabels(this, 5);
    rebuildColumns();
}

QList<double> FiveLabelView::columnFractions() const
{
    if (useFirstBig)
        return {0.385, 0.16, 0.245, 0.15};
    if (useFirstSmall)
        return {0.15, 0.3, 0.2, 0.2};
    return {0.23, 0.2, 0.2, 0.2};
}

void FiveLabelView::rebuildColumns()
{
    if (useFirstBig)
        for (LabelText* label : labels_) {
            label->setMaximumNumberOfLines(1);
            label->setLineBreakMode(LineBreakMode::TruncatingTail);
            label->setFont(Fonts::customFont(11.2));
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
    // Each pass pins every label again, so the constraints of the pass before must go first, or a
    // label would carry two widths.
    for (LabelText* label : labels_)
        Anchors::removeConstraints(label);
    const QList<double> fractions = columnFractions();
    LabelText* previous = nullptr;
    for (int i = 0; i < labels_.size(); ++i) {
        LabelText* label = labels_.at(i);
        anchors(label).top.equalToSuperview();
        anchors(label).bottom.equalToSuperview();
        if (previous)
            anchors(label).left.equalTo(anchors(previous).right).offset(LabelRows::gap);
        else
            anchors(label).left.equalToSuperview().offset(LabelRows::edge);
        // In a row 1000 wide with neither flag set, column 0 gets 0.23 * 1000 - 12 = 218. The last
        // label has no fraction and is pinned to the right edge instead, absorbing whatever the
        // others leave.
        if (i < fractions.size())
            anchors(label).width.equalTo(anchors(this).width).multipliedBy(fractions.at(i)).offset(-kFiveColumnShrink);
        else
            anchors(label).right.equalToSuperview().offset(-LabelRows::edge);
        previous = label;
    }
}
