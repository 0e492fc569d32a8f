#pragma once

#include "engine/core/Transport.h"

#include <memory>

namespace room {
class Room;
}

// The transport to the local room in this process. The room is made when the link is first
// opened (or asked for), not with the transport: starting it loads its accounts, which takes a
// while, and the client makes its socket before its first window is drawn.
//
// A command reaches the room later on the event loop, as over a network; one sent on a link
// that closes before it arrives is dropped with that link, never handled by the room after it
// has ended the link's session.
class LocalRoomTransport : public Transport {
    Q_OBJECT
public:
    explicit LocalRoomTransport(QObject* parent = nullptr);
    ~LocalRoomTransport() override;

    void open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void send(const QJsonObject& command) override;
    bool crossesNetwork() const override { return false; }

    // The room, made on first use.
    room::Room* room();
    // Closes the room and lets a new one start on its folder when the link comes back, as a
    // restarted server: the link drops (the socket reconnects as after any lost link) and the
    // new room knows only what its folder kept.
    void restartRoom();
    // Time the link takes to come up, in milliseconds.
    void setConnectDelay(int ms) { connectDelayMs_ = ms; }
    // The connect delay of links made from now on (tests set 0).
    static void setDefaultConnectDelay(int ms);

private:
    std::unique_ptr<room::Room> room_;
    bool open_ = false;
    bool opening_ = false;
    int connectDelayMs_;
    // Counts the links: a command still on its way when its link closes goes with that link.
    quint64 link_ = 0;
};
