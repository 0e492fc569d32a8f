#include "engine/room/accounts/Pbkdf2.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace room::accounts {

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyLength)
{
    if (iterations < 1 || keyLength < 1)
        return {};
    constexpr int hLen = 32;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray out;
    out.reserve(keyLength + hLen);
    for (quint32 block = 1; out.size() < keyLength; ++block) {
        QByteArray input = salt;
        input.append(char(block >> 24)).append(char(block >> 16)).append(char(block >> 8)).append(char(block));
        mac.reset();
        mac.addData(input);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int j = 0; j < hLen; ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        out.append(t);
    }
    out.truncate(keyLength);
    return out;
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

PasswordHash PasswordHash::create(const QString& password, int iterations)
{
    PasswordHash h;
    h.salt.resize(16);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(h.salt.data()),
                                         reinterpret_cast<quint32*>(h.salt.data() + h.salt.size()));
    h.iterations = iterations;
    h.key = pbkdf2Sha256(password.toUtf8(), h.salt, iterations);
    return h;
}

bool PasswordHash::verify(const QString& password) const
{
    if (!isValid())
        return false;
    return constantTimeEquals(pbkdf2Sha256(password.toUtf8(), salt, iterations, int(key.size())), key);
}

QString PasswordHash::toString() const
{
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

PasswordHash PasswordHash::fromString(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return {};
    PasswordHash h;
    bool ok = false;
    h.iterations = parts[1].toInt(&ok);
    if (!ok || h.iterations < 1 || h.iterations > 10'000'000)
        return {};
    h.salt = QByteArray::fromBase64(parts[2].toLatin1());
    h.key = QByteArray::fromBase64(parts[3].toLatin1());
    return h;
}

} // namespace room::accounts
