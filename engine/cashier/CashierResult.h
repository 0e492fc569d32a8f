#pragma once

#include <QString>

// The room's answer to a deposit or a transfer, as the cashier shows it: done or refused, and
// what to tell the player; and which command it answers ("deposit", "withdraw", "sendMoney",
// "cancelWithdrawal"), none for a notice that answers nothing sent (a deposit paid out later).
struct CashierResult {
    int value = 0; // 1 done; anything else refused
    QString text;
    QString command;

    bool done() const { return value == 1; }
};
