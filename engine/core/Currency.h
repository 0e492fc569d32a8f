#pragma once

#include <QList>
#include <QString>

// A currency of the room. Amounts are integers in its smallest unit; `multiplier` smallest
// units make one displayed unit.
struct Currency {
    int currencyID = 0;
    QString displayName;   // "Dollar"
    QString code;          // "USD"
    QString symbol;        // "$"
    double multiplier = 1; // smallest units per displayed unit
    bool chipFormatFlag = false; // amounts are play chips: whole numbers, no symbol
    bool isTourney = false;      // tournament chips, not money

    bool formatFlag() const { return chipFormatFlag; }
    // The name the lobby's currency choice lists.
    QString name() const { return displayName; }
    // What the lobby's currency choice writes under "Currency": the currency's code.
    QString filterValue() const { return code; }
    bool operator==(const Currency& o) const { return currencyID == o.currencyID; }
};

// The currencies without tournament chips, in order.
QList<Currency> withoutTourney(const QList<Currency>& currencies);
