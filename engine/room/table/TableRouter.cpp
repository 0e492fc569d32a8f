/*
 * Turns the client's JSON table commands into calls on SeatedTable. The constructor registers a
 * handler per command with the room; when a command arrives, its table is looked up by id through
 * the registered finders, and the handler reads the remaining fields and calls the table with the
 * session player's id. Finders are consulted at that moment, so a kind of table may be added after
 * the handlers are installed. Malformed fields become -1, an empty optional or a warning,
 * depending on the command.
 */
#include "engine/room/table/TableRouter.h"

#include "engine/protocol/Protocol.h"
#include "engine/protocol/Wire.h"
#include "engine/room/Room.h"
#include "engine/room/table/SeatedTable.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cmath>
#include <optional>

namespace room::table {

namespace {

// An amount a command carries: a whole number from 0 to 10^18, else -1 (which every table
// refuses as an invalid amount).
qint64 amountOf(const QJsonObject& c, const char* key)
{
    const QJsonValue v = c.value(QLatin1String(key));
    const double d = v.toDouble(-1);
    // The range is checked on the double before the conversion. A fraction such as 2.5 gets past
    // this line, but toInteger cannot represent it and returns its fallback, -1.
    if (!v.isDouble() || d < 0 || d > double(SeatedTable::maxAmount))
        return -1;
    return v.toInteger(-1);
}

// A whole number of either sign, up to 10^18 either way, or nothing.
std::optional<qint64> wholeNumberOf(const QJsonValue& v)
{
    // Failure is an empty optional because -1 is itself a meaningful amount to the caller. For 2.5
    // the floor is 2, so the comparison fails and nothing is returned; -1 equals its floor and
    // passes.
    const double d = v.toDouble();
    if (!v.isDouble() || !std::isfinite(d) || d != std::floor(d) || std::abs(d) > double(SeatedTable::maxAmount))
        return std::nullopt;
    return v.toInteger();
}

// A missing or non-integer number reads as -1.
qint64 handNumberOf(const QJsonObject& c) { return c.value(QStringLiteral("handNumber")).toInteger(-1); }

} // namespace

// The room is the QObject parent and so owns the router. The object name set here is what of()
// searches for among the room's direct children, so both strings must stay the same.
TableRouter::TableRouter(Room& room) : QObject(&room), room_(room)
{
    setObjectName(QStringLiteral("tableRouter"));
    install();
}

TableRouter::~TableRouter() = default;

TableRouter* TableRouter::of(Room& room)
{
    return room.findChild<TableRouter*>(QStringLiteral("tableRouter"), Qt::FindDirectChildrenOnly);
}

void TableRouter::addTables(Finder finder) { finders_.prepend(std::move(finder)); }

// The first finder to return a table wins and later ones are not asked; null means that no kind
// has the id.
SeatedTable* TableRouter::table(int tableID, bool open) const
{
    for (const Finder& find : finders_)
        if (SeatedTable* t = find(tableID, open))
            return t;
    return nullptr;
}

void TableRouter::install()
{
    Room* r = &room_;
    // Evaluated for each command rather than once at installation, so a change of session player
    // takes effect at the next command. Without a session the id is 0.
    auto me = [r] { return r->sessionPlayerID().value_or(0); };
    // Each command with the table it names, once the table is known.
    auto route = [this, r, me](const QString& name, bool open, std::function<void(SeatedTable&, int me, const QJsonObject&)> handle) {
        room_.onCommand(name, [this, r, me, open, handle = std::move(handle)](const QJsonObject& c) {
            const int id = c.value(QStringLiteral("tableID")).toInt(0);
            // Tested before the lookup, so the replay id never reaches a finder and draws no
            // warning.
            if (id == TableIDs::replay) // the client's own table
                return;
            SeatedTable* t = table(id, open);
            if (!t) {
                // Only commands that may open a table warn about an unknown one; with open false
                // the command is dropped silently.
                if (open)
                    r->postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.TABLE_DOES_NOT_EXIST"));
                return;
            }
            handle(*t, me(), c);
        });
    };
    auto refuse = [r](SeatedTable& t, SeatedTable::Fault fault) { r->postTableWarning(t.tableID(), SeatedTable::refusal(fault)); };

    route(QStringLiteral("joinTable"), true, [](SeatedTable& t, int me, const QJsonObject& c) {
        std::optional<QString> password;
        // An absent password stays an empty optional, which lets join tell "none sent" from one
        // that was sent.
        if (c.contains(QStringLiteral("password")))
            password = c.value(QStringLiteral("password")).toString();
        t.join(me, password);
    });
    route(QStringLiteral("getTableDetails"), true, [](SeatedTable& t, int me, const QJsonObject&) { t.requestDetails(me); });
    // A table that is not open has nobody to leave it.
    route(QStringLiteral("leaveTable"), false, [](SeatedTable& t, int me, const QJsonObject&) { t.leave(me); });
    route(QStringLiteral("takeSeat"), true, [this](SeatedTable& t, int me, const QJsonObject& c) {
        // A refused seat ends here, so the hooks run only for a player who really sat down.
        if (!t.takeSeat(me, c.value(QStringLiteral("seat")).toInt(-1)))
            return;
        // Iterates over a copy, so a hook that registers another hook does not disturb the loop;
        // the new one first runs at the next seating.
        const auto hooks = seatHooks_;
        for (const auto& h : hooks)
            h(t, me);
    });
    route(QStringLiteral("buyChips"), true, [refuse](SeatedTable& t, int me, const QJsonObject& c) {
        // Below 0 only as the answer to a tournament's offer (-1: no), which names its tournament.
        const std::optional<qint64> amount = wholeNumberOf(c.value(QStringLiteral("amount")));
        // For example, -1 with tournamentID 5 goes on to the table, while -1 without a tournament
        // is refused, as is 2.5. Zero passes this test but is dropped below without a call or a
        // warning.
        if (!amount || (*amount < 0 && c.value(QStringLiteral("tournamentID")).toInt(-1) < 0))
            return refuse(t, SeatedTable::Fault::invalidAmount);
        if (*amount != 0)
            t.buyChips(me, *amount);
    });
    route(QStringLiteral("changeTableStatus"), true, [](SeatedTable& t, int me, const QJsonObject& c) {
        t.changeStatus(me, wire::fromInt<wire::SeatStatus>(c.value(QStringLiteral("status")).toInt(-1)));
    });
    route(QStringLiteral("playerAction"), true, [refuse](SeatedTable& t, int me, const QJsonObject& c) {
        const std::optional<wire::Action> action = wire::fromInt<wire::Action>(c.value(QStringLiteral("action")).toInt(-1));
        if (!action)
            return refuse(t, SeatedTable::Fault::unknownAction);
        t.act(me, *action, amountOf(c, "amount"));
    });
    route(QStringLiteral("returnCards"), true, [](SeatedTable& t, int me, const QJsonObject& c) {
        QList<int> cards;
        // An entry that is not an integer becomes -1 instead of being skipped, so the table sees
        // as many indexes as were sent.
        for (const QJsonValue& v : c.value(QStringLiteral("cards")).toArray())
            cards.append(v.toInt(-1));
        t.returnCards(me, handNumberOf(c), cards);
    });
    route(QStringLiteral("showCards"), true, [](SeatedTable& t, int me, const QJsonObject& c) {
        t.showCards(me, handNumberOf(c), c.value(QStringLiteral("value")).toInt());
    });
    route(QStringLiteral("setRunItTwice"), true, [](SeatedTable& t, int me, const QJsonObject& c) {
        t.setRunItTwice(me, c.value(QStringLiteral("active")).toBool());
    });
    route(QStringLiteral("setStraddle"), true, [](SeatedTable& t, int me, const QJsonObject& c) {
        t.setStraddle(me, c.value(QStringLiteral("value")).toBool());
    });
    route(QStringLiteral("postBigBlind"), true, [](SeatedTable& t, int me, const QJsonObject& c) { t.postBigBlind(me, handNumberOf(c)); });
    route(QStringLiteral("askRabbitHunting"), true, [](SeatedTable& t, int me, const QJsonObject& c) {
        t.askRabbitHunting(me, handNumberOf(c));
    });
    route(QStringLiteral("tipUpgrade"), true, [](SeatedTable& t, int me, const QJsonObject& c) { t.tip(me, amountOf(c, "value"), true); });
    route(QStringLiteral("tipChange"), true, [](SeatedTable& t, int me, const QJsonObject& c) { t.tip(me, amountOf(c, "value"), false); });
    // Pre-actions are kept and played by the client's engine; the room only accepts them.
    room_.onCommand(QStringLiteral("setPreAction"), [](const QJsonObject&) {});
}

} // namespace room::table
