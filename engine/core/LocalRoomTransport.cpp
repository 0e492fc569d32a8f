#include "engine/core/LocalRoomTransport.h"

#include "engine/core/EngineLogging.h"
#include "engine/room/Room.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {
int& defaultConnectDelay()
{
    static int ms = 150;
    return ms;
}
std::atomic<LocalRoomTransport::RoomThread>& defaultRoomThread()
{
    static std::atomic<LocalRoomTransport::RoomThread> where{LocalRoomTransport::RoomThread::own};
    return where;
}
} // namespace

// The transport's end on the room's thread: it makes, drives and ends the room there. Every
// member is used on that thread only.
class LocalRoomSide : public QObject {
public:
    LocalRoomSide(LocalRoomTransport* transport, std::shared_ptr<std::atomic<int>> unread,
                  std::shared_ptr<std::atomic<quint64>> openLink, int backlogLimit)
        : transport_(transport), unread_(std::move(unread)), openLink_(std::move(openLink)), backlogLimit_(backlogLimit)
    {
    }

    room::Room* make()
    {
        if (room_)
            return room_.get();
        room_ = std::make_unique<room::Room>();
        room_->setOutbox(unread_, backlogLimit_);
        connect(room_.get(), &room::Room::message, this, [this](const QJsonObject& m) {
            unread_->fetch_add(1);
            QMetaObject::invokeMethod(
                transport_, [t = transport_, m, link = link_, unread = unread_] { t->receive(m, link, unread); },
                Qt::QueuedConnection);
        });
        return room_.get();
    }
    room::Room& room() { return *make(); }

    void clientConnected(quint64 link)
    {
        link_ = link;
        room().clientConnected();
    }
    void clientDisconnected()
    {
        link_ = 0;
        room().clientDisconnected();
    }
    void handle(const QJsonObject& command, quint64 link)
    {
        // Dropped when its link closed before it arrived (the client closed it, or a newer link
        // is up).
        if (link != openLink_->load() || link != link_ || !room_ || !room_->isClientConnected())
            return;
        room_->handle(command);
    }
    void drained()
    {
        if (room_)
            room_->outboxDrained();
    }
    // The room ends: the client's link goes down, the room writes its data and is destroyed.
    void end()
    {
        if (!room_)
            return;
        if (room_->isClientConnected())
            clientDisconnected();
        room_->disconnect(this);
        room_.reset();
    }

private:
    LocalRoomTransport* transport_;
    std::unique_ptr<room::Room> room_;
    std::shared_ptr<std::atomic<int>> unread_;
    std::shared_ptr<std::atomic<quint64>> openLink_;
    int backlogLimit_;
    quint64 link_ = 0; // the link the room is on, as the room has heard of it
};

void LocalRoomTransport::setDefaultConnectDelay(int ms) { defaultConnectDelay() = std::max(0, ms); }

void LocalRoomTransport::setDefaultRoomThread(RoomThread thread) { defaultRoomThread() = thread; }

LocalRoomTransport::LocalRoomTransport(QObject* parent) : LocalRoomTransport(defaultRoomThread().load(), parent) {}

LocalRoomTransport::LocalRoomTransport(RoomThread thread, QObject* parent)
    : Transport(parent), thread_(thread), connectDelayMs_(defaultConnectDelay()),
      openLink_(std::make_shared<std::atomic<quint64>>(0))
{
}

LocalRoomTransport::~LocalRoomTransport()
{
    if (room_)
        room_->disconnect(this);
    endRoom();
}

room::Room* LocalRoomTransport::room()
{
    if (thread_ == RoomThread::caller) {
        if (!room_) {
            room_ = std::make_unique<room::Room>();
            connect(room_.get(), &room::Room::message, this, [this](const QJsonObject& m) {
                if (open_)
                    emit received(m);
            });
        }
        return room_.get();
    }
    room::Room* made = nullptr;
    callRoom([&made](room::Room& r) { made = &r; });
    return made;
}

void LocalRoomTransport::callRoom(const std::function<void(room::Room&)>& work)
{
    if (thread_ == RoomThread::caller) {
        work(*room());
        return;
    }
    startRoom();
    if (QThread::currentThread() == roomThread_) {
        work(side_->room());
        return;
    }
    QMetaObject::invokeMethod(side_, [side = side_, &work] { work(side->room()); }, Qt::BlockingQueuedConnection);
}

