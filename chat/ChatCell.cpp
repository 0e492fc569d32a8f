/*
 * Shows a chat line as two labels side by side, the sender and the text. setupView gives them a
 * provisional placing, and the first configure with a message replaces it by a single-line one
 * whose sender column is as wide as the name. That width's constraint is kept in
 * playerWidthConstraint_, and its presence tells later calls to change the number and leave the
 * rest.
 */
#include "chat/ChatCell.h"

#include "engine/table/Message.h"
#include "engine/skin/Skin.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QFontMetricsF>

#include <cmath>

ChatCell::ChatCell(QWidget* parent) : BaseTableCell(parent) { setObjectName(QStringLiteral("chatCell")); }

void ChatCell::setupView()
{
    leftLabel_ = new LabelText(this);
    leftLabel_->setObjectName(QStringLiteral("leftLabel"));
    leftLabel_->setFont(Fonts::customBoldFont(13));
    leftLabel_->setTextColor(Qt::red);
    leftLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    leftLabel_->setMaximumNumberOfLines(1);
    rightLabel_ = new LabelText(this);
    rightLabel_->setObjectName(QStringLiteral("rightLabel"));
    rightLabel_->setFont(Fonts::customFont(12));
    rightLabel_->setTextColor(Qt::white);
    rightLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rightLabel_->setMaximumNumberOfLines(0);
    rightLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    // This fixed column of 100 and the wrapping text hold until the first message is set.
    Anchors::remakeConstraints(leftLabel_, [](ViewAnchors& a) {
        a.top.equalToSuperview().offset(4);
        a.left.equalToSuperview().offset(6);
        a.width.equalTo(100);
        a.bottom.equalToSuperview();
    });
    Anchors::remakeConstraints(rightLabel_, [this](ViewAnchors& a) {
        a.top.equalToSuperview().offset(5.6);
        a.left.equalTo(anchors(leftLabel_).right);
        a.right.equalToSuperview().offset(-8);
        a.bottom.equalToSuperview();
    });
}

void ChatCell::configure(const std::shared_ptr<Message>& message)
{
    msg_ = message;
    // An emptied row keeps its constraints and sender width; the next message sets the width anew.
    if (!message) {
        leftLabel_->clear();
        rightLabel_->clear();
        return;
    }
    const bool admin = message->isAdminLine();
    const QString sender = admin ? QStringLiteral("Admin: ") : message->user->name + QStringLiteral(": ");
    leftLabel_->setTextColor(admin ? Colors::adminChatColor() : QColor(Qt::red));
    rightLabel_->setTextColor(admin ? Colors::adminChatColor() : QColor(Qt::white));
    leftLabel_->setText(sender);
    // Measured in the font leftLabel_ is drawn with; the two must change together or the name no
    // longer fits its column. An advance of 47.3 is rounded up to 48 and becomes 50, so the text
    // starts at 6 + 50 = 56.
    playerWidth_ = std::ceil(QFontMetricsF(Fonts::customBoldFont(13)).horizontalAdvance(sender)) + 2;
    rightLabel_->setText(message->text.value_or(QString()));
    if (playerWidthConstraint_) {
        playerWidthConstraint_->setConstant(playerWidth_); // a row filled again: only the width moves
        return;
    }
    // Reached with the first message only, as the constraint stored below sends later calls out
    // above.
    rightLabel_->setMaximumNumberOfLines(1);
    rightLabel_->setLineBreakMode(LineBreakMode::TruncatingTail);
    Anchors::remakeConstraints(leftLabel_, [this](ViewAnchors& a) {
        a.top.equalToSuperview().offset(4);
        a.left.equalToSuperview().offset(6);
        playerWidthConstraint_ = a.width.equalTo(playerWidth_);
        a.bottom.equalToSuperview();
    });
    // The left edge is tied to the sender's right edge, so a changed width moves the text without
    // placing it again.
    Anchors::remakeConstraints(rightLabel_, [this](ViewAnchors& a) {
        a.top.equalToSuperview().offset(4.6);
        a.left.equalTo(anchors(leftLabel_).right);
        a.right.equalToSuperview().offset(-8);
        a.bottom.equalToSuperview();
    });
}
