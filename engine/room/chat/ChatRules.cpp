/*
 * Cleans what players type, checks it against the length limits and holds each player to a
 * sliding-window rate. Both clean functions strip the text first, so the limits count what
 * remains, and they hand back the text together with a refusal that stays empty when the text is
 * acceptable. The limiter keeps its send times in memory only and records just the lines it
 * allows, so a refused attempt never lengthens the wait.
 */
#include "engine/room/chat/ChatRules.h"

#include <QElapsedTimer>

namespace room::chat {

namespace {

bool dropped(QChar c)
{
    const char16_t u = c.unicode();
    if (c.category() == QChar::Other_Control) // C0, DEL, C1 (tabs and line breaks too)
        return true;
    if (u == 0x2028 || u == 0x2029) // line and paragraph separators
        return true;
    if ((u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F || u == 0x061C)
        return true; // bidirectional embeddings, overrides, isolates and marks
    if (u == 0xFEFF || (u >= 0xFFF9 && u <= 0xFFFB)) // byte-order mark, interlinear annotation
        return true;
    return false;
}

} // namespace

QString ChatRules::stripped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid pair is copied whole, because dropped() judges single UTF-16 units and the next
        // test would discard each half.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        if (c.isSurrogate()) // half of a pair: not a character
            continue;
        // Tested before dropped(), which counts a tab as a control character: "a\tb" becomes "a
        // b", while "a\nb" becomes "ab".
        if (c == QLatin1Char('\t'))
            out += QLatin1Char(' '); // a tab separates words like a space
        else if (!dropped(c))
            out += c;
    }
    return out.trimmed();
}

ChatRules::Cleaned ChatRules::cleanMessage(const QString& typed) const
{
    Cleaned c{stripped(typed), {}};
    // Checked after trimming, so a line of nothing but spaces is refused as empty. The size counts
    // UTF-16 units: a character stored as a surrogate pair counts as two.
    if (c.text.isEmpty())
        c.refusal = RoomText("ROOM.CHAT_EMPTY");
    else if (c.text.size() > maxMessageLength)
        c.refusal = RoomText("ROOM.CHAT_TOO_LONG", {QString::number(maxMessageLength)});
    return c;
}

ChatRules::Cleaned ChatRules::cleanNote(const QString& typed) const
{
    Cleaned c{stripped(typed), {}};
    if (c.text.size() > maxNoteLength)
        c.refusal = RoomText("ROOM.NOTE_TOO_LONG", {QString::number(maxNoteLength)});
    return c;
}

qint64 RateLimiter::clock() const
{
    if (now)
        return now();
    // One timer serves all limiters and starts on first use; only differences between its readings
    // matter.
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

bool RateLimiter::allow(int playerID, int* secondsToWait)
{
    if (rules_.messagesPerWindow <= 0 || rules_.windowSeconds <= 0)
        return true; // no limit set
    const qint64 t = clock();
    const qint64 window = qint64(rules_.windowSeconds) * 1000;
    QList<qint64>& times = sent_[playerID];
    // Times are appended in order, so the expired ones are at the front. With a 10 second window,
    // a line sent at 0 ms stops counting at exactly 10000 ms.
    while (!times.isEmpty() && t - times.first() >= window)
        times.removeFirst();
    if (times.size() < rules_.messagesPerWindow) {
        times.append(t);
        return true;
    }
    if (secondsToWait) {
        // The list cannot be empty here, since it holds at least messagesPerWindow entries and
        // that is above zero. The wait is rounded up: if the oldest line is 3200 ms old in a 10
        // second window, 6800 ms remain and the player is told 7 seconds.
        const qint64 ms = window - (t - times.first());
        *secondsToWait = int(qMax<qint64>(1, (ms + 999) / 1000));
    }
    return false;
}

RoomText RateLimiter::refusalText(int secondsToWait) const
{
    return RoomText("ROOM.CHAT_TOO_FAST", {QString::number(rules_.messagesPerWindow), QString::number(rules_.windowSeconds),
                                           QString::number(secondsToWait)});
}

} // namespace room::chat
