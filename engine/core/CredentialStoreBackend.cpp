/*
 * Turns each request into one qtkeychain job and reports its end through finished(), tagged with
 * the request's id. start() picks the job class, and the job's error is folded into the few
 * outcomes the store tells apart. Requests share nothing but the service name.
 */
#include "engine/core/CredentialStoreBackend.h"

#include <qt6keychain/keychain.h>

namespace {

using Outcome = CredentialStoreBackend::Outcome;

Outcome outcomeOf(QKeychain::Error e)
{
    switch (e) {
    case QKeychain::NoError: return Outcome::done;
    case QKeychain::EntryNotFound: return Outcome::notFound;
    // OtherError counts as no service too, and after one such answer CredentialStore sends no more
    // writes or removals and keeps values in memory.
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser: return Outcome::noService;
    default: return Outcome::failed;
    }
}

// One qtkeychain job per operation; the jobs run on the backend's thread and answer there.
class KeychainBackend : public CredentialStoreBackend {
public:
    explicit KeychainBackend(const QString& service) : service_(service) {}

    void start(quint64 id, Operation operation, const QString& key, const QString& value) override
    {
        QKeychain::Job* job = nullptr;
        switch (operation) {
        case Operation::read: job = new QKeychain::ReadPasswordJob(service_, this); break;
        case Operation::write: {
            auto* write = new QKeychain::WritePasswordJob(service_, this);
            write->setTextData(value);
            job = write;
            break;
        }
        case Operation::remove: job = new QKeychain::DeletePasswordJob(service_, this); break;
        }
        job->setInsecureFallback(false);
        job->setAutoDelete(true);
        job->setKey(key);
        connect(job, &QKeychain::Job::finished, this, [this, id, job] {
            const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job);
            // Only a read that succeeded carries text; for a write or a remove the cast gives null
            // and the answer is an empty string.
            const QString data = read && job->error() == QKeychain::NoError ? read->textData() : QString();
            emit finished(id, int(outcomeOf(job->error())), data);
        });
        job->start();
    }

private:
    QString service_;
};

} // namespace

std::unique_ptr<CredentialStoreBackend> makeKeychainBackend(const QString& service)
{
    return std::make_unique<KeychainBackend>(service);
}
