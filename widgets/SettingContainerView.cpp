/*
 * Puts a one-line title into the header band of a section panel and colours the body behind it;
 * the look it passes on has no divider inset, so headerDivider() stays null.
 */
#include "widgets/SettingContainerView.h"

#include "engine/skin/Skin.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

SettingContainerView::SettingContainerView(QWidget* parent)
    : SectionPanel({headerHeight, Colors::greyDarkBg()}, parent), nameLabel_(new LabelText)
{
}

void SettingContainerView::setupView()
{
    // Has to come first: header() is null until the base setup has made the band.
    SectionPanel::setupView();
    nameLabel_->setParent(header());
    nameLabel_->setObjectName(QStringLiteral("nameLabel"));
    nameLabel_->setFont(Fonts::customFont(13));
    // A skin without a palette keeps the titles white, as on the other dark bands.
    const SkinConfig& skin = Skin::current();
    nameLabel_->setTextColor(skin.palette ? skin.palette->textColor : QColor(Qt::white));
    nameLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nameLabel_->setMaximumNumberOfLines(1);
    anchors(nameLabel_).centerY.equalToSuperview();
    anchors(nameLabel_).left.equalToSuperview().offset(titleInset);
    // An upper limit: in a band 200 wide the title may reach 180, and a shorter one ends earlier.
    anchors(nameLabel_).right.lessThanOrEqualToSuperview().offset(-titleInset);

    setBackgroundColor(Colors::greyBgLight());
}
