#pragma once

#include <QString>

// The room's answer to a deposit or a transfer, as the cashier shows it: done or refused, and
// what to tell the player.
struct CashierResult {
    int value = 0; // 1 done; anything else refused
    QString text;

    bool done() const { return value == 1; }
};
