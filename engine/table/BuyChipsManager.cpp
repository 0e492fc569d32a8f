/*
 * Works out once, at construction, what the player may buy at a table, then checks typed text
 * against that range and sends the buy-in. setTypedAmount() reads the balance afresh and decides
 * canConfirm. confirm() relies on that last decision and sends nothing without it.
 */
#include "engine/table/BuyChipsManager.h"

#include "engine/core/Amount.h"
#include "engine/core/Socket.h"
#include "engine/account/UserManager.h"
#include "engine/table/ActiveTableModel.h"

#include <algorithm>

BuyChipsManager::BuyChipsManager(const std::shared_ptr<const ActiveTableModel>& table) : table_(table)
{
    if (!table_)
        return;
    const Currency c = table_->tableCurrency();
    multiplier_ = c.multiplier > 0 ? c.multiplier : 1;
    const auto me = table_->info ? table_->info->myPlayer() : nullptr;
    const qint64 have = me ? me->chipsAtTable() : 0;
    const qint64 balance = UserManager::shared()->balanceUnits(c.currencyID);
    // The table's minimum binds only a player without chips; one who has some may add a single
    // unit.
    minUnits_ = have > 0 ? 1 : table_->minBuyInUnits;
    const qint64 room = std::max<qint64>(0, table_->maxBuyInUnits - have);
    // With a table maximum of 1000, 700 chips held and a balance of 200, room is 300, the maximum
    // 200 and maxLocked true.
    maxUnits_ = std::min(room, balance);
    maxLocked = balance < room;
    if (maxUnits_ < minUnits_)
        maxUnits_ = minUnits_; // nothing can be bought: canConfirm stays false for any amount over the balance
    limits.min = double(minUnits_) / multiplier_;
    limits.max = double(maxUnits_) / multiplier_;
}

void BuyChipsManager::setTypedAmount(const QString& text)
{
    const auto r = Amount::parse(text, multiplier_);
    typedUnits_ = r.units.value_or(0);
    const qint64 balance = table_ ? UserManager::shared()->balanceUnits(table_->tableCurrency().currencyID) : 0;
    canConfirm = table_ && r.units && typedUnits_ >= minUnits_ && typedUnits_ <= maxUnits_ && typedUnits_ <= balance && typedUnits_ > 0;
}

bool BuyChipsManager::confirm()
{
    if (!canConfirm || !table_)
        return false;
    Socket::shared()->buyChips(table_->tableID, typedUnits_, table_->tournamentID.value_or(-1));
    return true;
}
