/*
 * Keeps the balances of money holders in memory and brings their movements into the database's
 * ledger. move() checks a batch and writes it at once; debit, credit, grant and setBalance go
 * through queue(), which changes memory now and leaves the writing to a later flush() or move().
 * Chips won and lost at tables enter through snapshotDeltas(). Between flushes, keepInJournal()
 * appends what is new to a file beside the database, and journalSeq_ and settledSeq_ tell which
 * records the database already holds. attach() comes first, as it takes over a leftover journal
 * and then loads the balances.
 */
#include "engine/room/store/Wallet.h"

#include "engine/room/RoomLogging.h"
#include "engine/room/store/Database.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>

namespace room {

using store::Holder;
using store::Movement;

// A journal that still has bytes in it stays on disk, where takeJournal() finds it at the next
// attach.
Wallet::~Wallet()
{
    // An emptied journal goes with a room that closes in order.
    if (journal_ && journalBytes_ == 0) {
        journal_->close();
        journal_->remove();
    }
}

// Forgets everything known about the previous database before reading the new one, so no balance
// or waiting movement of one is written into the other. The pointer is only kept, and null is
// allowed: the wallet then works in memory alone.
void Wallet::attach(store::Database* db)
{
    db_ = db;
    balances_.clear();
    lastSnapshot_.clear();
    movedAtTables_.clear();
    inflow_.clear();
    pending_.clear();
    unwritten_.clear();
    closingShares_.clear();
    journal_.reset();
    journalBytes_ = 0;
    journalSeq_ = settledSeq_ = 0;
    journaled_.clear();
    journaledMoves_ = 0;
    // While this is set, changedSinceJournal_ is not consulted, so whatever it still lists from
    // before does no harm.
    sinceJournalAll_ = true;
    // A room that cannot use its data writes nothing: the tables' journal waits, as it is, for the
    // room.sqlite it belongs to (moves are refused meanwhile).
    if (!db_ || !db_->isOpen())
        return;
    // This must come before loadBalances: it writes the journal's changes into the database, and
    // the balances read next have to include them.
    takeJournal();
    balances_ = store::ledger::loadBalances(*db_);
    // Chips still booked at tables from an earlier run are marked as moved, because lastSnapshot_
    // is empty and would not bring them up. If 500 are booked for a player whom no table reports,
    // the first snapshotDeltas() takes them to 0 with a change of -500.
    for (auto it = balances_.cbegin(); it != balances_.cend(); ++it)
        if (it.key().holder.kind == Holder::play)
            movedAtTables_.append(it.key());
    const auto books = store::ledger::books(*db_);
    for (auto it = books.cbegin(); it != books.cend(); ++it)
        inflow_.insert(it.key(), it.value().netInflow);
}

qint64 Wallet::totalOf(const QString& kind, int currencyID) const
{
    qint64 sum = 0;
    for (auto it = balances_.cbegin(); it != balances_.cend(); ++it)
        if (it.key().currencyID == currencyID && it.key().holder.kind == kind)
            sum += it.value();
    return sum;
}

// Changes memory only and checks nothing; callers test funds and overflow where that matters.
// Returns both holders' balances after the movement, with 0 for an outside holder, which has no
// balance and is counted in inflow_ instead. With sign -1 the same movement is taken back. Moving
// 100 from a holder of 300 to one of 50 gives {200, 150}.
std::pair<qint64, qint64> Wallet::apply(const Movement& m, int sign)
{
    const qint64 units = sign * m.units;
    qint64 from = 0;
    qint64 to = 0;
    if (m.from.isOutside())
        inflow_[m.currencyID] += units;
    else
        from = (balances_[{m.from, m.currencyID}] -= units);
    // A holder may be listed several times: snapshotDeltas() finds no difference left when it
    // meets it again.
    if (m.from.kind == Holder::play)
        movedAtTables_.append({m.from, m.currencyID});
    if (m.to.kind == Holder::play)
        movedAtTables_.append({m.to, m.currencyID});
    if (m.to.isOutside())
        inflow_[m.currencyID] -= units;
    else
        to = (balances_[{m.to, m.currencyID}] += units);
    return {from, to};
}

// Only wallets are announced; changes of holders of other kinds pass silently.
void Wallet::notify(const Holder& holder, int currencyID)
{
    if (holder.kind != Holder::wallet)
        return;
    const int playerID = holder.playerID;
    if (onChange)
        onChange(playerID, currencyID);
    // The loop runs over a copy, so an observer may add or remove observers while it is being
    // called.
    const auto observers = observers_;
    for (const auto& o : observers)
        o(playerID, currencyID);
}

// Goes through the batch form, so the same checks and rollback apply. Without a database the id
// returned is 0, which still means success; only nullopt is a refusal.
std::optional<qint64> Wallet::move(const Movement& m)
{
    const auto ids = move(QList<Movement>{m});
    if (!ids || ids->isEmpty())
        return std::nullopt;
    return ids->first();
}

// Makes all the movements or none. They are first tried out on paper, then applied in memory, then
// written together with everything that waits for a flush. Returns the ledger ids in the order of
// the movements, zeros without a database, or nullopt with the reason in refusal_; couldNotWrite_
// tells a failed write from a refused movement.
std::optional<QList<qint64>> Wallet::move(const QList<Movement>& moves)
{
    refusal_.clear();
    couldNotWrite_ = false;
    // Every movement is checked against the balances the ones before it leave.
    QHash<Key, qint64> after;
    for (const Movement& m : moves) {
        if (m.units <= 0 || m.kind.isEmpty() || m.from == m.to || m.from.kind.isEmpty() || m.to.kind.isEmpty()) {
            refusal_ = QStringLiteral("invalid movement");
            return std::nullopt;
        }
        if (!m.from.isOutside()) {
            const Key k{m.from, m.currencyID};
            const qint64 left = after.value(k, held(m.from, m.currencyID)) - m.units;
            if (left < 0) {
                refusal_ = QStringLiteral("insufficient funds");
                return std::nullopt;
            }
            after.insert(k, left);
        }
        if (!m.to.isOutside()) {
            const Key k{m.to, m.currencyID};
            const qint64 before = after.value(k, held(m.to, m.currencyID));
            // Written as a subtraction because adding first could itself overflow; units is known
            // to be positive here.
            if (before > std::numeric_limits<qint64>::max() - m.units) {
                refusal_ = QStringLiteral("amount too large");
                return std::nullopt;
            }
            after.insert(k, before + m.units);
        }
    }
    if (moves.isEmpty())
        return QList<qint64>{};

    QList<Pending> done;
    for (const Movement& m : moves) {
        const auto [from, to] = apply(m);
        done.append({m, from, to});
    }
    // Takes the movements by value: inside an outer transaction this runs only when that one
    // commits, after move() has returned.
    const auto notifyAll = [this, moves] {
        for (const Movement& m : moves) {
            notify(m.from, m.currencyID);
            notify(m.to, m.currencyID);
        }
    };
    if (!db_) {
        notifyAll();
        return QList<qint64>(moves.size(), 0);
    }

    // What waits for a flush goes first, in the same transaction, with the tables' chips as
    // they are now (a player's chips at tables are never written below zero).
    addUnwritten(snapshotDeltas());
    // The waiting movements and sums are taken out of the members, so that what is queued from
    // here on collects separately and is not lost or written twice.
    const QList<Pending> taken = std::exchange(pending_, {});
    QHash<Key, qint64> deltas = std::exchange(unwritten_, {});
    // unwritten_ was emptied as a whole, without unwrittenChanged() hearing of the single holders,
    // so the next journal record has to compare them all.
    sinceJournalAll_ = true;
    // Shared with the rollback callback, which may run before transaction() returns false or long
    // after this call has ended. It keeps the movements from being taken back twice.
    auto undone = std::make_shared<bool>(false);
    const auto undo = [this, moves, taken, deltas, undone] {
        *undone = true;
        for (auto it = moves.crbegin(); it != moves.crend(); ++it)
            apply(*it, -1);
        // What waited before goes in front of what was queued meanwhile, so the ledger keeps the
        // order in which the movements happened. The sums below are added for the same reason:
        // unwritten_ may have gained entries since.
        pending_ = taken + pending_;
        for (auto it = deltas.cbegin(); it != deltas.cend(); ++it)
            unwritten_[it.key()] += it.value();
        sinceJournalAll_ = true;
    };
    QList<Movement> all;
    QList<qint64> fromBalances;
    QList<qint64> toBalances;
    for (const QList<Pending>* list : std::array<const QList<Pending>*, 2>{&taken, &done})
        for (const Pending& p : *list) {
            all.append(p.move);
            fromBalances.append(p.fromBalance);
            toBalances.append(p.toBalance);
        }
    // undo captured its copy of deltas before this loop, so a rollback gives back only the sums
    // that waited, without those of the movements being refused.
    for (const Movement& m : moves) {
        deltas[{m.from, m.currencyID}] -= m.units;
        deltas[{m.to, m.currencyID}] += m.units;
    }
    QList<qint64> ids;
    const bool ok = db_->transaction([&] {
        // Undone in memory if this transaction, or one it is part of, is rolled back.
        db_->onRollback([undo] { undo(); });
        const auto written = store::ledger::write(*db_, all, fromBalances, toBalances, deltas);
        if (!written)
            return false;
        // The entries were written with the waiting movements first, and the caller wants only its
        // own. With two waiting and one new, ids 11, 12 and 13 become {13}.
        ids = written->entryIDs.mid(taken.size());
        if (!settleJournalIn())
            return false;
        db_->afterCommit(notifyAll);

        return true;
    });
    if (!ok) {
        // A transaction that failed before its body registered the callback has undone nothing
        // yet, so it is done here.
        if (!*undone)
            undo();
        refusal_ = db_->writeFailure();
        couldNotWrite_ = true;
        return std::nullopt;
    }
    return ids;
}

// Empties every holder of the given kind. A player's holder pays back to that player's wallet, and
// one without a player is divided by its closing shares. If paidWith is given, what the player
// paid under that kind in the same ledger transaction is returned too. The movements are only
// collected in the loop, since move() changes balances_, which is being iterated, and they then
// succeed or fail together.
bool Wallet::returnHeld(const QString& kind, const QString& movementKind, const QString& paidWith)
{
    QList<Movement> moves;
    QHash<Key, qint64> left; // what the holders paid back from still hold, as the moves go
    const auto available = [this, &left](const Holder& h, int currency) -> qint64& {
        const Key k{h, currency};
        if (!left.contains(k))
            left.insert(k, held(h, currency));
        return left[k];
    };
    for (auto it = balances_.cbegin(); it != balances_.cend(); ++it) {
        const Holder& holder = it.key().holder;
        const int currency = it.key().currencyID;
        if (holder.kind != kind || it.value() <= 0)
            continue;
        if (holder.playerID != 0) {
            moves.append({holder, Holder::walletOf(holder.playerID), currency, it.value(), movementKind, holder.ref});
            if (paidWith.isEmpty() || !db_)
                continue;
            // The latest entry that paid into this holder names the transaction in which the
            // player's other payments are looked up.
            const qint64 txn = db_->value(QStringLiteral("SELECT txn FROM ledger WHERE to_kind = ? AND to_ref = ? AND to_player = ?"
                                                         " AND currency_id = ? ORDER BY id DESC LIMIT 1"),
                                          {holder.kind, holder.ref, holder.playerID, currency}, 0).toLongLong();
            QList<Movement> alongside;
            QSqlQuery& q = db_->query(QStringLiteral("SELECT to_kind, to_ref, to_player, units FROM ledger WHERE txn = ? AND kind = ?"
                                                     " AND from_kind = ? AND from_player = ? AND currency_id = ?"),
                                      {txn, paidWith, Holder::wallet, holder.playerID, currency});
            // Each payment is turned round: the holder that received it becomes the giver and the
            // player's wallet the receiver.
            while (q.next())
                alongside.append({{q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toInt()},
                                  Holder::walletOf(holder.playerID), currency, q.value(3).toLongLong(), movementKind, holder.ref});
            q.finish();
            for (const Movement& m : alongside) {
                // An outside holder has no balance that could run short, so it gives back without
                // a check. A payment whose receiver was the wallet itself is dropped, because
                // move() refuses a movement from a holder to itself and would refuse the whole
                // batch with it.
                if (m.from.isOutside() || m.from == m.to) {
                    if (m.from.isOutside())
                        moves.append(m);
                    continue;
                }
                // The amount left is carried from one repayment to the next. A holder with 50 that
                // owes back 30 twice pays the first, keeps 20, and the second is logged and left
                // out; passing it on would make move() refuse everything.
                qint64& there = available(m.from, currency);
                if (there >= m.units) {
                    there -= m.units;
                    moves.append(m);
                } else {
                    qCWarning(lcRoom) << "cannot give back" << m.units << "paid with" << holder.kind << holder.ref << "to player"
                                      << holder.playerID;
                }
            }
            continue;
        }
        // Shared as the closing shares say, scaled to what the holder has if the two differ; the
        // rest (the house's part, rounding) goes outside.
        QHash<int, qint64> shares;
        // The sum includes a share under player 0. That share is not paid to anyone below, so it
        // ends up in the rest that goes outside.
        qint64 claimed = 0;
        if (db_) {
            QSqlQuery& q = db_->query(QStringLiteral("SELECT to_player, units FROM closing_shares WHERE kind = ? AND ref = ?"
                                                     " AND player_id = ? AND currency_id = ?"),
                                      {holder.kind, holder.ref, holder.playerID, currency});
            while (q.next()) {
                shares.insert(q.value(0).toInt(), q.value(1).toLongLong());
                claimed += q.value(1).toLongLong();
            }
            q.finish();
        }
        __extension__ typedef __int128 Wide; // holder * share without overflow
        qint64 given = 0;
        for (auto s = shares.cbegin(); s != shares.cend(); ++s) {
            if (s.key() == 0 || s.value() <= 0 || claimed <= 0)
                continue;
            // With shares of 60 and 40 and a holder that has 90, the players get 90 * 60 / 100 =
            // 54 and 36. The division rounds down, so the parts never add up to more than the
            // holder has: 100 over three equal shares gives 33 each, and 1 goes outside.
            const qint64 units = claimed == it.value()
                ? s.value()
                : qint64(Wide(it.value()) * s.value() / claimed);
            if (units > 0) {
                moves.append({holder, Holder::walletOf(s.key()), currency, units, movementKind, holder.ref});
                given += units;
            }
        }
        if (it.value() > given)
            moves.append({holder, Holder::world(), currency, it.value() - given, movementKind, holder.ref});
    }
    if (!db_)
        return moves.isEmpty() || move(moves).has_value();
    // The shares are deleted in the same transaction as the payout, so they cannot be applied to
    // money already paid. If the delete fails, the rollback also takes back in memory what move()
    // did.
    return db_->transaction([&] {
        return (moves.isEmpty() || move(moves).has_value())
            && db_->exec(QStringLiteral("DELETE FROM closing_shares WHERE kind = ?"), {kind});
    });
}

// Replaces the stored division of a holder that returnHeld() later reads. A call that repeats the
// last shares returns before touching the database, so it costs little to call this often.
void Wallet::setClosingShares(const Holder& holder, int currencyID, const QHash<int, qint64>& shares)
{
    const Key key{holder, currencyID};
    if (closingShares_.value(key) == shares)
        return;
    if (!db_) {
        closingShares_.insert(key, shares);
        return;
    }
    const bool ok = db_->transaction([&] {
        if (!db_->exec(QStringLiteral("DELETE FROM closing_shares WHERE kind = ? AND ref = ? AND player_id = ? AND currency_id = ?"),
                       {holder.kind, holder.ref, holder.playerID, currencyID}))
            return false;
        // Only positive shares get a row; the delete above has already removed the earlier ones.
        for (auto it = shares.cbegin(); it != shares.cend(); ++it)
            if (it.value() > 0
                && !db_->exec(QStringLiteral("INSERT INTO closing_shares (kind, ref, player_id, currency_id, to_player, units)"
                                             " VALUES (?, ?, ?, ?, ?, ?)"),
                              {holder.kind, holder.ref, holder.playerID, currencyID, it.key(), it.value()}))
                return false;
        return true;
    });
    // Remembered only once written, so after a failure the next call with the same shares tries
    // again.
    if (ok)
        closingShares_.insert(key, shares);
}

// Carries out a movement in memory now and leaves the writing for later. Funds are not checked
// here; that is up to the callers. The observers are told last, when balances_, pending_ and
// unwritten_ agree, since they may call back into the wallet.
void Wallet::queue(const Movement& m)
{
    const auto [from, to] = apply(m);
    pending_.append({m, from, to});
    unwritten_[{m.from, m.currencyID}] -= m.units;
    unwritten_[{m.to, m.currencyID}] += m.units;
    unwrittenChanged({m.from, m.currencyID});
    unwrittenChanged({m.to, m.currencyID});
    notify(m.from, m.currencyID);
    notify(m.to, m.currencyID);
    if (flushRequest_)
        flushRequest_();
}

// Takes chips to the tables, and refuses a negative amount or more than the wallet has. Zero
// succeeds without leaving a movement.
bool Wallet::debit(int playerID, int currencyID, qint64 units)
{
    if (units < 0 || balance(playerID, currencyID) < units)
        return false;
    if (units > 0)
        queue({Holder::walletOf(playerID), Holder::atTables(playerID), currencyID, units, QStringLiteral("toTable")});
    return true;
}

// The balance at the tables is not checked, because winnings reach it only with the next snapshot.
// After a debit of 100 and a win up to 250, crediting 250 leaves -150 at the tables; once the
// player has left, snapshotDeltas() adds the missing 150 and brings it to 0.
bool Wallet::credit(int playerID, int currencyID, qint64 units)
{
    if (units < 0)
        return false;
    if (units > 0)
        queue({Holder::atTables(playerID), Holder::walletOf(playerID), currencyID, units, QStringLiteral("fromTable")});
    return true;
}

// Brings money in from outside under the given kind, which must not be empty. The sign is tested
// first, so the subtraction in the overflow test cannot itself overflow.
bool Wallet::grant(int playerID, int currencyID, qint64 units, const QString& kind)
{
    if (units < 0 || kind.isEmpty() || balance(playerID, currencyID) > std::numeric_limits<qint64>::max() - units)
        return false;
    if (units > 0)
        queue({Holder::world(), Holder::walletOf(playerID), currencyID, units, kind});
    return true;
}

// Books the difference as a movement to or from outside, so the ledger and inflow_ still account
// for the balance. Setting 300 to 200 sends 100 out; a negative target counts as 0.
void Wallet::setBalance(int playerID, int currencyID, qint64 units)
{
    const qint64 diff = qMax<qint64>(0, units) - balance(playerID, currencyID);
    if (diff > 0)
        queue({Holder::world(), Holder::walletOf(playerID), currencyID, diff, QStringLiteral("adjustment")});
    else if (diff < 0)
        queue({Holder::walletOf(playerID), Holder::world(), currencyID, -diff, QStringLiteral("adjustment")});
}

// Brings the balances at tables in line with the chips the tables report and returns the changes.
// They are already in balances_ and will not be found a second time, so a caller with a database
// has to pass them to addUnwritten(). Without a snapshot function nothing is compared.
Wallet::Changes Wallet::snapshotDeltas()
{
    Changes deltas;
    if (!snapshot_)
        return deltas;
    // The tables' chips now, in the order of (player id, currency id), a player's parts added up.
    const auto before = [](const TableChips& a, const TableChips& b) {
        return a.playerID != b.playerID ? a.playerID < b.playerID : a.currencyID < b.currencyID;
    };
    // A buffer kept between calls and swapped with lastSnapshot_ at the end, so that a snapshot
    // after every hand reuses the memory.
    QList<TableChips>& now = snapshotNow_;
    now.clear();
    snapshot_(now);
    std::sort(now.begin(), now.end(), before);
    // Merges neighbours in place: kept never runs ahead of i, so nothing unread is overwritten.
    // Parts of 200 and 50 for the same player and currency become one entry of 250, and entries
    // without a player are dropped.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < now.size(); ++i) {
        const TableChips c = now.at(i);
        if (c.playerID == 0)
            continue;
        if (kept > 0 && now.at(kept - 1).playerID == c.playerID && now.at(kept - 1).currencyID == c.currencyID)
            now[kept - 1].units += c.units;
        else
            now[kept++] = c;
    }
    now.resize(kept);
    // A player with no chips is treated like one who is not there: both are settled to 0 below.
    now.removeIf([](const TableChips& c) { return c.units == 0; });
    // A binary search, valid only for lists sorted with before.
    const auto find = [&before](const QList<TableChips>& list, int playerID, int currencyID) -> const TableChips* {
        const auto it = std::lower_bound(list.cbegin(), list.cend(), TableChips{playerID, currencyID, 0}, before);
        return it != list.cend() && it->playerID == playerID && it->currencyID == currencyID ? &*it : nullptr;
    };

