#include "engine/room/store/Ledger.h"

#include "engine/room/RoomLogging.h"
#include "engine/room/store/Database.h"

#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <limits>

namespace room::store::ledger {

bool migrate(Database& db)
{
    return db.migrate(
        QStringLiteral("ledger"),
        {{1,
          {QStringLiteral("CREATE TABLE balances ("
                          " kind TEXT NOT NULL,"
                          " ref INTEGER NOT NULL,"
                          " player_id INTEGER NOT NULL,"
                          " currency_id INTEGER NOT NULL,"
                          " units INTEGER NOT NULL CHECK (units >= 0),"
                          " PRIMARY KEY (kind, ref, player_id, currency_id)) WITHOUT ROWID"),
           // AUTOINCREMENT: an entry's number is never given again, even after the newest rows
           // were rolled back or removed.
           QStringLiteral("CREATE TABLE ledger ("
                          " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                          " txn INTEGER NOT NULL,"
                          " time INTEGER NOT NULL,"
                          " kind TEXT NOT NULL,"
                          " ref INTEGER NOT NULL DEFAULT 0,"
                          " currency_id INTEGER NOT NULL,"
                          " units INTEGER NOT NULL CHECK (units > 0),"
                          " from_kind TEXT NOT NULL, from_ref INTEGER NOT NULL, from_player INTEGER NOT NULL,"
                          " from_balance INTEGER NOT NULL,"
                          " to_kind TEXT NOT NULL, to_ref INTEGER NOT NULL, to_player INTEGER NOT NULL,"
                          " to_balance INTEGER NOT NULL,"
                          " memo TEXT NOT NULL DEFAULT '')"),
           QStringLiteral("CREATE INDEX ledger_txn ON ledger (txn)"),
           QStringLiteral("CREATE INDEX ledger_from_wallet ON ledger (from_player, id) WHERE from_kind = 'wallet'"),
           QStringLiteral("CREATE INDEX ledger_to_wallet ON ledger (to_player, id) WHERE to_kind = 'wallet'")}},
         // What each player would get from a holder nobody in particular holds (a running
         // tournament's pool) if the room ended now: what a killed room gives on its next start.
         {2,
          {QStringLiteral("CREATE TABLE closing_shares ("
                          " kind TEXT NOT NULL,"
                          " ref INTEGER NOT NULL,"
                          " player_id INTEGER NOT NULL,"
                          " currency_id INTEGER NOT NULL,"
                          " to_player INTEGER NOT NULL," // 0: the house
                          " units INTEGER NOT NULL CHECK (units > 0),"
                          " PRIMARY KEY (kind, ref, player_id, currency_id, to_player)) WITHOUT ROWID"),
           // The last movement into a holder, found without reading the whole ledger.
           QStringLiteral("CREATE INDEX ledger_to_holder ON ledger (to_kind, to_ref, to_player, id)")}},
         // The last batch of the table money journal that is in these tables (see Wallet).
         {3,
          {QStringLiteral("CREATE TABLE journal_settled ("
                          " id INTEGER PRIMARY KEY CHECK (id = 1),"
                          " seq INTEGER NOT NULL)")}}});
}

qint64 settledJournalBatch(Database& db)
{
    return db.value(QStringLiteral("SELECT seq FROM journal_settled WHERE id = 1"), {}, 0).toLongLong();
}

bool setSettledJournalBatch(Database& db, qint64 seq)
{
    return db.exec(QStringLiteral("INSERT INTO journal_settled (id, seq) VALUES (1, ?)"
                                  " ON CONFLICT (id) DO UPDATE SET seq = excluded.seq"),
                   {seq});
}

namespace {

// The ledger's rows go in groups of up to this many, one statement each (the last group holds
// the rest). A busy room writes a row for every hand a table plays (its rake), and a statement
// of its own for each costs about as much as the row.
constexpr int kRowsPerInsert = 16;

QString insertSql(int rows)
{
    QString sql = QStringLiteral("INSERT INTO ledger (txn, time, kind, ref, currency_id, units,"
                                 " from_kind, from_ref, from_player, from_balance, to_kind, to_ref, to_player, to_balance, memo)"
                                 " VALUES ");
    for (int i = 0; i < rows; ++i) {
        if (i > 0)
            sql += QLatin1String(", ");
        sql += QLatin1String("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    }
    return sql;
}

} // namespace

std::optional<Written> write(Database& db, const QList<Movement>& moves, const QList<qint64>& fromBalances,
                             const QList<qint64>& toBalances, const QHash<HolderKey, qint64>& deltas)
{
    // One statement for each size of group, its text made once.
    static const std::array<QString, kRowsPerInsert + 1> inserts = [] {
        std::array<QString, kRowsPerInsert + 1> out;
        for (int rows = 1; rows <= kRowsPerInsert; ++rows)
            out[std::size_t(rows)] = insertSql(rows);
        return out;
    }();
    Written out;
    if (!moves.isEmpty()) {
        out.txn = db.value(QStringLiteral("SELECT COALESCE(MAX(txn), 0) + 1 FROM ledger"), {}, 1).toLongLong();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QVariantList args;
        for (qsizetype i = 0; i < moves.size();) {
            const qsizetype rows = std::min<qsizetype>(moves.size() - i, kRowsPerInsert);
            args.clear();
            args.reserve(rows * 15);
            for (qsizetype r = i; r < i + rows; ++r) {
                const Movement& m = moves.at(r);
                args << out.txn << now << m.kind << m.ref << m.currencyID << m.units << m.from.kind << m.from.ref
                     << m.from.playerID << fromBalances.value(r) << m.to.kind << m.to.ref << m.to.playerID << toBalances.value(r)
                     << (m.memo.isNull() ? QStringLiteral("") : m.memo.left(200));
            }
            QSqlQuery& q = db.query(inserts[std::size_t(rows)], args);
            if (!q.isActive())
                return std::nullopt;
            // The rows of one statement are numbered in their order, each one above the one
            // before (an entry's number is one above the highest ever given), the last one
            // being the statement's last id.
            const qint64 last = q.lastInsertId().toLongLong();
            const int written = q.numRowsAffected();
            q.finish();
            if (written != rows)
                return std::nullopt;
            for (qint64 id = last - rows + 1; id <= last; ++id)
                out.entryIDs.append(id);
            i += rows;
        }
    }
    for (auto it = deltas.cbegin(); it != deltas.cend(); ++it) {
        if (it.value() == 0 || it.key().holder.isOutside())
            continue;
        const Holder& h = it.key().holder;
        // The CHECK on units refuses a balance below zero, and with it the whole transaction.
        // (An upsert would check the new row's negative change before it finds the old row.)
        QSqlQuery& update = db.query(QStringLiteral("UPDATE balances SET units = units + ?"
                                                    " WHERE kind = ? AND ref = ? AND player_id = ? AND currency_id = ?"),
                                     {it.value(), h.kind, h.ref, h.playerID, it.key().currencyID});
        if (!update.isActive()) {
            qCWarning(lcRoom).noquote() << "room database: the balance of" << h.kind << h.ref << "of player" << h.playerID
                                        << "in currency" << it.key().currencyID << "cannot change by" << it.value();
            return std::nullopt;
        }
        const int updated = update.numRowsAffected();
        update.finish();
        if (updated == 0
            && !db.exec(QStringLiteral("INSERT INTO balances (kind, ref, player_id, currency_id, units) VALUES (?, ?, ?, ?, ?)"),
                        {h.kind, h.ref, h.playerID, it.key().currencyID, it.value()}))
            return std::nullopt;
    }
    // Emptied holders other than wallets go, so the table holds what is held now.
    for (auto it = deltas.cbegin(); it != deltas.cend(); ++it) {
        const Holder& h = it.key().holder;
        if (it.value() == 0 || h.isOutside() || h.kind == Holder::wallet)
            continue;
        if (!db.exec(QStringLiteral("DELETE FROM balances WHERE kind = ? AND ref = ? AND player_id = ? AND currency_id = ? AND units = 0"),
                     {h.kind, h.ref, h.playerID, it.key().currencyID}))
            return std::nullopt;
    }
    return out;
}

QHash<HolderKey, qint64> loadBalances(Database& db)
{
    QHash<HolderKey, qint64> out;
    QSqlQuery& q = db.query(QStringLiteral("SELECT kind, ref, player_id, currency_id, units FROM balances"));
    while (q.next())
        out.insert({{q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toInt()}, q.value(3).toInt()},
                   q.value(4).toLongLong());
    q.finish();
    return out;
}

namespace {
const QString kEntryColumns = QStringLiteral(
    "id, txn, time, kind, ref, currency_id, units, from_kind, from_ref, from_player, from_balance,"
    " to_kind, to_ref, to_player, to_balance, memo");

LedgerEntry entryFrom(const QSqlQuery& q)
{
    LedgerEntry e;
    e.id = q.value(0).toLongLong();
    e.txn = q.value(1).toLongLong();
    e.time = QDateTime::fromMSecsSinceEpoch(q.value(2).toLongLong(), Qt::UTC);
    e.movement.kind = q.value(3).toString();
    e.movement.ref = q.value(4).toLongLong();
    e.movement.currencyID = q.value(5).toInt();
    e.movement.units = q.value(6).toLongLong();
    e.movement.from = {q.value(7).toString(), q.value(8).toLongLong(), q.value(9).toInt()};
    e.fromBalance = q.value(10).toLongLong();
    e.movement.to = {q.value(11).toString(), q.value(12).toLongLong(), q.value(13).toInt()};
    e.toBalance = q.value(14).toLongLong();
    e.movement.memo = q.value(15).toString();
    return e;
}
} // namespace

QList<LedgerEntry> walletHistory(Database& db, int playerID, int currencyID, int limit, qint64 before)
{
    QList<LedgerEntry> out;
    if (limit <= 0)
        return out;
    const qint64 below = before > 0 ? before : std::numeric_limits<qint64>::max();
    // Each side of the union walks its own index newest first and stops at the limit.
    const QString side = QStringLiteral(
        "SELECT %1 FROM ledger WHERE %2_kind = 'wallet' AND %2_player = ? AND id < ? AND (? = 0 OR currency_id = ?)"
        " ORDER BY id DESC LIMIT ?");
    QSqlQuery& q = db.query(QStringLiteral("SELECT * FROM (%1) UNION SELECT * FROM (%2) ORDER BY id DESC LIMIT ?")
                               .arg(side.arg(kEntryColumns, QStringLiteral("from")), side.arg(kEntryColumns, QStringLiteral("to"))),
                           {playerID, below, currencyID, currencyID, limit, playerID, below, currencyID, currencyID, limit, limit});
    while (q.next())
        out.append(entryFrom(q));
    q.finish();
    return out;
}

std::optional<LedgerEntry> entry(Database& db, qint64 id)
{
    QSqlQuery& q = db.query(QStringLiteral("SELECT %1 FROM ledger WHERE id = ?").arg(kEntryColumns), {id});
    std::optional<LedgerEntry> out;
    if (q.next())
        out = entryFrom(q);
    q.finish();
    return out;
}

QHash<int, Books> books(Database& db)
{
    QHash<int, Books> out;
    QSqlQuery& q = db.query(QStringLiteral("SELECT currency_id, SUM(units) FROM balances GROUP BY currency_id"));
    while (q.next())
        out[q.value(0).toInt()].balances = q.value(1).toLongLong();
    q.finish();
    QSqlQuery& in = db.query(QStringLiteral("SELECT currency_id, SUM(CASE WHEN from_kind = 'outside' THEN units ELSE 0 END)"
                                " - SUM(CASE WHEN to_kind = 'outside' THEN units ELSE 0 END)"
                                " FROM ledger WHERE from_kind = 'outside' OR to_kind = 'outside' GROUP BY currency_id"));
    while (in.next())
        out[in.value(0).toInt()].netInflow = in.value(1).toLongLong();
    in.finish();
    return out;
}

} // namespace room::store::ledger
