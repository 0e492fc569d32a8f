#include "engine/core/CredentialStore.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <utility>

namespace {
const QString kCredentialsKey = QStringLiteral("credentials");
const QString kPendingPasswordKey = QStringLiteral("temp_password");

// The one thread every store asks its secret service on, for the life of the process: the
// secret service's client library keeps its own state on the thread that first used it.
QThread* secretServiceThread()
{
    static QThread* thread = [] {
        auto* t = new QThread;
        t->setObjectName(QStringLiteral("secret service"));
        t->start();
        qAddPostRoutine([] {
            // The application ends: the thread stops with it (a keyring prompt left open does
            // not hold the exit up for long).
            secretServiceThread()->quit();
            secretServiceThread()->wait(1000);
        });
        return t;
    }();
    return thread;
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

CredentialStore::CredentialStore(const QString& service, QObject* parent)
    : CredentialStore(makeKeychainBackend(service), parent)
{
}

CredentialStore::CredentialStore(std::unique_ptr<CredentialStoreBackend> backend, QObject* parent)
    : QObject(parent), backend_(backend.release())
{
    connect(backend_, &CredentialStoreBackend::finished, this, &CredentialStore::finished);
}

CredentialStore::~CredentialStore()
{
    // The backend goes on its own thread, with whatever it still has running.
    backend_->disconnect(this);
    backend_->deleteLater();
}

void CredentialStore::run(Operation operation, const QString& key, const QString& value,
                          std::function<void(Outcome, const QString&)> done)
{
    // The secret service's thread starts with the first question asked of it: a start that only
    // listens to the store (nothing remembered) never runs it.
    if (!onServiceThread_) {
        onServiceThread_ = true;
        backend_->moveToThread(secretServiceThread());
    }
    const quint64 id = ++lastJob_;
    waiting_.insert(id, std::move(done));
    ++pending_;
    QMetaObject::invokeMethod(backend_, [backend = backend_, id, operation, key, value] {
        backend->start(id, operation, key, value);
    }, Qt::QueuedConnection);
}

void CredentialStore::finished(quint64 id, int outcome, const QString& data)
{
    const auto done = waiting_.take(id);
    if (!done)
        return;
    if (Outcome(outcome) == Outcome::noService)
        backendAvailable_ = false;
    done(Outcome(outcome), data);
    if (--pending_ == 0)
        emit idle();
}

void CredentialStore::reportNotSaved()
{
    // Told later, never inside the call that saved: the caller goes on with what it was doing.
    QMetaObject::invokeMethod(this, &CredentialStore::credentialsNotSaved, Qt::QueuedConnection);
}

void CredentialStore::load()
{
    run(Operation::read, kCredentialsKey, {}, [this](Outcome outcome, const QString& data) {
        // Something written during this run wins over what was stored before.
        if (outcome == Outcome::done && !cache_.contains(kCredentialsKey))
            cache_.insert(kCredentialsKey, data);
        loaded_ = true;
        emit loaded();
    });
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

void CredentialStore::setPendingPassword(const QString& password) { write(kPendingPasswordKey, password); }

void CredentialStore::finishPasswordChange(bool accepted)
{
    const auto pending = read(kPendingPasswordKey);
    if (!pending)
        return;
    if (accepted) {
        if (session_)
            session_->second = *pending;
        // The remembered pair follows when it is this session's player (another player's stays).
        auto stored = credentials();
        if (stored && (!session_ || stored->first.compare(session_->first, Qt::CaseInsensitive) == 0)) {
            stored->second = *pending;
            saveCredentials(*stored);
        }
    }
    remove(kPendingPasswordKey);
}

std::optional<QString> CredentialStore::read(const QString& key) const
{
    if (auto it = cache_.constFind(key); it != cache_.constEnd())
        return *it;
    return std::nullopt;
}

void CredentialStore::write(const QString& key, const QString& value)
{
    cache_.insert(key, value);
    send(Operation::write, key, value);
}

void CredentialStore::remove(const QString& key)
{
    cache_.remove(key);
    send(Operation::remove, key, {});
}

void CredentialStore::send(Operation operation, const QString& key, const QString& value)
{
    const bool login = key == kCredentialsKey && operation == Operation::write;
    if (!backendAvailable_) {
        if (login)
            reportNotSaved();
        return;
    }
    if (holds_ > 0) {
        held_.append({operation, key, value});
        return;
    }
    run(operation, key, value, [this, login](Outcome outcome, const QString&) {
        if (login && outcome != Outcome::done)
            reportNotSaved();
    });
}

void CredentialStore::holdWrites() { ++holds_; }

void CredentialStore::releaseWrites()
{
    if (holds_ == 0 || --holds_ > 0)
        return;
    const QList<HeldOperation> held = std::exchange(held_, {});
    for (const HeldOperation& op : held)
        send(op.operation, op.key, op.value);
}
