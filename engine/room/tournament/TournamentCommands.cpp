/*
 * Answers three client commands about tournaments: following one, reading its blind schedule, and
 * registering or unregistering. Each handler first checks the raw JSON and looks the tournament
 * up, then acts through the callbacks in service_, and replies by posting to the room. Two id sets
 * remember what the current session follows and which passwords it has given; both are emptied
 * when the session changes, so a new login starts with neither.
 */
#include "engine/room/tournament/TournamentCommands.h"

#include "engine/protocol/Protocol.h"
#include "engine/room/Room.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/lobby/LobbyJson.h"
#include "engine/room/lobby/TableDirectory.h"
#include "engine/room/tournament/Tournament.h"

#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace room::tournament {

namespace {

// A tournament id as a command carries it: a whole number in range, else nothing.
std::optional<int> idOf(const QJsonValue& v)
{
    // JSON numbers arrive as doubles, so 7.0 gives 7 while 7.5, 0 and negative numbers give
    // nothing. The range test must precede the cast, since converting a double outside int's range
    // is undefined.
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d <= 0 || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(d);
}

RoomText refusalTitle() { return RoomText("ROOM.TITLE_REGISTRATION"); }

} // namespace

TournamentCommands::TournamentCommands(Room& room, Tournaments tournaments) : room_(room), service_(std::move(tournaments))
{
    // The handlers and the session callback capture this, so the object has to stay in place for
    // as long as the room can call them.
    install();
    room_.onSessionChanged([this] {
        // Passwords and subscriptions belong to the session that gave them.
        passwordAccepted_.clear();
        subscribed_.clear();
    });
}

void TournamentCommands::postLobbyEntry(int tournamentID)
{
    // Posts nothing when the directory has no entry for the tournament.
    if (const lobby::TournamentEntry* e = room_.tableDirectory().tournament(tournamentID))
        room_.post({{"type", "liveLobbyTournament"}, {"table", lobby::tournamentJson(*e, service_.now(), room_.sessionPlayerID())}});
}

void TournamentCommands::install()
{
    room_.onCommand(QStringLiteral("subscribeTournament"), [this](const QJsonObject& c) {
        const std::optional<int> id = idOf(c.value(QStringLiteral("tournamentID")));
        Tournament* t = id ? service_.find(*id) : nullptr;
        const QJsonValue subscribe = c.value(QStringLiteral("subscribe"));
        const QJsonValue password = c.value(QStringLiteral("password"));
        // A password may be absent or null, but one of another type is refused here with the same
        // warning as an unknown tournament.
        if (!t || !subscribe.isBool() || !(password.isUndefined() || password.isNull() || password.isString())) {
            room_.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.UNKNOWN_TOURNAMENT"));
            return;
        }
        // Leaving needs no password and keeps the accepted one, so the session can subscribe again
        // without giving it.
        if (!subscribe.toBool()) {
            subscribed_.remove(*id);
            service_.unsubscribed(*id);
            return;
        }
        if (t->def().isPrivate() && !passwordAccepted_.contains(*id)) {
            // A missing or null password counts as wrong, so a first attempt without one also ends
            // in the event below.
            const bool right = password.isString()
                && accounts::constantTimeEquals(password.toString().toUtf8(), t->def().password.toUtf8());
            if (!right) {
                room_.postEventInt(NotificationNames::tournamentPasswordRequired, *id);
                return;
            }
            passwordAccepted_.insert(*id);
        }
        // The subscription is recorded and the details posted before startPlay(), so the client
        // has them ahead of anything that call sends.
        subscribed_.insert(*id);
        room_.post({{"type", "tournamentInfo"}, {"info", t->infoJson(service_.now())}});
        service_.startPlay(*id);
    });

    room_.onCommand(QStringLiteral("getBlindSchedule"), [this](const QJsonObject& c) {
        const std::optional<int> id = idOf(c.value(QStringLiteral("tournamentID")));
        Tournament* t = id ? service_.find(*id) : nullptr;
        if (!t) {
            room_.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.UNKNOWN_TOURNAMENT"));
            return;
        }
        room_.post(t->scheduleJson());
    });

    room_.onCommand(QStringLiteral("toggleRegistration"), [this](const QJsonObject& c) {
        const std::optional<int> id = idOf(c.value(QStringLiteral("tournamentID")));
        const QJsonValue value = c.value(QStringLiteral("value"));
        // This test comes first because the player id is dereferenced below.
        if (!room_.sessionPlayerID()) {
            room_.postWarning(refusalTitle(), RoomText("ROOM.LOG_IN_FIRST"));
            return;
        }
        // The value must be the number 0 or 1; a JSON true is refused.
        if (!id || !service_.find(*id) || !value.isDouble() || (value.toDouble() != 0 && value.toDouble() != 1)) {
            room_.postWarning(refusalTitle(), RoomText("ROOM.UNKNOWN_TOURNAMENT"));
            return;
        }
        const int player = *room_.sessionPlayerID();
        // An empty text means success, and then nothing is posted from here.
        const RoomText refusal = value.toDouble() == 1 ? service_.registerPlayer(*id, player) : service_.unregisterPlayer(*id, player);
        if (!refusal.isEmpty()) {
            room_.postWarning(refusalTitle(), refusal);
            postLobbyEntry(*id); // the client's hopeful flag goes back to the room's
        }
    });
}

} // namespace room::tournament
