#include "engine/core/ObservableClass.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/tournament/BlindInformation.h"
#include "engine/tournament/TournamentInfo.h"

#include <QJsonArray>

// Tournament messages of the room:
//   {"type":"tournamentInfo","info":{tournamentID, players, prizes, prizePool, level, playersLeft}}
//        -> tournamentInfoReceived with the TournamentInfo
//   {"type":"blindSchedule","tournamentID":T,"levels":[{smallBlind, bigBlind, ante, startsAfter,
//        minutes}...]}  -> blindScheduleReceived with the BlindSchedule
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
}
