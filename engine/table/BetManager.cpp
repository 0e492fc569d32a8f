/*
 * Turns the table's current turn into a chosen amount, its texts and a slider position, and turns
 * the player's decision back into one action. refresh() must run first: it takes over the turn and
 * resets the amount. The amount choices then go through setAmount(), which clamps to the turn's
 * range and rebuilds the texts. The actions end in send(), which passes the action to TableManager
 * and drops the turn. Without a turn, choices and actions do nothing.
 */
#include "engine/table/BetManager.h"

#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Amount.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/protocol/Wire.h"
#include "engine/table/TableManager.h"
#include "engine/table/ActiveTableModel.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr wire::Action kFold = wire::Action::fold, kCheck = wire::Action::check, kCall = wire::Action::call,
                       kBet = wire::Action::bet, kRaise = wire::Action::raise, kAllIn = wire::Action::allIn;
}

BetManager::BetManager(std::optional<int> tableID, QObject* parent)
    : QObject(parent)
    , tableID_(tableID)
{
}

std::shared_ptr<ActiveTableModel> BetManager::table() const
{
    // Without a table ID the result is null, so callers test it before use.
    return tableID_ ? TableManager::shared()->writableTable(*tableID_) : nullptr;
}

// A stack shorter than the minimum bet can still go in whole: minBet 400 with allInTo 250 gives
// 250.
qint64 BetManager::minAmount() const { return turn_ ? std::min(turn_->minBet, turn_->allInTo) : 0; }

qint64 BetManager::maxAmount() const
{
    if (!turn_)
        return 0;
    auto t = table();
    if (t && t->isPotLimit())
        return std::min(turn_->maxPotBet, turn_->allInTo);
    // The lower end wins when maxRaise is below it, so the range is not inverted here and
    // std::clamp in setAmount() stays valid.
    return std::max(minAmount(), turn_->maxRaise);
}

qint64 BetManager::step() const
{
    if (!turn_)
        return 1;
    auto t = table();
    const qint64 bb = t && t->info && t->info->bigBlind > 0 ? t->info->bigBlind : 1;
    // Never below 1, because setSliderValue() divides by the step. A missing table or big blind
    // also gives 1 outside fixed limit.
    return std::max<qint64>(1, t && t->isFixedLimit() ? turn_->betUnit : bb);
}

qint64 BetManager::potFraction(double fraction) const
{
    if (!turn_)
        return 0;
    // A pot-sized raise: call first, then raise by the fraction of the pot after the call.
    const qint64 potAfterCall = turn_->pot + turn_->callAmount;
    // With pot 300, callAmount 100 and betToMatch 100, half the pot is 100 + 200 = 300 and the
    // full pot 100 + 400 = 500.
    return turn_->betToMatch + qint64(std::llround(double(potAfterCall) * fraction));
}

void BetManager::refresh()
{
    auto t = table();
    // The table's own pointer is kept, not a copy, so send() can tell by identity whether this is
    // still the table's turn.
    turn_ = (t && t->playerTurn && t->playerTurn->isMyTurn) ? t->playerTurn : nullptr;
    amount_ = minAmount();
    if (turn_) {
        const qint64 bb = t->info ? t->info->bigBlind : 0;
        // Tests the unclamped amount: a shortcut that setAmount() would have to move to another
        // figure is not offered.
        auto within = [this](qint64 v) { return turn_->canRaise && v >= minAmount() && v <= maxAmount(); };
        canTwoBigBlinds_ = within(2 * bb);
        canThreeBigBlinds_ = within(3 * bb);
        canHalfPot_ = within(potFraction(0.5));
        canThreeQuarterPot_ = within(potFraction(0.75));
        canPot_ = within(potFraction(1.0));
    } else {
        canTwoBigBlinds_ = canThreeBigBlinds_ = canHalfPot_ = canThreeQuarterPot_ = canPot_ = false;
    }
    updateTexts();
}

