#pragma once

// Hands the engine a game message of one table as the room would send it.

#include "engine/core/ServerMessageHandler.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace testsupport {

inline void sendGameMessage(int tableID, const QString& op, QJsonObject extra = {})
{
    extra.insert(QStringLiteral("type"), QStringLiteral("game"));
    extra.insert(QStringLiteral("op"), op);
    extra.insert(QStringLiteral("tableID"), tableID);
    extra.insert(QStringLiteral("info"), QJsonObject{{"players", QJsonArray{QJsonObject{{"playerID", 0}}}}});
    ServerMessageHandler::shared()->handle(extra);
}

} // namespace testsupport
