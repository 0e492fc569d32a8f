#include "engine/room/store/Database.h"

#include "engine/room/RoomLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStorageInfo>

#include <atomic>

namespace room::store {

namespace {
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("room-store-%1").arg(++counter);
}
} // namespace

Database::Database(const QString& folder, IfMissing ifMissing)
    : folder_(folder), path_(QDir(folder).filePath(QLatin1String(fileName))), connection_(nextConnectionName())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    fault_ = check(ifMissing);
    if (fault_ != Fault::none) {
        qCWarning(lcRoom).noquote() << "the room's data is left as it is:" << faultText().english();
        return;
    }
    if (!QFileInfo::exists(path_)) // left missing, as asked
        return;
    if (!db.open()) {
        lastError_ = db.lastError().text();
        fault_ = Fault::cannotOpen;
        qCWarning(lcRoom).noquote() << "cannot open the room's database" << path_ << lastError_;
        return;
    }
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    open_ = true;
    // WAL: a commit appends to the log, readers never block the writer, and a crash leaves every
    // committed transaction in place. NORMAL syncs the log at checkpoints rather than at every
    // commit: a commit is in the system's cache once it returns, so a killed process loses
    // nothing committed; only a power cut can lose the last few commits, and never leaves one
    // half done. FULL would add a sync of the disk to every commit and keep nothing more from a
    // kill. (The file was made in WAL mode and checked: these write nothing.)
    open_ = exec(QStringLiteral("PRAGMA journal_mode=WAL")) && exec(QStringLiteral("PRAGMA synchronous=NORMAL"))
        && exec(QStringLiteral("PRAGMA foreign_keys=ON")) && exec(QStringLiteral("PRAGMA busy_timeout=5000"))
        && exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_versions ("
                               " feature TEXT PRIMARY KEY NOT NULL,"
                               " version INTEGER NOT NULL)"));
    if (!open_)
        fault_ = faultOfFailedCheck(lastErrorCode_, QStorageInfo(folder_).bytesAvailable());
}

namespace {
// Writable as the owner's permissions say, also for a user the system lets write anyway.
bool isWritable(const QFileInfo& info)
{
    return info.isWritable() && (info.permissions() & QFileDevice::WriteOwner);
}

// Above this size the check reads the structure of every page but not every index entry.
constexpr qint64 kFullCheckBytes = 16 * 1024 * 1024;
} // namespace

Database::Fault Database::check(IfMissing ifMissing)
{
    const QFileInfo dir(folder_);
    if (dir.exists() && !dir.isDir())
        return Fault::folderIsFile;
    if (!dir.exists() && !QDir().mkpath(folder_))
        return Fault::folderUnusable;
    if (!isWritable(QFileInfo(folder_)))
        return Fault::folderUnusable;
    const QFileInfo file(path_);
    if (!file.exists() && !file.isSymLink()) {
        // The log of a file that is gone is half a room, not a new one; so is the tables' journal.
        for (const QString& side : {QStringLiteral("-wal"), QString::fromLatin1(tableJournalSuffix)})
            if (QFileInfo::exists(path_ + side) || QFileInfo(path_ + side).isSymLink())
                leftovers_.append(QLatin1String(fileName) + side);
        if (!leftovers_.isEmpty())
            return Fault::fileMissing;
        return ifMissing == IfMissing::create ? create() : Fault::none;
    }
    if (!file.isFile())
        return Fault::notAFile;
    if (!file.isReadable() || !isWritable(file))
        return Fault::fileReadOnly;
    if (file.size() == 0)
        return Fault::damaged;
    return checkContents();
}

