#include "engine/room/Room.h"

#include "engine/room/RoomLogging.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/store/Database.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"

#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>

#include <zlib.h>

#include <array>
#include <optional>

// Players' pictures (avatars). A player uploads one PNG; the room checks it the way a picture
// from outside must be checked before anyone is shown it: the bytes are capped, the file is read
// chunk by chunk (every checksum, the header, the order of the chunks), the picture's size is
// capped, and its compressed pixels are inflated in full, never past the size the header
// announces, so a small file cannot make the room allocate much. A picture that passes is kept
// in the room's database under a new name, and the cash-table seats the player holds show it at
// once; the last two of each player are kept, so a seat that still names the previous one finds it. The pictures are served back by name to any logged-in
// player (the client's image loader asks for the addresses under the skin's image host).
//
// Commands: uploadAvatar {"data":base64 PNG}, avatarImage {"name":N}
// Messages to the client:
//   {"type":"avatarUploaded","ok":B,"avatar":N}   (N only when ok; a refusal also warns)
//   {"type":"avatarImage","name":N,"data":base64} (data empty: no such picture)

namespace room {

namespace {

constexpr qsizetype kAvatarByteCap = 1024 * 1024;
constexpr quint32 kAvatarSideCap = 1024;
constexpr int kKeptPerPlayer = 2;

quint32 readBE32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

// Bytes of the filtered scan lines of a picture of w x h at bitsPerPixel, one filter byte a line.
quint64 scanLineBytes(quint64 w, quint64 h, quint64 bitsPerPixel)
{
    if (w == 0 || h == 0)
        return 0;
    return h * (1 + (w * bitsPerPixel + 7) / 8);
}

} // namespace

std::optional<RoomText> checkAvatarPng(const QByteArray& png)
{
    const RoomText notPng("ROOM.AVATAR_NOT_PNG");
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (png.size() > kAvatarByteCap)
        return RoomText("ROOM.AVATAR_TOO_BIG");
    if (!png.startsWith(signature))
        return notPng;
    const char* d = png.constData();
    const qsizetype size = png.size();
    qsizetype at = signature.size();
    quint32 width = 0, height = 0;
    int depth = 0, colour = -1, interlace = 0;
    bool palette = false, ended = false;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return notPng;
    struct Closer {
        z_stream* z;
        ~Closer() { inflateEnd(z); }
    } closer{&z};
    quint64 expected = 0, inflated = 0;
    bool streamEnded = false;
    std::array<unsigned char, 16384> out{};
    for (int index = 0; !ended; ++index) {
        if (size - at < 12)
            return notPng; // truncated
        const quint32 length = readBE32(d + at);
        const QByteArray type(d + at + 4, 4);
        if (length > quint32(size - at - 12))
            return notPng; // truncated
        const char* body = d + at + 8;
        const quint32 crc = quint32(crc32(crc32(0L, nullptr, 0), reinterpret_cast<const Bytef*>(d + at + 4), uInt(length + 4)));
        if (crc != readBE32(body + length))
            return notPng;
        at += 12 + qsizetype(length);
        if (index == 0) {
            if (type != "IHDR" || length != 13)
                return notPng;
            width = readBE32(body);
            height = readBE32(body + 4);
            depth = static_cast<unsigned char>(body[8]);
            colour = static_cast<unsigned char>(body[9]);
            interlace = static_cast<unsigned char>(body[12]);
            if (body[10] != 0 || body[11] != 0 || interlace > 1)
                return notPng;
            int channels = 0;
            bool depthOk = false;
            switch (colour) {
            case 0: channels = 1; depthOk = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16; break;
            case 3: channels = 1; depthOk = depth == 1 || depth == 2 || depth == 4 || depth == 8; break;
            case 2: channels = 3; depthOk = depth == 8 || depth == 16; break;
            case 4: channels = 2; depthOk = depth == 8 || depth == 16; break;
            case 6: channels = 4; depthOk = depth == 8 || depth == 16; break;
            default: break;
            }
            if (!depthOk || width == 0 || height == 0)
                return notPng;
            if (width > kAvatarSideCap || height > kAvatarSideCap)
                return RoomText("ROOM.AVATAR_TOO_WIDE");
            const quint64 bpp = quint64(channels) * quint64(depth);
            if (interlace == 0) {
                expected = scanLineBytes(width, height, bpp);
            } else {
                // The seven passes of the interlaced layout: start and step in x and y.
                static constexpr int pass[7][4] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                                                   {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
                for (const auto& p : pass) {
                    const quint64 w = width > quint32(p[0]) ? (width - p[0] + p[1] - 1) / p[1] : 0;
                    const quint64 h = height > quint32(p[2]) ? (height - p[2] + p[3] - 1) / p[3] : 0;
                    expected += scanLineBytes(w, h, bpp);
                }
            }
            continue;
        }
        if (type == "IHDR")
            return notPng;
        if (type == "PLTE") {
            if (length == 0 || length % 3 != 0 || length > 768 || expected == 0 || inflated > 0)
                return notPng;
            palette = true;
        } else if (type == "IDAT") {
            if (colour == 3 && !palette)
                return notPng;
            if (streamEnded)
                return notPng; // pixels after the end of the picture
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body));
            z.avail_in = length;
            while (z.avail_in > 0 && !streamEnded) {
                z.next_out = out.data();
                z.avail_out = uInt(out.size());
                const int r = inflate(&z, Z_NO_FLUSH);
                if (r != Z_OK && r != Z_STREAM_END)
                    return notPng;
                inflated += out.size() - z.avail_out;
                if (inflated > expected)
                    return notPng; // more pixels than the header announces
                streamEnded = r == Z_STREAM_END;
                if (r == Z_OK && z.avail_out == out.size() && z.avail_in > 0)
                    return notPng; // no progress
            }
        } else if (type == "IEND") {
            ended = true;
        } else if (!(type.at(0) >= 'a' && type.at(0) <= 'z')) {
            return notPng; // a chunk that must be understood, and is not
        }
    }
    if (!streamEnded || inflated != expected || at != size)
        return notPng;
    return std::nullopt;
}

