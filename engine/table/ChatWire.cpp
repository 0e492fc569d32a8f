/*
 * Converts the room's JSON chat into the engine's messages and keeps the lobby list in order.
 * Dealer lines and winners' messages are put into the player's language through dealerWords() or
 * the DEALER texts, with amounts written by the caller's money function. Where the pieces for that
 * are lacking, the room's own English is used. Lobby lines go through lobbyMessageFrom() and then
 * mergeLobby(), which needs their ids.
 */
#include "engine/table/ChatWire.h"

#include "engine/core/Strings.h"
#include "engine/table/HandWords.h"

#include <QJsonArray>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace ChatWire {

Message tableMessageFrom(const QJsonObject& j)
{
    Message m;
    // Each field is taken only when it has the expected JSON type; otherwise the member stays as
    // Message initialised it.
    if (j.value(QStringLiteral("playerID")).isDouble())
        m.playerID = j.value(QStringLiteral("playerID")).toInt();
    if (j.value(QStringLiteral("name")).isString())
        m.sender = j.value(QStringLiteral("name")).toString();
    if (j.value(QStringLiteral("text")).isString())
        m.text = j.value(QStringLiteral("text")).toString();
    if (j.value(QStringLiteral("time")).isDouble()) {
        // Milliseconds since the epoch do not fit a 32-bit int, hence toInteger() and not toInt().
        m.time = j.value(QStringLiteral("time")).toInteger();
        m.dateToShow = dateText(m.time);
    }
    return m;
}

namespace {
// The room's wording of a dealer part in the player's language, as the room's other words read:
// the text of its key with the values put in, else the room's own English.
QString dealerWords(const QJsonObject& part, const QString& english)
{
    const QString key = part.value(QStringLiteral("key")).toString();
    // The hand a player won or showed with is worded in the player's language as well.
    const bool withHand = key == QLatin1String("DEALER.WITH");
    // For these two keys every argument is treated as a hand description. The one after "with" has
    // its own wording function; arguments of other keys go in unchanged.
    const bool aboutHand = withHand || key == QLatin1String("DEALER.SHOWS_HAND");
    QStringList args;
    for (const auto& arg : part.value(QStringLiteral("args")).toArray())
        args << (withHand    ? HandWords::localizedAfterWith(arg.toString())
                 : aboutHand ? HandWords::localized(arg.toString())
                             : arg.toString());
    return String::roomWords(english, key, args);
}
} // namespace

DealerChatItem dealerItemFrom(const QJsonObject& j, const std::function<QString(qint64 units)>& money)
{
    DealerChatItem item;
    // The name goes through the same translation as a part, wrapped in an object that holds only a
    // key and so has no arguments.
    item.name = dealerWords(QJsonObject{{"key", j.value(QStringLiteral("nameKey"))}}, j.value(QStringLiteral("name")).toString());
    // Player 0 counts as no player, so playerID stays empty for it.
    if (j.value(QStringLiteral("playerID")).isDouble() && j.value(QStringLiteral("playerID")).toInt() != 0)
        item.playerID = j.value(QStringLiteral("playerID")).toInt();
    const QJsonArray parts = j.value(QStringLiteral("parts")).toArray();
    for (const auto& v : parts) {
        const QJsonObject part = v.toObject();
        const QString kind = part.value(QStringLiteral("kind")).toString();
        const QJsonValue units = part.value(QStringLiteral("units"));
        // An amount is formatted here only with both a money function and a numeric figure;
        // failing either, the part's own words are used.
        const QString text = money && kind == QLatin1String("amount") && units.isDouble()
                                 ? money(units.toInteger())
                                 : dealerWords(part, part.value(QStringLiteral("text")).toString());
        item.text.append({text, DealerChatItem::colorForKind(kind), kind == QLatin1String("win")});
    }
    // A line without parts becomes a single run; the empty kind gives it the plain colour.
    if (parts.isEmpty())
        item.text.append({String::roomWords(j, QStringLiteral("text")), DealerChatItem::colorForKind({}), false});
    return item;
}

