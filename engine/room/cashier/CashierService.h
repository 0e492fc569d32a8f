#pragma once

#include "engine/room/RoomText.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <string_view>

namespace room {
class Room;
}

namespace room::cashier {

// A ledger kind (wire::ledger) as the ledger's rows hold it.
inline QString ledgerKind(std::string_view kind) { return QString::fromLatin1(kind.data(), qsizetype(kind.size())); }

// Timing of the room's simulated payment processors.
struct CashierOptions {
    // A withdrawal is paid out, and a deposit made on a gateway's page arrives, this long after
    // it was asked for; until then a withdrawal can be cancelled.
    int processingMs = 20000;
    // Rows of the transaction history sent to the client, newest first.
    int historyRows = 10000;
};

// A payment gateway of the room's seed: a simulated payment processor.
struct GatewayDef {
    int id = 0;
    QString name;        // the key the client sends
    QJsonObject titles;  // language code -> text
    QJsonObject note;    // language code -> text
    bool deposit = false;
    bool withdraw = false;
    bool showsSubmit = true;
    QString pageURL;     // a deposit continues on this page (http or https), then arrives later
    QList<int> currencies;
    QHash<int, QPair<qint64, qint64>> limits; // currency id -> smallest and largest amount, smallest units
    QJsonArray fields;   // [{"key", "kind"?, "label": {lang: text}, "mandatory", "values": [..]}]
    QString title() const;
    QJsonObject toJson() const;
};

// The room's cashier: deposits (at once, or through a gateway's page and later), withdrawals
// (pending until the simulated processor pays them out, cancellable until then), transfers
// between players, and the transaction history from the ledger. Every amount is an integer in
// the currency's smallest unit; every movement goes through the room's ledger.
//
// Requests that wait (withdrawals, deposits through a page) are rows of cashier_requests in the
// room's database, so they survive a restart and are processed when their time has come.
class CashierService : public QObject {
    Q_OBJECT
public:
    explicit CashierService(Room& room);
    ~CashierService() override;
    static CashierService* of(Room& room);

    const CashierOptions& options() const { return options_; }
    void setOptions(const CashierOptions& options);

    const QList<GatewayDef>& gateways() const { return gateways_; }
    const GatewayDef* gateway(const QString& name) const;

    // Each gives the refusal in words, or nothing when done. The amounts are checked here again
    // whatever the client checked.
    struct Outcome {
        RoomText refusal;            // empty: done
        RoomText text;               // what the player is told when done
        QString pageURL;             // a deposit that continues on a page
        qint64 requestID = 0;
    };
    Outcome deposit(int playerID, int currencyID, qint64 units, const QString& gateway, const QString& promo);
    Outcome withdraw(int playerID, int currencyID, qint64 units, const QString& gateway, const QJsonObject& bankingInfo);
    // Cancels the player's newest pending withdrawal in the currency.
    Outcome cancelWithdrawal(int playerID, int currencyID);
    Outcome transfer(int playerID, int currencyID, qint64 units, const QString& recipientName);

    // Pays out every withdrawal and receives every page deposit whose time has come (the
    // processor's timer runs this).
    void processDue();
    // The player's pending withdrawals, in smallest units per currency.
    qint64 pendingWithdrawals(int playerID, int currencyID);

    // The player's cashier history, newest first (the "transactions" of the history message):
    // every movement of his wallet's money (wire::ledger::playerKinds).
    QJsonArray history(int playerID, int limit);
    // Sends the history to the client when the player is the session's (once per burst).
    void postHistory(int playerID);

    // Money in words for the player: "$12.50", "1,250 chips".
    QString moneyText(int currencyID, qint64 units) const;

private:
    void scheduleNext();
    RoomText checkAmount(const GatewayDef& g, int currencyID, qint64 units) const;

    Room& room_;
    CashierOptions options_;
    QList<GatewayDef> gateways_;
    QTimer processor_;
    bool historyPending_ = false;
};

} // namespace room::cashier
