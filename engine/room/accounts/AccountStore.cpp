/*
 * Keeps the room's accounts in a list in memory backed by the SQLite database, which is opened on
 * construction. A room with no accounts is filled from an older accounts.json, or else from the
 * seed, with opening balances entered in the ledger in the same transaction. Lookups hand out
 * pointers into the list; a change is made there and then written with save(), while add() writes
 * the row first. Logins are checked by password or by a one-time code, whose digest sits in the
 * database while its text goes to the outbox folder.
 */
#include "engine/room/accounts/AccountStore.h"

#include "engine/protocol/PasswordRule.h"
#include "engine/room/RoomLogging.h"
#include "engine/room/store/Database.h"
#include "engine/room/store/Ledger.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStandardPaths>

#include <limits>

namespace room::accounts {

namespace {
// A missing file, a parse error and a document that is not an object all come back as an empty
// object, so callers fall through to their defaults.
QJsonObject readJson(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    return err.error == QJsonParseError::NoError ? doc.object() : QJsonObject{};
}

// The address is lowercased so that its spelling does not matter, and spaces around the code are
// dropped. As the address is part of the hash, a code sent before the account's address changed no
// longer matches.
QByteArray codeDigest(const QString& email, const QString& code)
{
    return QCryptographicHash::hash((email.toLower() + QLatin1Char('\n') + code.trimmed()).toUtf8(),
                                    QCryptographicHash::Sha256);
}
} // namespace

QJsonObject CurrencyDef::toJson() const
{
    return {{"id", id}, {"name", name}, {"code", code}, {"symbol", symbol}, {"multiplier", multiplier},
            {"chips", chips}, {"tourney", tourney}};
}

// Amounts are whole numbers of the smallest unit. With multiplier 100 and symbol $, 123456 units
// give 2 decimals, whole part 1,234 and rest 56, so $1,234.56. A symbol of more than one character
// is set off by a space.
QString moneyText(const CurrencyDef* currency, qint64 units)
{
    const qint64 multiplier = currency && currency->multiplier > 0 ? currency->multiplier : 1;
    int decimals = 0;
    for (qint64 m = multiplier; m > 1 && decimals < 9; m /= 10)
        ++decimals;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const qint64 whole = qAbs(units) / multiplier;
    QString text = english.toString(whole);
    if (decimals > 0)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(qAbs(units) % multiplier, decimals, 10, QLatin1Char('0'));
    // The sign is added apart, since the whole part of -5 units at multiplier 100 is 0 and would
    // lose it.
    const QString sign = units < 0 ? QStringLiteral("-") : QString();
    if (!currency)
        return sign + text;
    if (currency->symbol.isEmpty())
        return sign + text + QLatin1Char(' ') + currency->name;
    return sign + currency->symbol + (currency->symbol.size() > 1 ? QStringLiteral(" ") : QString()) + text;
}

QString AccountStore::defaultFolder()
{
    const QString env = qEnvironmentVariable("POKER_ROOM_DIR");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/room");
}

// A path in the variable replaces the built-in seed altogether: if that file cannot be read the
// seed is empty, with no falling back.
QJsonObject AccountStore::loadSeed()
{
    const QString env = qEnvironmentVariable("POKER_ROOM_SEED");
    if (!env.isEmpty())
        return readJson(env);
    return readJson(QStringLiteral(":/room/seed.json"));
}

// The order matters: seed and currencies first, as seeding needs them, then the older file, the
// database and the accounts. db_ is made after a refusal too, because problem() and dataFile() use
// it without a check.
AccountStore::AccountStore(const QString& folder) : folder_(folder.isEmpty() ? defaultFolder() : folder)
{
    seed_ = loadSeed();
    for (const auto& v : seed_.value(QStringLiteral("currencies")).toArray()) {
        const QJsonObject o = v.toObject();
        CurrencyDef c;
        c.id = o.value(QStringLiteral("id")).toInt();
        c.name = o.value(QStringLiteral("name")).toString();
        c.code = o.value(QStringLiteral("code")).toString();
        c.symbol = o.value(QStringLiteral("symbol")).toString();
        c.multiplier = qMax(1, o.value(QStringLiteral("multiplier")).toInt(1));
        c.chips = o.value(QStringLiteral("chips")).toBool();
        c.tourney = o.value(QStringLiteral("tourney")).toBool();
        currencies_.append(c);
    }
    QDir().mkpath(folder_);
    // An older room's accounts are read before anything is made: a file that cannot be taken
    // whole leaves the folder as it was, with no new room.sqlite beside it.
    std::optional<OldAccounts> old;
    bool oldRefused = false;
    if (!QFileInfo::exists(QDir(folder_).filePath(QLatin1String(store::Database::fileName))) && QFile::exists(oldDataFile())) {
        old = readOldDataFile();
        oldRefused = !old;
    }
    db_ = std::make_unique<store::Database>(folder_, oldRefused ? store::Database::IfMissing::leave
                                                                : store::Database::IfMissing::create);
    // The steps stop at the first failure. All the tables must be there before accounts are loaded
    // or made, since opening balances go into the ledger in the same transaction as the accounts.
    const bool schema = db_->isOpen() && store::ledger::migrate(*db_)
        && db_->migrate(QStringLiteral("accounts"),
                        {{1,
                          {QStringLiteral("CREATE TABLE accounts ("
                                          " id INTEGER PRIMARY KEY,"
                                          " user_name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
                                          " email TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
                                          " password TEXT NOT NULL,"
                                          " selected_currency INTEGER NOT NULL DEFAULT 0,"
                                          " excluded_until INTEGER," // ms since the epoch, UTC
                                          " created INTEGER NOT NULL)"),
                           QStringLiteral("CREATE INDEX accounts_email ON accounts (email)")}}})
        // One pending e-mailed login code per account: only its digest, when it ends, and the
        // wrong tries it has left.
        && db_->migrate(QStringLiteral("login_codes"),
                        {{1,
                          {QStringLiteral("CREATE TABLE login_codes ("
                                          " account_id INTEGER PRIMARY KEY,"
                                          " digest BLOB NOT NULL,"
                                          " expires INTEGER NOT NULL," // ms since the epoch, UTC
                                          " tries_left INTEGER NOT NULL)")}}});
    // A room with no account yet takes an older room's accounts, or else the seed's.
    if (schema && !loadAccounts()) {
        // A database that existed but holds no accounts gets its old file read here. An old file
        // that was refused keeps the seed out as well: seeded accounts would stop a mended file
        // from being imported at the next start.
        if (!old && QFile::exists(oldDataFile()))
            old = readOldDataFile();
        if (old)
            importOldDataFile(*old);
        else if (!QFile::exists(oldDataFile()))
            createFromSeed();
    }
    // A hash that belongs to no account, made with the iteration count of the first one, so that
    // authenticate() spends similar work on an unknown name.
    dummy_ = PasswordHash::create(QStringLiteral("-"), accounts_.isEmpty() ? PasswordHash::kDefaultIterations
                                                                          : accounts_.first().password.iterations);
}

AccountStore::~AccountStore() = default;

QString AccountStore::dataFile() const { return db_->path(); }
QString AccountStore::outboxFolder() const { return folder_ + QStringLiteral("/outbox"); }

const CurrencyDef* AccountStore::currency(int id) const
{
    for (const auto& c : currencies_)
        if (c.id == id)
            return &c;
    return nullptr;
}

// Replaces the whole list, so Account pointers handed out earlier are invalid afterwards. ready_
// ends up true when there is at least one account; an empty table and a failed query both give
// false.
bool AccountStore::loadAccounts()
{
    accounts_.clear();
    QSqlQuery& q = db_->query(QStringLiteral(
        "SELECT id, user_name, email, password, selected_currency, excluded_until FROM accounts ORDER BY id"));
    while (q.next()) {
        Account a;
        a.id = q.value(0).toInt();
        a.userName = q.value(1).toString();
        a.email = q.value(2).toString();
        a.password = PasswordHash::fromString(q.value(3).toString());
        a.selectedCurrency = q.value(4).toInt();
        if (!q.value(5).isNull())
            a.excludedUntil = QDateTime::fromMSecsSinceEpoch(q.value(5).toLongLong(), Qt::UTC);
        accounts_.append(a);
    }
    q.finish();
    ready_ = !accounts_.isEmpty();
    return ready_;
}

// Writes the row and leaves accounts_ alone: add() appends the account itself, while importing and
// seeding reload the list once their transaction is through.
bool AccountStore::insert(const Account& a)
{
    return db_->exec(QStringLiteral("INSERT INTO accounts (id, user_name, email, password, selected_currency,"
                                    " excluded_until, created) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {a.id, a.userName, a.email, a.password.toString(), a.selectedCurrency,
                      a.excludedUntil.isValid() ? QVariant(a.excludedUntil.toMSecsSinceEpoch()) : QVariant(),
                      QDateTime::currentMSecsSinceEpoch()});
}

namespace {
// Opening balances of accounts, from outside the room, in the ledger like any other money.
bool writeOpeningBalances(store::Database& db, const QList<QPair<int, QJsonObject>>& balances, const QString& kind)
{
    // Parallel records of the same moves. A balance of 5000 under key "1" gives one move of 5000
    // in currency 1 from world to the wallet, with 0 before, 5000 after and a change of 5000. The
    // three lists must stay in step, entry by entry.
    QList<store::Movement> moves;
    QList<qint64> from;
    QList<qint64> to;
    QHash<store::ledger::HolderKey, qint64> deltas;
    for (const auto& [id, b] : balances)
        for (auto it = b.begin(); it != b.end(); ++it) {
            const qint64 units = it.value().toInteger();
            const int currency = it.key().toInt();
            // Zero amounts need no movement, and a key that is no number reads as currency 0 and
            // is passed over.
            if (units <= 0 || currency == 0)
                continue;
            const auto wallet = store::Holder::walletOf(id);
            moves.append({store::Holder::world(), wallet, currency, units, kind});
            from.append(0);
            to.append(units);
            deltas[{wallet, currency}] += units;
        }
    return store::ledger::write(db, moves, from, to, deltas).has_value();
}
} // namespace

namespace {
// Why an older room's account cannot be taken as it stands, or nothing when it can.
QString oldAccountProblem(const QJsonValue& value, int index)
{
    const QJsonObject o = value.toObject();
    const QString which = o.value(QStringLiteral("userName")).isString()
        ? QStringLiteral("account %1 (\"%2\")").arg(index + 1).arg(o.value(QStringLiteral("userName")).toString().left(40))
        : QStringLiteral("account %1").arg(index + 1);
    if (!value.isObject())
        return QStringLiteral("%1 is not an account").arg(which);
    const qint64 id = o.value(QStringLiteral("id")).toInteger(0);
    // The upper limit keeps the later cast to int from changing the id. Text or a fraction reads
    // as 0 and is refused too.
    if (id <= 0 || id > std::numeric_limits<int>::max())
        return QStringLiteral("%1 has no valid id").arg(which);
    if (o.value(QStringLiteral("userName")).toString().trimmed().isEmpty())
        return QStringLiteral("%1 has no user name").arg(which);
    if (!PasswordHash::fromString(o.value(QStringLiteral("password")).toString()).isValid())
        return QStringLiteral("%1 has no valid password").arg(which);
    for (const char* key : {"email", "excludedUntil"})
        if (o.contains(QLatin1String(key)) && !o.value(QLatin1String(key)).isString())
            return QStringLiteral("%1 has an unreadable %2").arg(which, QLatin1String(key));
    // A date that cannot be parsed refuses the file, because taking it as no date would quietly
    // end the player's exclusion.
    if (o.contains(QStringLiteral("excludedUntil"))
        && !QDateTime::fromString(o.value(QStringLiteral("excludedUntil")).toString(), Qt::ISODate).isValid())
        return QStringLiteral("%1 has an unreadable excludedUntil").arg(which);
    if (o.contains(QStringLiteral("selectedCurrency")) && o.value(QStringLiteral("selectedCurrency")).toInteger(-1) < 0)
        return QStringLiteral("%1 has an unreadable selectedCurrency").arg(which);
    const QJsonValue balances = o.value(QStringLiteral("balances"));
    if (!balances.isUndefined() && !balances.isObject())
        return QStringLiteral("%1 has unreadable balances").arg(which);
    const QJsonObject b = balances.toObject();
    // Stricter than writeOpeningBalances(), which would pass over a bad key and lose that money
    // without a word. A balance of 0 is accepted.
    for (auto it = b.begin(); it != b.end(); ++it) {
        bool numeric = false;
        const int currency = it.key().toInt(&numeric);
        if (!numeric || currency <= 0 || it.value().toInteger(-1) < 0)
            return QStringLiteral("%1 has an unreadable balance").arg(which);
    }
    return {};
}
} // namespace

QString AccountStore::oldDataFile() const { return folder_ + QStringLiteral("/accounts.json"); }

RoomText AccountStore::problem() const
{
    if (db_->fault() != store::Database::Fault::none)
        return db_->faultText();
    return problem_;
}

// Checks and collects without writing to the database, so the constructor can call it before there
// is one. An empty result comes with problem_ set.
std::optional<AccountStore::OldAccounts> AccountStore::readOldDataFile()
{
    const QString old = oldDataFile();
    // Every account with its balances, or none: a file that cannot be taken whole is refused and
    // left where it is, and the room makes no account until it is mended or moved away.
    const auto refuse = [this, &old](const QString& why) -> std::optional<OldAccounts> {
        problem_ = RoomText("ROOM.DATA_OLD_ACCOUNTS", {QDir::toNativeSeparators(old), why});
        qCWarning(lcRoom).noquote() << problem_.english();
        return std::nullopt;
    };
    QFile f(old);
    if (!f.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("it cannot be read"));
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    f.close();
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return refuse(QStringLiteral("it is damaged or cut short"));
    const QJsonValue listValue = doc.object().value(QStringLiteral("accounts"));
    const QJsonArray list = listValue.toArray();
    if (!listValue.isArray() || list.isEmpty())
        return refuse(QStringLiteral("it holds no accounts"));
    QList<Account> imported;
    QList<QPair<int, QJsonObject>> balances;
    for (int i = 0; i < list.size(); ++i) {
        if (const QString why = oldAccountProblem(list.at(i), i); !why.isEmpty())
            return refuse(why);
        const QJsonObject o = list.at(i).toObject();
        Account a;
        a.id = int(o.value(QStringLiteral("id")).toInteger());
        a.userName = o.value(QStringLiteral("userName")).toString();
        a.email = o.value(QStringLiteral("email")).toString();
        a.password = PasswordHash::fromString(o.value(QStringLiteral("password")).toString());
        a.selectedCurrency = int(o.value(QStringLiteral("selectedCurrency")).toInteger());
        if (o.contains(QStringLiteral("excludedUntil")))
            a.excludedUntil = QDateTime::fromString(o.value(QStringLiteral("excludedUntil")).toString(), Qt::ISODate);
        // The table's unique keys would refuse such a pair as well, but later and without naming
        // the account. Names are compared without case, as the column is.
        for (const Account& earlier : std::as_const(imported))
            if (earlier.id == a.id || earlier.userName.compare(a.userName, Qt::CaseInsensitive) == 0)
                return refuse(QStringLiteral("account %1 (\"%2\") repeats the id or the name of another").arg(i + 1).arg(a.userName.left(40)));
        imported.append(a);
        // The old file counted a player's chips at tables into his balance.
        balances.append({a.id, o.value(QStringLiteral("balances")).toObject()});
    }
    return OldAccounts{imported, balances};
}

// Accounts and balances go in as one transaction, so a failure part way leaves no accounts, and
// the old file stays in place for another start.
bool AccountStore::importOldDataFile(const OldAccounts& oldAccounts)
{
    const QString old = oldDataFile();
    const bool ok = db_->transaction([&] {
        for (const Account& a : oldAccounts.accounts)
            if (!insert(a))
                return false;
        return writeOpeningBalances(*db_, oldAccounts.balances, QStringLiteral("import"));
    });
    if (!ok) {
        problem_ = RoomText("ROOM.DATA_OLD_ACCOUNTS", {QDir::toNativeSeparators(old), db_->writeFailure()});
        qCWarning(lcRoom).noquote() << problem_.english();
        return false;
    }
    // Kept as it was, and never read again: the database has the accounts now.
    const QString stamp = QString::number(QDateTime::currentSecsSinceEpoch());
    // The rename waits until the transaction is through, since the file is needed again if that
    // fails. QFile::rename does not overwrite, so a second backup gets the time in seconds added
    // to its name. A failed rename is just logged: once the database holds accounts, the
    // constructor no longer reads the old file.
    const QString backup = old + QStringLiteral(".imported");
    if (!QFile::rename(old, QFile::exists(backup) ? backup + QLatin1Char('-') + stamp : backup))
        qCWarning(lcRoom) << "imported" << old << "but could not rename it";
    return loadAccounts();
}

void AccountStore::createFromSeed()
{
    accounts_.clear();
    const int iterations = seed_.value(QStringLiteral("passwordIterations")).toInt(PasswordHash::kDefaultIterations);
    QList<Account> seeded;
    QList<QPair<int, QJsonObject>> balances;
    for (const auto& v : seed_.value(QStringLiteral("accounts")).toArray()) {
        const QJsonObject o = v.toObject();
        Account a;
        a.id = o.value(QStringLiteral("id")).toInt();
        a.userName = o.value(QStringLiteral("userName")).toString();
        a.email = o.value(QStringLiteral("email")).toString();
        // The seed holds plain passwords, which are hashed here with at least 10000 iterations, so
        // a seed asking for 1000 still gets 10000.
        a.password = PasswordHash::create(o.value(QStringLiteral("password")).toString(), qMax(10000, iterations));
        a.selectedCurrency = o.value(QStringLiteral("selectedCurrency")).toInt(currencies_.isEmpty() ? 0 : currencies_.first().id);
        // An entry without a positive id or a name is left out and the rest are still seeded,
        // unlike the old file, where one bad account refuses all.
        if (a.id > 0 && !a.userName.isEmpty()) {
            seeded.append(a);
            balances.append({a.id, o.value(QStringLiteral("balances")).toObject()});
        }
    }
    const bool ok = db_->transaction([&] {
        for (const Account& a : seeded)
            if (!insert(a))
                return false;
        return writeOpeningBalances(*db_, balances, QStringLiteral("opening"));
    });
    if (ok)
        loadAccounts();
}

// The row is written first and the list follows, so memory holds no account the database refused.
// Appending may move the list, so pointers from byID() and its siblings must be fetched again. An
// empty e-mail may repeat; another one must be unused.
bool AccountStore::add(const Account& a)
{
    if (a.id <= 0 || a.userName.isEmpty() || byID(a.id) || byName(a.userName) || (!a.email.isEmpty() && byEmail(a.email))
        || !a.password.isValid() || !insert(a))
        return false;
    accounts_.append(a);
    ready_ = true;
    return true;
}

// The id picks the row and the user name is not written, so a name changed in memory would be lost
// at the next load.
bool AccountStore::save(const Account& a)
{
    return db_->exec(QStringLiteral("UPDATE accounts SET email = ?, password = ?, selected_currency = ?, excluded_until = ?"
                                    " WHERE id = ?"),
                     {a.email, a.password.toString(), a.selectedCurrency,
                      a.excludedUntil.isValid() ? QVariant(a.excludedUntil.toMSecsSinceEpoch()) : QVariant(), a.id});
}

bool AccountStore::save()
{
    if (!ready_)
        return false;
    return db_->transaction([this] {
        for (const auto& a : std::as_const(accounts_))
            if (!save(a))
                return false;
        return true;
    });
}

// Returns a pointer into accounts_, or null. A change made through it reaches the database only
// with save(), and it must not be kept past a reload or growth of the list.
Account* AccountStore::byID(int id)
{
    for (auto& a : accounts_)
        if (a.id == id)
            return &a;
    return nullptr;
}

Account* AccountStore::byName(const QString& userName)
{
    for (auto& a : accounts_)
        if (a.userName.compare(userName, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

Account* AccountStore::byEmail(const QString& email)
{
    if (email.isEmpty())
        return nullptr;
    for (auto& a : accounts_)
        if (a.email.compare(email.trimmed(), Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

QList<int> AccountStore::accountIDs() const
{
    QList<int> ids;
    for (const auto& a : accounts_)
        ids.append(a.id);
    return ids;
}

Account* AccountStore::authenticate(const QString& userName, const QString& password)
{
    Account* a = byName(userName.trimmed());
    if (!a || password.isEmpty() || password.size() > wire::password::maxUnits) {
        // An unknown name costs a hash as well, so the refusal does not come back at once for
        // names that do not exist. The password is cut to the limit so that a huge one adds no
        // work.
        dummy_.verify(password.left(wire::password::maxUnits));
        return nullptr;
    }
    return a->password.verify(password) ? a : nullptr;
}

bool AccountStore::setPassword(int accountID, const QString& password)
{
    Account* a = byID(accountID);
    // The same upper limit as in authenticate(): a longer password could be set but would then be
    // refused at login.
    if (!a || password.size() > wire::password::maxUnits || !wire::password::longEnough(password))
        return false;
    a->password = PasswordHash::create(password, a->password.iterations > 0 ? a->password.iterations
                                                                           : PasswordHash::kDefaultIterations);
    return save(*a);
}

// Gives false for an unknown address and for a code that could not be stored. True says nothing
// about the mail itself, as writeMail() reports no failure.
bool AccountStore::sendLoginCode(const QString& email)
{
    const Account* a = byEmail(email);
    if (!a)
        return false;
    const QString code = QString::number(100000 + QRandomGenerator::system()->bounded(900000));
    const qint64 expires = QDateTime::currentDateTimeUtc().addSecs(loginCodeMinutes * 60).toMSecsSinceEpoch();
    // A fresh code replaces the one before.
    if (!db_->exec(QStringLiteral("INSERT OR REPLACE INTO login_codes (account_id, digest, expires, tries_left)"
                                  " VALUES (?, ?, ?, ?)"),
                   {a->id, codeDigest(a->email, code), expires, loginCodeTries}))
        return false;
    // The digest is stored before the mail is written, so no mail carries a code the room does not
    // know.
    writeMail(a->email, QStringLiteral("Your login code"),
              QStringLiteral("Hello %1,\n\nyour one-time login code is %2. It is valid for %3 minutes.\n")
                  .arg(a->userName, code)
                  .arg(loginCodeMinutes));
    return true;
}

Account* AccountStore::redeemLoginCode(const QString& email, const QString& code)
{
    Account* a = byEmail(email);
    if (!a)
        return nullptr;
    QSqlQuery& q = db_->query(QStringLiteral("SELECT digest, expires, tries_left FROM login_codes WHERE account_id = ?"),
                              {a->id});
    if (!q.next()) {
        q.finish();
        return nullptr;
    }
    const QByteArray digest = q.value(0).toByteArray();
    const qint64 expires = q.value(1).toLongLong();
    const int triesLeft = q.value(2).toInt();
    q.finish();
    const auto forget = [this, a] { db_->exec(QStringLiteral("DELETE FROM login_codes WHERE account_id = ?"), {a->id}); };
    if (expires < QDateTime::currentDateTimeUtc().toMSecsSinceEpoch()) {
        forget();
        return nullptr;
    }
    if (!constantTimeEquals(codeDigest(a->email, code), digest)) {
        // With 3 tries stored, two wrong codes write back 2 and 1, and the third deletes the row,
        // after which even the right code is refused.
        if (triesLeft <= 1)
            forget();
        else
            db_->exec(QStringLiteral("UPDATE login_codes SET tries_left = ? WHERE account_id = ?"), {triesLeft - 1, a->id});
        return nullptr;
    }
    forget(); // one use only
    return a;
}

void AccountStore::writeMail(const QString& to, const QString& subject, const QString& body)
{
    QDir().mkpath(outboxFolder());
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // The recipient becomes part of a file name, so other characters turn into underscores:
    // sms-ann/1 is written as sms-ann_1 and cannot name a subfolder.
    QString safe = to;
    for (QChar& c : safe)
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('@') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    // QSaveFile writes to a temporary file and commit() puts it in place, so a reader of the
    // outbox does not meet half a mail.
    QSaveFile f(outboxFolder() + QStringLiteral("/%1-%2.txt").arg(stamp, safe.left(80)));
    if (!f.open(QIODevice::WriteOnly))
        return;
    // Set before the text is written, because the mail can hold a login code in plain digits.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(QStringLiteral("To: %1\nSubject: %2\n\n%3").arg(to, subject, body).toUtf8());
    f.commit();
}

} // namespace room::accounts
