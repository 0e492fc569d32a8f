#pragma once

#include "engine/room/store/Ledger.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace room {

namespace store {
class Database;
}

// The room's money, in the smallest unit of each currency, held by holders (store::Holder: a
// player's wallet, his chips at tables, a tournament's fees, a pending withdrawal). Every change
// is a movement between two holders, written to the ledger of the room's database together with
// the two balances it changes, so the room can prove that money is never created or lost, and
// the logged-in client is told (balance events).
//
// Two ways to move money:
// - move(): now, in one SQL transaction, all or nothing; for the cashier, tournaments, gifts,
//   anything a player is answered about. Inside Database::transaction it joins that transaction
//   (and is undone with it).
// - debit()/credit()/grant(): for the tables, whose chips change with every hand. Memory changes
//   at once; the movements are written on the next flush(), which the room runs on the next turn
//   of the event loop, together with a snapshot of every player's chips at the tables. What is
//   written is therefore always a moment between two commands, never half a buy-in.
//
// The tables keep each finished hand with keepInJournal(): what waits for the flush is appended
// to a journal beside the database (<room.sqlite>-tables), one write of the file, and the next
// flush() writes it into the database and empties the journal. A commit of the database costs
// about ten writes of the file, too many for every hand of a busy table; one write a hand is not.
// A write the system has taken survives the process being killed (the data sits in the system's
// cache, as the database's own log does between its checkpoints), so a room killed between two
// hands keeps every hand it finished: attach() writes what the journal holds beyond the database
// into it before anything else. Each record carries what came since the record before (the
// movements and the balances' changes), its length, its number and a checksum: a record cut
// short by a kill is ignored whole, and the ones before it hold everything up to the hand
// before. The database keeps the number of the last record it took (in the transaction that
// takes it), so no record is ever taken twice.
class Wallet {
public:
    using Holder = store::Holder;
    using Movement = store::Movement;
    using Key = store::ledger::HolderKey;

    Wallet() = default;
    ~Wallet();
    Wallet(const Wallet&) = delete;
    Wallet& operator=(const Wallet&) = delete;

    // Binds to the room's database and loads every balance from it. Without a database the
    // balances live in memory only.
    void attach(store::Database* db);
    store::Database* database() const { return db_; }

    // A player's wallet.
    qint64 balance(int playerID, int currencyID) const { return held(Holder::walletOf(playerID), currencyID); }
    // Any holder. A player's chips at tables (Holder::atTables) are as of the last flush.
    qint64 held(const Holder& holder, int currencyID) const { return balances_.value({holder, currencyID}, 0); }
    // Every wallet together, in a currency.
    qint64 total(int currencyID) const { return totalOf(Holder::wallet, currencyID); }
    // Every holder of a kind together (e.g. all pending withdrawals), in a currency.
    qint64 totalOf(const QString& kind, int currencyID) const;
    // What came into the room from outside minus what went out, in a currency, over the life
    // of the database. Wallets + tables + everything held, minus this, never changes.
    qint64 netInflow(int currencyID) const { return inflow_.value(currencyID, 0); }

    // Moves money now, in one transaction: every movement or none. Refused (nullopt, nothing
    // changed, refusal() says why) when an amount is not above zero, a holder other than
    // outside would go below zero, or the database cannot write. Gives the ledger entries' ids.
    std::optional<QList<qint64>> move(const QList<Movement>& moves);
    std::optional<qint64> move(const Movement& m);
    QString refusal() const { return refusal_; }
    // The last refusal came from the file, not from the money (read-only, full disk...).
    bool couldNotWrite() const { return couldNotWrite_; }

    // Moves everything held by holders of a kind back to their players' wallets, in one
    // transaction: chips left at tables or tournament entries left by a room that was killed.
    // - A player's holding: back to his wallet, and with it what he paid alongside (movements of
    //   kind `paidWith` from his wallet, in the transaction that last put money into the holding:
    //   a tournament's fee), from where it went.
    // - What nobody in particular holds (player 0, a tournament's pool): shared by the closing
    //   shares last kept for it (setClosingShares), else back outside.
    // The closing shares are forgotten afterwards. False when it could not.
    bool returnHeld(const QString& kind, const QString& movementKind, const QString& paidWith = {});
    // What each player would get from a holder nobody in particular holds if the room ended now
    // (player 0: the house, outside), kept in the file so that a room that is killed gives the
    // same on its next start. Written only when it changed; empty forgets it.
    void setClosingShares(const Holder& holder, int currencyID, const QHash<int, qint64>& shares);

