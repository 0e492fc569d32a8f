#pragma once

#include "engine/core/Models.h"
#include "engine/protocol/Wire.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// What the betting bar of one table shows and does. It works on the table's current turn
// (ActiveTableModel.playerTurn) when that turn is the user's. Amounts are smallest units and
// are "raise to" totals of the betting round. After every change it posts betValueChanged with
// itself (a BetManager*).
class BetManager : public QObject {
    Q_OBJECT
public:
    BetManager() = default;

    std::optional<int> tableID;
    std::shared_ptr<PlayerTurnChange> turn;

    // Texts and state for the bar.
    QString callTitle;
    QString betAmountText;
    QString currentAmountText;
    QString amountFieldText;
    QString extraBetAmountText;
    double sliderValue = 0; // 0..100
    bool canTwoBigBlinds = false;
    bool canThreeBigBlinds = false;
    bool canHalfPot = false;
    bool canThreeQuarterPot = false;
    bool canPot = false;

    qint64 amount() const { return amount_; }
    qint64 minAmount() const;
    qint64 maxAmount() const;
    qint64 step() const;

    // Re-reads the turn from the table; the chosen amount becomes the minimum.
    void refresh();
    // Actions (sent to the room; the turn is cleared).
    // Folds; where checking is free and the player wants the warning, asks first
    // (showFoldCards with the table id) and sends nothing.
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

private:
    std::shared_ptr<ActiveTableModel> table() const;
    qint64 potFraction(double fraction) const;
    void setAmount(qint64 units);
    void updateTexts();
    void send(wire::Action action, qint64 amount);
    qint64 amount_ = 0;
};
