#pragma once

#include "engine/core/Transport.h"

#include <QJsonObject>
#include <QQueue>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace room {
class Room;
}

class LocalRoomSide;

// The transport to the local room in this process. The room is made when the link is first
// opened (or asked for), not with the transport: starting it loads its accounts, which takes a
// while, and the client makes its socket before its first window is drawn.
//
// The room runs on a thread of its own (the default) or on the caller's thread. On its own
// thread it is made, used and destroyed there; only JSON objects cross, commands in the order
// they were sent and messages in the order the room sent them. Nothing else may touch the room
// from another thread: callRoom() runs code on the room's thread and waits for it.
//
// A command reaches the room later on the event loop, as over a network; one sent on a link
// that closes before it arrives is dropped with that link, never handled by the room after it
// has ended the link's session. A message the room sent on a link that has closed is never
// delivered on a later link.
class LocalRoomTransport : public Transport {
    Q_OBJECT
public:
    enum class RoomThread {
        own,    // the room runs on a thread of its own
        caller, // the room runs on the thread that made the transport
    };

    explicit LocalRoomTransport(QObject* parent = nullptr);
    explicit LocalRoomTransport(RoomThread thread, QObject* parent = nullptr);
    // Stops the room (on its thread, waiting for it): what the link sent before is handled and
    // the room writes its data before the transport is gone.
    ~LocalRoomTransport() override;

    void open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void send(const QJsonObject& command) override;
    bool crossesNetwork() const override { return false; }

    RoomThread roomThread() const { return thread_; }
    // The room, made on first use (on its own thread that call waits until it is made). A room
    // on its own thread is only to be used there: through callRoom().
    room::Room* room();
    // Runs `work` with the room on the room's thread and returns once it has run (at once on
    // the caller's thread).
    void callRoom(const std::function<void(room::Room&)>& work);
    // Closes the room and lets a new one start on its folder when the link comes back, as a
    // restarted server: the link drops (the socket reconnects as after any lost link) and the
    // new room knows only what its folder kept. Returns once the room has ended.
    void restartRoom();
    // Ends the room for good before the process ends: what the link sent is handled first, then
    // the room writes its data and ends (waiting for it). The link is closed afterwards.
    void stopRoom();
    // Time the link takes to come up, in milliseconds.
    void setConnectDelay(int ms) { connectDelayMs_ = ms; }
    // The connect delay of links made from now on (tests set 0).
    static void setDefaultConnectDelay(int ms);
    // Where the rooms of transports made from now on run (their own thread unless set).
    static void setDefaultRoomThread(RoomThread thread);

    // The room's messages not yet handed to the client. While more than backlogLimit() are, a
    // room on its own thread holds its own scheduled steps (computer players, the dealer's
    // pauses), as a server whose send buffer is full; answers to commands are never held.
    int undeliveredMessages() const { return unread_ ? unread_->load() : 0; }
    int backlogLimit() const { return backlogLimit_; }
    // The limit of rooms started from now on (100 unless set).
    void setBacklogLimit(int messages) { backlogLimit_ = messages > 1 ? messages : 2; }

private:
    void startRoom();
    void endRoom();
    void receive(const QJsonObject& message, quint64 link, std::shared_ptr<std::atomic<int>> unread);
    void deliverInbox();
    void deliver(const QJsonObject& message, quint64 link, const std::shared_ptr<std::atomic<int>>& unread);
    void postToRoom(std::function<void()> work);

    // The room's messages that came in, handed to the client in slices of a few milliseconds
    // between which the event loop runs (timers, paints, input): a burst from many tables at
    // once does not hold the loop up for its whole length.
    struct Inbound {
        QJsonObject message;
        quint64 link;
        std::shared_ptr<std::atomic<int>> unread;
    };
    QQueue<Inbound> inbox_;
    bool inboxPosted_ = false;

    RoomThread thread_;
    std::unique_ptr<room::Room> room_; // on the caller's thread
    QThread* roomThread_ = nullptr;    // on its own thread
    LocalRoomSide* side_ = nullptr;    // lives on the room's thread
    std::shared_ptr<std::atomic<int>> unread_;
    int backlogLimit_ = 100;
    bool open_ = false;
    bool opening_ = false;
    int connectDelayMs_;
    // Counts the links: a command still on its way when its link closes goes with that link.
    quint64 link_ = 0;
    // The link that is open (0 while none is), read by the room's thread.
    std::shared_ptr<std::atomic<quint64>> openLink_;

    friend class LocalRoomSide;
};
