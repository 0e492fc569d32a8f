#include "engine/core/CredentialStore.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <qt6keychain/keychain.h>

namespace {
const QString kCredentialsKey = QStringLiteral("credentials");

bool isBackendMissing(QKeychain::Error e)
{
    return e == QKeychain::NoBackendAvailable || e == QKeychain::NotImplemented || e == QKeychain::OtherError
        || e == QKeychain::AccessDenied || e == QKeychain::AccessDeniedByUser;
}
} // namespace

CredentialStore& CredentialStore::shared()
{
    static CredentialStore* store = [] {
        QString service = QString::fromLocal8Bit(qgetenv("POKER_KEYCHAIN_SERVICE"));
        if (service.isEmpty())
            service = QStringLiteral("PokerRoom client");
        return new CredentialStore(service);
    }();
    return *store;
}

CredentialStore::CredentialStore(const QString& service, QObject* parent) : QObject(parent), service_(service) {}

void CredentialStore::started() { ++pending_; }

void CredentialStore::finished()
{
    if (--pending_ == 0)
        emit idle();
}

void CredentialStore::load()
{
    auto* job = new QKeychain::ReadPasswordJob(service_, this);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(kCredentialsKey);
    started();
    connect(job, &QKeychain::Job::finished, this, [this, job] {
        if (job->error() == QKeychain::NoError) {
            // Something written during this run wins over what was stored before.
            if (!cache_.contains(kCredentialsKey))
                cache_.insert(kCredentialsKey, job->textData());
        } else if (job->error() != QKeychain::EntryNotFound && isBackendMissing(job->error())) {
            backendAvailable_ = false;
        }
        loaded_ = true;
        emit loaded();
        finished();
    });
    job->start();
}

std::optional<Credentials> CredentialStore::credentials() const
{
    const auto raw = read(kCredentialsKey);
    if (!raw)
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(raw->toUtf8()).object();
    const QString user = o.value(QStringLiteral("user")).toString();
    if (user.isEmpty())
        return std::nullopt;
    return Credentials{user, o.value(QStringLiteral("pass")).toString()};
}

void CredentialStore::saveCredentials(const Credentials& c)
{
    const QJsonObject o{{QStringLiteral("user"), c.first}, {QStringLiteral("pass"), c.second}};
    write(kCredentialsKey, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
}

void CredentialStore::removeCredentials() { remove(kCredentialsKey); }

std::optional<QString> CredentialStore::read(const QString& key) const
{
    if (auto it = cache_.constFind(key); it != cache_.constEnd())
        return *it;
    return std::nullopt;
}

void CredentialStore::write(const QString& key, const QString& value)
{
    cache_.insert(key, value);
    if (!backendAvailable_)
        return;
    auto* job = new QKeychain::WritePasswordJob(service_, this);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(value);
    started();
    connect(job, &QKeychain::Job::finished, this, [this, job] {
        if (job->error() != QKeychain::NoError && isBackendMissing(job->error()))
            backendAvailable_ = false;
        finished();
    });
    job->start();
}

void CredentialStore::remove(const QString& key)
{
    cache_.remove(key);
    if (!backendAvailable_)
        return;
    auto* job = new QKeychain::DeletePasswordJob(service_, this);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(key);
    started();
    connect(job, &QKeychain::Job::finished, this, [this] { finished(); });
    job->start();
}
