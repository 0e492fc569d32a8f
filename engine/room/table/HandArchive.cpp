/*
 * Writes finished hands as rows of hand_records and reads the rows back as HandRecord values. The
 * table is built in two steps: schemaStatements creates it and linesStatements adds three columns,
 * so the second must run after the first, and load and save need both. The column lists in load
 * and save, the q.value positions and the bound values all depend on the same order; a new column
 * has to be added to each of them.
 */
#include "engine/room/table/HandArchive.h"

#include "engine/room/RoomLogging.h"
#include "engine/room/store/Database.h"
#include "engine/room/table/HandRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QVariant>

namespace room::table {

// The hand number alone is the primary key, so a hand has one row and one player_id. The index
// holds a player's rows in the order of their hand numbers.
QStringList HandArchive::schemaStatements()
{
    return {QStringLiteral("CREATE TABLE hand_records ("
                           " hand_number INTEGER PRIMARY KEY NOT NULL,"
                           " player_id INTEGER NOT NULL,"
                           " table_id INTEGER NOT NULL,"
                           " table_name TEXT NOT NULL,"
                           " variant INTEGER NOT NULL,"
                           " max_players INTEGER NOT NULL,"
                           " cards TEXT NOT NULL,"
                           " board TEXT NOT NULL,"
                           " result INTEGER NOT NULL,"
                           " details TEXT NOT NULL,"
                           " time INTEGER NOT NULL,"
                           " replay BLOB NOT NULL)"),
            QStringLiteral("CREATE INDEX hand_records_by_player ON hand_records (player_id, hand_number)")};
}

// SQLite accepts a NOT NULL column on an existing table only with a default that is not null; rows
// already there read as that default.
QStringList HandArchive::linesStatements()
{
    return {QStringLiteral("ALTER TABLE hand_records ADD COLUMN winner_lines TEXT NOT NULL DEFAULT ''"),
            QStringLiteral("ALTER TABLE hand_records ADD COLUMN currency_id INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("ALTER TABLE hand_records ADD COLUMN tournament INTEGER NOT NULL DEFAULT 0")};
}

QList<HandRecord> HandArchive::load() const
{
    QList<HandRecord> out;
    QSqlQuery& q = db_.query(QStringLiteral("SELECT hand_number, player_id, table_id, table_name, variant, max_players, cards,"
                                            " board, result, details, time, replay, winner_lines, currency_id, tournament"
                                            " FROM hand_records ORDER BY hand_number"));
    while (q.next()) {
        HandRecord r;
        r.handNumber = q.value(0).toLongLong();
        r.playerID = q.value(1).toInt();
        r.tableID = q.value(2).toInt();
        r.tableName = q.value(3).toString();
        r.variant = q.value(4).toInt();
        r.maxPlayers = q.value(5).toInt();
        r.cards = q.value(6).toString();
        r.board = q.value(7).toString();
        r.result = q.value(8).toLongLong();
        r.details = q.value(9).toString();
        r.time = q.value(10).toLongLong();
        r.replay = q.value(11).toByteArray();
        // Text that is not a JSON array gives an empty array here, so such a row still loads, with
        // no winners' lines.
        r.winnerLines = QJsonDocument::fromJson(q.value(12).toByteArray()).array();
        r.currencyID = q.value(13).toInt();
        r.tournament = q.value(14).toBool();
        out.append(std::move(r));
    }
    // The query is a reference obtained from db_ and outlives this call, so it is finished by
    // hand; that frees the result and the read it holds open on the database.
    q.finish();
    return out;
}

bool HandArchive::save(const HandRecord& r)
{
    // Saving a hand number again replaces the whole row instead of failing on the primary key. A
    // column left out of this list would then fall back to its default.
    const bool ok = db_.exec(QStringLiteral("INSERT OR REPLACE INTO hand_records (hand_number, player_id, table_id, table_name,"
                                            " variant, max_players, cards, board, result, details, time, replay,"
                                            " winner_lines, currency_id, tournament)"
                                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {r.handNumber, r.playerID, r.tableID, r.tableName, r.variant, r.maxPlayers, r.cards, r.board,
                              r.result, r.details, r.time, r.replay,
                              r.winnerLines.isEmpty() ? QStringLiteral("") : QString::fromUtf8(QJsonDocument(r.winnerLines).toJson(QJsonDocument::Compact)),
                              r.currencyID, r.tournament});
    if (!ok)
        qCWarning(lcRoom) << "hand" << r.handNumber << "not written to the history:" << db_.lastError();
    return ok;
}

bool HandArchive::remove(qint64 handNumber)
{
    // A number without a row deletes nothing, which SQL does not treat as an error.
    return db_.exec(QStringLiteral("DELETE FROM hand_records WHERE hand_number = ?"), {handNumber});
}

} // namespace room::table
