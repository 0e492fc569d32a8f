#pragma once

// A message card of the open lobby chat: the sender's avatar and name, the time and the text.
// The room's own lines (administrator's lines) show "Admin" without an avatar, on the
// navigation colour. Only an administrator's link message has live links; they are told to
// linkClicked.

#include "widgets/Cells.h"

#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class AspectFillImage;
class BaseView;
class LabelText;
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
    std::shared_ptr<Message> message_;
    QPointer<BaseView> containerView_;
    QPointer<AspectFillImage> senderImageView_;
    QPointer<LabelText> senderNameLabel_;
    QPointer<LabelText> timeLabel_;
    QPointer<LabelText> messageLabel_;
};
