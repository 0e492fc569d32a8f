#pragma once

#include "engine/protocol/Protocol.h"
#include "engine/room/RoomText.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace room::chat {

// The room's rules for what players write (table chat, lobby chat, notes). A text is cleaned
// before anything else looks at it: control characters, line and paragraph separators and
// the bidirectional overrides (which can make a line read other than it is stored) are
// removed, ends trimmed; then it must not be empty and must fit the length limit. Everything
// else (markup, addresses, any script) is kept as typed: the client shows it as plain text.
struct ChatRules {
    int maxMessageLength = ChatLimits::maxMessageLength; // table and lobby lines, after cleaning
    int maxNoteLength = ChatLimits::maxNoteLength;
    int messagesPerWindow = 5;  // a player may send this many lines ...
    int windowSeconds = 10;     // ... in any window of this many seconds, tables and lobby together
    int lobbyPageSize = 50;     // lines per lobby history request
    int maxNotesPerPlayer = 2000;
    int computerChatPercent = 10; // how often a computer player says a word when he may

    // The text a player typed, cleaned; refusal() says why it cannot be sent, empty when it can.
    struct Cleaned {
        QString text;
        RoomText refusal;
        bool ok() const { return refusal.isEmpty(); }
    };
    Cleaned cleanMessage(const QString& typed) const;
    // A note: an empty note is allowed (it removes the note).
    Cleaned cleanNote(const QString& typed) const;

    // Removes the characters no chat line keeps, and trims the ends.
    static QString stripped(const QString& text);
};

// Lines per player in a sliding window: at most `count` lines in any `seconds` seconds.
class RateLimiter {
public:
    explicit RateLimiter(const ChatRules& rules) : rules_(rules) {}
    // Milliseconds of a monotonic clock; replaceable for tests.
    std::function<qint64()> now;

    // True when the player may send a line now (and counts it). Otherwise false, and
    // secondsToWait says when the oldest line of the window leaves it (at least 1).
    bool allow(int playerID, int* secondsToWait = nullptr);
    // What the sender is told when refused.
    RoomText refusalText(int secondsToWait) const;

private:
    qint64 clock() const;
    const ChatRules& rules_;
    QHash<int, QList<qint64>> sent_; // per player, the times of the lines in the window
};

} // namespace room::chat
