/*
 * Connects a room's table directory to its client. Installing it fills the directory from the seed
 * and then registers a directory observer, the lobby's commands, a login hook and a repeating
 * clock. Commands read the directory and post answers, or change its waiting lists; the clock
 * nudges a ring table's statistics. Changes the directory reports come back through the observer,
 * which posts the entry, the selected table's details and, where needed, the counters. The lambdas
 * that need to remember something between calls share one small state object.
 */
#include "engine/room/Room.h"

#include "engine/room/accounts/AccountStore.h"
#include "engine/room/lobby/LobbyJson.h"
#include "engine/room/lobby/TableDirectory.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <memory>

// The lobby: lists per game type with filters, live updates of ring tables, of the selected
// ring table, of tournaments and of the counters, the waiting lists,
// mixed-game details, banners and the casino list.
//
// Messages to the client:
//   {"type":"lobbyTables","gameType":G,"blocks":[[entry...]...],"picked":[P...]}  answer to getLobbyTables
//       (see lobby::lobbyTablesJson; "picked" with a filtered ring list)
//   {"type":"liveLobbyRing","table":entry}                            a ring entry changed
//   {"type":"liveLobbySelected","tableID":T,"details":{...},"table":entry}
//   {"type":"liveLobbyTournament","table":entry}
//   {"type":"lobbyStats","playersOnline":N,"ringPlayers":N,"tournaments":N}
//   {"type":"mixedDetails","tableID":T,"rotationHands":N,"currentVariant":V,"games":[...]}
//   {"type":"banners","banners":[...]}, {"type":"casinos","casinos":[...]}
//   {"type":"casinoToken","token":T,"operatorID":O,"product":P}      answer to getCasinoAuthToken

namespace room {

namespace {

struct LobbyState {
    std::optional<int> selected; // ring table of the live subscription
    // True from the moment a counters message is scheduled until its timer fires; further requests
    // in between are dropped.
    bool statsPending = false;
    // Not owned here: the timer is a child of the room, which deletes it.
    QTimer* clock = nullptr;     // the lobby's own life: ring statistics move
};

} // namespace

// The directory is filled before the observer is added, so loading the seed sends the client no
// burst of live updates.
void installLobbyService(Room& room)
{
    // Held by shared pointer because the lambdas capturing it live on after this function returns.
    auto state = std::make_shared<LobbyState>();
    lobby::TableDirectory& dir = room.tableDirectory();
    lobby::fillFromSeed(dir, room.accountStore().seed(), QDateTime::currentDateTimeUtc());

    // A currency the account store doesn't know counts with multiplier 1, so its amounts stay
    // unscaled.
    auto multiplierOf = [&room](int currencyID) {
        const accounts::CurrencyDef* c = room.accountStore().currency(currencyID);
        return c ? c->multiplier : 1;
    };
    // Empty when nobody is logged in or the account can't be found; joinWaitingList takes empty as
    // not logged in.
    auto sessionName = [&room]() -> QString {
        if (!room.sessionPlayerID())
            return {};
        const accounts::Account* a = room.accountStore().byID(*room.sessionPlayerID());
        return a ? a->userName : QString();
    };

    // Merges bursts: three seat changes handled in one turn of the event loop give one message,
    // with the counters read when the timer fires rather than when it was asked for. The flag is
    // cleared before posting, so a later change can schedule the next message. The room is the
    // timer's context, so nothing runs once the room is gone.
    auto postStats = [&room, state] {
        if (state->statsPending)
            return;
        state->statsPending = true;
        QTimer::singleShot(0, &room, [&room, state] {
            state->statsPending = false;
            room.post(lobby::statsJson(room.tableDirectory()));
        });
    };

    auto postSelected = [&room, state](int tableID) {
        const lobby::RingTable* t = room.tableDirectory().ring(tableID);
        if (!t)
            return;
        room.post({{"type", "liveLobbySelected"}, {"tableID", tableID}, {"details", lobby::selectedDetailsJson(*t)},
                   {"table", room.tableDirectory().ringWire(tableID)}});
    };

    dir.addObserver([&room, state, postSelected, postStats](int id, lobby::TableDirectory::Change change) {
        // Handled first because the id here names a tournament and must not be looked up among the
        // ring tables. If the tournament is no longer in the directory, its entry is skipped but
        // the counters still go out.
        if (change == lobby::TableDirectory::Change::tournament) {
            if (const lobby::TournamentEntry* e = room.tableDirectory().tournament(id))
                room.post({{"type", "liveLobbyTournament"},
                           {"table", lobby::tournamentJson(*e, QDateTime::currentDateTimeUtc(), room.sessionPlayerID())}});
            postStats();
            return;
        }
        if (!room.tableDirectory().ring(id))
            return;
        room.post({{"type", "liveLobbyRing"}, {"table", room.tableDirectory().ringWire(id)}});
        // With no subscription the optional is empty and equals no id, so nothing extra is posted.
        if (state->selected == id)
            postSelected(id);
        if (change == lobby::TableDirectory::Change::seats)
            postStats();
    });

    room.onCommand(QStringLiteral("getLobbyTables"), [&room, multiplierOf](const QJsonObject& c) {
        const QJsonValue g = c.value(QStringLiteral("gameType"));
        const auto mode = wire::fromInt<wire::LobbyMode>(g.toInt(-1));
        // Missing, textual or fractional values become -1 in toInt; the isDouble test refuses
        // non-numbers whatever the modes' numbers are.
        if (!g.isDouble() || !mode) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.UNKNOWN_GAME_TYPE"));
            return;
        }
        const lobby::Filter filter = lobby::Filter::fromJson(c.value(QStringLiteral("filters")).toObject());
        room.post(lobby::lobbyTablesJson(room.tableDirectory(), *mode, filter, multiplierOf,
                                         QDateTime::currentDateTimeUtc(), room.sessionPlayerID()));
        // Posted directly instead of through postStats, so the counters follow the list at once.
        room.post(lobby::statsJson(room.tableDirectory()));
    });

