#pragma once

#include <QObject>
#include <QString>

#include <memory>

// The secret service as the credential store uses it: one operation at a time, each answered
// later by finished() with the id it was started with.
//
// The store runs its backend on a thread of its own, so that nothing the secret service does (a
// prompt to create or unlock a keyring, a slow or silent peer on the session bus) can hold up the
// GUI. start() is called on that thread; finished() may come from it at any later time.
class CredentialStoreBackend : public QObject {
    Q_OBJECT
public:
    enum class Operation { read, write, remove };
    // How an operation ended: done; no such entry (a read or a remove); no secret service to ask
    // (none runs, it refused, or the player cancelled its prompt); any other failure.
    enum class Outcome { done = 0, notFound = 1, noService = 2, failed = 3 };

    explicit CredentialStoreBackend(QObject* parent = nullptr) : QObject(parent) {}
    ~CredentialStoreBackend() override = default;

    // Starts one operation; `value` is the secret to write (empty otherwise).
    virtual void start(quint64 id, Operation operation, const QString& key, const QString& value) = 0;

signals:
    // `outcome` is an Outcome; `data` is the secret a read found.
    void finished(quint64 id, int outcome, const QString& data);
};

// The desktop's secret service through qtkeychain, with its plaintext fallback off: the secret
// is never written to a file in the clear.
std::unique_ptr<CredentialStoreBackend> makeKeychainBackend(const QString& service);