// Reads the file on a connection that cannot write: SQLite's integrity check, then the schema
// versions every room file holds.
Database::Fault Database::checkContents()
{
    const QString name = connection_ + QStringLiteral("-check");
    Fault found = Fault::none;
    // A reader of a file in WAL mode makes the log and its index when they are not there; what
    // the check made goes with it (a reader writes nothing into them).
    QStringList made;
    for (const QString& side : {path_ + QStringLiteral("-wal"), path_ + QStringLiteral("-shm")})
        if (!QFileInfo::exists(side))
            made.append(side);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path_);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            lastError_ = db.lastError().text();
            found = Fault::cannotOpen;
        } else {
            QSqlQuery q(db);
            const bool full = QFileInfo(path_).size() <= kFullCheckBytes;
            // A statement that fails says why (a refused write is no damage); a check that runs
            // and finds a fault is damage.
            if (!q.exec(full ? QStringLiteral("PRAGMA integrity_check(1)") : QStringLiteral("PRAGMA quick_check(1)"))
                || !q.next()) {
                found = failedCheck(q.lastError());
            } else if (q.value(0).toString() != QLatin1String("ok")) {
                lastError_ = q.value(0).toString();
                found = Fault::damaged;
            } else if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'schema_versions'"))
                       || !q.next()) {
                found = failedCheck(q.lastError());
            } else if (q.value(0).toInt() != 1) {
                found = Fault::foreign;
            } else if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM schema_versions WHERE typeof(feature) <> 'text'"
                                              " OR feature = '' OR typeof(version) <> 'integer' OR version < 1"))
                       || !q.next()) {
                found = failedCheck(q.lastError());
            } else if (q.value(0).toInt() != 0) {
                lastError_ = QStringLiteral("unreadable schema versions");
                found = Fault::damaged;
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    for (const QString& side : std::as_const(made))
        QFile::remove(side);
    return found;
}

Database::Fault Database::failedCheck(const QSqlError& error)
{
    lastError_ = error.text();
    lastErrorCode_ = error.nativeErrorCode().toInt();
    // An error with no code of SQLite's (none given) is read as damage, as before any code was kept.
    if (!error.isValid() || lastErrorCode_ == 0)
        return Fault::damaged;
    return faultOfFailedCheck(lastErrorCode_, QStorageInfo(folder_).bytesAvailable());
}

Database::Fault Database::faultOfFailedCheck(int code, qint64 bytesAvailable)
{
    switch (code & 0xff) {
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
    case 24: // SQLITE_FORMAT
        return Fault::damaged;
    case 13: // SQLITE_FULL
        return Fault::diskFull;
    case 10: // SQLITE_IOERR: the index or the log could not be made or grown
    case 14: // SQLITE_CANTOPEN
        return bytesAvailable >= 0 && bytesAvailable < kNearlyFullBytes ? Fault::diskFull : Fault::cannotOpen;
    default:
        return Fault::cannotOpen;
    }
}

// A new room's file: made under another name with its first table, in WAL mode, then named
// room.sqlite. What a kill leaves behind meanwhile is never taken for the room's data.
Database::Fault Database::create()
{
    const QString fresh = path_ + QStringLiteral(".new");
    for (const QString& leftover : {fresh, fresh + QStringLiteral("-wal"), fresh + QStringLiteral("-shm"),
                                    fresh + QStringLiteral("-journal")})
        QFile::remove(leftover);
    const QString name = connection_ + QStringLiteral("-new");
    bool made = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(fresh);
        if (db.open()) {
            QSqlQuery q(db);
            made = q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))
                && q.exec(QStringLiteral("CREATE TABLE schema_versions ("
                                         " feature TEXT PRIMARY KEY NOT NULL,"
                                         " version INTEGER NOT NULL)"));
            if (!made)
                lastError_ = q.lastError().text();
            q.finish();
            db.close(); // the last connection: the log goes into the file
        } else {
            lastError_ = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    made = made && !QFileInfo::exists(fresh + QStringLiteral("-wal"))
        && QFile::setPermissions(fresh, QFileDevice::ReadOwner | QFileDevice::WriteOwner) && QFile::rename(fresh, path_);
    if (!made) {
        QFile::remove(fresh);
        return Fault::folderUnusable;
    }
    return Fault::none;
}

RoomText Database::faultText() const
{
    const QString folder = QDir::toNativeSeparators(folder_);
    const QString file = QLatin1String(fileName);
    switch (fault_) {
    case Fault::none: return {};
    case Fault::folderIsFile: return RoomText("ROOM.DATA_FOLDER_IS_FILE", {folder});
    case Fault::folderUnusable: return RoomText("ROOM.DATA_FOLDER_UNUSABLE", {folder});
    case Fault::notAFile: return RoomText("ROOM.DATA_NOT_A_FILE", {file, folder});
    case Fault::fileReadOnly: return RoomText("ROOM.DATA_FILE_READ_ONLY", {file, folder});
    case Fault::damaged: return RoomText("ROOM.DATA_DAMAGED", {file, folder});
    case Fault::foreign: return RoomText("ROOM.DATA_FOREIGN", {file, folder});
    case Fault::newer: return RoomText("ROOM.DATA_NEWER", {folder});
    case Fault::cannotOpen: return RoomText("ROOM.DATA_CANNOT_OPEN", {folder, lastError_});
    case Fault::schemaFailed: return RoomText("ROOM.DATA_SCHEMA_FAILED", {folder, writeFailure()});
    case Fault::diskFull: return RoomText("ROOM.DATA_DISK_FULL", {folder});
    case Fault::fileMissing: return RoomText("ROOM.DATA_FILE_MISSING", {file, folder, leftovers_.join(QStringLiteral(", "))});
    }
    return {};
}

