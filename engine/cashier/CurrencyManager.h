#pragma once

#include "engine/core/Currency.h"

#include <QObject>

// Formats amounts for display through Amount::format, the one formatter of the client's amounts.
// Amounts handed in are already in display units (smallest units divided by the currency's
// multiplier); money is read to the nearest smallest unit.
class CurrencyManager {
public:
    static CurrencyManager* manager();

    // showSymbol: prefix the currency symbol (chips never get one).
    // asChips: a play-chip amount (tournament stacks): whole number with digit grouping.
    // compact: large amounts shortened ("12.5K", "3.2M").
    QString formatAmount(double amount, bool showSymbol, bool asChips, bool compact, const Currency& currency) const;
    QString format(double amount, const Currency& currency, bool showSymbol = true, bool asChips = false,
                   bool compact = false) const
    {
        return formatAmount(amount, showSymbol, asChips, compact, currency);
    }

    Currency currentCurrency() const;
};

// Number texts used across the screens.
namespace NumberFormat {
// A player's money as he reads it: "$1,250", "$1,250.50" (a chip count for a tournament).
QString withComma(double amount, bool isTournament, const Currency& currency);
// "12" for 12.0, "12.5" otherwise, in the player's number conventions ("12,5" in German).
QString stringToShowWholeNumber(double value);
// Countdown text "1:05:09", "05:09".
QString showTickerFormat(double seconds);
QString countingStringFromSeconds(int seconds);
}
