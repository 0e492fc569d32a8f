#pragma once

#include "engine/core/UserDefaults.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

// Secrets of the client (the remembered login, tournament passwords) in the desktop's secret
// service. Values are cached in memory after one read at start-up; writes go through to the
// secret service. Without a secret service the values live in memory for this run only:
// nothing is ever written to a file in the clear.
class CredentialStore : public QObject {
    Q_OBJECT
public:
    static CredentialStore& shared();
    explicit CredentialStore(const QString& service, QObject* parent = nullptr);

    // Reads the remembered login from the secret service; emits loaded() when done.
    void load();
    bool isLoaded() const { return loaded_; }
    // False once the secret service failed to answer; from then on memory only.
    bool isBackendAvailable() const { return backendAvailable_; }

    std::optional<Credentials> credentials() const;
    void saveCredentials(const Credentials& credentials);
    void removeCredentials();

    std::optional<QString> read(const QString& key) const;
    void write(const QString& key, const QString& value);
    void remove(const QString& key);

    // True while writes or deletes are still on their way to the secret service.
    bool isBusy() const { return pending_ > 0; }

signals:
    void loaded();
    void idle();

private:
    void started();
    void finished();

    QString service_;
    QHash<QString, QString> cache_;
    bool loaded_ = false;
    bool backendAvailable_ = true;
    int pending_ = 0;
};
