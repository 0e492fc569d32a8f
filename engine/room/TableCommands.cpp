#include "engine/room/Room.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"

#include <QJsonArray>

namespace room {

using table::TableDealer;
using table::TableService;

void installTableService(Room& room)
{
    auto* service = new TableService(room);
    Room* r = &room;
    // Chips at tables are the players': saved with their balances, and back in their wallets
    // when the room closes.
    room.setChipsAtTables([service] {
        QHash<QPair<int, int>, qint64> all;
        for (const TableDealer* t : service->openTables()) {
            QHash<int, qint64> owed;
            t->addChipsOwed(owed);
            for (auto it = owed.cbegin(); it != owed.cend(); ++it)
                if (it.key() != 0 && it.value() != 0)
                    all[{it.key(), t->definition().currencyID}] += it.value();
        }
        return all;
    });
    room.onClose([service] { service->closeTables(); });

    // The table of a command, or null (unknown tables are refused with a warning; the replay
    // table is the client's own and is ignored).
    auto tableFor = [service, r](const QJsonObject& c) -> TableDealer* {
        const int id = c.value(QStringLiteral("tableID")).toInt(0);
        if (id == TableIDs::replay)
            return nullptr;
        auto* t = service->table(id);
        if (!t)
            r->postWarning(QStringLiteral("Error"), QStringLiteral("This table does not exist."));
        return t;
    };
    auto me = [r] { return r->sessionPlayerID().value_or(0); };
    auto amountOf = [](const QJsonObject& c, const char* key) -> qint64 {
        const QJsonValue v = c.value(QLatin1String(key));
        const double d = v.toDouble(-1);
        if (!v.isDouble() || d < 0 || d > 1e18)
            return -1;
        return v.toInteger(-1);
    };

    // After a login or a resumed session the client hears its active tables. Another player on
    // this link does not inherit the tables the last one watched.
    auto lastPlayer = std::make_shared<std::optional<int>>();
    room.onSessionChanged([service, r, lastPlayer] {
        const std::optional<int> now = r->sessionPlayerID();
        if (!now)
            return;
        if (*lastPlayer != now)
            for (auto* t : service->openTables())
                t->setSubscribed(t->seatOf(*now) >= 0);
        *lastPlayer = now;
        service->postActiveTables();
    });

    // An excluded player leaves every seat he has; a seat in a running hand is left when the
    // hand ends, its chips going back to his wallet either way.
    room.onPlayerExcluded([service](int playerID) {
        for (auto* t : service->openTables())
            if (t->seatOf(playerID) >= 0)
                t->leave(playerID);
    });

    room.onCommand(QStringLiteral("joinTable"), [=](const QJsonObject& c) {
        if (auto* t = tableFor(c)) {
            std::optional<QString> password;
            if (c.contains(QStringLiteral("password")))
                password = c.value(QStringLiteral("password")).toString();
            t->join(me(), password);
        }
    });
    room.onCommand(QStringLiteral("getTableDetails"), [=](const QJsonObject& c) {
        if (auto* t = tableFor(c)) {
            if (!t->definition().password.isEmpty() && !t->isSubscribed() && t->seatOf(me()) < 0) {
                r->postEventInt(NotificationNames::tablePasswordRequired, t->tableID());
                return;
            }
            t->sendDetails();
            t->kick();
        }
    });
    room.onCommand(QStringLiteral("leaveTable"), [=](const QJsonObject& c) {
        if (c.value(QStringLiteral("tableID")).toInt() == TableIDs::replay)
            return;
        if (auto* t = service->table(c.value(QStringLiteral("tableID")).toInt(), false))
            t->leave(me());
    });
    // The player's game options, sent by the client after a login and on every change, and
    // applied at each of his seats (a new seat takes them too).
    struct GameOptions {
        bool runItTwice = false;
        bool autoMuck = false;
    };
    auto options = std::make_shared<QHash<int, GameOptions>>();
    auto applyOptions = [options](TableDealer* t, int playerID) {
        const GameOptions o = options->value(playerID);
        t->setRunItTwice(playerID, o.runItTwice);
        t->setAutoMuck(playerID, o.autoMuck);
    };
    auto setOption = [=](const QJsonObject& c, bool GameOptions::*field) {
        const QJsonValue v = c.value(QStringLiteral("value"));
        if (!me() || !v.isDouble() || (v.toDouble() != 0 && v.toDouble() != 1)) {
            r->postWarning(QStringLiteral("Error"), QStringLiteral("The game option was not understood."));
            return;
        }
        (*options)[me()].*field = v.toDouble() == 1;
        for (auto* t : service->openTables())
            if (t->seatOf(me()) >= 0)
                applyOptions(t, me());
    };
    room.onCommand(QStringLiteral("setRunItTwiceDefault"), [=](const QJsonObject& c) { setOption(c, &GameOptions::runItTwice); });
    room.onCommand(QStringLiteral("setAutoMuck"), [=](const QJsonObject& c) { setOption(c, &GameOptions::autoMuck); });

    room.onCommand(QStringLiteral("takeSeat"), [=](const QJsonObject& c) {
        if (auto* t = tableFor(c))
            if (t->takeSeat(me(), c.value(QStringLiteral("seat")).toInt(-1)) && options->contains(me()))
                applyOptions(t, me());
    });
    room.onCommand(QStringLiteral("buyChips"), [=](const QJsonObject& c) {
        if (auto* t = tableFor(c)) {
            const qint64 amount = amountOf(c, "amount");
            if (amount <= 0) { // -1, 1 and 2 are add-on and rebuy answers of tournaments
                if (amount < 0 && c.value(QStringLiteral("tournamentID")).toInt(-1) < 0)
                    r->postTableWarning(t->tableID(), QStringLiteral("Invalid amount."));
                return;
            }
            t->buyChips(me(), amount);
        }
    });
    room.onCommand(QStringLiteral("changeTableStatus"), [=](const QJsonObject& c) {
        if (auto* t = tableFor(c))
            t->changeStatus(me(), c.value(QStringLiteral("status")).toInt(-1));
    });
    room.onCommand(QStringLiteral("playerAction"), [=](const QJsonObject& c) {
        if (auto* t = tableFor(c)) {
            const qint64 amount = amountOf(c, "amount");
            if (amount < 0) {
                r->postTableWarning(t->tableID(), QStringLiteral("Invalid amount."));
                return;
            }
            t->act(me(), c.value(QStringLiteral("action")).toInt(-1), amount);
        }
    });
    // Pre-actions are kept and played by the client's engine; the room only accepts them.
    room.onCommand(QStringLiteral("setPreAction"), [](const QJsonObject&) {});
    room.onCommand(QStringLiteral("setRunItTwice"), [=](const QJsonObject& c) {
        if (auto* t = tableFor(c))
            t->setRunItTwice(me(), c.value(QStringLiteral("active")).toBool());
    });
    room.onCommand(QStringLiteral("postBigBlind"), [=](const QJsonObject& c) {
        if (auto* t = tableFor(c))
            t->postBigBlind(me(), c.value(QStringLiteral("handNumber")).toInteger());
    });
    room.onCommand(QStringLiteral("askRabbitHunting"), [=](const QJsonObject& c) {
        if (auto* t = tableFor(c))
            t->askRabbitHunting(me(), c.value(QStringLiteral("handNumber")).toInteger());
    });
    room.onCommand(QStringLiteral("tipUpgrade"), [=](const QJsonObject& c) {
        if (auto* t = tableFor(c))
            t->tip(me(), amountOf(c, "value"), true);
    });
    room.onCommand(QStringLiteral("tipChange"), [=](const QJsonObject& c) {
        if (auto* t = tableFor(c))
            t->tip(me(), amountOf(c, "value"), false);
    });
    room.onCommand(QStringLiteral("showCards"), [=](const QJsonObject& c) {
        if (auto* t = tableFor(c))
            t->showCards(me(), c.value(QStringLiteral("handNumber")).toInteger(), c.value(QStringLiteral("value")).toInt());
    });
    room.onCommand(QStringLiteral("returnCards"), [=](const QJsonObject& c) {
        if (auto* t = tableFor(c)) {
            QList<int> idx;
            for (const auto& v : c.value(QStringLiteral("cards")).toArray())
                idx.append(v.toInt(-1));
            t->returnCards(me(), c.value(QStringLiteral("handNumber")).toInteger(), idx);
        }
    });
    room.onCommand(QStringLiteral("setStraddle"), [=](const QJsonObject& c) {
        if (auto* t = tableFor(c))
            t->setStraddle(me(), c.value(QStringLiteral("value")).toBool());
    });
    // Table chat ("chat") is checked by the chat service (engine/room/chat/) and said by the dealer.

    room.onCommand(QStringLiteral("getHandHistory"), [=](const QJsonObject&) {
        QJsonArray hands;
        for (const auto* h : service->history(me()))
            hands.append(QJsonObject{{"handNumber", h->handNumber},
                                     {"tableID", h->tableID},
                                     {"tableName", h->tableName},
                                     {"variant", h->variant},
                                     {"cards", h->cards},
                                     {"board", h->board},
                                     {"result", h->result},
                                     {"details", h->details},
                                     {"time", h->time}});
        r->post({{"type", "game"}, {"op", "handHistory"}, {"hands", hands}});
    });
    room.onCommand(QStringLiteral("getReplayer"), [=](const QJsonObject& c) {
        const qint64 id = c.value(QStringLiteral("handID")).toInteger(0);
        const table::HandRecord* h = nullptr;
        if (id < 0) { // -1: the last hand played, -2 the one before ...
            const auto list = service->history(me());
            if (id >= -qint64(list.size()))
                h = list.at(qsizetype(-id - 1));
        } else {
            h = service->hand(id);
            // Only hands the player took part in.
            if (h && !service->history(me()).contains(h))
                h = nullptr;
        }
        if (!h) { // answered, so the player hears that there is no such hand
            r->post({{"type", "game"}, {"op", "replayUnavailable"}, {"handID", id}});
            return;
        }
        const auto [startTable, messages] = table::TableService::unpackReplay(h->replay);
        r->post({{"type", "game"},
                 {"op", "replay"},
                 {"handNumber", h->handNumber},
                 {"sourceTableID", h->tableID},
                 {"maxPlayers", h->maxPlayers},
                 {"table", startTable},
                 {"messages", messages}});
    });
}

} // namespace room
