#include "engine/room/store/Database.h"

#include "engine/room/RoomLogging.h"

#include <QDir>
#include <QFile>
#include <QSqlError>

#include <atomic>

namespace room::store {

namespace {
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("room-store-%1").arg(++counter);
}
} // namespace

Database::Database(const QString& folder)
    : folder_(folder), path_(QDir(folder).filePath(QLatin1String(fileName))), connection_(nextConnectionName())
{
    QDir().mkpath(folder_);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    if (!db.open()) {
        lastError_ = db.lastError().text();
        qCWarning(lcRoom).noquote() << "cannot open the room's database" << path_ << lastError_;
        return;
    }
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    open_ = true;
    // WAL: a commit appends to the log, readers never block the writer, and a crash leaves every
    // committed transaction in place. NORMAL syncs the log at checkpoints rather than at every
    // commit: a killed process loses nothing committed; only a power cut can lose the last few
    // commits, and never leaves one half done.
    open_ = exec(QStringLiteral("PRAGMA journal_mode=WAL")) && exec(QStringLiteral("PRAGMA synchronous=NORMAL"))
        && exec(QStringLiteral("PRAGMA foreign_keys=ON")) && exec(QStringLiteral("PRAGMA busy_timeout=5000"))
        && exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_versions ("
                               " feature TEXT PRIMARY KEY NOT NULL,"
                               " version INTEGER NOT NULL)"));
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
    qCWarning(lcRoom).noquote() << "room database:" << what << lastError_;
}

QSqlQuery& Database::prepared(const QString& sql)
{
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        auto q = std::make_shared<QSqlQuery>(QSqlDatabase::database(connection_, false));
        q->setForwardOnly(true);
        if (!q->prepare(sql))
            fail(QStringLiteral("cannot prepare \"%1\":").arg(sql.left(120)), *q);
        it = statements_.insert(sql, q);
    } else {
        (*it)->finish();
    }
    return **it;
}

QSqlQuery& Database::query(const QString& sql, const QVariantList& args)
{
    if (!open_ && !sql.startsWith(QLatin1String("PRAGMA")) && !sql.startsWith(QLatin1String("CREATE TABLE IF NOT EXISTS schema"))) {
        closed_ = std::make_unique<QSqlQuery>(QSqlDatabase::database(connection_, false));
        return *closed_;
    }
    QSqlQuery& q = prepared(sql);
    for (int i = 0; i < args.size(); ++i) {
        const QVariant& v = args.at(i);
        // A null QString is an empty text, not SQL's NULL (only an empty QVariant is NULL).
        if (v.metaType().id() == QMetaType::QString && v.toString().isNull())
            q.bindValue(i, QString(QLatin1String("")));
        else
            q.bindValue(i, v);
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
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (!db.transaction()) {
            lastError_ = db.lastError().text();
            qCWarning(lcRoom).noquote() << "room database: cannot begin a transaction" << lastError_;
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
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.commit()) {
        lastError_ = db.lastError().text();
        qCWarning(lcRoom).noquote() << "room database: commit failed" << lastError_;
        rollback();
        return false;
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
            return false;
        }
        current = step.version;
    }
    return true;
}

} // namespace room::store