void BetManager::updateTexts()
{
    auto t = table();
    const Currency c = t ? t->tableCurrency() : Currency{};
    // Amounts are divided by the multiplier for display, 250 units at 100 becoming 2.5; the
    // fallback to 1 prevents a division by zero.
    const double m = c.multiplier > 0 ? c.multiplier : 1;
    auto fmt = [&](qint64 units) { return CurrencyManager::manager()->format(double(units) / m, c); };
    if (!turn_) {
        callTitle_.clear();
        betAmountText_ = currentAmountText_ = amountFieldText_ = extraBetAmountText_ = QString();
        sliderValue_ = 0;
    } else {
        // allInTo less playerBet is what the player can still put in. With allInTo 500 and
        // playerBet 100, a call of 400 takes all of it and is titled as all-in.
        if (turn_->canCheck)
            callTitle_ = String::check();
        else if (turn_->allInOnly || turn_->callAmount >= turn_->allInTo - turn_->playerBet)
            callTitle_ = String::allIn() + QStringLiteral("\n") + fmt(turn_->callAmount);
        else
            callTitle_ = String::call() + QStringLiteral("\n") + fmt(turn_->callAmount);
        betAmountText_ = currentAmountText_ = fmt(amount_);
        amountFieldText_ = Amount::toText(amount_, m);
        extraBetAmountText_ = fmt(turn_->betToMatch + turn_->betUnit);
        const qint64 lo = minAmount(), hi = maxAmount();
        // Position of the amount within the range: 400 between 200 and 1000 gives 25. A range of a
        // single amount gives 0 instead of dividing by zero.
        sliderValue_ = hi > lo ? std::clamp(100.0 * double(amount_ - lo) / double(hi - lo), 0.0, 100.0) : 0.0;
    }
    emit changed();
}

void BetManager::setAmount(qint64 units)
{
    if (!turn_)
        return;
    amount_ = std::clamp(units, minAmount(), maxAmount());
    updateTexts();
}

void BetManager::max() { setAmount(maxAmount()); }
void BetManager::min() { setAmount(minAmount()); }
void BetManager::increase() { setAmount(amount_ + step()); }
void BetManager::decrease() { setAmount(amount_ - step()); }

void BetManager::twoBigBlinds()
{
    auto t = table();
    if (t && t->info)
        setAmount(2 * t->info->bigBlind);
}

void BetManager::threeBigBlinds()
{
    auto t = table();
    if (t && t->info)
        setAmount(3 * t->info->bigBlind);
}

void BetManager::halfPot() { setAmount(potFraction(0.5)); }
void BetManager::threeQuarterPot() { setAmount(potFraction(0.75)); }
void BetManager::pot() { setAmount(potFraction(1.0)); }

void BetManager::setSliderValue(double value)
{
    if (!turn_)
        return;
    const double v = std::clamp(value, 0.0, 100.0);
    const qint64 lo = minAmount(), hi = maxAmount();
    // The top end is taken directly, since whole steps can stop short of it: from 200 to 1050 in
    // steps of 200 they reach only 1000.
    if (v >= 100.0) {
        setAmount(hi);
        return;
    }
    qint64 units = lo + qint64(double(hi - lo) * v / 100.0);
    const qint64 s = step();
    // In that range 50 percent gives 625 first, and integer division then brings it down to 200 +
    // 2 * 200 = 600.
    units = lo + (units - lo) / s * s; // whole steps above the minimum
    setAmount(units);
    // setAmount() has just derived a position from the rounded amount; the requested one replaces
    // it.
    sliderValue_ = v;
}

void BetManager::setTypedAmount(qint64 units)
{
    // A negative amount leaves the choice as it was, while one outside the range is clamped by
    // setAmount().
    if (!turn_ || units < 0)
        return;
    setAmount(units);
}

void BetManager::send(wire::Action action, qint64 amount)
{
    auto t = table();
    // If the table has ended or replaced the turn since refresh(), nothing is sent, so an old
    // decision cannot land on a newer turn.
    if (!t || !turn_ || t->playerTurn != turn_)
        return;
    // The engine sends it and ends the turn on the table's model.
    TableManager::shared()->playerAction(*tableID_, action, amount);
    // Dropping the turn makes a second press do nothing until refresh() finds a turn again.
    turn_.reset();
    updateTexts();
}

void BetManager::fold()
{
    if (!turn_)
        return;
    // Folding where checking is free is asked about first when the player wants the warning
    // (the table window shows the question; its yes folds); without the warning it folds.
    if (turn_->canCheck && UserDefaults::warnWhenFolding()) {
        if (const auto t = table())
            emit t->foldConfirmationAsked();
        return;
    }
    send(kFold, 0);
}

void BetManager::foldConfirmed()
{
    // The turn may have gone while the question was open, hence the new check. The warning setting
    // is not consulted again, or the question would repeat.
    if (turn_)
        send(kFold, 0);
}

void BetManager::call()
{
    if (turn_)
        send(turn_->canCheck ? kCheck : kCall, 0);
}

void BetManager::bet()
{
    if (!turn_)
        return;
    // When raising is not allowed, the bet falls back to a check or a call.
    if (!turn_->canRaise) {
        call();
        return;
    }
    const qint64 a = std::clamp(amount_, minAmount(), maxAmount());
    // Reaching allInTo takes precedence over bet and raise: with allInTo 1000, an amount of 1000
    // goes out as all-in and 600 as a bet or raise, depending on isBet.
    send(a >= turn_->allInTo ? kAllIn : (turn_->isBet ? kBet : kRaise), a);
}
