#pragma once

// A message card of the open lobby chat: the sender's avatar and name, the time and the text.
// The room's own lines (administrator's lines) show "Admin" without an avatar, on the
// navigation colour. Only an administrator's link message has live links; they are told to
// linkClicked. The list fills a card that left the screen again for another line: configure
// sets the texts, colours and avatar, and places the parts again only when the card changes
// between a player's line and the room's own.

#include "widgets/BaseView.h"
#include "widgets/Cells.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"

#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

struct Message;

class BigChatCell : public BaseTableCell {
    Q_OBJECT
public:
    explicit BigChatCell(QWidget* parent = nullptr);

    std::function<void(const QUrl&)> linkClicked;
    void configure(const std::shared_ptr<Message>& message);

    std::shared_ptr<Message> message() const { return message_; }
    BaseView* containerView() const { return containerView_; }
    AspectFillImage* senderImageView() const { return senderImageView_; }
    LabelText* senderNameLabel() const { return senderNameLabel_; }
    LabelText* timeLabel() const { return timeLabel_; }
    LabelText* messageLabel() const { return messageLabel_; }

protected:
    void setupView() override;

private:
    void makeSenderImage();
    void showAvatar(const QString& avatar);

    std::shared_ptr<Message> message_;
    // How the parts are placed now: for the room's own line, a player's, or not yet.
    std::optional<bool> adminLayout_;
    // The avatar address being downloaded into the image, until it has come.
    QString avatarLoading_;
    QPointer<BaseView> containerView_;
    QPointer<AspectFillImage> senderImageView_;
    QPointer<LabelText> senderNameLabel_;
    QPointer<LabelText> timeLabel_;
    QPointer<LabelText> messageLabel_;
};