    room.onCommand(QStringLiteral("subscribeLiveLobbySelected"), [&room, state, postSelected](const QJsonObject& c) {
        const int id = c.value(QStringLiteral("tableID")).toInt(-1);
        const int value = c.value(QStringLiteral("value")).toInt(-1);
        if (!room.tableDirectory().ring(id) || (value != 0 && value != 1)) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.UNKNOWN_TABLE"));
            return;
        }
        // Value 0 ends the subscription, but only for the table now selected. After selecting 5
        // and then 7, a late 0 for table 5 leaves 7 subscribed.
        if (value == 0) {
            if (state->selected == id)
                state->selected.reset();
            return;
        }
        state->selected = id; // one table at a time: a new subscription replaces the last
        // Sends the present details right away, so the client needn't wait for the table's next
        // change.
        postSelected(id);
    });

    room.onCommand(QStringLiteral("joinWaitingList"), [&room, sessionName](const QJsonObject& c) {
        const int id = c.value(QStringLiteral("tableID")).toInt(-1);
        const int value = c.value(QStringLiteral("value")).toInt(-1);
        const lobby::RingTable* t = room.tableDirectory().ring(id);
        const QString name = sessionName();
        // Must come before the seat check below: a non-empty name proves there is a session
        // player, which makes dereferencing sessionPlayerID() there valid.
        if (name.isEmpty()) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.LOG_IN_FIRST"));
            return;
        }
        if (!t || (value != 0 && value != 1)) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.UNKNOWN_TABLE"));
            return;
        }
        // Joining needs a full table where the player holds no seat; leaving (value 0) skips both
        // tests.
        if (value == 1) {
            if (t->seatOf(*room.sessionPlayerID()) >= 0) {
                room.postWarning(RoomText("ROOM.TITLE_WAITING_LIST"), RoomText("ROOM.WAITING_ALREADY_SEATED"));
                return;
            }
            if (!t->isFull()) {
                room.postWarning(RoomText("ROOM.TITLE_WAITING_LIST"), RoomText("ROOM.WAITING_FREE_SEAT"));
                return;
            }
            room.tableDirectory().joinWaitingList(id, name);
        } else {
            room.tableDirectory().leaveWaitingList(id, name);
        }
    });

    room.onCommand(QStringLiteral("getMixedDetails"), [&room](const QJsonObject& c) {
        const int id = c.value(QStringLiteral("tableID")).toInt(-1);
        const lobby::RingTable* t = room.tableDirectory().ring(id);
        if (!t || !t->isMixed() || t->rotation.isEmpty()) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.NO_GAME_ROTATION"));
            return;
        }
        room.post(lobby::mixedDetailsJson(*t));
    });

    // A casino game opens with a token of the session for one of the room's games.
    room.onCommand(QStringLiteral("getCasinoAuthToken"), [&room](const QJsonObject& c) {
        if (!room.sessionPlayerID()) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.LOG_IN_FIRST"));
            return;
        }
        const QString product = c.value(QStringLiteral("product")).toString();
        const QJsonArray games = room.accountStore().seed().value(QStringLiteral("casinos")).toArray();
        // An empty product is refused first, since a listed game without a product also reads as
        // an empty string and would match.
        const bool known = !product.isEmpty() && std::any_of(games.begin(), games.end(), [&product](const QJsonValue& g) {
            return g[QStringLiteral("parameters")][QStringLiteral("product")].toString() == product;
        });
        if (!known) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.GAME_NOT_AVAILABLE"));
            return;
        }
        QByteArray raw(24, Qt::Uninitialized);
        // Fills all 24 uninitialized bytes as 24 / 4 = 6 words, giving 48 hex characters. The size
        // must stay a multiple of 4, or the last bytes would be left unset.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), raw.size() / 4);
        const QString token = QString::fromLatin1(raw.toHex());
        const QString operatorID = room.accountStore().seed().value(QStringLiteral("settings")).toObject()
                                       .value(QStringLiteral("operatorID")).toString(QStringLiteral("local-room"));
        room.post({{"type", "casinoToken"}, {"token", token}, {"operatorID", operatorID}, {"product", product}});
    });
    // The casino window closed. No casino game runs behind the local room to check a token,
    // so the room keeps none and has nothing to end.
    room.onCommand(QStringLiteral("invalidateCasinoAuthToken"), [](const QJsonObject&) {});

    // After a login the client gets the lobby's extras.
    room.onSessionChanged([&room] {
        if (!room.sessionPlayerID())
            return;
        const QJsonObject seed = room.accountStore().seed();
        room.post({{"type", "banners"}, {"banners", seed.value(QStringLiteral("banners")).toArray()}});
        room.post({{"type", "casinos"}, {"casinos", seed.value(QStringLiteral("casinos")).toArray()}});
        room.post(lobby::statsJson(room.tableDirectory()));
    });

    // The room's clock: the ring tables' statistics move (the tournament service keeps the
    // tournaments' own clock). Tests slow it down and drive the directory directly instead.
    state->clock = new QTimer(&room);
    state->clock->setInterval(Room::defaultTimings().lobbyClockMs);
    QObject::connect(state->clock, &QTimer::timeout, &room, [&room] {
        lobby::TableDirectory& d = room.tableDirectory();
        // Without this, an empty directory would have at() read from an empty list.
        if (d.ringCount() == 0)
            return;
        const int id = d.ringIDs().at(QRandomGenerator::global()->bounded(d.ringCount()));
        const lobby::RingTable* t = d.ring(id);
        // Figures move only where at least two players sit.
        if (t && t->seatedCount() >= 2) {
            // The random factor runs from -4 to 4, so the pot moves by up to two big blinds in
            // half-blind steps: with a big blind of 100, from -200 to 200 in steps of 50.
            const qint64 drift = t->bigBlind * (QRandomGenerator::global()->bounded(9) - 4) / 2;
            // The average pot never falls below two big blinds: at 100, a pot of 250 with drift
            // -200 becomes 200, not 50. Hands per hour shift by -3 to 3 and stay within 20 to 200.
            d.setAveragePot(id, qMax<qint64>(t->bigBlind * 2, t->averagePot + drift),
                            qBound(20, t->handsPerHour + QRandomGenerator::global()->bounded(7) - 3, 200));
        }
    });
    state->clock->start();
}

} // namespace room
