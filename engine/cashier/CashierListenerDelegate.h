#pragma once

#include <QJsonObject>
#include <QString>

// Told the cashier's answers (ServerMessageHandler::addCashierDelegate). A delegate removes itself
// before it goes (removeCashierDelegate).
class CashierListenerDelegate {
public:
    virtual ~CashierListenerDelegate() = default;
    // A deposit goes on on a web page: `url`, to be opened when `open` is true.
    virtual void openDepositPage(const QString& url, bool open) = 0;
    // {"Value": 1 done or 0 refused, "Text": what to tell the player}.
    virtual void showCashierResult(const QJsonObject& json) = 0;
    // {} when a withdrawal is pending; {"ErrorCode": n} when it failed.
    virtual void showWithdrawalResult(const QJsonObject& json) = 0;
};