QString winnersMessageFrom(const QJsonObject& j, const std::function<QString(qint64 units)>& money, const QString& separator)
{
    const QString english = j.value(QStringLiteral("message")).toString();
    const QJsonArray lines = j.value(QStringLiteral("lines")).toArray();
    if (lines.isEmpty() || !money)
        return english;
    QStringList out;
    for (const auto& v : lines) {
        const QJsonObject line = v.toObject();
        const QJsonValue units = line.value(QStringLiteral("units"));
        // One line without a figure sends the whole message back to English, so the result never
        // mixes translated and untranslated lines.
        if (!units.isDouble())
            return english;
        // No space is added between the verb and the amount, so the DEALER.WINS text has to bring
        // its own.
        QString text = line.value(QStringLiteral("name")).toString() + QLatin1Char(' ')
            + String::clean(QStringLiteral("DEALER.WINS")) + money(units.toInteger());
        const QString description = line.value(QStringLiteral("description")).toString();
        // arg() is applied to the DEALER.WITH text alone, so a "%1" inside a player's name is left
        // untouched.
        if (!description.isEmpty())
            text += String::clean(QStringLiteral("DEALER.WITH")).arg(HandWords::localizedAfterWith(description));
        out << text;
    }
    return out.join(separator);
}

std::shared_ptr<Message> lobbyMessageFrom(const QJsonObject& j)
{
    auto m = std::make_shared<Message>();
    m->id = j.value(QStringLiteral("id")).toInt();
    const int userID = j.value(QStringLiteral("userID")).toInt();
    const QString name = j.value(QStringLiteral("userName")).toString();
    m->user = ChatUser{userID, name, j.value(QStringLiteral("avatar")).toString()};
    m->sender = name;
    if (userID != 0)
        m->playerID = userID;
    m->text = j.value(QStringLiteral("text")).toString();
    // The room's own announcements may come in the player's language too.
    if (userID == 0) {
        const QString local = j.value(QStringLiteral("texts")).toObject().value(Language::current().code).toString();
        if (!local.isEmpty())
            m->text = local;
    }
    m->time = j.value(QStringLiteral("time")).toInteger();
    // A missing time reads as 0 and shows no date, where dateText() would give one in 1970.
    m->dateToShow = m->time > 0 ? dateText(m->time) : QString();
    // The flag counts only on the room's own lines; on a line from a user it is ignored.
    m->isAdminLink = userID == 0 && j.value(QStringLiteral("adminLink")).toBool();
    return m;
}

QString dateText(qint64 ms, const QDateTime& now)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
    const QLocale c = QLocale::c();
    // Both moments are converted to local time first, so "today" follows the player's midnight.
    // The C locale keeps month names English whatever the system language.
    if (at.date() == now.toLocalTime().date())
        return c.toString(at.time(), QStringLiteral("HH:mm"));
    return c.toString(at, QStringLiteral("d MMM HH:mm"));
}

void mergeLobby(QList<std::shared_ptr<Message>>& list, const QList<std::shared_ptr<Message>>& lines)
{
    for (const auto& line : lines) {
        // Lines without a positive id have no place in the order and are skipped.
        if (!line || line->id <= 0)
            continue;
        const auto at = std::lower_bound(list.begin(), list.end(), line->id,
                                         [](const std::shared_ptr<Message>& m, int id) { return m->id < id; });
        if (at != list.end() && (*at)->id == line->id)
            *at = line;
        else
            list.insert(at, line);
    }
    // The lowest ids are at the front, so 503 lines lose their first 3. An old line merged into a
    // full list can be dropped again at once.
    if (list.size() > kLobbyChatKept)
        list.remove(0, list.size() - kLobbyChatKept);
}

} // namespace ChatWire