    // Chips to and from the tables, written on the next flush. debit() refuses (false, no
    // change) an amount below zero or above the balance; credit() an amount below zero.
    bool debit(int playerID, int currencyID, qint64 units);
    bool credit(int playerID, int currencyID, qint64 units);
    // Money from outside the room into a wallet (a computer player's bankroll), written on the
    // next flush.
    bool grant(int playerID, int currencyID, qint64 units, const QString& kind);
    // Sets a wallet to an amount, the difference coming from or going to outside ("adjustment");
    // for tests and set-ups.
    void setBalance(int playerID, int currencyID, qint64 units);

    // A player's chips at the tables in a currency, or a part of them.
    struct TableChips {
        int playerID = 0;
        int currencyID = 0;
        qint64 units = 0;
    };
    // Appends every player's chips at the tables, in any order: a player's parts in a currency
    // are added up, player 0 and nothing left out. Taken at each flush and each hand kept.
    using TableSnapshot = std::function<void(QList<TableChips>&)>;
    void setTableSnapshot(TableSnapshot snapshot) { snapshot_ = std::move(snapshot); }
    // Asked for when a write is waiting; the room answers with a flush on the next turn.
    void setFlushRequest(std::function<void()> request) { flushRequest_ = std::move(request); }
    // Writes the waiting movements and the tables' snapshot in one transaction. False (and
    // kept for the next flush) when the database cannot write.
    bool flush();
    bool hasPending() const { return !pending_.isEmpty(); }
    // Keeps what waits for the flush against a kill of the process now, in the journal, and asks
    // for the flush. False when it could not (then the flush writes it as ever).
    bool keepInJournal();
    QString journalPath() const;

    // Called after every change of a wallet with (player id, currency id).
    std::function<void(int, int)> onChange;
    // Further observers, called after onChange in the order they were added.
    void addObserver(std::function<void(int, int)> observer) { observers_.append(std::move(observer)); }

private:
    struct Pending {
        Movement move;
        qint64 fromBalance = 0;
        qint64 toBalance = 0;
    };
    // Changes memory only; gives the two holders' balances after the movement.
    std::pair<qint64, qint64> apply(const Movement& m, int sign = 1);
    void queue(const Movement& m);
    void notify(const Holder& holder, int currencyID);
    // Changes of balances as a short list, one entry a holder: the few a hand changes are
    // gone through quicker than a hash's buckets.
    using Changes = QList<std::pair<Key, qint64>>;
    Changes snapshotDeltas();
    void addUnwritten(const Changes& changes);
    // The journal: what it holds beyond the database goes into it (at attach); the record of
    // what waits now; the journal emptied once the database holds everything it kept.
    bool takeJournal();
    QByteArray journalRecord(qint64 seq, const Changes& changes) const;
    Changes newSinceJournal() const;
    void unwrittenChanged(const Key& key);
    bool settleJournalIn(); // inside the transaction that writes everything waiting
    void emptyJournal();

    store::Database* db_ = nullptr;
    QHash<Key, qint64> balances_;
    // The tables' chips as the last snapshot gave them, by (player id, currency id) in their
    // order, one entry each and none of zero: the balances of those holders are these, but for
    // the chips-at-tables holders a movement changed since (movedAtTables_, perhaps more than
    // once). A snapshot compares only what may differ. snapshotNow_ is the next one's room.
    QList<TableChips> lastSnapshot_;
    QList<TableChips> snapshotNow_;
    QList<Key> movedAtTables_;
    QHash<int, qint64> inflow_;
    QList<Pending> pending_;
    QHash<Key, qint64> unwritten_; // balance changes not written yet (pending movements and snapshot)
    TableSnapshot snapshot_;
    std::function<void()> flushRequest_;
    QList<std::function<void(int, int)>> observers_;
    QString refusal_;
    bool couldNotWrite_ = false;
    QHash<Key, QHash<int, qint64>> closingShares_; // as last written
    std::unique_ptr<QFile> journal_;
    qint64 journalBytes_ = 0; // written to the journal since it was last emptied
    qint64 journalSeq_ = 0;   // the last record written to the journal
    qint64 settledSeq_ = 0; // the last record the database holds
    // What the journal holds beyond the database: the first movements of pending_, and the
    // sum of its balance changes (unwritten_ as it was at the last record).
    qsizetype journaledMoves_ = 0;
    QHash<Key, qint64> journaled_;
    // The holders whose unwritten change moved since the last record (once or more each); with
    // sinceJournalAll_ the record compares every holder instead (unwritten_ or journaled_ was
    // replaced or emptied since).
    QList<Key> changedSinceJournal_;
    bool sinceJournalAll_ = true;
};

} // namespace room
