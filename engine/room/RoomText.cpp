/*
 * Turns a text key and its values into English and into message fields. english() looks the key up
 * in a table built once from POKER_ROOM_TEXTS and has filled() put the values in; plain words skip
 * both steps. writeTo() stores that English and, when there is a key, the key and any values
 * beside it.
 */
#include "engine/room/RoomText.h"

#include <QHash>
#include <QJsonArray>

namespace room {

namespace {
const QHash<QString, QString>& englishByKey()
{
    static const QHash<QString, QString> texts = [] {
        QHash<QString, QString> out;
#define POKER_ROOM_TEXT_ENTRY(key, english) out.insert(QStringLiteral(key), QString::fromUtf8(english));
        POKER_ROOM_TEXTS(POKER_ROOM_TEXT_ENTRY)
#undef POKER_ROOM_TEXT_ENTRY
        return out;
    }();
    return texts;
}
} // namespace

RoomText::RoomText(RoomTextKey key, QStringList args) : key_(QString::fromLatin1(key.name())), args_(std::move(args)) {}

RoomText RoomText::plain(const QString& words)
{
    RoomText t;
    t.plain_ = words;
    return t;
}

QString RoomText::english() const
{
    if (key_.isEmpty())
        return plain_;
    return filled(englishByKey().value(key_), args_);
}

void RoomText::writeTo(QJsonObject& message, const QString& field) const
{
    message.insert(field, english());
    if (key_.isEmpty())
        return;
    message.insert(keyField(field), key_);
    if (!args_.isEmpty())
        message.insert(argsField(field), QJsonArray::fromStringList(args_));
}

QString RoomText::filled(const QString& text, const QStringList& args)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%') && i + 1 < text.size()) {
            // Only one digit is read, so "%12" is the first value followed by a 2. With the single
            // value "Ann", "%1 beats %2" gives "Ann beats %2".
            const int n = text.at(i + 1).digitValue();
            if (n >= 1 && n <= args.size()) {
                out += args.at(n - 1);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace room