    // Chips won and lost at the tables: each player's chips there become what the tables say.
    // Compared are only the holders whose balance may differ from the last snapshot: those a
    // movement changed since, those who left the tables, those whose chips changed there.
    deltas.reserve(now.size() + lastSnapshot_.size() + movedAtTables_.size());
    // Books the difference only if there is one, so settling a holder again adds nothing.
    const auto settle = [this, &deltas](const Key& k, qint64 chips) {
        qint64& mine = balances_[k];
        if (mine != chips) {
            deltas.append({k, chips - mine});
            mine = chips;
        }
    };
    QList<TableChips> moved; // (player id, currency id) only
    // For a player no longer at a table, every holder that moved goes to 0. For one still there,
    // only the holder built by atTables() is noted for comparison; others of this kind stay as
    // they are.
    for (const Key& k : std::as_const(movedAtTables_)) {
        if (!find(now, k.holder.playerID, k.currencyID))
            settle(k, 0);
        else if (k.holder == Holder::atTables(k.holder.playerID))
            moved.append({k.holder.playerID, k.currencyID, 0});
    }
    std::sort(moved.begin(), moved.end(), before);
    for (const TableChips& last : std::as_const(lastSnapshot_))
        if (!find(now, last.playerID, last.currencyID))
            settle({Holder::atTables(last.playerID), last.currencyID}, 0);
    // Equal chips in two snapshots are not enough to skip a player. One who had 200, brought 100
    // more and lost them shows 200 again, but the balance is 300 by now and needs a change of
    // -100; the entry in moved makes sure it is looked at.
    for (const TableChips& c : std::as_const(now)) {
        if (!find(moved, c.playerID, c.currencyID)) {
            const TableChips* last = find(lastSnapshot_, c.playerID, c.currencyID);
            if (last && last->units == c.units)
                continue;
        }
        settle({Holder::atTables(c.playerID), c.currencyID}, c.units);
    }
    movedAtTables_.clear();
    lastSnapshot_.swap(snapshotNow_);
    return deltas;
}

