#include "widgets/SettingContainerView.h"

#include "engine/skin/Skin.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

SettingContainerView::SettingContainerView(QWidget* parent) : BaseView(parent), nameLabel_(new LabelText) {}

void SettingContainerView::setupView()
{
    topHeaderView_ = new BaseView(this);
    topHeaderView_->setObjectName(QStringLiteral("topHeaderView"));
    topHeaderView_->setBackgroundColor(Colors::greyDarkBg());
    anchors(topHeaderView_).left.equalToSuperview();
    anchors(topHeaderView_).top.equalToSuperview();
    anchors(topHeaderView_).right.equalToSuperview();
    anchors(topHeaderView_).height.equalTo(headerHeight);

    nameLabel_->setParent(topHeaderView_);
    nameLabel_->setObjectName(QStringLiteral("nameLabel"));
    nameLabel_->setFont(Fonts::customFont(13));
    // A skin without a palette keeps the titles white, as on the other dark bands.
    const SkinConfig& skin = Skin::current();
    nameLabel_->setTextColor(skin.palette ? skin.palette->textColor : QColor(Qt::white));
    nameLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nameLabel_->setMaximumNumberOfLines(1);
    anchors(nameLabel_).centerY.equalToSuperview();
    anchors(nameLabel_).left.equalToSuperview().offset(titleInset);
    anchors(nameLabel_).right.lessThanOrEqualToSuperview().offset(-titleInset);

    setBackgroundColor(Colors::greyBgLight());
}
