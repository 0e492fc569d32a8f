/*
 * Lays out one row with anchors, all its texts centred on the same height and kept to a single
 * line. The labels exist from the constructor on, so they can be reached before the setup, which
 * adds the colours and positions. The row sets no text itself; its user fills the labels through
 * the accessors.
 */
#include "lobby/LobbyTablePreviewViewCell.h"

#include "engine/skin/Skin.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

LobbyTablePreviewViewCell::LobbyTablePreviewViewCell(QWidget* parent)
    : BaseView(parent), separatorLine_(BaseView::make<BaseView>()), mainLabel_(new LabelText(this)),
      playerNameLabel_(new LabelText(this)), creditLbl_(new LabelText(this))
{
}

void LobbyTablePreviewViewCell::setupView()
{
    setBackgroundColor(Colors::greyDarkBg());
    const SkinConfig& skin = Skin::current();
    // White stands in when the skin has no palette.
    const QColor text = skin.palette ? skin.palette->textColor : QColor(Qt::white);
    // Unlike the labels, the line was made without a parent, so it gets one before its anchors
    // refer to the superview.
    separatorLine_->setParent(this);
    separatorLine_->setBackgroundColor(Qt::black);
    separatorLine_->setObjectName(QStringLiteral("separatorLine"));
    anchors(separatorLine_).height.equalTo(1);
    anchors(separatorLine_).left.equalToSuperview().offset(20);
    anchors(separatorLine_).right.equalToSuperview().offset(-20);
    anchors(separatorLine_).bottom.equalToSuperview();

    mainLabel_->setObjectName(QStringLiteral("mainLabel"));
    mainLabel_->setTextColor(Colors::inactiveText());
    mainLabel_->setMaximumNumberOfLines(1);
    anchors(mainLabel_).centerY.equalToSuperview();
    anchors(mainLabel_).left.equalToSuperview().offset(20);
    anchors(mainLabel_).width.equalTo(20);

    playerNameLabel_->setObjectName(QStringLiteral("playerNameLabel"));
    playerNameLabel_->setTextColor(text);
    playerNameLabel_->setMaximumNumberOfLines(1);
    playerNameLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    anchors(playerNameLabel_).centerY.equalToSuperview();
    // Tied to the fixed-width number column, so names line up at 20 + 20 + 20 = 60 whatever the
    // number's length.
    anchors(playerNameLabel_).left.equalTo(anchors(mainLabel_).right).offset(20);

    creditLbl_->setObjectName(QStringLiteral("creditLbl"));
    creditLbl_->setTextColor(text);
    creditLbl_->setMaximumNumberOfLines(1);
    anchors(creditLbl_).centerY.equalToSuperview();
    anchors(creditLbl_).right.equalToSuperview().offset(-20);
}
