#pragma once

#include "engine/core/Models.h"

#include <QString>

#include <memory>

// The limits of a buy-in at a table and the check of a typed amount (display units).
struct BuyChipsLimits {
    double min = 0;
    double max = 0;
};

class BuyChipsManager {
public:
    explicit BuyChipsManager(const std::shared_ptr<const ActiveTableModel>& table);

    // What the player may buy now: the table's range, less the chips he has, capped by his balance.
    BuyChipsLimits limits;
    // The maximum is what the balance allows, not the table.
    bool maxLocked = false;
    // Tag 0: the minimum, 1: the maximum.
    double amount(int tag) const { return tag == 0 ? limits.min : limits.max; }
    // The typed text, parsed exactly; canConfirm tells whether it is a valid buy-in.
    void setTypedAmount(const QString& text);
    bool canConfirm = false;
    qint64 typedUnits() const { return typedUnits_; }
    // The limits in smallest units, and the table currency's multiplier.
    qint64 minUnits() const { return minUnits_; }
    qint64 maxUnits() const { return maxUnits_; }
    qint64 unitsFor(int tag) const { return tag == 0 ? minUnits_ : maxUnits_; }
    double multiplier() const { return multiplier_; }
    // Sends the buy-in of the typed amount; false when it is not valid.
    bool confirm();

private:
    std::shared_ptr<const ActiveTableModel> table_;
    double multiplier_ = 1;
    qint64 minUnits_ = 0;
    qint64 maxUnits_ = 0;
    qint64 typedUnits_ = 0;
};
