/*
 * Turns a picture file into small PNG bytes plus a matching preview, running the cheap checks
 * before the costly decoding. The first failed check ends prepare with its reason and leaves png
 * and preview empty. The functions share no state, so each call stands alone.
 */
#include "account/AvatarPreparation.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

namespace avatarprep {

namespace {

QByteArray encode(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return bytes;
}

} // namespace

QImage compressedImage(const QImage& image, double maxMegabytes)
{
    if (image.isNull())
        return {};
    QByteArray bytes = encode(image, "jpeg", 10);
    const char* format = "jpeg";
    // At 0.5 the limit is 524288 bytes, and a JPEG of exactly that size is kept. A failed JPEG is
    // empty, so it skips the PNG attempt and ends at the next check.
    if (bytes.size() > qint64(maxMegabytes * 1024 * 1024)) {
        bytes = encode(image, "png", 9);
        format = "png";
    }
    if (bytes.isEmpty())
        return {};
    QImage decoded;
    decoded.loadFromData(bytes, format);
    return decoded;
}

QByteArray pngData(const QImage& image)
{
    if (image.isNull())
        return {};
    // Quality -1 leaves the choice to the PNG writer's default.
    return encode(image, "png", -1);
}

Result prepare(const QString& path)
{
    Result out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.refusal = Refusal::unreadable;
        return out;
    }
    if (file.size() > kMaxFileBytes) {
        out.refusal = Refusal::tooLarge;
        return out;
    }
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        out.refusal = Refusal::notAnImage;
        return out;
    }
    const QSize size = reader.size();
    // Widened to 64 bits before multiplying, so huge sides cannot overflow. 8000 x 8000 is exactly
    // the cap and passes; a format that reports no size is not checked here.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels) {
        out.refusal = Refusal::tooLarge;
        return out;
    }
    // A picture within the pixel cap is decoded whatever Qt's default allocation limit says.
    reader.setAllocationLimit(int(kMaxPixels * 4 / (1024 * 1024)) + 16);
    // 4000 x 3000 is decoded at 256 x 192. 10000 x 10 would come out as 256 x 0, so each side is
    // raised to at least 1.
    if (size.isValid() && (size.width() > kSide || size.height() > kSide))
        reader.setScaledSize(size.scaled(kSide, kSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        out.refusal = Refusal::damaged;
        return out;
    }
    // Catches pictures whose size was unknown before decoding.
    if (image.width() > kSide || image.height() > kSide)
        image = image.scaled(kSide, kSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QImage compressed = compressedImage(image, 0.5);
    // Encodes the already compressed copy, so upload and preview hold the same picture. A null
    // copy gives empty bytes, so one check covers both encoding steps.
    out.png = pngData(compressed);
    if (out.png.isEmpty()) {
        out.refusal = Refusal::encoding;
        return out;
    }
    out.preview = compressed;
    return out;
}

} // namespace avatarprep
