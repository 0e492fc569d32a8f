#pragma once

// PNG files written byte by byte, as a hostile client could: chunks with their CRCs, an IHDR of
// any size, any IDAT. The room's picture check must refuse what these make wrong.

#include <QByteArray>
#include <QtEndian>

namespace roomtest {

inline quint32 crc32Of(const QByteArray& bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline QByteArray be32(quint32 v)
{
    QByteArray b(4, Qt::Uninitialized);
    qToBigEndian(v, b.data());
    return b;
}

inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    return be32(quint32(data.size())) + type + data + be32(crc32Of(type + data));
}

// A PNG of w x h 8-bit RGBA pixels whose IDAT inflates to the given bytes.
inline QByteArray handMadePng(quint32 w, quint32 h, const QByteArray& pixels)
{
    const QByteArray ihdr = be32(w) + be32(h) + QByteArray("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", qCompress(pixels).mid(4))
        + pngChunk("IEND", {});
}

} // namespace roomtest
