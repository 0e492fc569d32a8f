#pragma once

#include "engine/core/Models.h"
#include "engine/protocol/Wire.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// What the betting bar of one table shows and does. It works on the table's current turn
// (ActiveTableModel's playerTurn) when that turn is the user's. Amounts are smallest units and
// are "raise to" totals of the betting round. After every change it emits changed().
//
// The betting bar owns its manager: a manager lives exactly as long as the bar that drives it
// (and a new one replaces it when the bar follows another table).
class BetManager : public QObject {
    Q_OBJECT
public:
    explicit BetManager(std::optional<int> tableID = std::nullopt, QObject* parent = nullptr);

    std::optional<int> tableID() const { return tableID_; }
    // The user's turn the manager works on (none while it is not his turn).
    const std::shared_ptr<PlayerTurnChange>& turn() const { return turn_; }

    // Texts and state for the bar.
    const QString& callTitle() const { return callTitle_; }
    const QString& betAmountText() const { return betAmountText_; }
    const QString& currentAmountText() const { return currentAmountText_; }
    const QString& amountFieldText() const { return amountFieldText_; }
    const QString& extraBetAmountText() const { return extraBetAmountText_; }
    double sliderValue() const { return sliderValue_; } // 0..100
    bool canTwoBigBlinds() const { return canTwoBigBlinds_; }
    bool canThreeBigBlinds() const { return canThreeBigBlinds_; }
    bool canHalfPot() const { return canHalfPot_; }
    bool canThreeQuarterPot() const { return canThreeQuarterPot_; }
    bool canPot() const { return canPot_; }

    qint64 amount() const { return amount_; }
    qint64 minAmount() const;
    qint64 maxAmount() const;
    qint64 step() const;

    // Re-reads the turn from the table; the chosen amount becomes the minimum.
    void refresh();
    // Actions (sent to the room; the turn is cleared).
    // Folds; where checking is free and the player wants the warning, asks first
    // (foldConfirmationAsked of the table's model) and sends nothing.
    void fold();
    void foldConfirmed();
    void call();
    void bet();
    // Amount choices.
    void max();
    void min();
    void increase();
    void decrease();
    void twoBigBlinds();
    void threeBigBlinds();
    void halfPot();
    void threeQuarterPot();
    void pot();
    void setSliderValue(double value);
    void setTypedAmount(qint64 units);

signals:
    // The texts, the amount or the turn changed.
    void changed();

private:
    std::shared_ptr<ActiveTableModel> table() const;
    qint64 potFraction(double fraction) const;
    void setAmount(qint64 units);
    void updateTexts();
    void send(wire::Action action, qint64 amount);

    std::optional<int> tableID_;
    std::shared_ptr<PlayerTurnChange> turn_;
    QString callTitle_;
    QString betAmountText_;
    QString currentAmountText_;
    QString amountFieldText_;
    QString extraBetAmountText_;
    double sliderValue_ = 0;
    bool canTwoBigBlinds_ = false;
    bool canThreeBigBlinds_ = false;
    bool canHalfPot_ = false;
    bool canThreeQuarterPot_ = false;
    bool canPot_ = false;
    qint64 amount_ = 0;
};
