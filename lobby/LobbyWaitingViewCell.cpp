/*
 * Lays out a row with one line of text, inset 20 from the left and centred vertically, and a black
 * line one unit high along the bottom, inset 20 on both sides.
 */
#include "lobby/LobbyWaitingViewCell.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

LobbyWaitingViewCell::LobbyWaitingViewCell(QWidget* parent)
    : BaseView(parent), separatorLine_(BaseView::make<BaseView>()), mainLabel_(new LabelText(this))
{
}

void LobbyWaitingViewCell::setupView()
{
    setBackgroundColor(Colors::greyDarkBg());
    separatorLine_->setParent(this);
    separatorLine_->setObjectName(QStringLiteral("separatorLine"));
    separatorLine_->setBackgroundColor(Qt::black);
    anchors(separatorLine_).height.equalTo(1);
    anchors(separatorLine_).left.equalToSuperview().offset(20);
    anchors(separatorLine_).right.equalToSuperview().offset(-20);
    anchors(separatorLine_).bottom.equalToSuperview();
    // QWidget::setParent() hides the widget it moves, so the line has to be shown again.
    separatorLine_->show();

    mainLabel_->setObjectName(QStringLiteral("mainLabel"));
    mainLabel_->setTextColor(Colors::inactiveText());
    // Stands until a caller sets its own text through mainLabel().
    mainLabel_->setText(String::available());
    mainLabel_->setMaximumNumberOfLines(1);
    mainLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The separator became a child after the label and would otherwise stack above it.
    mainLabel_->raise();
    anchors(mainLabel_).centerY.equalToSuperview();
    anchors(mainLabel_).left.equalToSuperview().offset(20);
}
