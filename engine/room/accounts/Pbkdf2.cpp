#include "engine/room/accounts/Pbkdf2.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace room::accounts {

namespace {
// SHA-256's compression function (FIPS 180-4). PBKDF2 runs HMAC over 32-byte blocks many
// thousands of times; with the key's inner and outer states computed once, each round is two
// compressions instead of a fresh HMAC (four compressions and the allocations of Qt's classes).
struct Sha256State {
    quint32 h[8];
};

constexpr quint32 kSha256Initial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
constexpr quint32 kSha256Rounds[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr quint32 rotr(quint32 x, int n) { return (x >> n) | (x << (32 - n)); }

// One 64-byte block, given as sixteen big-endian words.
void sha256Compress(Sha256State& s, const quint32 block[16])
{
    quint32 w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = block[i];
    for (int i = 16; i < 64; ++i) {
        const quint32 s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const quint32 s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    quint32 a = s.h[0], b = s.h[1], c = s.h[2], d = s.h[3], e = s.h[4], f = s.h[5], g = s.h[6], h = s.h[7];
    for (int i = 0; i < 64; ++i) {
        const quint32 t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kSha256Rounds[i] + w[i];
        const quint32 t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    s.h[0] += a; s.h[1] += b; s.h[2] += c; s.h[3] += d;
    s.h[4] += e; s.h[5] += f; s.h[6] += g; s.h[7] += h;
}

// The state after the block "key XOR pad" (the key already at most one block long).
Sha256State hmacPadState(const QByteArray& key, unsigned char pad)
{
    quint32 block[16];
    for (int i = 0; i < 16; ++i) {
        quint32 word = 0;
        for (int j = 0; j < 4; ++j) {
            const int k = 4 * i + j;
            const unsigned char byte = k < key.size() ? static_cast<unsigned char>(key[k]) : 0;
            word = (word << 8) | quint32(byte ^ pad);
        }
        block[i] = word;
    }
    Sha256State s;
    std::copy(std::begin(kSha256Initial), std::end(kSha256Initial), s.h);
    sha256Compress(s, block);
    return s;
}

// The last block of a hash over one 64-byte block and then a 32-byte digest.
void digestBlock(quint32 block[16], const quint32 digest[8])
{
    for (int i = 0; i < 8; ++i)
        block[i] = digest[i];
    block[8] = 0x80000000u;
    for (int i = 9; i < 15; ++i)
        block[i] = 0;
    block[15] = (64 + 32) * 8;
}
} // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyLength)
{
    if (iterations < 1 || keyLength < 1)
        return {};
    constexpr int hLen = 32;
    // The first round of each block takes the salt (of any length) through Qt's HMAC; the
    // following rounds hash 32 bytes each, from the key's precomputed inner and outer states.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    const QByteArray key = password.size() > 64 ? QCryptographicHash::hash(password, QCryptographicHash::Sha256) : password;
    const Sha256State inner = hmacPadState(key, 0x36);
    const Sha256State outer = hmacPadState(key, 0x5c);
    QByteArray out;
    out.reserve(keyLength + hLen);
    for (quint32 block = 1; out.size() < keyLength; ++block) {
        QByteArray input = salt;
        input.append(char(block >> 24)).append(char(block >> 16)).append(char(block >> 8)).append(char(block));
        mac.reset();
        mac.addData(input);
        const QByteArray first = mac.result();
        quint32 u[8];
        quint32 t[8];
        for (int i = 0; i < 8; ++i) {
            u[i] = quint32(static_cast<unsigned char>(first[4 * i])) << 24 | quint32(static_cast<unsigned char>(first[4 * i + 1])) << 16
                | quint32(static_cast<unsigned char>(first[4 * i + 2])) << 8 | quint32(static_cast<unsigned char>(first[4 * i + 3]));
            t[i] = u[i];
        }
        quint32 words[16];
        for (int i = 1; i < iterations; ++i) {
            Sha256State s = inner;
            digestBlock(words, u);
            sha256Compress(s, words);
            digestBlock(words, s.h);
            s = outer;
            sha256Compress(s, words);
            for (int j = 0; j < 8; ++j) {
                u[j] = s.h[j];
                t[j] ^= u[j];
            }
        }
        for (quint32 word : t)
            out.append(char(word >> 24)).append(char(word >> 16)).append(char(word >> 8)).append(char(word));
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
    // One spelling of every accented letter: composed and decomposed input hash alike.
    h.key = pbkdf2Sha256(password.normalized(QString::NormalizationForm_C).toUtf8(), h.salt, iterations);
    return h;
}

bool PasswordHash::verify(const QString& password) const
{
    if (!isValid())
        return false;
    return constantTimeEquals(
        pbkdf2Sha256(password.normalized(QString::NormalizationForm_C).toUtf8(), salt, iterations, int(key.size())), key);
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
