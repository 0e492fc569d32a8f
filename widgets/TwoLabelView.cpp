/*
 * Creates two labels and pins one to each edge. labels_ is filled in setupView, so configureHeader
 * may only be called after that.
 */
#include "widgets/TwoLabelView.h"

#include "engine/core/Strings.h"
#include "widgets/LabelRows.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

TwoLabelView::TwoLabelView(QWidget* parent) : BaseView(parent) {}

void TwoLabelView::setupView()
{
    labels_ = LabelRows::makeLabels(this, 2);
    layoutLabels();
}

void TwoLabelView::configureHeader()
{
    addSeparatorLine(this);
    labels_[0]->setText(String::players());
    labels_[1]->setText(String::chips());
}

void TwoLabelView::layoutLabels()
{
    labels_[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labels_[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelRows::pinRow(labels_);
    anchors(labels_[0]).left.equalToSuperview().offset(8);
    // In a row 300 wide each label gets 0.5 * 300 - 18 = 132, leaving 20 between them.
    anchors(labels_[0]).width.equalTo(anchors(this).width).multipliedBy(0.5).offset(-18);
    anchors(labels_[1]).width.equalTo(anchors(labels_[0]).width);
    anchors(labels_[1]).right.equalToSuperview().offset(-8);
}
