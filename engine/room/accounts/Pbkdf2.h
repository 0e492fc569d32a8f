#pragma once

#include <QByteArray>
#include <QString>

namespace room::accounts {

// PBKDF2 with HMAC-SHA256 (RFC 8018).
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyLength = 32);

// Compares two byte strings in time that depends only on their lengths.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

// A stored password: salt, iteration count and derived key. Never the password itself.
struct PasswordHash {
    QByteArray salt;
    int iterations = 0;
    QByteArray key;

    static constexpr int kDefaultIterations = 120000;

    // Hashes a password with a fresh random salt.
    static PasswordHash create(const QString& password, int iterations = kDefaultIterations);
    bool verify(const QString& password) const;
    bool isValid() const { return !salt.isEmpty() && iterations > 0 && !key.isEmpty(); }

    // "pbkdf2-sha256$<iterations>$<salt base64>$<key base64>"
    QString toString() const;
    static PasswordHash fromString(const QString& text);
};

} // namespace room::accounts
