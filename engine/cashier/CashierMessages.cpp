#include "engine/cashier/CashierListenerDelegate.h"
#include "engine/cashier/CashierManager.h"
#include "engine/core/Amount.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Strings.h"
#include "engine/protocol/LedgerKinds.h"
#include "engine/skin/Skin.h"

#include <QJsonArray>

#include <string_view>
#include <utility>

// The cashier's messages: gateways, the transaction history (event 27), and the answers to
// deposits, withdrawals, cancellations and transfers (the cashier delegates).

CashierManager* CashierManager::shared()
{
    static CashierManager manager;
    return &manager;
}

void CashierManager::clear()
{
    deposit_.clear();
    withdraw_.clear();
    transactions_.clear();
}

void CashierManager::setGateways(const QList<GatewayResponseInfo>& deposit, const QList<GatewayResponseInfo>& withdraw)
{
    deposit_ = deposit;
    withdraw_ = withdraw;
    emit gatewaysChanged();
}

Transaction CashierManager::transactionFromJson(const QJsonObject& o)
{
    Transaction t;
    t.id = o.value(QLatin1String("id")).toInteger();
    t.currencyID = o.value(QLatin1String("currencyID")).toInt();
    t.status = o.value(QLatin1String("status")).toInt(1);
    t.units = o.value(QLatin1String("units")).toInteger();
    t.kind = o.value(QLatin1String("kind")).toString();
    // In UTC: cheap to make (local time is worked out only for the rows on screen).
    t.time = QDateTime::fromMSecsSinceEpoch(o.value(QLatin1String("time")).toInteger(), Qt::UTC);
    t.counterparty = o.value(QLatin1String("with")).toString();
    t.gateway = o.value(QLatin1String("gateway")).toString();
    return t;
}

QString Transaction::dateText() const { return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

QString Transaction::typeText() const
{
    namespace kinds = wire::ledger;
    const auto is = [this](std::string_view k) { return kind == QLatin1String(k.data(), qsizetype(k.size())); };
    if (is(kinds::transfer))
        return (units < 0 ? String::transferTo() : String::transferFrom()).arg(counterparty);
    static const std::pair<std::string_view, QString (*)()> names[] = {
        {kinds::deposit, &String::deposit},
        {kinds::withdrawal, &String::transactionWithdrawal},
        {kinds::withdrawalCancelled, &String::transactionWithdrawalCancelled},
        {kinds::gift, &String::transactionGift},
        {kinds::rakeback, &String::transactionRakeback},
        {kinds::bonus, &String::bonus},
        {kinds::promo, &String::promoCode},
        {kinds::toTable, &String::transactionToTable},
        {kinds::fromTable, &String::transactionFromTable},
        {kinds::tableReturn, &String::transactionFromTable},
        {kinds::bankroll, &String::transactionBankroll},
        {kinds::tournamentBuyIn, &String::transactionTournamentBuyIn},
        {kinds::tournamentFee, &String::transactionTournamentFee},
        {kinds::tournamentRebuy, &String::transactionTournamentRebuy},
        {kinds::tournamentRefund, &String::transactionTournamentRefund},
        {kinds::tournamentReturn, &String::transactionTournamentRefund},
        {kinds::tournamentPrize, &String::transactionTournamentPrize},
        {kinds::tournamentBounty, &String::bounty},
        {kinds::tournamentCalledOff, &String::transactionTournamentCalledOff},
        {kinds::opening, &String::transactionOpening},
        {kinds::imported, &String::transactionOpening},
        {kinds::adjustment, &String::transactionAdjustment},
    };
    for (const auto& [k, text] : names)
        if (is(k))
            return text();
    return kind;
}

QString Transaction::amountText() const
{
    const Currency c = Skin::shared()->currency(currencyID);
    Amount::Look look;
    look.sign = true;
    return Amount::format(units, c, look);
}

QString Transaction::statusText() const
{
    switch (status) {
    case pendingWithdrawal: return String::transactionPending();
    case 3: return String::transactionCancelled();
    default: return String::transactionCompleted();
    }
}

void installCashierMessages(ServerMessageHandler& handler)
{
    handler.on(QStringLiteral("gateways"), [](const QJsonObject& m) {
        QList<GatewayResponseInfo> deposit;
        QList<GatewayResponseInfo> withdraw;
        for (const auto& v : m.value(QStringLiteral("deposit")).toArray())
            deposit.append(GatewayResponseInfo::fromJson(v.toObject()));
        for (const auto& v : m.value(QStringLiteral("withdraw")).toArray())
            withdraw.append(GatewayResponseInfo::fromJson(v.toObject()));
        CashierManager::shared()->setGateways(deposit, withdraw);
    });

    handler.on(QStringLiteral("transactionHistory"), [](const QJsonObject& m) {
        const QJsonArray rows = m.value(QStringLiteral("transactions")).toArray();
        QList<Transaction> list;
        list.reserve(rows.size());
        for (const auto& v : rows)
            list.append(CashierManager::transactionFromJson(v.toObject()));
        CashierManager::shared()->setTransactions(list);
        postNotification(NotificationNames::transactionHistoryReceived, list);
    });

    handler.on(QStringLiteral("cashierResult"), [&handler](const QJsonObject& m) {
        const QJsonObject json{{"Value", m.value(QStringLiteral("value")).toInt()}, {"Text", m.value(QStringLiteral("text")).toString()}};
        handler.forEachCashierDelegate([&json](CashierListenerDelegate* d) { d->showCashierResult(json); });
    });

    handler.on(QStringLiteral("withdrawalResult"), [&handler](const QJsonObject& m) {
        QJsonObject json;
        if (m.value(QStringLiteral("errorCode")).isDouble())
            json.insert(QStringLiteral("ErrorCode"), m.value(QStringLiteral("errorCode")).toInt());
        handler.forEachCashierDelegate([&json](CashierListenerDelegate* d) { d->showWithdrawalResult(json); });
    });

    handler.on(QStringLiteral("depositPage"), [&handler](const QJsonObject& m) {
        const QString url = m.value(QStringLiteral("url")).toString();
        const bool open = m.value(QStringLiteral("open")).toBool();
        handler.forEachCashierDelegate([&](CashierListenerDelegate* d) { d->openDepositPage(url, open); });
    });
}
