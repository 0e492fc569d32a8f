/*
 * Builds a row of one-line labels from its layout struct: creates the labels and the optional
 * divider, then ties them by anchors to the row's edges and middle, so the row needs no resize
 * code of its own.
 */
#include "widgets/LabelRowView.h"

#include "widgets/Labels.h"
#include "widgets/SectionPanel.h"
#include "widgets/platform/Anchors.h"

LabelRowView::LabelRowView(const LabelRowLayout& layout, QWidget* parent) : BaseView(parent), layout_(layout) {}

void LabelRowView::setupView()
{
    leading_ = new LabelText(QString(), this);
    if (layout_.centred)
        centre_ = new LabelText(QString(), this);
    trailing_ = new LabelText(QString(), this);
    // The centre label is null unless the layout asks for one.
    for (LabelText* label : {leading_, centre_, trailing_})
        if (label)
            label->setMaximumNumberOfLines(1);
    if (layout_.divider)
        divider_ = SectionPanel::addBottomDivider(this, layout_.inset, *layout_.divider);

    anchors(leading_).centerY.equalToSuperview();
    anchors(leading_).left.equalToSuperview().offset(layout_.inset);
    if (centre_) {
        anchors(centre_).centerX.equalToSuperview();
        anchors(centre_).centerY.equalToSuperview();
    }
    anchors(trailing_).centerY.equalToSuperview();
    anchors(trailing_).right.equalToSuperview().offset(-layout_.inset);
    // With inset 10, leadingWidth 100 and gap 20, a row 300 wide has its title from 10 to 110 and
    // its value from 130 to 290.
    if (layout_.leadingWidth > 0) {
        // A title and its value: each text keeps to its own side.
        leading_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        trailing_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        anchors(leading_).width.equalTo(layout_.leadingWidth);
        anchors(trailing_).left.equalTo(anchors(leading_).right).offset(layout_.gap);
    }
}
