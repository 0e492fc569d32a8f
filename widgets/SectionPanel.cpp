/*
 * Builds a header band pinned to a panel's top, and offers static helpers that make lines and
 * place rows with anchors. The band exists once setupView() has run; until then header() is null.
 * The lines are Qt children of the view or row they stand in, which deletes them.
 */
#include "widgets/SectionPanel.h"

#include "widgets/platform/Anchors.h"

SectionPanel::SectionPanel(const SectionHeaderLook& look, QWidget* parent) : BaseView(parent), look_(look) {}

void SectionPanel::setupView()
{
    header_ = new BaseView(this);
    header_->setObjectName(QStringLiteral("topHeaderView"));
    header_->setBackgroundColor(look_.colour);
    anchors(header_).left.equalToSuperview();
    anchors(header_).top.equalToSuperview();
    anchors(header_).right.equalToSuperview();
    anchors(header_).height.equalTo(look_.height);
    // Tests whether an inset is given, not its value: an inset of 0 makes a full-width divider.
    if (look_.dividerInset)
        headerDivider_ = addBottomDivider(header_, *look_.dividerInset, look_.dividerColour);
}

BaseView* SectionPanel::addBottomDivider(QWidget* view, double inset, const QColor& colour, double thickness)
{
    auto* line = new BaseView(view);
    line->setBackgroundColor(colour);
    anchors(line).height.equalTo(thickness);
    anchors(line).bottom.equalToSuperview();
    anchors(line).left.equalToSuperview().offset(inset);
    anchors(line).right.equalToSuperview().offset(-inset);
    return line;
}

// With `before` ending at 50 and a gap of 8, the line stands from 58 to 59 and `after` starts at
// 67. Of `after`, only the left edge is set here.
BaseView* SectionPanel::separate(QWidget* before, QWidget* after, double gap, double height, const QColor& colour)
{
    auto* line = new BaseView(before->parentWidget());
    line->setBackgroundColor(colour);
    anchors(line).size(1, height);
    anchors(line).left.equalTo(anchors(before).right).offset(gap);
    anchors(line).centerY.equalTo(anchors(before).centerY);
    anchors(after).left.equalTo(anchors(line).right).offset(gap);
    return line;
}

void SectionPanel::stackRow(QWidget* row, QWidget* above, double gap, double inset, double height)
{
    if (above)
        anchors(row).top.equalTo(anchors(above).bottom).offset(gap);
    else
        anchors(row).top.equalToSuperview().offset(gap);
    anchors(row).left.equalToSuperview().offset(inset);
    anchors(row).right.equalToSuperview().offset(-inset);
    anchors(row).height.equalTo(height);
}
