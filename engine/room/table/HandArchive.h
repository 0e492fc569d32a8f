#pragma once

#include <QList>
#include <QStringList>
#include <QtGlobal>

namespace room::store {
class Database;
}

namespace room::table {

struct HandRecord;

// The hand history in the room's database (table hand_records), so a player's hands, and the
// replays made from them, outlive a restart of the room. The table service keeps the same
// records in memory and decides which ones go; this only writes and reads them back.
class HandArchive {
public:
    explicit HandArchive(store::Database& db) : db_(db) {}

    // The schema step that adds the records to the "hands" feature of the database.
    static constexpr int schemaVersion = 2;
    static QStringList schemaStatements();
    // The next: each record's winners' lines as parts and its table's money (records written
    // before it have none and keep their English lines).
    static constexpr int linesVersion = 3;
    static QStringList linesStatements();

    // Every record kept, oldest first (by hand number), with its packed replay.
    QList<HandRecord> load() const;
    // Writes a recorded hand (its packed replay, not the messages it was made from).
    bool save(const HandRecord& record);
    bool remove(qint64 handNumber);

private:
    store::Database& db_;
};

} // namespace room::table