void LocalRoomTransport::startRoom()
{
    if (thread_ == RoomThread::caller) {
        room();
        return;
    }
    if (roomThread_)
        return;
    unread_ = std::make_shared<std::atomic<int>>(0);
    roomThread_ = new QThread;
    roomThread_->setObjectName(QStringLiteral("local room"));
    side_ = new LocalRoomSide(this, unread_, openLink_, backlogLimit_);
    side_->moveToThread(roomThread_);
    connect(roomThread_, &QThread::finished, side_, &QObject::deleteLater);
    roomThread_->start();
    postToRoom([side = side_] { side->make(); });
}

void LocalRoomTransport::endRoom()
{
    if (!roomThread_)
        return;
    QMetaObject::invokeMethod(side_, [side = side_] { side->end(); }, Qt::BlockingQueuedConnection);
    roomThread_->quit();
    roomThread_->wait();
    delete roomThread_; // side_ went with the thread's end
    roomThread_ = nullptr;
    side_ = nullptr;
}

void LocalRoomTransport::postToRoom(std::function<void()> work)
{
    QMetaObject::invokeMethod(side_, std::move(work), Qt::QueuedConnection);
}

void LocalRoomTransport::receive(const QJsonObject& message, quint64 link, std::shared_ptr<std::atomic<int>> unread)
{
    inbox_.enqueue({message, link, std::move(unread)});
    if (!inboxPosted_) {
        inboxPosted_ = true;
        QMetaObject::invokeMethod(this, &LocalRoomTransport::deliverInbox, Qt::QueuedConnection);
    }
}

void LocalRoomTransport::deliverInbox()
{
    inboxPosted_ = false;
    // A slice ends after this long; the rest waits for the event loop's next round (events
    // posted meanwhile, such as paints, come first). The slice and the paints of the windows it
    // changed make one round of the loop: 2 ms keeps a round of twelve windows under 16 ms.
    constexpr qint64 sliceNs = 2'000'000;
    QElapsedTimer slice;
    slice.start();
    while (!inbox_.isEmpty()) {
        if (slice.nsecsElapsed() > sliceNs) {
            inboxPosted_ = true;
            QMetaObject::invokeMethod(this, &LocalRoomTransport::deliverInbox, Qt::QueuedConnection);
            return;
        }
        const Inbound in = inbox_.dequeue();
        deliver(in.message, in.link, in.unread);
    }
}

void LocalRoomTransport::deliver(const QJsonObject& message, quint64 link, const std::shared_ptr<std::atomic<int>>& unread)
{
    const int left = unread->fetch_sub(1) - 1;
    // The room waits with its own steps once the client is behind; it hears when the client has
    // caught up to half the limit.
    if (left == backlogLimit_ / 2 && unread == unread_ && side_)
        postToRoom([side = side_] { side->drained(); });
    if (open_ && link == link_ + 1)
        emit received(message);
}

void LocalRoomTransport::open()
{
    if (open_ || opening_)
        return;
    opening_ = true;
    startRoom();
    QTimer::singleShot(0, this, [this, link = link_] {
        if (!opening_ || link != link_)
            return; // closed meanwhile
        emit connecting();
        QTimer::singleShot(connectDelayMs_, this, [this, link] {
            if (!opening_ || link != link_)
                return;
            opening_ = false;
            open_ = true;
            // Links are counted from 1: 0 says that none is open.
            openLink_->store(link + 1);
            // On its own thread the room hears of the link before any command sent on it (a
            // command the client sends on hearing it is up), in the order they were posted.
            if (thread_ == RoomThread::own)
                postToRoom([side = side_, link] { side->clientConnected(link + 1); });
            emit connected();
            if (thread_ == RoomThread::caller)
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
    openLink_->store(0);
    if (thread_ == RoomThread::caller)
        room()->clientDisconnected();
    else if (side_)
        postToRoom([side = side_] { side->clientDisconnected(); });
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
    endRoom();
}

void LocalRoomTransport::stopRoom()
{
    if (thread_ == RoomThread::caller) {
        restartRoom();
        return;
    }
    endRoom(); // after what the link sent so far
    close();
}

void LocalRoomTransport::send(const QJsonObject& command)
{
    if (!open_) {
        qCDebug(lcEngine).noquote() << "[Debug]: command dropped while offline:" << command.value(QStringLiteral("cmd")).toString();
        return;
    }
    if (thread_ == RoomThread::caller) {
        QTimer::singleShot(0, room(), [this, command, link = link_] {
            if (open_ && link == link_)
                room_->handle(command);
        });
        return;
    }
    postToRoom([side = side_, command, link = link_ + 1] { side->handle(command, link); });
}