QString avatarOf(Room& room, int playerID)
{
    return room.database()
        .value(QStringLiteral("SELECT name FROM avatar_images WHERE player_id = ? ORDER BY id DESC LIMIT 1"), {playerID})
        .toString();
}

void installAvatarService(Room& room)
{
    const bool schema = room.database().migrate(
        QStringLiteral("avatar"),
        {{1,
          {QStringLiteral("CREATE TABLE avatar_images ("
                          " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                          " player_id INTEGER NOT NULL,"
                          " name TEXT NOT NULL UNIQUE,"
                          " png BLOB NOT NULL,"
                          " stored INTEGER NOT NULL)"),
           QStringLiteral("CREATE INDEX avatar_images_player ON avatar_images (player_id, id)")}}});

    room.onCommand(QStringLiteral("uploadAvatar"), [&room, schema](const QJsonObject& c) {
        const auto refuse = [&room](const RoomText& reason) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), reason);
            room.post({{"type", "avatarUploaded"}, {"ok", false}});
        };
        const std::optional<int> player = room.sessionPlayerID();
        if (!player || !room.accountStore().byID(*player) || !schema) {
            refuse(RoomText("ROOM.AVATAR_LOG_IN"));
            return;
        }
        const QJsonValue data = c.value(QStringLiteral("data"));
        // Base64 of the cap is a third longer; anything longer is refused before decoding.
        if (!data.isString() || data.toString().size() > kAvatarByteCap / 3 * 4 + 8) {
            refuse(RoomText("ROOM.AVATAR_TOO_BIG"));
            return;
        }
        const auto decoded = QByteArray::fromBase64Encoding(data.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            refuse(RoomText("ROOM.AVATAR_NOT_PNG"));
            return;
        }
        if (const auto problem = checkAvatarPng(decoded.decoded)) {
            refuse(*problem);
            return;
        }
        quint32 words[2];
        QRandomGenerator::system()->fillRange(words);
        const QString name = QStringLiteral("%1-%2.png")
                                 .arg(*player)
                                 .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex()));
        store::Database& db = room.database();
        const bool stored = db.transaction([&] {
            return db.exec(QStringLiteral("INSERT INTO avatar_images (player_id, name, png, stored) VALUES (?, ?, ?, ?)"),
                           {*player, name, decoded.decoded, room.now().toMSecsSinceEpoch()})
                && db.exec(QStringLiteral("DELETE FROM avatar_images WHERE player_id = ? AND id NOT IN"
                                          " (SELECT id FROM avatar_images WHERE player_id = ? ORDER BY id DESC LIMIT ?)"),
                           {*player, *player, kKeptPerPlayer});
        });
        if (!stored) {
            refuse(RoomText("ROOM.AVATAR_NOT_STORED"));
            return;
        }
        qCInfo(lcRoom) << "player" << *player << "has a new avatar" << name;
        if (auto* tables = table::TableService::of(room))
            for (table::TableDealer* t : tables->openTables())
                t->setAvatar(*player, name); // his seats show it at once
        room.post({{"type", "avatarUploaded"}, {"ok", true}, {"avatar", name}});
    });

    room.onCommand(QStringLiteral("avatarImage"), [&room, schema](const QJsonObject& c) {
        static const QRegularExpression shape(QStringLiteral("^[0-9]{1,10}-[0-9a-f]{16}\\.png$"));
        const QJsonValue name = c.value(QStringLiteral("name"));
        if (!room.sessionPlayerID() || !schema) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.AVATAR_LOG_IN_TO_SEE"));
            return;
        }
        if (!name.isString() || name.toString().size() > 64) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.AVATAR_NO_SUCH_PICTURE"));
            return;
        }
        QByteArray png;
        if (shape.match(name.toString()).hasMatch())
            png = room.database()
                      .value(QStringLiteral("SELECT png FROM avatar_images WHERE name = ?"), {name.toString()})
                      .toByteArray();
        room.post({{"type", "avatarImage"}, {"name", name.toString()}, {"data", QString::fromLatin1(png.toBase64())}});
    });
}

} // namespace room
