#pragma once

// The bubble that shows a player's last chat message over his seat: a white rounded box with
// the text centred in bold black. The seat owns one for its whole life, sizes and places it for
// each message and shows it; nothing hides it later, the next message replaces it.
//
// The text is plain: whatever a player writes is shown as the characters he typed.

#include "widgets/BaseView.h"
#include "widgets/Labels.h"

#include <QPointer>
#include <QString>

#include <optional>

class ChatBubble : public BaseView {
    Q_OBJECT
public:
    // Where the label sits in the body: its centre above the body's, and its side insets.
    static constexpr double kLabelLift = 6;
    static constexpr double kLabelLeft = 15;
    static constexpr double kLabelRight = 13;
    // What the seat adds to the measured text for the bubble's size, and the widest text line.
    static constexpr double kExtraWidth = 37;
    static constexpr double kExtraHeight = 24;
    static constexpr double kTextWidth = 140;

    explicit ChatBubble(QWidget* parent = nullptr);

    // The text of the last message shown; none until the first.
    std::optional<QString> lastMessage;
    bool addedConstraints() const { return addedConstraints_; }

    BaseView* backgroundContainerView() const { return backgroundContainerView_; }
    LabelText* lbl() const { return lbl_; }

    // The bubble's size for a text: the text measured in bold 11 within kTextWidth x 1000, plus
    // kExtraWidth and kExtraHeight.
    static QSizeF sizeFor(const QString& text);

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<BaseView> backgroundContainerView_;
    QPointer<LabelText> lbl_;
    bool addedConstraints_ = false;
};
