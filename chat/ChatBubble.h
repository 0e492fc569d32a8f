#pragma once

// The bubble that shows a player's last chat message by his seat: a white rounded box with the
// text centred in bold black. The seat owns one for its whole life, sizes and places it for each
// message and shows it. A bubble that found a place where it covers no seat and no cards stays
// until the next message replaces it; one that found none goes after coveringSeconds().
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
    static constexpr double kTextHeight = 1000;

    explicit ChatBubble(QWidget* parent = nullptr);

    // How long a bubble that covers a seat or cards stays up (5 seconds unless set).
    static double coveringSeconds();
    static void setCoveringSeconds(double seconds);

    // The text of the last message shown; none until the first.
    std::optional<QString> lastMessage;
    bool addedConstraints() const { return addedConstraints_; }

    BaseView* backgroundContainerView() const { return backgroundContainerView_; }
    LabelText* lbl() const { return lbl_; }

    // The text's size in bold 11 within kTextWidth x kTextHeight, its lines broken between words
    // and inside a word too wide for a line; the bubble's size is that plus kExtraWidth and
    // kExtraHeight.
    static QSizeF textSizeFor(const QString& text);
    static QSizeF sizeFor(const QString& text);

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<BaseView> backgroundContainerView_;
    QPointer<LabelText> lbl_;
    bool addedConstraints_ = false;
};
