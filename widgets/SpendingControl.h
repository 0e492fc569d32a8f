#pragma once

// A control that spends (buys, registers, tips, transfers, withdraws, unlocks) answers once.
//
// SpendingControl guards one button: its click runs the action, which sends the command, and
// from then on the button is disabled and every further click (the second of a double click, a
// held key) is dropped, until the room has answered: the owner calls answered() where it handles
// the answer (the purchase made, or refused). A lost link ends the wait as well, since the
// command went with it. A popup that shows a spending control for a new purchase calls
// answered() when it shows.
// The popups keep their half of the rule themselves: a QivPopup takes no input once it starts
// hiding, so an answer that closes its popup is given once even before it is disabled.
//
// The owner says when the button may be used at all with setAvailable() (a valid amount typed,
// a balance large enough) instead of setEnabled(): the button is enabled when it is available
// and nothing is pending.
//
//   auto* spend = SpendingControl::attach(withdrawButton, this, [this] { return sendWithdrawal(); });
//   spend->setAvailable(amountIsValid);
//   ... where the room's answer arrives: spend->answered();

#include "engine/core/ObservableClass.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;

class SpendingControl : public QObject, public ObservableClass {
    Q_OBJECT
public:
    // Sends the command; false when it sent nothing (an amount refused before sending), which
    // leaves the button usable.
    using Action = std::function<bool()>;

    // Guards `button` with `action`; the guard belongs to the button. The action is not run once
    // `context` is gone.
    static SpendingControl* attach(QAbstractButton* button, QObject* context, Action action);
    // The guard of `button`, if it has one.
    static SpendingControl* of(const QAbstractButton* button);

    QAbstractButton* button() const { return button_; }
    // A command was sent and its answer has not come yet.
    bool isPending() const { return pending_; }
    bool isAvailable() const { return available_; }
    void setAvailable(bool available);

public slots:
    // The room answered the command: the button works again (when available).
    void answered();
    // What the button's click does: the action once, then nothing until the answer.
    void trigger();

signals:
    // The action ran and sent its command.
    void spent();

private:
    SpendingControl(QAbstractButton* button, QObject* context, Action action);
    void apply();

    QAbstractButton* button_;
    QPointer<QObject> context_;
    Action action_;
    bool pending_ = false;
    bool available_ = true;
};
