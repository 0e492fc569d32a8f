#pragma once

#include "engine/room/RoomTexts.inc"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <string_view>

namespace room {

// A key of the room's texts (RoomTexts.inc). A key the list lacks does not compile.
class RoomTextKey {
public:
    consteval RoomTextKey(const char* key) : key_(key)
    {
        if (!listed(key))
            throw "not a key of engine/room/RoomTexts.inc";
    }
    const char* name() const { return key_; }

private:
    static consteval bool listed(std::string_view key)
    {
#define POKER_ROOM_TEXT_LISTED(listedKey, english) \
    if (key == std::string_view(listedKey)) \
        return true;
        POKER_ROOM_TEXTS(POKER_ROOM_TEXT_LISTED)
#undef POKER_ROOM_TEXT_LISTED
        return false;
    }
    const char* key_;
};

// Words the room says to the player: a refusal, a notice, a warning's title. Each is a key of
// the room's texts with the values of its %1, %2... (names and amounts as the room writes them),
// or, for words the room passes on as they came (a file's error), plain words with no key.
//
// On the wire a message carries the English, values filled in, in one of its fields
// ("message", "text", "reason"...) and the key and values beside it ("messageKey",
// "messageArgs"): a client that knows the key says it in the player's language, any other shows
// the English.
class RoomText {
public:
    RoomText() = default; // no words: nothing to refuse
    RoomText(RoomTextKey key, QStringList args = {});
    static RoomText plain(const QString& words);

    bool isEmpty() const { return key_.isEmpty() && plain_.isEmpty(); }
    // Empty for plain words.
    const QString& key() const { return key_; }
    const QStringList& args() const { return args_; }
    // The English of the key with its values, or the plain words.
    QString english() const;
    // A text equals the English it reads as.
    bool operator==(const QString& english) const { return this->english() == english; }

    // Puts the words in `message` as `field` (the English), `field`Key and `field`Args; plain
    // words go as the English alone.
    void writeTo(QJsonObject& message, const QString& field) const;
    static QString keyField(const QString& field) { return field + QLatin1String("Key"); }
    static QString argsField(const QString& field) { return field + QLatin1String("Args"); }

    // `text` with %1 ... %9 replaced by `args` in one pass: a value that holds "%2" stays as it
    // is. A number with no value is left as it stands.
    static QString filled(const QString& text, const QStringList& args);

private:
    QString key_;
    QStringList args_;
    QString plain_;
};

} // namespace room
