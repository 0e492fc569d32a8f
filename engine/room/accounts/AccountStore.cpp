#include "engine/room/accounts/AccountStore.h"

#include "engine/room/Room.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

namespace room::accounts {

namespace {
QJsonObject readJson(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    return err.error == QJsonParseError::NoError ? doc.object() : QJsonObject{};
}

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

QString AccountStore::defaultFolder()
{
    const QString env = qEnvironmentVariable("POKER_ROOM_DIR");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/room");
}

QJsonObject AccountStore::loadSeed()
{
    const QString env = qEnvironmentVariable("POKER_ROOM_SEED");
    if (!env.isEmpty())
        return readJson(env);
    return readJson(QStringLiteral(":/room/seed.json"));
}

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
    if (!loadFile())
        createFromSeed();
    dummy_ = PasswordHash::create(QStringLiteral("-"), accounts_.isEmpty() ? PasswordHash::kDefaultIterations
                                                                          : accounts_.first().password.iterations);
}

QString AccountStore::dataFile() const { return folder_ + QStringLiteral("/accounts.json"); }
QString AccountStore::outboxFolder() const { return folder_ + QStringLiteral("/outbox"); }

const CurrencyDef* AccountStore::currency(int id) const
{
    for (const auto& c : currencies_)
        if (c.id == id)
            return &c;
    return nullptr;
}

bool AccountStore::loadFile()
{
    if (!QFile::exists(dataFile()))
        return false;
    const QJsonObject root = readJson(dataFile());
    const QJsonArray list = root.value(QStringLiteral("accounts")).toArray();
    if (list.isEmpty()) {
        // Unreadable: keep it aside for inspection rather than overwriting it.
        QFile::rename(dataFile(), dataFile() + QStringLiteral(".unreadable-")
                                      + QString::number(QDateTime::currentSecsSinceEpoch()));
        return false;
    }
    for (const auto& v : list) {
        const QJsonObject o = v.toObject();
        Account a;
        a.id = o.value(QStringLiteral("id")).toInt();
        a.userName = o.value(QStringLiteral("userName")).toString();
        a.email = o.value(QStringLiteral("email")).toString();
        a.password = PasswordHash::fromString(o.value(QStringLiteral("password")).toString());
        const QJsonObject b = o.value(QStringLiteral("balances")).toObject();
        for (auto it = b.begin(); it != b.end(); ++it)
            a.balances.insert(it.key().toInt(), qMax<qint64>(0, it.value().toInteger()));
        a.selectedCurrency = o.value(QStringLiteral("selectedCurrency")).toInt();
        if (o.contains(QStringLiteral("excludedUntil")))
            a.excludedUntil = QDateTime::fromString(o.value(QStringLiteral("excludedUntil")).toString(), Qt::ISODate);
        if (a.id > 0 && !a.userName.isEmpty())
            accounts_.append(a);
    }
    ready_ = !accounts_.isEmpty();
    return ready_;
}

void AccountStore::createFromSeed()
{
    accounts_.clear();
    const int iterations = seed_.value(QStringLiteral("passwordIterations")).toInt(PasswordHash::kDefaultIterations);
    for (const auto& v : seed_.value(QStringLiteral("accounts")).toArray()) {
        const QJsonObject o = v.toObject();
        Account a;
        a.id = o.value(QStringLiteral("id")).toInt();
        a.userName = o.value(QStringLiteral("userName")).toString();
        a.email = o.value(QStringLiteral("email")).toString();
        a.password = PasswordHash::create(o.value(QStringLiteral("password")).toString(), qMax(10000, iterations));
        const QJsonObject b = o.value(QStringLiteral("balances")).toObject();
        for (auto it = b.begin(); it != b.end(); ++it)
            a.balances.insert(it.key().toInt(), qMax<qint64>(0, it.value().toInteger()));
        a.selectedCurrency = o.value(QStringLiteral("selectedCurrency")).toInt(currencies_.isEmpty() ? 0 : currencies_.first().id);
        if (a.id > 0 && !a.userName.isEmpty())
            accounts_.append(a);
    }
    ready_ = !accounts_.isEmpty();
    if (ready_)
        save();
}

bool AccountStore::save()
{
    if (!ready_)
        return false; // never replace a data file with nothing
    QJsonArray list;
    for (const auto& a : accounts_) {
        QJsonObject b;
        for (auto it = a.balances.begin(); it != a.balances.end(); ++it)
            b.insert(QString::number(it.key()), it.value());
        QJsonObject o{{"id", a.id}, {"userName", a.userName}, {"email", a.email}, {"password", a.password.toString()},
                      {"balances", b}, {"selectedCurrency", a.selectedCurrency}};
        if (a.excludedUntil.isValid())
            o.insert(QStringLiteral("excludedUntil"), a.excludedUntil.toString(Qt::ISODate));
        list.append(o);
    }
    QSaveFile f(dataFile());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(QJsonDocument(QJsonObject{{"version", 1}, {"accounts", list}}).toJson());
    return f.commit();
}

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
    if (!a || password.isEmpty() || password.size() > 1024) {
        dummy_.verify(password.left(1024));
        return nullptr;
    }
    return a->password.verify(password) ? a : nullptr;
}

