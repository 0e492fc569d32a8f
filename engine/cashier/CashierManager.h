#pragma once

#include "engine/cashier/GatewayResponseInfo.h"
#include "engine/cashier/TransactionList.h"

#include <QList>
#include <QObject>

// The cashier's state from the room: the payment gateways offered to the logged-in player
// (the design's UserManager.withdrawResponse and depositResponse) and the last transaction
// history. The history also arrives as transactionHistoryReceived with the list.
class CashierManager : public QObject {
    Q_OBJECT
public:
    static CashierManager* shared();
    // Forgets everything (a new session, tests).
    void clear();

    const QList<GatewayResponseInfo>& withdrawResponse() const { return withdraw_; }
    const QList<GatewayResponseInfo>& depositResponse() const { return deposit_; }
    void setGateways(const QList<GatewayResponseInfo>& deposit, const QList<GatewayResponseInfo>& withdraw);

    const TransactionList& transactions() const { return transactions_; }
    void setTransactions(const TransactionList& transactions) { transactions_ = transactions; }

signals:
    void gatewaysChanged();

private:
    CashierManager() = default;
    QList<GatewayResponseInfo> deposit_;
    QList<GatewayResponseInfo> withdraw_;
    TransactionList transactions_;
};
