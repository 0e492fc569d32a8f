#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Turns a picture file the player chose into the avatar the room is sent: read, decoded at a
// size that fits an avatar (a large JPEG is decoded at a fraction of its size, not in full),
// re-encoded small and handed over as PNG bytes. It is slow for a large picture and runs on a
// worker thread: it touches no widget and no pixmap, and its refusals are reasons, not texts.
namespace avatarprep {

// Pictures are scaled down to fit this square before they are encoded.
inline constexpr int kSide = 256;
// Larger files and pictures are refused before they are decoded.
inline constexpr qint64 kMaxFileBytes = 200LL * 1024 * 1024;
inline constexpr qint64 kMaxPixels = 64LL * 1000 * 1000;

enum class Refusal {
    none,
    unreadable,  // missing, moved or deleted since it was chosen, or not readable
    notAnImage,  // no picture format knows these bytes
    damaged,     // a picture format, but the picture cannot be decoded (truncated, corrupt)
    tooLarge,    // more bytes or pixels than the caps
    encoding,    // the picture could not be encoded again
};

struct Result {
    Refusal refusal = Refusal::none;
    QByteArray png; // the bytes to upload
    QImage preview; // the picture as it will be sent
};

// The whole preparation of the file at path; safe on any thread.
Result prepare(const QString& path);

// The re-encoding that keeps avatars small: JPEG at quality 10, or PNG (quality 9) when that
// JPEG is larger than maxMegabytes; the picture decoded again from the chosen encoding. A null
// image when encoding fails.
QImage compressedImage(const QImage& image, double maxMegabytes);
// The picture as PNG bytes; empty when it cannot be encoded.
QByteArray pngData(const QImage& image);

} // namespace avatarprep
