/*
 * Builds a panel's title label in the header strip and refreshes its text on localize(). The base
 * setup runs first, then the label is parented to topHeaderView().
 */
#include "tournament/LobbySubTitleView.h"

#include "engine/skin/Skin.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

LobbySubTitleView::LobbySubTitleView(QWidget* parent) : LobbySubView(parent) {}

void LobbySubTitleView::setupView()
{
    LobbySubView::setupView();
    setupTitleLabel();
}

void LobbySubTitleView::setupTitleLabel()
{
    nameLabel_ = new LabelText(topHeaderView());
    nameLabel_->setObjectName(QStringLiteral("nameLabel"));
    const SkinConfig& skin = Skin::current();
    // A skin without a palette falls back to white.
    nameLabel_->setTextColor(skin.palette ? skin.palette->textColor : QColor(Qt::white));
    nameLabel_->setMaximumNumberOfLines(1);
    anchors(nameLabel_).centerY.equalToSuperview();
    anchors(nameLabel_).left.equalToSuperview().offset(20);
    nameLabel_->setText(title());
}

void LobbySubTitleView::localize()
{
    // The label is null until setupTitleLabel() has run.
    if (nameLabel_)
        nameLabel_->setText(title());
}