QString Database::writeFailure() const
{
    switch (lastErrorCode_ & 0xff) {
    case 8: // SQLITE_READONLY
        return QStringLiteral("the room's data file is read-only");
    case 13: // SQLITE_FULL
        return QStringLiteral("the disk is full");
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("another program holds the room's data");
    case 10: // SQLITE_IOERR
        return QStringLiteral("the disk could not be written");
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QStringLiteral("the room's data file is damaged");
    default:
        return QStringLiteral("the room's data could not be written");
    }
}

Database::~Database()
{
    statements_.clear();
    closed_.reset();
    frames_.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isOpen()) {
            if (depth_ > 0) // never leave a transaction open behind us
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection_);
}

void Database::fail(const QString& what, const QSqlQuery& q)
{
    lastError_ = q.lastError().text();
    lastErrorCode_ = q.lastError().nativeErrorCode().toInt();
    qCWarning(lcRoom).noquote() << "room database:" << what << lastError_;
}

namespace {

// The statement with its '?' placeholders named in order (":p0", ":p1", ...), quoted texts and
// comments left as they are. Qt binds a value to a named placeholder by a look-up of its name,
// and to a '?' by a name it first spells out from the number: for a statement of many values
// that spelling is most of the time it takes.
QString namePlaceholders(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + sql.size() / 4);
    int count = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`') {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? sql.size() : end + 1;
            out += QStringView(sql).sliced(i, stop - i);
            i = stop - 1;
        } else if (c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? sql.size() : end + 1;
            out += QStringView(sql).sliced(i, stop - i);
            i = stop - 1;
        } else if (c == u'/' && i + 1 < sql.size() && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? sql.size() : end + 2;
            out += QStringView(sql).sliced(i, stop - i);
            i = stop - 1;
        } else if (c == u'?') {
            out += QLatin1String(":p") + QString::number(count++);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QSqlQuery& Database::prepared(const QString& sql)
{
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        auto q = std::make_shared<QSqlQuery>(QSqlDatabase::database(connection_, false));
        q->setForwardOnly(true);
        if (!q->prepare(namePlaceholders(sql)))
            fail(QStringLiteral("cannot prepare \"%1\":").arg(sql.left(120)), *q);
        it = statements_.insert(sql, q);
    } else {
        (*it)->finish();
    }
    return **it;
}

const QString& Database::placeholder(qsizetype i)
{
    while (placeholders_.size() <= i)
        placeholders_.append(QLatin1String(":p") + QString::number(placeholders_.size()));
    return placeholders_.at(i);
}

QSqlQuery& Database::query(const QString& sql, const QVariantList& args)
{
    if (fault_ != Fault::none
        || (!open_ && !sql.startsWith(QLatin1String("PRAGMA")) && !sql.startsWith(QLatin1String("CREATE TABLE IF NOT EXISTS schema")))) {
        closed_ = std::make_unique<QSqlQuery>(QSqlDatabase::database(connection_, false));
        return *closed_;
    }
    QSqlQuery& q = prepared(sql);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QVariant& v = args.at(i);
        // A null QString is an empty text, not SQL's NULL (only an empty QVariant is NULL).
        if (v.metaType().id() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull())
            q.bindValue(placeholder(i), QString(QLatin1String("")));
        else
            q.bindValue(placeholder(i), v);
    }
    if (!q.exec())
        fail(QStringLiteral("\"%1\" failed:").arg(sql.left(120)), q);
    return q;
}

bool Database::exec(const QString& sql, const QVariantList& args)
{
    QSqlQuery& q = query(sql, args);
    const bool ok = q.isActive();
    q.finish();
    return ok;
}

QVariant Database::value(const QString& sql, const QVariantList& args, const QVariant& fallback)
{
    QSqlQuery& q = query(sql, args);
    QVariant v = q.isActive() && q.next() ? q.value(0) : fallback;
    q.finish();
    return v;
}

bool Database::begin()
{
    if (depth_ == 0) {
        for (const auto& s : std::as_const(statements_))
            s->finish();
        // Run as statements, not through the connection's transaction calls, which drop
        // SQLite's code of a failure (a full disk would read as any failure).
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        if (!q.exec(QStringLiteral("BEGIN"))) {
            fail(QStringLiteral("cannot begin a transaction"), q);
            return false;
        }
    } else if (!exec(QStringLiteral("SAVEPOINT nested_%1").arg(depth_))) {
        return false;
    }
    ++depth_;
    frames_.append(Frame{});
    return true;
}

void Database::afterCommit(std::function<void()> done)
{
    if (frames_.isEmpty())
        done();
    else
        frames_.last().done.append(std::move(done));
}

void Database::onRollback(std::function<void()> undo)
{
    if (!frames_.isEmpty())
        frames_.last().undo.append(std::move(undo));
}

void Database::runUndo(Frame& frame)
{
    for (auto it = frame.undo.rbegin(); it != frame.undo.rend(); ++it)
        (*it)();
}

bool Database::commit()
{
    if (depth_ > 1) {
        if (!exec(QStringLiteral("RELEASE SAVEPOINT nested_%1").arg(depth_ - 1))) {
            rollback();
            return false;
        }
        --depth_;
        Frame inner = frames_.takeLast();
        frames_.last().done.append(inner.done);
        frames_.last().undo.append(inner.undo);
        return true;
    }
    for (const auto& s : std::as_const(statements_))
        s->finish();
    {
        // A commit is where a full disk shows in WAL mode (the log grows): its code is kept.
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        if (!q.exec(QStringLiteral("COMMIT"))) {
            fail(QStringLiteral("commit failed"), q);
            q.finish();
            rollback();
            return false;
        }
    }
    --depth_;
    const Frame frame = frames_.takeLast();
    for (const auto& done : frame.done)
        done();
    return true;
}

void Database::rollback()
{
    --depth_;
    Frame frame = frames_.takeLast();
    if (depth_ > 0) {
        exec(QStringLiteral("ROLLBACK TO SAVEPOINT nested_%1").arg(depth_));
        exec(QStringLiteral("RELEASE SAVEPOINT nested_%1").arg(depth_));
    } else {
        for (const auto& s : std::as_const(statements_))
            s->finish();
        QSqlDatabase::database(connection_, false).rollback();
    }
    runUndo(frame);
}

bool Database::transaction(const std::function<bool()>& work)
{
    if (!open_ || !begin())
        return false;
    bool ok = false;
    try {
        ok = work();
    } catch (...) {
        rollback();
        throw;
    }
    if (!ok) {
        rollback();
        return false;
    }
    return commit();
}

int Database::schemaVersion(const QString& feature)
{
    return value(QStringLiteral("SELECT version FROM schema_versions WHERE feature = ?"), {feature}, 0).toInt();
}

bool Database::migrate(const QString& feature, const QList<Migration>& steps)
{
    if (!open_)
        return false;
    int current = schemaVersion(feature);
    if (!steps.isEmpty() && current > steps.last().version) {
        // A newer room wrote it: this one must not write what it does not understand.
        qCWarning(lcRoom).noquote() << "room database: schema of" << feature << "is at version" << current
                                    << "; this room knows" << steps.last().version;
        fault_ = Fault::newer;
        open_ = false;
        return false;
    }
    for (const Migration& step : steps) {
        if (step.version <= current)
            continue;
        const bool ok = transaction([&] {
            for (const QString& sql : step.statements) {
                // Schema statements are not kept prepared: each runs once.
                QSqlQuery q(QSqlDatabase::database(connection_, false));
                if (!q.exec(sql)) {
                    fail(QStringLiteral("%1 schema %2 failed:").arg(feature).arg(step.version), q);
                    return false;
                }
            }
            if (step.run && !step.run(*this))
                return false;
            return exec(QStringLiteral("INSERT INTO schema_versions (feature, version) VALUES (?, ?)"
                                       " ON CONFLICT (feature) DO UPDATE SET version = excluded.version"),
                        {feature, step.version});
        });
        if (!ok) {
            qCWarning(lcRoom).noquote() << "room database: schema of" << feature << "stays at version" << current;
            // A step that cannot be written (read-only, full disk) leaves the room unusable.
            const int code = lastErrorCode_ & 0xff;
            if (code == 8 || code == 13 || code == 10 || code == 11 || code == 26) {
                fault_ = Fault::schemaFailed;
                open_ = false;
            }
            return false;
        }
        current = step.version;
    }
    return true;
}

} // namespace room::store
