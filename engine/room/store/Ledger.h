#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace room::store {

class Database;

// A place where money sits: a player's wallet, his chips at the tables, the fees a tournament
// holds for him, a withdrawal waiting for its processor, ... Each is a balance of its own in
// every currency (never below zero), and the room's money is the sum of them all. "outside" is
// the world beyond the room (payment gateways, the house's bankroll for computer players): it
// has no balance, and money only enters or leaves the room through it.
struct Holder {
    QString kind;
    qint64 ref = 0;   // which table, tournament, withdrawal, gateway...
    int playerID = 0; // whose money (0 when nobody's in particular)

    static inline const QString wallet = QStringLiteral("wallet");
    static inline const QString play = QStringLiteral("play");             // chips at cash tables
    static inline const QString tournament = QStringLiteral("tournament"); // fees held, ref = tournament id
    static inline const QString withdrawal = QStringLiteral("withdrawal"); // pending, ref = withdrawal id
    static inline const QString outside = QStringLiteral("outside");       // ref = gateway id, or 0

    static Holder walletOf(int playerID) { return {wallet, 0, playerID}; }
    static Holder atTables(int playerID) { return {play, 0, playerID}; }
    static Holder inTournament(qint64 tournamentID, int playerID) { return {tournament, tournamentID, playerID}; }
    static Holder pendingWithdrawal(qint64 withdrawalID, int playerID) { return {withdrawal, withdrawalID, playerID}; }
    static Holder world(qint64 gatewayID = 0) { return {outside, gatewayID, 0}; }

    bool isOutside() const { return kind == outside; }
    bool operator==(const Holder&) const = default;
};

// One movement of money: `units` (> 0, in the currency's smallest unit) from one holder to
// another, with its reason (`kind`, e.g. "deposit", "transfer", "tournamentFee") and what it
// refers to (`ref`: a withdrawal, a tournament, a gift...).
struct Movement {
    Holder from;
    Holder to;
    int currencyID = 0;
    qint64 units = 0;
    QString kind;
    qint64 ref = 0;
    QString memo; // a short text for the history (a gateway's or a player's name)
};

// One row of the ledger as read back.
struct LedgerEntry {
    qint64 id = 0;
    qint64 txn = 0; // the movements of one transaction share it
    QDateTime time;
    Movement movement;
    qint64 fromBalance = 0; // the holders' balances right after the movement
    qint64 toBalance = 0;
};

// The ledger's tables and the SQL that writes and reads them. Every movement is a row of
// `ledger`; its two holders' balances (table `balances`) change in the same transaction. The
// money classes (Wallet) sit on top of this; read it directly only for reports.
namespace ledger {
// The "ledger" feature's schema steps, run by the room when it opens its database.
bool migrate(Database& db);

struct HolderKey {
    Holder holder;
    int currencyID = 0;
    bool operator==(const HolderKey&) const = default;
};
inline size_t qHash(const HolderKey& k, size_t seed = 0)
{
    // The kinds are a handful of fixed words, told apart by their length and first letter; the
    // tables' money looks these keys up several times a hand, and a hash of the whole text
    // would be most of it.
    const QString& kind = k.holder.kind;
    const uint word = uint(kind.size()) << 16 | (kind.isEmpty() ? 0u : uint(kind.front().unicode()));
    return ::qHashMulti(seed, word, k.holder.ref, k.holder.playerID, k.currencyID);
}

// Writes movements as ledger rows under one transaction number (a new one when txn is 0, given
// back) and applies `deltas` to the balances table: the sum of the movements plus any change not
// of the ledger (chips won and lost at tables). Must run inside Database::transaction. False
// when a statement fails or a balance would go below zero.
struct Written {
    QList<qint64> entryIDs;
    qint64 txn = 0;
};
std::optional<Written> write(Database& db, const QList<Movement>& moves, const QList<qint64>& fromBalances,
                             const QList<qint64>& toBalances, const QHash<HolderKey, qint64>& deltas);

// The number of the last batch of the table money journal written into these tables (0: none),
// and setting it, inside the transaction that writes the batch.
qint64 settledJournalBatch(Database& db);
bool setSettledJournalBatch(Database& db, qint64 seq);

// Every balance in the file (zero balances left out).
QHash<HolderKey, qint64> loadBalances(Database& db);

// A player's wallet movements, newest first: at most `limit` rows with ids below `before`
// (0 = from the newest), in one currency or all (currencyID 0).
QList<LedgerEntry> walletHistory(Database& db, int playerID, int currencyID, int limit, qint64 before = 0);
std::optional<LedgerEntry> entry(Database& db, qint64 id);

// The room's books per currency: the sum of every balance, and what came in from outside minus
// what went out. The two are equal whenever no transaction is half done.
struct Books {
    qint64 balances = 0;
    qint64 netInflow = 0;
};
QHash<int, Books> books(Database& db);
} // namespace ledger

} // namespace room::store
