/*
 * Makes a title label and a separator line in the constructor and lays them out in setupView(), so
 * the title can be set before the setup runs.
 */
#include "widgets/SectionTitleView.h"

#include "engine/skin/Skin.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

SectionTitleView::SectionTitleView(QWidget* parent)
    : BaseView(parent), titleLabel_(new LabelText), bottomSep_(new BaseView)
{
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setFont(Fonts::customFont(16));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setText(QStringLiteral("Title"));
    bottomSep_->setObjectName(QStringLiteral("bottomSep"));
    bottomSep_->setBackgroundColor(Colors::inactiveText());
}

void SectionTitleView::setupView()
{
    titleLabel_->setParent(this);
    anchors(titleLabel_).pinEdgesToSuperview();

    // The line lies over the bottom of the title's area.
    bottomSep_->setParent(this);
    // The label fills the whole view, so the line has to be above it in the stacking order.
    bottomSep_->raise();
    // The radius is half the line's height, 0.8 of 1.6, which makes its ends half circles.
    roundCorners(bottomSep_, separatorRadius);
    anchors(bottomSep_).left.equalToSuperview();
    anchors(bottomSep_).right.equalToSuperview();
    anchors(bottomSep_).bottom.equalToSuperview();
    anchors(bottomSep_).height.equalTo(separatorHeight);
}
