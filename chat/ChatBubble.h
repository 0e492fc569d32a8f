#pragma once

// The bubble that shows a player's last chat message over his seat: a white box with a small
// tail pointing down at the avatar, the text in bold black. The seat sizes and places it.

#include "widgets/BaseView.h"
#include "widgets/Labels.h"

#include <QPointer>
#include <QString>

#include <optional>

class ChatBubble : public BaseView {
    Q_OBJECT
public:
    // Height of the tail under the box; the box takes the rest of the bubble.
    static constexpr double kTailHeight = 7;

    explicit ChatBubble(QWidget* parent = nullptr);

    // The text of the last message shown.
    std::optional<QString> lastMessage;

    LabelText* lbl() const { return lbl_; }

protected:
    void setupView() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<LabelText> lbl_;
};
