/*
 * Keeps lobby lines and notes in two SQLite tables, with every read and write going straight to
 * the database and no copy held here. The constructor creates the tables, which the other methods
 * rely on. The database is held by reference, so it must outlive the store.
 */
#include "engine/room/chat/SqlChatStore.h"

#include "engine/room/store/Database.h"

#include <QSqlQuery>

#include <algorithm>
#include <limits>

namespace room::chat {

namespace {
// An empty text, never SQL's NULL (a null QString binds as NULL).
QString text(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }
} // namespace

SqlChatStore::SqlChatStore(store::Database& db) : db_(db)
{
    // Asked before migrate(), because afterwards the tables exist and a new room could not be told
    // from an old one.
    isNew_ = db_.schemaVersion(QStringLiteral("chat")) == 0;
    // AUTOINCREMENT keeps ids rising and does not reuse those of deleted rows. The primary key
    // over owner and player allows one note per pair, and the ON CONFLICT clause in setNote()
    // needs it.
    db_.migrate(QStringLiteral("chat"),
                {{1,
                  {QStringLiteral("CREATE TABLE chat_lobby (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL,"
                                  " user_name TEXT NOT NULL, avatar TEXT NOT NULL, text TEXT NOT NULL,"
                                  " time INTEGER NOT NULL, admin_link INTEGER NOT NULL)"),
                   QStringLiteral("CREATE TABLE chat_notes (owner_id INTEGER NOT NULL, player_id INTEGER NOT NULL,"
                                  " note TEXT NOT NULL, color INTEGER NOT NULL, PRIMARY KEY (owner_id, player_id))")}}});
}

ChatStore::LobbyLine SqlChatStore::appendLobbyLine(LobbyLine line)
{
    if (!db_.exec(QStringLiteral("INSERT INTO chat_lobby (user_id, user_name, avatar, text, time, admin_link)"
                                 " VALUES (?, ?, ?, ?, ?, ?)"),
                  {line.userID, text(line.userName), text(line.avatar), text(line.text), line.time, line.adminLink ? 1 : 0}))
        return line; // id 0: not kept
    // SQLite reports the last insert of the connection, so no other insert may come between the
    // two statements.
    line.id = db_.value(QStringLiteral("SELECT last_insert_rowid()")).toInt();
    return line;
}

QList<ChatStore::LobbyLine> SqlChatStore::lobbyLines(int beforeID, int limit) const
{
    QList<LobbyLine> out;
    // Descending order makes LIMIT take the newest lines below the bound, and the reversal below
    // puts them oldest first: with ids 1 to 10, beforeID 8 and limit 3, the rows come as 7, 6, 5
    // and are returned as 5, 6, 7. The limit is raised to at least 0 because SQLite reads a
    // negative one as no limit.
    QSqlQuery& q = db_.query(QStringLiteral("SELECT id, user_id, user_name, avatar, text, time, admin_link FROM chat_lobby"
                                            " WHERE id < ? ORDER BY id DESC LIMIT ?"),
                             {beforeID > 0 ? beforeID : std::numeric_limits<int>::max(), std::max(0, limit)});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toLongLong(), q.value(6).toInt() != 0});
    // Ends the read once the rows are copied, so the statement does not stay open on the database.
    q.finish();
    std::reverse(out.begin(), out.end());
    return out;
}

int SqlChatStore::lobbyLineCount() const { return db_.value(QStringLiteral("SELECT COUNT(*) FROM chat_lobby"), {}, 0).toInt(); }

QHash<int, ChatStore::Note> SqlChatStore::notes(int ownerID) const
{
    QHash<int, Note> out;
    QSqlQuery& q = db_.query(QStringLiteral("SELECT player_id, note, color FROM chat_notes WHERE owner_id = ?"), {ownerID});
    while (q.next())
        out.insert(q.value(0).toInt(), Note{q.value(1).toString(), q.value(2).toInt()});
    q.finish();
    return out;
}

void SqlChatStore::setNote(int ownerID, int targetID, const Note& note)
{
    // Deleting a missing note does no harm. Otherwise text and colour are replaced together, so a
    // caller changing one must pass the other's present value too.
    if (note.isEmpty())
        db_.exec(QStringLiteral("DELETE FROM chat_notes WHERE owner_id = ? AND player_id = ?"), {ownerID, targetID});
    else
        db_.exec(QStringLiteral("INSERT INTO chat_notes (owner_id, player_id, note, color) VALUES (?, ?, ?, ?)"
                                " ON CONFLICT (owner_id, player_id) DO UPDATE SET note = excluded.note, color = excluded.color"),
                 {ownerID, targetID, text(note.text), note.color});
}

} // namespace room::chat
