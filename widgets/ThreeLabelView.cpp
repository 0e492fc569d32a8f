/*
 * Creates three labels once and chains them from left to right; the labels must exist before
 * layoutLabels indexes them.
 */
#include "widgets/ThreeLabelView.h"

#include "widgets/LabelRows.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

ThreeLabelView::ThreeLabelView(QWidget* parent) : BaseView(parent) {}

void ThreeLabelView::setupView()
{
    // Keeps a repeated setupView from adding three more labels.
    if (addedLabels_)
        return;
    addedLabels_ = true;
    labels_ = LabelRows::makeLabels(this, 3);
    layoutLabels();
}

void ThreeLabelView::layoutLabels()
{
    LabelRows::pinRow(labels_);
    anchors(labels_[0]).left.equalToSuperview().offset(LabelRows::edge);
    // In a row 300 wide this is 0.33 * 300 - 4 = 95.
    anchors(labels_[0]).width.equalTo(anchors(this).width).multipliedBy(0.33).offset(-4);
    anchors(labels_[1]).left.equalTo(anchors(labels_[0]).right).offset(LabelRows::gap);
    anchors(labels_[1]).width.equalTo(anchors(this).width).multipliedBy(0.33).offset(-4);
    anchors(labels_[2]).left.equalTo(anchors(labels_[1]).right).offset(LabelRows::gap);
    anchors(labels_[2]).right.equalToSuperview().offset(-LabelRows::edge);
}
