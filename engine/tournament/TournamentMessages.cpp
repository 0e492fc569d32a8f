#include "engine/account/UserManager.h"
#include "engine/core/ObservableClass.h"
#include "engine/table/MTTTableAssigned.h"
#include "engine/table/TableManager.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/tournament/BlindInformation.h"
#include "engine/tournament/TournamentInfo.h"
#include "engine/tournament/TournamentTableClock.h"

#include <QJsonArray>

// Tournament messages of the room:
//   {"type":"tournamentInfo","info":{tournamentID, players, prizes, prizePool, level, playersLeft}}
//        -> tournamentInfoReceived with the TournamentInfo
//   {"type":"blindSchedule","tournamentID":T,"levels":[{smallBlind, bigBlind, ante, startsAfter,
//        minutes}...]}  -> blindScheduleReceived with the BlindSchedule
//   {"type":"tournamentTableAssigned","tournamentID":T,"playerID":P,"oldTableID":A,"newTableID":B}
//        -> tournamentTableAssigned with the MTTTableAssigned; the player's own move drops the old
//           table's model first (the window follows him to the new table). A table he watched
//           and that was broken up comes the same way, with his own id: the window follows the
//           table's players, and the table watched is recorded as the new one.
//   {"type":"tournamentTableClock","tableID":X,"table":{secondsToBlindIncrease, secondsToBreak,
//        breakState, totalPlayers, myPosition...},"pauseTime":S,"tournament":{...as tournamentInfo}}
//        -> the open table's clocks, place and field (TournamentTableClock), then tableTick
// A private tournament's refusal comes as the plain event tournamentPasswordRequired (the id).
void installTournamentMessages(ServerMessageHandler& handler)
{
    handler.on(QStringLiteral("tournamentInfo"), [](const QJsonObject& m) {
        const QJsonValue info = m.value(QStringLiteral("info"));
        if (!info.isObject())
            return;
        postNotification(NotificationNames::tournamentInfoReceived, TournamentInfo::fromJson(info.toObject()));
    });
    handler.on(QStringLiteral("blindSchedule"), [](const QJsonObject& m) {
        auto schedule = std::make_shared<BlindSchedule>();
        schedule->tournamentID = m.value(QStringLiteral("tournamentID")).toInt();
        for (const QJsonValue& l : m.value(QStringLiteral("levels")).toArray())
            schedule->levels.append(BlindInformation::fromJson(l.toObject()));
        postNotification(NotificationNames::blindScheduleReceived, schedule);
    });
    handler.on(QStringLiteral("tournamentTableClock"),
               [](const QJsonObject& m) { TournamentTableClock::shared()->apply(m); });
    handler.on(QStringLiteral("tournamentTableAssigned"), [](const QJsonObject& m) {
        auto move = std::make_shared<MTTTableAssigned>();
        move->tournamentID = m.value(QStringLiteral("tournamentID")).toInt();
        move->playerID = m.value(QStringLiteral("playerID")).toInt();
        move->oldTableID = m.value(QStringLiteral("oldTableID")).toInt();
        move->newTableID = m.value(QStringLiteral("newTableID")).toInt();
        if (UserManager::shared()->isMyid(move->playerID)) {
            TableManager::shared()->removeActiveTable(move->oldTableID);
            // A watched table's window goes on at the new table: it is the one watched now.
            UserManager::shared()->followSpectatingTournamentObject(move->tournamentID, move->oldTableID,
                                                                   move->newTableID);
        }
        postNotification(NotificationNames::tournamentTableAssigned, move);
    });
}
