#include "engine/core/LocalRoomTransport.h"

#include "engine/core/EngineLogging.h"
#include "engine/room/Room.h"

#include <QTimer>

#include <algorithm>

namespace {
int& defaultConnectDelay()
{
    static int ms = 150;
    return ms;
}
} // namespace

void LocalRoomTransport::setDefaultConnectDelay(int ms) { defaultConnectDelay() = std::max(0, ms); }

LocalRoomTransport::LocalRoomTransport(QObject* parent) : Transport(parent), connectDelayMs_(defaultConnectDelay()) {}

LocalRoomTransport::~LocalRoomTransport()
{
    if (room_)
        room_->disconnect(this);
}

room::Room* LocalRoomTransport::room()
{
    if (!room_) {
        room_ = std::make_unique<room::Room>();
        connect(room_.get(), &room::Room::message, this, [this](const QJsonObject& m) {
            if (open_)
                emit received(m);
        });
    }
    return room_.get();
}

void LocalRoomTransport::open()
{
    if (open_ || opening_)
        return;
    opening_ = true;
    room();
    QTimer::singleShot(0, this, [this, link = link_] {
        if (!opening_ || link != link_)
            return; // closed meanwhile
        emit connecting();
        QTimer::singleShot(connectDelayMs_, this, [this, link] {
            if (!opening_ || link != link_)
                return;
            opening_ = false;
            open_ = true;
            emit connected();
            room()->clientConnected();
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
    ++link_;
    room()->clientDisconnected();
    if (wasOpen)
        QTimer::singleShot(0, this, [this] { emit disconnected(); });
}

void LocalRoomTransport::restartRoom()
{
    close();
    if (room_) {
        room_->disconnect(this);
        room_.reset();
    }
}

void LocalRoomTransport::send(const QJsonObject& command)
{
    if (!open_) {
        qCDebug(lcEngine).noquote() << "[Debug]: command dropped while offline:" << command.value(QStringLiteral("cmd")).toString();
        return;
    }
    QTimer::singleShot(0, room(), [this, command, link = link_] {
        if (open_ && link == link_)
            room_->handle(command);
    });
}
