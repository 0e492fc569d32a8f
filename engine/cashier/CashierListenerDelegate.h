#pragma once

#include "engine/cashier/CashierResult.h"
#include "engine/cashier/WithdrawalResult.h"

#include <QString>

// Told the cashier's answers (ServerMessageHandler::addCashierDelegate), read from the room's
// messages once by the engine. A delegate removes itself before it goes (removeCashierDelegate).
class CashierListenerDelegate {
public:
    virtual ~CashierListenerDelegate() = default;
    // A deposit goes on on a web page: `url`, to be opened when `open` is true.
    virtual void openDepositPage(const QString& url, bool open) = 0;
    // A deposit or transfer done or refused, with what to tell the player.
    virtual void showCashierResult(const CashierResult& result) = 0;
    // A withdrawal pending, or failed with an error code.
    virtual void showWithdrawalResult(const WithdrawalResult& result) = 0;
};
