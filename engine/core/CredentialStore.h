#pragma once

#include "engine/core/CredentialStoreBackend.h"
#include "engine/core/Credentials.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Secrets of the client (the remembered login, tournament passwords) in the desktop's secret
// service. Values are cached in memory after one read at start-up; writes go through to the
// secret service. Without a secret service the values live in memory for this run only:
// nothing is ever written to a file in the clear.
//
// Every call returns at once: the secret service is asked on a thread of its own, so a keyring
// that prompts to be created or unlocked (or never answers) does not hold up the GUI. When the
// remembered login could not be kept there (no service, the prompt cancelled, a refusal) the store
// says so (credentialsNotSaved), for the player to be told.
class CredentialStore : public QObject {
    Q_OBJECT
public:
    static CredentialStore& shared();
    // The store on the desktop's secret service, under `service`.
    explicit CredentialStore(const QString& service, QObject* parent = nullptr);
    // The store on another secret service.
    explicit CredentialStore(std::unique_ptr<CredentialStoreBackend> backend, QObject* parent = nullptr);
    ~CredentialStore() override;

    // Reads the remembered login from the secret service; emits loaded() when done.
    void load();
    bool isLoaded() const { return loaded_; }
    // False once the secret service failed to answer; from then on memory only.
    bool isBackendAvailable() const { return backendAvailable_; }

    std::optional<Credentials> credentials() const;
    void saveCredentials(const Credentials& credentials);
    void removeCredentials();

    // The pair this session logged in with, in memory only (never written anywhere), whether or
    // not the login is remembered; none after a login with an e-mailed code.
    std::optional<Credentials> sessionCredentials() const { return session_; }
    void setSessionCredentials(const std::optional<Credentials>& credentials) { session_ = credentials; }

    // A password change on its way to the room: the new password waits under "temp_password"
    // until the room answers. Accepted, it becomes the session's password and the remembered
    // pair's (when one is remembered); either way the pending item is deleted.
    void setPendingPassword(const QString& password);
    void finishPasswordChange(bool accepted);

    std::optional<QString> read(const QString& key) const;
    void write(const QString& key, const QString& value);
    void remove(const QString& key);

    // True while operations are still on their way to the secret service.
    bool isBusy() const { return pending_ > 0; }

    // While the player types a password into one of the client's prompts, nothing is sent to the
    // secret service: a keyring that has yet to be made or unlocked opens a prompt of its own,
    // which would take the keyboard from ours. What is written or removed meanwhile is in memory
    // at once and goes to the secret service, in order, when the last hold is let go.
    void holdWrites();
    void releaseWrites();

signals:
    void loaded();
    void idle();
    // The remembered login was not kept by the secret service: it lasts for this run only.
    void credentialsNotSaved();

private:
    using Operation = CredentialStoreBackend::Operation;
    using Outcome = CredentialStoreBackend::Outcome;
    void run(Operation operation, const QString& key, const QString& value,
             std::function<void(Outcome, const QString&)> done);
    void finished(quint64 id, int outcome, const QString& data);
    void reportNotSaved();

    CredentialStoreBackend* backend_; // lives on the secret service's thread once asked
    bool onServiceThread_ = false;
    QHash<quint64, std::function<void(Outcome, const QString&)>> waiting_;
    quint64 lastJob_ = 0;
    QHash<QString, QString> cache_;
    std::optional<Credentials> session_;
    bool loaded_ = false;
    bool backendAvailable_ = true;
    int pending_ = 0;
    int holds_ = 0;
    struct HeldOperation {
        Operation operation;
        QString key;
        QString value;
    };
    QList<HeldOperation> held_;
    void send(Operation operation, const QString& key, const QString& value);
};
