#include "engine/room/Room.h"
#include "engine/room/table/SeatedTable.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableRouter.h"
#include "engine/room/table/TableService.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>
#include <optional>

namespace room {

using table::SeatedTable;
using table::TableDealer;
using table::TableService;

// The cash tables, and the table commands of every kind of table (table::TableRouter).
void installTableService(Room& room)
{
    auto* service = new TableService(room);
    auto* router = new table::TableRouter(room);
    router->addTables([service](int tableID, bool open) -> SeatedTable* { return service->table(tableID, open); });
    Room* r = &room;
    // Chips at tables are the players': saved with their balances, and back in their wallets
    // when the room closes.
    // Read after every hand: each seat's parts as they are, which the wallet adds up.
    room.setChipsAtTables([service](QList<Wallet::TableChips>& all) {
        for (const TableDealer* t : service->openTablesByID()) {
            const int currencyID = t->definition().currencyID;
            t->eachChipsOwed([&all, currencyID](int playerID, qint64 chips) {
                if (chips != 0)
                    all.append({playerID, currencyID, chips});
            });
        }
    });
    room.onClose([service] { service->closeTables(); });

    auto me = [r] { return r->sessionPlayerID().value_or(0); };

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
            r->postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.GAME_OPTION_NOT_UNDERSTOOD"));
            return;
        }
        (*options)[me()].*field = v.toDouble() == 1;
        for (auto* t : service->openTables())
            if (t->seatOf(me()) >= 0)
                applyOptions(t, me());
    };
    room.onCommand(QStringLiteral("setRunItTwiceDefault"), [=](const QJsonObject& c) { setOption(c, &GameOptions::runItTwice); });
    room.onCommand(QStringLiteral("setAutoMuck"), [=](const QJsonObject& c) { setOption(c, &GameOptions::autoMuck); });

    // A new seat at a cash table takes the player's options.
    router->onSeatTaken([=](SeatedTable& t, int playerID) {
        if (auto* cash = service->table(t.tableID(), false); cash && static_cast<SeatedTable*>(cash) == &t
                                                                && options->contains(playerID))
            applyOptions(cash, playerID);
    });
    // Table chat ("chat") is checked by the chat service (engine/room/chat/) and said by the dealer.

    room.onCommand(QStringLiteral("getHandHistory"), [=](const QJsonObject&) {
        QJsonArray hands;
        for (const auto* h : service->history(me())) {
            QJsonObject hand{{"handNumber", h->handNumber},
                             {"tableID", h->tableID},
                             {"tableName", h->tableName},
                             {"variant", h->variant},
                             {"cards", h->cards},
                             {"board", h->board},
                             {"result", h->result},
                             {"details", h->details},
                             {"time", h->time}};
            // The winners' lines as their parts, in the table's money, for a reader that words
            // them in its player's language (hands recorded before have only the English).
            if (!h->winnerLines.isEmpty()) {
                hand.insert(QStringLiteral("lines"), h->winnerLines);
                hand.insert(QStringLiteral("currencyID"), h->currencyID);
                hand.insert(QStringLiteral("tournament"), h->tournament);
            }
            hands.append(hand);
        }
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