void Wallet::addUnwritten(const Changes& changes)
{
    for (const auto& [key, units] : changes) {
        unwritten_[key] += units;
        unwrittenChanged(key);
    }
}

// Has to be called for each single change of unwritten_; code that replaces or empties it as a
// whole sets sinceJournalAll_ instead. Otherwise newSinceJournal() would miss the change and the
// journal would lack it.
void Wallet::unwrittenChanged(const Key& key)
{
    // Past a few dozen holders (a tournament's payouts) comparing them all costs no more.
    if (sinceJournalAll_ || changedSinceJournal_.contains(key))
        return;
    if (changedSinceJournal_.size() >= 64)
        sinceJournalAll_ = true;
    else
        changedSinceJournal_.append(key);
}

// Writes everything that waits in one transaction. On false nothing is lost: pending_ and
// unwritten_ are left as they are, with the latest table chips already added, and the next flush
// tries again. Memory needs no undoing, because the balances were right before the write.
bool Wallet::flush()
{
    const Changes deltas = snapshotDeltas();
    if (!db_) {
        pending_.clear();
        unwritten_.clear();
        sinceJournalAll_ = true;
        return true;
    }
    addUnwritten(deltas);
    // Written inside an outer transaction, the movements would be cleared from memory below and
    // then lost if that one were rolled back.
    if (db_->inTransaction()) { // never inside someone else's transaction: later
        if (flushRequest_)
            flushRequest_();
        return false;
    }
    // A journal that keeps something must be emptied even when what waits came back to nothing.
    bool anything = !pending_.isEmpty() || journalSeq_ != settledSeq_;
    for (auto it = unwritten_.cbegin(); !anything && it != unwritten_.cend(); ++it)
        anything = it.value() != 0;
    if (!anything) {
        unwritten_.clear();
        sinceJournalAll_ = true;
        return true;
    }
    QList<Movement> moves;
    QList<qint64> fromBalances;
    QList<qint64> toBalances;
    for (const Pending& p : std::as_const(pending_)) {
        moves.append(p.move);
        fromBalances.append(p.fromBalance);
        toBalances.append(p.toBalance);
    }
    // The money and the number of the last journal record are committed together, so after a kill
    // at any moment each record is either already in the database or still taken from the file.
    const bool ok = db_->transaction([&] {
        return store::ledger::write(*db_, moves, fromBalances, toBalances, unwritten_).has_value() && settleJournalIn();
    });
    if (!ok) {
        qCWarning(lcRoom) << "the room's money could not be written; trying again with the next change";
        return false;
    }
    pending_.clear();
    unwritten_.clear();
    sinceJournalAll_ = true;
    return true;
}