bool AccountStore::setPassword(int accountID, const QString& password)
{
    Account* a = byID(accountID);
    if (!a || password.size() < 4 || password.size() > 1024)
        return false;
    a->password = PasswordHash::create(password, a->password.iterations > 0 ? a->password.iterations
                                                                           : PasswordHash::kDefaultIterations);
    return save();
}

bool AccountStore::sendLoginCode(const QString& email)
{
    const Account* a = byEmail(email);
    if (!a)
        return false;
    const QString code = QString::number(100000 + QRandomGenerator::system()->bounded(900000));
    codes_.insert(a->email.toLower(), PendingCode{codeDigest(a->email, code),
                                                  QDateTime::currentDateTimeUtc().addSecs(15 * 60), 3});
    writeMail(a->email, QStringLiteral("Your login code"),
              QStringLiteral("Hello %1,\n\nyour one-time login code is %2. It is valid for 15 minutes.\n")
                  .arg(a->userName, code));
    return true;
}

Account* AccountStore::redeemLoginCode(const QString& email, const QString& code)
{
    Account* a = byEmail(email);
    if (!a)
        return nullptr;
    const auto it = codes_.find(a->email.toLower());
    if (it == codes_.end())
        return nullptr;
    if (it->expires < QDateTime::currentDateTimeUtc()) {
        codes_.erase(it);
        return nullptr;
    }
    if (!constantTimeEquals(codeDigest(a->email, code), it->digest)) {
        if (--it->triesLeft <= 0)
            codes_.erase(it);
        return nullptr;
    }
    codes_.erase(it); // one use only
    return a;
}

void AccountStore::writeMail(const QString& to, const QString& subject, const QString& body)
{
    QDir().mkpath(outboxFolder());
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString safe = to;
    for (QChar& c : safe)
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('@') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    QSaveFile f(outboxFolder() + QStringLiteral("/%1-%2.txt").arg(stamp, safe.left(80)));
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(QStringLiteral("To: %1\nSubject: %2\n\n%3").arg(to, subject, body).toUtf8());
    f.commit();
}

void AccountStore::loadInto(Wallet& wallet) const
{
    for (const auto& a : accounts_)
        for (auto it = a.balances.begin(); it != a.balances.end(); ++it)
            wallet.setBalance(a.id, it.key(), it.value());
}

void AccountStore::takeFrom(const Wallet& wallet, const std::function<qint64(int, int)>& heldElsewhere)
{
    for (auto& a : accounts_)
        for (const auto& c : currencies_)
            if (!c.tourney)
                a.balances.insert(c.id, wallet.balance(a.id, c.id) + (heldElsewhere ? heldElsewhere(a.id, c.id) : 0));
}

} // namespace room::accounts
