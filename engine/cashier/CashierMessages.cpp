/*
 * Stores what the room reports about the cashier, passes on its answers and words the rows of the
 * transaction history. Gateways and history are kept in CashierManager and then announced, by a
 * signal and a notification respectively. Answers to deposits, withdrawals and transfers are not
 * kept here: they go straight to the registered delegates. A row's texts are worked out from its
 * raw fields at each call.
 */
#include "engine/cashier/CashierListenerDelegate.h"
#include "engine/cashier/CashierManager.h"
#include "engine/cashier/TransactionList.h"
#include "engine/core/Amount.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Strings.h"
#include "engine/protocol/LedgerKinds.h"
#include "engine/skin/Skin.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <string_view>
#include <utility>

// The cashier's messages: gateways, the transaction history (transactionHistoryReceived), and the
// answers to deposits, withdrawals, cancellations and transfers (the cashier delegates).

CashierManager* CashierManager::shared()
{
    static CashierManager manager;
    return &manager;
}

void CashierManager::clear()
{
    // Unlike setGateways, clearing emits no gatewaysChanged.
    deposit_.clear();
    withdraw_.clear();
    transactions_ = {};
}

void CashierManager::setGateways(const QList<GatewayResponseInfo>& deposit, const QList<GatewayResponseInfo>& withdraw)
{
    deposit_ = deposit;
    withdraw_ = withdraw;
    // Emitted once both lists are in place, so a slot never sees new deposit gateways beside old
    // withdrawal ones.
    emit gatewaysChanged();
}

// The pattern is fixed, but the time zone is the player's: 23:30 UTC reads as 01:30 on the next
// day at UTC+2.
QString Transaction::dateText() const { return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

QString Transaction::typeText() const
{
    namespace kinds = wire::ledger;
    // The length is passed explicitly because a string_view need not end in a null character.
    const auto is = [this](std::string_view k) { return kind == QLatin1String(k.data(), qsizetype(k.size())); };
    // Transfers stay out of the table below because their text depends on the sign and names the
    // other party: -500 units reads as a transfer to the counterparty, 500 as one from them.
    if (is(kinds::transfer))
        return (units < 0 ? String::transferTo() : String::transferFrom()).arg(counterparty);
    // The table is built once, so it holds functions rather than texts; calling them at lookup
    // lets the wording follow a change of language. Some kinds share a text, such as fromTable and
    // tableReturn.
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
    // A kind the table does not know is shown under its raw name instead of as a blank.
    return kind;
}

QString Transaction::amountText() const
{
    // Looked up by the row's own currency, not the selected one, so a history of mixed currencies
    // formats each row correctly.
    const Currency c = Skin::shared()->currency(currencyID);
    Amount::Look look;
    look.sign = true;
    return Amount::format(units, c, look);
}

QString Transaction::statusText() const
{
    switch (status) {
    case wire::TransactionStatus::pending: return String::transactionPending();
    case wire::TransactionStatus::cancelled: return String::transactionCancelled();
    // Leaves the switch for the shared return, which also takes a value outside the enum, so such
    // a status reads as completed.
    case wire::TransactionStatus::done: break;
    }
    return String::transactionCompleted();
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
        // Replaces both lists at once: a message without one of the two keys leaves that list
        // empty.
        CashierManager::shared()->setGateways(deposit, withdraw);
    });

    handler.on(QStringLiteral("transactionHistory"), [](const QJsonObject& m) {
        // Its rows are read as they are shown.
        const TransactionList list = TransactionList::fromMessage(m.value(QStringLiteral("transactions")).toArray());
        // Stored before posting, so a listener that reads transactions() finds the same list it
        // was sent.
        CashierManager::shared()->setTransactions(list);
        postNotification(NotificationNames::transactionHistoryReceived, list);
    });

    // The lambda holds the handler by reference, so the handler must outlive its registrations. A
    // missing value reads as 0, which done() counts as refused.
    handler.on(QStringLiteral("cashierResult"), [&handler](const QJsonObject& m) {
        const CashierResult result{m.value(QStringLiteral("value")).toInt(), String::roomWords(m, QStringLiteral("text")),
                                   m.value(QStringLiteral("command")).toString()};
        handler.forEachCashierDelegate([&result](CashierListenerDelegate* d) { d->showCashierResult(result); });
    });

    handler.on(QStringLiteral("withdrawalResult"), [&handler](const QJsonObject& m) {
        WithdrawalResult result;
        // Only a JSON number sets the code; a missing or text value leaves the result's default. A
        // code of 0 is still set.
        if (const QJsonValue code = m.value(QStringLiteral("errorCode")); code.isDouble())
            result.errorCode = code.toInt();
        handler.forEachCashierDelegate([&result](CashierListenerDelegate* d) { d->showWithdrawalResult(result); });
    });

    handler.on(QStringLiteral("depositPage"), [&handler](const QJsonObject& m) {
        const QString url = m.value(QStringLiteral("url")).toString();
        // Without the flag the page's address still reaches the delegates, but with open false.
        const bool open = m.value(QStringLiteral("open")).toBool();
        handler.forEachCashierDelegate([&](CashierListenerDelegate* d) { d->openDepositPage(url, open); });
    });
}
