#include "engine/room/Room.h"

#include <QTimer>

namespace room {

Room::Room(QObject* parent) : QObject(parent) {}
Room::~Room() = default;

void Room::clientConnected()
{
    postEvent(16); // the server answers the connection
}

void Room::clientDisconnected() {}

void Room::handle(const QJsonObject& command)
{
    const QString cmd = command.value(QStringLiteral("cmd")).toString();
    postWarning(QStringLiteral("Error"), QStringLiteral("Unknown command: %1").arg(cmd));
}

void Room::post(const QJsonObject& m)
{
    QTimer::singleShot(0, this, [this, m] { emit message(m); });
}

void Room::postEvent(int event)
{
    post({{QStringLiteral("type"), QStringLiteral("event")}, {QStringLiteral("event"), event}});
}

void Room::postWarning(const QString& title, const QString& text)
{
    post({{QStringLiteral("type"), QStringLiteral("warning")}, {QStringLiteral("title"), title},
          {QStringLiteral("message"), text}});
}

} // namespace room
