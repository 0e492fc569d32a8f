#include "engine/table/BetManager.h"

#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Amount.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/Socket.h"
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

std::shared_ptr<ActiveTableModel> BetManager::table() const
{
    return tableID ? TableManager::shared()->getActiveTable(*tableID) : nullptr;
}

qint64 BetManager::minAmount() const { return turn ? std::min(turn->minBet, turn->allInTo) : 0; }

qint64 BetManager::maxAmount() const
{
    if (!turn)
        return 0;
    auto t = table();
    if (t && t->isPotLimit())
        return std::min(turn->maxPotBet, turn->allInTo);
    return std::max(minAmount(), turn->maxRaise);
}

qint64 BetManager::step() const
{
    if (!turn)
        return 1;
    auto t = table();
    const qint64 bb = t && t->info && t->info->bigBlind > 0 ? t->info->bigBlind : 1;
    return std::max<qint64>(1, t && t->isFixedLimit() ? turn->betUnit : bb);
}

qint64 BetManager::potFraction(double fraction) const
{
    if (!turn)
        return 0;
    // A pot-sized raise: call first, then raise by the fraction of the pot after the call.
    const qint64 potAfterCall = turn->pot + turn->callAmount;
    return turn->betToMatch + qint64(std::llround(double(potAfterCall) * fraction));
}

void BetManager::refresh()
{
    auto t = table();
    turn = (t && t->playerTurn && t->playerTurn->isMyTurn) ? t->playerTurn : nullptr;
    amount_ = minAmount();
    if (turn) {
        const qint64 bb = t->info ? t->info->bigBlind : 0;
        auto within = [this](qint64 v) { return turn->canRaise && v >= minAmount() && v <= maxAmount(); };
        canTwoBigBlinds = within(2 * bb);
        canThreeBigBlinds = within(3 * bb);
        canHalfPot = within(potFraction(0.5));
        canThreeQuarterPot = within(potFraction(0.75));
        canPot = within(potFraction(1.0));
    } else {
        canTwoBigBlinds = canThreeBigBlinds = canHalfPot = canThreeQuarterPot = canPot = false;
    }
    updateTexts();
}

void BetManager::updateTexts()
{
    auto t = table();
    const Currency c = t ? t->tableCurrency() : Currency{};
    const double m = c.multiplier > 0 ? c.multiplier : 1;
    auto fmt = [&](qint64 units) { return CurrencyManager::manager()->format(double(units) / m, c); };
    if (!turn) {
        callTitle.clear();
        betAmountText = currentAmountText = amountFieldText = extraBetAmountText = QString();
        sliderValue = 0;
    } else {
        if (turn->canCheck)
            callTitle = String::check();
        else if (turn->allInOnly || turn->callAmount >= turn->allInTo - turn->playerBet)
            callTitle = String::allIn() + QStringLiteral("\n") + fmt(turn->callAmount);
        else
            callTitle = String::call() + QStringLiteral("\n") + fmt(turn->callAmount);
        betAmountText = currentAmountText = fmt(amount_);
        amountFieldText = Amount::toText(amount_, m);
        extraBetAmountText = fmt(turn->betToMatch + turn->betUnit);
        const qint64 lo = minAmount(), hi = maxAmount();
        sliderValue = hi > lo ? std::clamp(100.0 * double(amount_ - lo) / double(hi - lo), 0.0, 100.0) : 0.0;
    }
    postNotification(NotificationNames::betValueChanged, this);
}

void BetManager::setAmount(qint64 units)
{
    if (!turn)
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
    if (!turn)
        return;
    const double v = std::clamp(value, 0.0, 100.0);
    const qint64 lo = minAmount(), hi = maxAmount();
    if (v >= 100.0) {
        setAmount(hi);
        return;
    }
    qint64 units = lo + qint64(double(hi - lo) * v / 100.0);
    const qint64 s = step();
    units = lo + (units - lo) / s * s; // whole steps above the minimum
    setAmount(units);
    sliderValue = v;
}

void BetManager::setTypedAmount(qint64 units)
{
    if (!turn || units < 0)
        return;
    setAmount(units);
}

void BetManager::send(wire::Action action, qint64 amount)
{
    auto t = table();
    if (!t || !turn || t->playerTurn != turn)
        return;
    Socket::shared()->playerAction(*tableID, action, amount);
    t->playerTurn.reset();
    turn.reset();
    updateTexts();
}

void BetManager::fold()
{
    if (!turn)
        return;
    // Folding where checking is free is asked about first when the player wants the warning
    // (the table window shows the question; its yes folds); without the warning it folds.
    if (turn->canCheck && UserDefaults::warnWhenFolding()) {
        postNotification(NotificationNames::showFoldCards, *tableID);
        return;
    }
    send(kFold, 0);
}

void BetManager::foldConfirmed()
{
    if (turn)
        send(kFold, 0);
}

void BetManager::call()
{
    if (turn)
        send(turn->canCheck ? kCheck : kCall, 0);
}

void BetManager::bet()
{
    if (!turn)
        return;
    if (!turn->canRaise) {
        call();
        return;
    }
    const qint64 a = std::clamp(amount_, minAmount(), maxAmount());
    send(a >= turn->allInTo ? kAllIn : (turn->isBet ? kBet : kRaise), a);
}
