#include "engine/core/LocalRoomTransport.h"

#include "engine/core/EngineLogging.h"
#include "engine/room/Room.h"

#include <QTimer>

LocalRoomTransport::LocalRoomTransport(QObject* parent) : Transport(parent), room_(std::make_unique<room::Room>())
{
    if (qEnvironmentVariableIsSet("POKER_TEST"))
        connectDelayMs_ = 0;
    connect(room_.get(), &room::Room::message, this, [this](const QJsonObject& m) {
        if (open_)
            emit received(m);
    });
}

LocalRoomTransport::~LocalRoomTransport()
{
    room_->disconnect(this);
}

void LocalRoomTransport::open()
{
    if (open_ || opening_)
        return;
    opening_ = true;
    QTimer::singleShot(0, this, [this] {
        emit connecting();
        QTimer::singleShot(connectDelayMs_, this, [this] {
            if (!opening_)
                return;
            opening_ = false;
            open_ = true;
            emit connected();
            room_->clientConnected();
        });
    });
}

void LocalRoomTransport::close()
{
    if (!open_ && !opening_)
        return;
    const bool wasOpen = open_;
    open_ = false;
    opening_ = false;
    room_->clientDisconnected();
    if (wasOpen)
        QTimer::singleShot(0, this, [this] { emit disconnected(); });
}

void LocalRoomTransport::send(const QJsonObject& command)
{
    if (!open_) {
        qCDebug(lcEngine).noquote() << "[Debug]: command dropped while offline:" << command.value(QStringLiteral("cmd")).toString();
        return;
    }
    QTimer::singleShot(0, room_.get(), [this, command] { room_->handle(command); });
}
