/*
 * Runs a poker server inside the client's process: handle() looks a command up by name and calls
 * the handler registered for it, and answers leave through post(), which defers them to the event
 * loop. The constructor runs the service installers, which get the room to register commands and
 * hooks on. Hooks for link, session, exclusion and close run from a copy of their list, so one
 * that registers another does not disturb the loop. Two timers gather money writes and both end in
 * saveAccounts(). A process-wide list of rooms under one mutex lets one room end a player's
 * session on another.
 */
#include "engine/room/Room.h"

#include "engine/room/RoomLogging.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/lobby/TableDirectory.h"
#include "engine/room/store/Database.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

namespace room {

namespace {
// Every live room of the process, so that a login on one link can end the same player's
// session on another. Rooms may run on threads of their own: the list and every room's session
// player are read and written under the mutex.
struct LiveRooms {
    QMutex mutex;
    QList<Room*> rooms;
};
// The list is built on first use, and C++ makes that initialisation thread-safe, so rooms on
// different threads may get here at once.
LiveRooms& liveRooms()
{
    static LiveRooms live;
    return live;
}
} // namespace

// The cut is made before escaping, so the result can be longer than maxLength: a line feed that is
// kept becomes six characters. Escaping goes by UTF-16 unit, so a character stored as a surrogate
// pair comes out as two escapes. A negative maxLength counts as 0, and an ellipsis marks text that
// was cut.
QString printableText(const QString& text, int maxLength)
{
    QString out;
    const QString cut = text.left(qMax(0, maxLength));
    out.reserve(cut.size());
    for (const QChar c : cut) {
        const auto category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Other_Surrogate
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    if (text.size() > cut.size())
        out += QChar(0x2026);
    return out;
}

Room::Room(QObject* parent)
    : QObject(parent), accounts_(std::make_unique<accounts::AccountStore>()),
      directory_(std::make_unique<lobby::TableDirectory>())
{
    actionDelayMs_ = defaultTimings().actionDelayMs;
    {
        QMutexLocker lock(&liveRooms().mutex);
        liveRooms().rooms.append(this);
    }
    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(200);
    connect(&saveTimer_, &QTimer::timeout, this, &Room::saveAccounts);
    // Money that moved during a command is written on the next turn of the event loop, so
    // what is written is always the room between two commands.
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(0);
    connect(&flushTimer_, &QTimer::timeout, this, &Room::saveAccounts);
    // The wallet has its database and flush request before the services are installed, so money
    // moved during an installer would already be written.
    wallet_.attach(&accounts_->database());
    wallet_.setFlushRequest([this] {
        if (!flushTimer_.isActive())
            flushTimer_.start();
    });
    installAccountService(*this);
    installLobbyService(*this);
    installTableService(*this);
    installTournamentService(*this);
    installCashierService(*this);
    installVerificationService(*this);
    installChatService(*this);
    installLoyaltyService(*this);
    installTicketService(*this);
    installAvatarService(*this);
}

// One set of timings serves the whole process. A room copies actionDelayMs in its constructor, so
// a later change does not reach rooms already made.
Room::Timings& Room::defaultTimings()
{
    static Timings timings;
    return timings;
}

// The order matters. The room leaves the list first, so endSessionOf() on another thread can no
// longer find it while it is torn down. The close hooks run next, and the save comes last so that
// it includes the money they moved.
Room::~Room()
{
    {
        QMutexLocker lock(&liveRooms().mutex);
        liveRooms().rooms.removeAll(this);
    }
    connected_ = false;
    const auto hooks = closeHooks_;
    for (const auto& h : hooks)
        h();
    saveAccounts();
}

store::Database& Room::database() { return accounts_->database(); }

RoomText Room::dataProblem() const { return accounts_->problem(); }

void Room::postDataProblem() { postWarning(RoomText("ROOM.TITLE_DATA"), dataProblem()); }

void Room::saveAccounts()
{
    // This write covers whatever either timer was waiting for, so both are stopped.
    saveTimer_.stop();
    flushTimer_.stop();
    wallet_.flush();
}

void Room::setChipsAtTables(Wallet::TableSnapshot chipsAtTables)
{
    wallet_.setTableSnapshot(std::move(chipsAtTables));
}

void Room::scheduleSave()
{
    // A running timer is not restarted, so a steady stream of calls cannot push the write back: it
    // comes 200 ms after the first one.
    if (!saveTimer_.isActive())
        saveTimer_.start();
}

void Room::setSessionPlayer(std::optional<int> playerID)
{
    if (sessionPlayer_ == playerID)
        return;
    {
        // Other threads read sessionPlayer_ through the room list, so it changes under the mutex.
        // The lock ends before the hooks run: a hook that calls roomWithSession() or
        // endSessionOf() would otherwise deadlock, as the mutex is not recursive.
        QMutexLocker lock(&liveRooms().mutex);
        sessionPlayer_ = playerID;
    }
    const auto hooks = sessionHooks_;
    for (const auto& h : hooks)
        h();
}

void Room::endSession(const QString& reason)
{
    if (!sessionPlayer_)
        return;
    // Posted before the player is cleared, so this goes ahead of whatever the session hooks post.
    post({{QStringLiteral("type"), QStringLiteral("sessionEnded")}, {QStringLiteral("reason"), reason}});
    setSessionPlayer(std::nullopt);
}

QDateTime Room::now() const
{
    return QDateTime::currentDateTimeUtc().addSecs(clockOffsetSeconds_);
}

void Room::excludePlayer(int playerID)
{
    const auto hooks = exclusionHooks_;
    for (const auto& h : hooks)
        h(playerID);
    endSessionOf(playerID, QStringLiteral("excluded"));
}

Room* Room::roomWithSession(int playerID)
{
    QMutexLocker lock(&liveRooms().mutex);
    for (Room* r : std::as_const(liveRooms().rooms))
        if (r->sessionPlayer_ == playerID)
            return r;
    return nullptr;
}

bool Room::endSessionOf(int playerID, const QString& reason, const Room* except)
{
    QMutexLocker lock(&liveRooms().mutex);
    for (Room* r : std::as_const(liveRooms().rooms)) {
        if (r == except || r->sessionPlayer_ != playerID)
            continue;
        // The mutex must be released before endSession(), which takes it again in
        // setSessionPlayer().
        if (r->thread() == QThread::currentThread()) {
            lock.unlock(); // a room of this thread is not destroyed meanwhile
            r->endSession(reason);
        } else {
            // The room is still listed, so it is alive while the call is posted; it leaves the
            // list before it is destroyed, and the posted call goes with it.
            QMetaObject::invokeMethod(r, [r, playerID, reason] {
                // By the time the queued call runs, the room may have another player, whose
                // session must not be ended.
                if (r->sessionPlayer_ == playerID)
                    r->endSession(reason);
            }, Qt::QueuedConnection);
        }
        return true;
    }
    return false;
}

void Room::setOutbox(std::shared_ptr<const std::atomic<int>> unread, int limit)
{
    unread_ = std::move(unread);
    outboxLimit_ = limit;
}

void Room::outboxDrained()
{
    // The outbox is checked again before each step, as the one before may have filled it. A step
    // leaves the list before it runs, and is dropped if its context is gone.
    while (!heldSteps_.isEmpty() && !outboxFull()) {
        const HeldStep held = heldSteps_.takeFirst();
        if (held.context)
            held.step();
    }
}

void Room::schedule(int ms, QObject* context, std::function<void()> step)
{
    QTimer::singleShot(ms, context, [this, context, step = std::move(step)] {
        // Steps held before this one go first.
        if (outboxFull() || !heldSteps_.isEmpty()) {
            heldSteps_.append({context, step});
            // The outbox has room, so this step waits only for those ahead of it; a drain is
            // queued here instead of relying on a later outboxDrained() from the link.
            if (!outboxFull())
                QTimer::singleShot(0, this, &Room::outboxDrained);
            return;
        }
        step();
    });
}

void Room::clientConnected()
{
    connected_ = true;
    qCDebug(lcRoom) << "client linked";
    postEvent(NotificationNames::connectResponseReceived);
    if (!dataProblem().isEmpty())
        postDataProblem();
    const auto hooks = connectHooks_;
    for (const auto& h : hooks)
        h();
}

void Room::clientDisconnected()
{
    connected_ = false;
    qCDebug(lcRoom) << "client unlinked";
    const auto hooks = disconnectHooks_;
    for (const auto& h : hooks)
        h();
}

void Room::onCommand(const QString& name, CommandHandler handler) { commands_.insert(name, std::move(handler)); }

void Room::handle(const QJsonObject& command)
{
    const QString cmd = command.value(QStringLiteral("cmd")).toString();
    const auto it = commands_.constFind(cmd);
    if (it == commands_.constEnd()) {
        const QString name = printableText(cmd); // the name as sent may hold control characters
        qCDebug(lcRoom).noquote() << "unknown command" << name;
        postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.UNKNOWN_COMMAND", {name}));
        return;
    }
    // Copied out, because a handler that calls onCommand() may rehash commands_ and invalidate the
    // iterator.
    const CommandHandler handler = *it;
    handler(command);
}

void Room::post(const QJsonObject& m)
{
    // The link is checked when the message is due, not when it is posted, so one posted just
    // before the link goes down is dropped. Messages still waiting when the room is destroyed go
    // with it.
    QTimer::singleShot(0, this, [this, m] {
        if (connected_)
            emit message(m);
    });
}

void Room::postEvent(NotificationNames event)
{
    post({{QStringLiteral("type"), QStringLiteral("event")}, {QStringLiteral("event"), toInt(event)}});
}

void Room::postEventInt(NotificationNames event, int value)
{
    post({{QStringLiteral("type"), QStringLiteral("event")}, {QStringLiteral("event"), toInt(event)}, {QStringLiteral("int"), value}});
}

void Room::postEventBool(NotificationNames event, bool value)
{
    post({{QStringLiteral("type"), QStringLiteral("event")}, {QStringLiteral("event"), toInt(event)}, {QStringLiteral("bool"), value}});
}

void Room::postWarning(const RoomText& title, const RoomText& text)
{
    QJsonObject m{{QStringLiteral("type"), QStringLiteral("warning")}};
    title.writeTo(m, QStringLiteral("title"));
    text.writeTo(m, QStringLiteral("message"));
    post(m);
}

void Room::postTableWarning(int tableID, const RoomText& text)
{
    QJsonObject m{{QStringLiteral("type"), QStringLiteral("game")}, {QStringLiteral("op"), QStringLiteral("warning")},
                  {QStringLiteral("tableID"), tableID}};
    RoomText("ROOM.TITLE_ERROR").writeTo(m, QStringLiteral("title"));
    text.writeTo(m, QStringLiteral("message"));
    post(m);
}

} // namespace room