// ---------------------------------------------------------------- the journal of table money

namespace {

constexpr quint32 kJournalMagic = 0x524a5431; // "RJT1"
constexpr int kJournalHeader = 16;            // magic, payload length, record number
constexpr int kJournalTrailer = 8;            // checksum
// A journal nobody emptied for this long is written into the database instead of growing on.
constexpr qint64 kJournalLimit = 4 * 1024 * 1024;

// Tells a whole record from one that was cut short or damaged while being written.
quint64 journalChecksum(const char* data, qsizetype size)
{
    quint64 h = 14695981039346656037ull; // FNV-1a
    for (qsizetype i = 0; i < size; ++i) {
        h ^= quint8(data[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// The records' fields, in the machine's byte order (the journal never leaves the machine):
// numbers as they are in memory, texts as their length and UTF-16 units.
// Written in two passes over the same fields: the first (without a buffer) counts the bytes, the
// second fills a buffer of that size.
class RecordWriter {
public:
    explicit RecordWriter(char* at = nullptr) : at_(at) {}
    qsizetype size() const { return size_; }
    // The type of the argument decides how many bytes are written, hence the explicit casts at the
    // calls: RecordReader must ask for the same widths in the same order.
    template <typename T>
    void number(T v)
    {
        put(&v, sizeof v);
    }
    void text(const QString& s)
    {
        number(qint32(s.size()));
        put(s.constData(), std::size_t(s.size()) * sizeof(QChar));
    }
    void holder(const Holder& h)
    {
        text(h.kind);
        number(h.ref);
        number(qint32(h.playerID));
    }

private:
    void put(const void* data, std::size_t n)
    {
        if (at_) {
            std::memcpy(at_ + size_, data, n);
        }
        size_ += qsizetype(n);
    }
    char* at_;
    qsizetype size_ = 0;
};

// Reads the fields without passing the end of the data, which it does not own. The first read that
// does not fit clears ok_, which stays cleared, so callers may read a whole series and ask once;
// the values are meaningless if ok() is then false.
class RecordReader {
public:
    RecordReader(const char* data, qsizetype size) : at_(data), end_(data + size) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == end_; }
    template <typename T>
    T number()
    {
        T v{};
        if (end_ - at_ < qsizetype(sizeof v)) {
            ok_ = false;
            return v;
        }
        std::memcpy(&v, at_, sizeof v);
        at_ += sizeof v;
        return v;
    }
    QString text()
    {
        const qint32 n = number<qint32>();
        // Compares by dividing the bytes that remain, so a large length from a damaged record
        // cannot overflow. Ten bytes left hold five units, and a length of 6 is refused.
        if (n < 0 || (end_ - at_) / qsizetype(sizeof(QChar)) < n) {
            ok_ = false;
            return {};
        }
        QString s(reinterpret_cast<const QChar*>(at_), n);
        at_ += n * qsizetype(sizeof(QChar));
        return s;
    }
    Holder holder()
    {
        Holder h;
        h.kind = text();
        h.ref = number<qint64>();
        h.playerID = number<qint32>();
        return h;
    }

private:
    const char* at_;
    const char* end_;
    bool ok_ = true;
};

// One batch of the journal as read back: the movements with their balances, and the changes
// of balances (the movements' and those of the chips at tables).
struct JournalBatch {
    // The three lists run in step: the same index belongs to the same movement in each.
    QList<Movement> moves;
    QList<qint64> fromBalances;
    QList<qint64> toBalances;
    QHash<store::ledger::HolderKey, qint64> deltas;
};

// The reverse of the payload part of journalRecord(); a field added, moved or resized there has to
// change here as well. Gives nullopt if a count is impossible, a field does not fit or bytes are
// left over.
std::optional<JournalBatch> readBatch(const char* data, qsizetype size)
{
    RecordReader in(data, size);
    JournalBatch b;
    const qint64 moves = in.number<qint64>();
    // Every movement takes more than one byte, so a count above the number of bytes cannot be
    // right and is refused before the loop.
    if (moves < 0 || moves > size)
        return std::nullopt;
    for (qint64 i = 0; i < moves && in.ok(); ++i) {
        Movement m;
        m.from = in.holder();
        m.to = in.holder();
        m.currencyID = in.number<qint32>();
        m.units = in.number<qint64>();
        m.kind = in.text();
        m.ref = in.number<qint64>();
        m.memo = in.text();
        b.moves.append(m);
        b.fromBalances.append(in.number<qint64>());
        b.toBalances.append(in.number<qint64>());
    }
    const qint64 deltas = in.number<qint64>();
    if (deltas < 0 || deltas > size)
        return std::nullopt;
    for (qint64 i = 0; i < deltas && in.ok(); ++i) {
        const Holder h = in.holder();
        const int currency = in.number<qint32>();
        b.deltas.insert({h, currency}, in.number<qint64>());
    }
    if (!in.ok() || !in.atEnd())
        return std::nullopt;
    return b;
}

} // namespace

QString Wallet::journalPath() const
{
    return db_ ? db_->path() + QLatin1String(store::Database::tableJournalSuffix) : QString();
}

// Builds one record: header, the movements queued since the last record, the changes of balances
// and the checksum. With neither movements nor changes the payload is just the two counts, 16
// bytes, and the record 16 + 16 + 8 = 40. It changes no state, so keepInJournal() advances its
// counters only when the write has succeeded.
QByteArray Wallet::journalRecord(qint64 seq, const Changes& changes) const
{
    const auto fields = [&](RecordWriter& out) {
        out.number(kJournalMagic);
        out.number(quint32(0)); // the payload's length, below
        out.number(seq);
        out.number(qint64(pending_.size() - journaledMoves_));
        for (qsizetype i = journaledMoves_; i < pending_.size(); ++i) {
            const Pending& p = pending_.at(i);
            out.holder(p.move.from);
            out.holder(p.move.to);
            out.number(qint32(p.move.currencyID));
            out.number(p.move.units);
            out.text(p.move.kind);
            out.number(p.move.ref);
            out.text(p.move.memo);
            out.number(p.fromBalance);
            out.number(p.toBalance);
        }
        out.number(qint64(changes.size()));
        for (const auto& [key, units] : changes) {
            out.holder(key.holder);
            out.number(qint32(key.currencyID));
            out.number(units);
        }
    };
    RecordWriter measure;
    fields(measure);
    QByteArray record(measure.size() + kJournalTrailer, Qt::Uninitialized);
    RecordWriter out(record.data());
    fields(out);
    // The length is known only after the fields are written, so it is put over the zero left at
    // offset 4, behind the magic number.
    const quint32 length = quint32(out.size() - kJournalHeader);
    std::memcpy(record.data() + 4, &length, sizeof length);
    // Covers everything from the record number at offset 8 to the end of the payload. A wrong
    // length is noticed too, since the checksum is then looked for in the wrong place.
    out.number(journalChecksum(record.constData() + 8, out.size() - 8));
    return record;
}

// Brings the records a previous run left behind into the database, and must run before balances
// are loaded. Records up to the number stored in the database are skipped: with 7 stored and 6 to
// 9 in the file, only 8 and 9 are added. So a run that ended between the commit and the emptying
// of the file does not book its money twice.
bool Wallet::takeJournal()
{
    settledSeq_ = journalSeq_ = store::ledger::settledJournalBatch(*db_);
    const QString path = journalPath();
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcRoom).noquote() << "the journal of table money" << path << "cannot be read:" << file.errorString();
        return false;
    }
    const QByteArray all = file.readAll();
    file.close();
    // Each whole record holds what came after the one before; one cut short by a kill ends the
    // file. What the records beyond the database hold goes into it in one transaction.
    std::optional<JournalBatch> last;
    qint64 lastSeq = 0;
    // Stops at the first record that is not whole, since nothing after it can be located reliably;
    // the records before it still count.
    for (qsizetype at = 0; at + kJournalHeader + kJournalTrailer <= all.size();) {
        RecordReader head(all.constData() + at, kJournalHeader);
        const quint32 magic = head.number<quint32>();
        const quint32 length = head.number<quint32>();
        const qint64 seq = head.number<qint64>();
        const qsizetype end = at + kJournalHeader + qsizetype(length) + kJournalTrailer;
        if (magic != kJournalMagic || end > all.size())
            break;
        RecordReader tail(all.constData() + end - kJournalTrailer, kJournalTrailer);
        if (tail.number<quint64>() != journalChecksum(all.constData() + at + 8, end - kJournalTrailer - at - 8))
            break;
        auto batch = readBatch(all.constData() + at + kJournalHeader, length);
        if (!batch)
            break;
        // Also follows records that are already settled, so that numbering goes on after the
        // highest one in the file.
        lastSeq = seq;
        if (seq > settledSeq_) {
            if (!last) {
                last = std::move(batch);
            } else {
                last->moves += batch->moves;
                last->fromBalances += batch->fromBalances;
                last->toBalances += batch->toBalances;
                // A record holds only the changes since the one before, so they are summed by
                // holder, while the movements are simply put one after the other.
                for (auto it = batch->deltas.cbegin(); it != batch->deltas.cend(); ++it)
                    last->deltas[it.key()] += it.value();
            }
        }
        at = end;
    }
    if (last) {
        // The number goes in with the money: if only one of them were stored, the next start would
        // add the records again or skip them.
        const bool ok = db_->transaction([&] {
            return store::ledger::write(*db_, last->moves, last->fromBalances, last->toBalances, last->deltas).has_value()
                && store::ledger::setSettledJournalBatch(*db_, lastSeq);
        });
        if (!ok) {
            // Not this database's (it was replaced), or the file cannot be written: kept aside.
            qCWarning(lcRoom).noquote() << "the journal of table money" << path << "cannot be written into the room's data;"
                                        << "it is kept as" << path + QStringLiteral(".unused");
            // An older file kept aside has to go first, because QFile::rename does not replace an
            // existing file.
            QFile::remove(path + QStringLiteral(".unused"));
            QFile::rename(path, path + QStringLiteral(".unused"));
            return false;
        }
        qCInfo(lcRoom) << "the money of the tables' last hands was taken from the journal";
        settledSeq_ = lastSeq;
    }
    // The number must not fall behind the database's, or new records would look settled and be
    // skipped when read back. With 9 stored and a file that ends at 7, numbering goes on from 9.
    journalSeq_ = settledSeq_ = std::max(settledSeq_, lastSeq);
    QFile::remove(path);
    return true;
}

// Keeps what is new with a single write to a file instead of a database transaction. pending_ and
// unwritten_ stay filled, as the database still has to get them. Where the journal cannot be used,
// it falls back to flush() and returns its result.
bool Wallet::keepInJournal()
{
    if (!db_ || !db_->isOpen())
        return flush();
    addUnwritten(snapshotDeltas());
    if (db_->inTransaction()) { // what the transaction leaves is kept by the flush after it
        if (flushRequest_)
            flushRequest_();
        return false;
    }
    // Only what came since the last record is written: the records add up.
    const Changes changes = newSinceJournal();
    if (pending_.size() == journaledMoves_ && changes.isEmpty())
        return true;
    if (!journal_) {
        journal_ = std::make_unique<QFile>(journalPath());
        // Unbuffered: each record is one write of the file.
        if (!journal_->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            qCWarning(lcRoom).noquote() << "the journal of table money cannot be opened:" << journal_->errorString();
            journal_.reset();
            return flush();
        }
        QFile::setPermissions(journalPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        journalBytes_ = journal_->size();
    }
    const QByteArray record = journalRecord(journalSeq_ + 1, changes);
    if (journalBytes_ + record.size() > kJournalLimit || journal_->write(record) != record.size()) {
        // A record half written would hide the ones after it: the database takes it all now.
        return flush();
    }
    journalBytes_ += record.size();
    ++journalSeq_;
    // From here on the counters describe what the file holds, so they change only after a complete
    // write. The next record starts with the movement at this index.
    journaledMoves_ = pending_.size();
    // journaled_ becomes unwritten_ by the record's changes, not a copy of it: a copy would share
    // its data until the next change and then be copied whole, every hand.
    for (const auto& [key, units] : changes)
        journaled_[key] += units;
    // journaled_ is unwritten_ now: the next record compares only the holders changed since.
    changedSinceJournal_.clear();
    sinceJournalAll_ = false;
    // The journal only bridges the time until the database has the money, so a flush is still
    // asked for.
    if (flushRequest_)
        flushRequest_();
    return true;
}

// Gives the changes that turn journaled_, the sum of the records so far, into unwritten_. With 150
// unwritten and 100 journaled, the record gets +50; holders without a difference are left out.
Wallet::Changes Wallet::newSinceJournal() const
{
    Changes out;
    if (!sinceJournalAll_) {
        // The others are in journaled_ as they are in unwritten_.
        out.reserve(changedSinceJournal_.size());
        for (const Key& key : changedSinceJournal_)
            if (const qint64 d = unwritten_.value(key) - journaled_.value(key); d != 0)
                out.append({key, d});
        return out;
    }
    out.reserve(unwritten_.size() + journaled_.size());
    // If every journaled holder was met in the first loop, the second one is not needed.
    qsizetype seen = 0; // keys of journaled_ met in unwritten_
    for (auto it = unwritten_.cbegin(); it != unwritten_.cend(); ++it) {
        qint64 d = it.value();
        if (const auto j = journaled_.constFind(it.key()); j != journaled_.cend()) {
            d -= j.value();
            ++seen;
        }
        if (d != 0)
            out.append({it.key(), d});
    }
    if (seen < journaled_.size()) // what unwritten_ lost since (a write into the database)
        for (auto it = journaled_.cbegin(); it != journaled_.cend(); ++it)
            if (!unwritten_.contains(it.key()) && it.value() != 0)
                out.append({it.key(), -it.value()});
    return out;
}

// Must be called within the transaction that writes the waiting money, and stores there the number
// of the last record it covers. The members follow only after the commit, because after a rollback
// the file is still needed as it is.
bool Wallet::settleJournalIn()
{
    if (journalSeq_ == settledSeq_)
        return true;
    const qint64 seq = journalSeq_;
    if (!store::ledger::setSettledJournalBatch(*db_, seq))
        return false;
    db_->afterCommit([this, seq] {
        settledSeq_ = seq;
        journaled_.clear();
        journaledMoves_ = 0;
        sinceJournalAll_ = true;
        // A record added since then is not part of what was committed, so in that case the file is
        // left alone.
        if (journalSeq_ == seq)
            emptyJournal();
    });
    return true;
}

void Wallet::emptyJournal()
{
    // The database holds everything the journal kept and knows its number: what is left in the
    // file, if emptying it fails, is never taken again.
    journalBytes_ = 0;
    // The open file is cut to nothing and kept for the next record, which starts at its beginning
    // because the file is opened for appending. If none is open, a file at that path is simply
    // removed.
    if (journal_)
        journal_->resize(0);
    else
        QFile::remove(journalPath());
}

} // namespace room
