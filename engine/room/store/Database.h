#pragma once

#include "engine/room/RoomText.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlError;

#include <functional>
#include <memory>

namespace room::store {

// The room's data: one SQLite file in the room's folder (<folder>/room.sqlite), in WAL mode, so a
// committed transaction survives the process being killed and a half-done one is never seen.
//
// Each feature owns its tables and their schema version (see migrate()); several features can
// grow their schema independently without agreeing on one global version number. Statements
// always take their values as bound parameters (query(), exec()), never spliced into the text.
//
// Before anything is written the file is checked (SQLite's integrity check, its quick form on a
// large file, and the schema versions): a file that fails, or a folder the room cannot use, is
// left exactly as it is, never written to, replaced or started afresh, and fault() says why. A
// check that cannot run (the disk is full, another program holds the file) says so and is not
// taken for damage. A new room's file is made whole under another name first and only then
// named room.sqlite, so a room.sqlite of 0 bytes is never a new room but a damaged one; nor is a
// folder that still holds the log or the tables' journal of a room.sqlite that is gone.
//
// One connection per object, on the GUI thread like the rest of the room.
class Database {
public:
    static constexpr const char* fileName = "room.sqlite";
    // Appended to the file's path: the journal of the tables' money (see Wallet).
    static constexpr const char* tableJournalSuffix = "-tables";

    // Why the room's data cannot be used.
    enum class Fault {
        none,
        folderIsFile,   // the room's folder is a file
        folderUnusable, // the folder cannot be made or written to (read-only, full disk)
        notAFile,       // room.sqlite is a folder (or another kind of entry)
        fileReadOnly,   // room.sqlite cannot be read or written
        damaged,        // room.sqlite is empty, not a database, or fails its integrity check
        foreign,        // a sound database that is not a room's (no schema versions)
        newer,          // a feature's schema is ahead of what this room knows
        cannotOpen,     // SQLite refused to open it (locked by another program...)
        schemaFailed,   // a schema step could not be written
        diskFull,       // the disk is too full to open the file (its index, its log)
        fileMissing,    // room.sqlite is gone, its log or tables' journal is still there
    };
    // Whether a folder with no room.sqlite gets a new one.
    enum class IfMissing { create, leave };

    // Opens <folder>/room.sqlite after checking it, or makes a new one when the folder holds none
    // (with IfMissing::leave it makes none: not open, and no fault). isOpen() tells whether that
    // worked, fault() why not.
    explicit Database(const QString& folder, IfMissing ifMissing = IfMissing::create);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool isOpen() const { return open_; }
    Fault fault() const { return fault_; }
    // The fault in a player's words: what is wrong, with the folder's path, that the room left
    // the file as it was, and what to do. Empty without a fault.
    RoomText faultText() const;
    // Why the last write failed, in a player's words ("the disk is full", ...).
    QString writeFailure() const;
    QString path() const { return path_; }
    QString folder() const { return folder_; }

    // One step of a feature's schema: the statements that bring it to `version`, run in the
    // step's transaction (a step that fails leaves the schema at the previous version), or a
    // function for what SQL alone cannot say.
    struct Migration {
        int version = 0;
        QStringList statements;
        std::function<bool(Database&)> run = {};
    };
    // Brings the feature's tables up to the last step's version, running each step it has not
    // run yet, in order. Steps must be listed in rising order and never change once shipped: a
    // change of schema is a new step. False when a step failed (the error is logged).
    bool migrate(const QString& feature, const QList<Migration>& steps);
    int schemaVersion(const QString& feature);

    // A prepared statement, executed with `args` bound in order to its '?' placeholders (plain
    // ones: no numbered or named placeholders, which prepared() gives names of its own). The
    // statement is prepared once per connection and kept: read its rows before the same
    // statement is used again. isActive() tells success; a failure is logged. A null QString
    // binds as an empty text; an empty QVariant() binds as NULL.
    QSqlQuery& query(const QString& sql, const QVariantList& args = {});
    bool exec(const QString& sql, const QVariantList& args = {});
    // The first column of the first row, or `fallback` when there is none.
    QVariant value(const QString& sql, const QVariantList& args = {}, const QVariant& fallback = {});

    // Runs `work` in a transaction: committed when it returns true, rolled back when it returns
    // false or a statement of the commit fails. Transactions nest (an inner one is a savepoint),
    // so a feature can call another's transactional function inside its own.
    bool transaction(const std::function<bool()>& work);
    bool inTransaction() const { return depth_ > 0; }
    // Work tied to the transaction in progress: `done` runs once the outermost transaction has
    // committed, `undo` when the transaction (or the savepoint) it was added in is rolled back,
    // latest first. Outside a transaction `done` runs at once. Keeps memory in step with the
    // file: change memory, add its undo.
    void afterCommit(std::function<void()> done);
    void onRollback(std::function<void()> undo);

    // The text of the last failure, for logs.
    QString lastError() const { return lastError_; }

    // What a check of the file that failed with SQLite's result `code` (extended or primary)
    // means, with `bytesAvailable` free on the folder's disk: damage only when SQLite found the
    // file malformed; a write the disk refused (the check's index or log) when the disk is
    // (nearly) full is a full disk; any other failure is a file that cannot be opened.
    static Fault faultOfFailedCheck(int code, qint64 bytesAvailable);
    // Below this much free space a refused write is put down to a full disk.
    static constexpr qint64 kNearlyFullBytes = 1024 * 1024;

private:
    Fault check(IfMissing ifMissing);
    Fault checkContents();
    Fault failedCheck(const QSqlError& error);
    Fault create();
    bool begin();
    bool commit();
    void rollback();
    QSqlQuery& prepared(const QString& sql);
    // The name of a statement's i-th '?' placeholder as prepared() renames it.
    const QString& placeholder(qsizetype i);
    void fail(const QString& what, const QSqlQuery& q);
    struct Frame;
    static void runUndo(Frame& frame);

    QString folder_;
    QString path_;
    QString connection_;
    bool open_ = false;
    Fault fault_ = Fault::none;
    int depth_ = 0;
    QString lastError_;
    int lastErrorCode_ = 0; // SQLite's result code of the last failure
    QStringList leftovers_; // what the folder holds of a room.sqlite that is gone
    QHash<QString, std::shared_ptr<QSqlQuery>> statements_; // by their text with '?' placeholders
    QList<QString> placeholders_;
    std::unique_ptr<QSqlQuery> closed_; // what query() gives while the file is not open
    struct Frame {
        QList<std::function<void()>> done;
        QList<std::function<void()>> undo;
    };
    QList<Frame> frames_; // one per open transaction level
};

} // namespace room::store
