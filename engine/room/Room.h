#pragma once

#include "engine/protocol/Protocol.h"
#include "engine/room/RoomText.h"
#include "engine/room/store/Wallet.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace room {

namespace accounts {
class AccountStore;
}
namespace lobby {
class TableDirectory;
}
namespace store {
class Database;
}

// The local room: a poker server that runs inside the client's process. It receives the
// client's commands as JSON objects and answers with JSON messages, always later on the event
// loop, exactly as a server across the network would.
//
// The room's services (accounts, lobby, tables, tournaments, cashier) each register the
// commands they answer with onCommand().
class Room : public QObject {
    Q_OBJECT
public:
    explicit Room(QObject* parent = nullptr);
    ~Room() override;

    // A client's link came up / went down.
    void clientConnected();
    void clientDisconnected();
    bool isClientConnected() const { return connected_; }
    // One command from the client. Unknown commands are answered with a warning.
    void handle(const QJsonObject& command);

    using CommandHandler = std::function<void(const QJsonObject& command)>;
    void onCommand(const QString& name, CommandHandler handler);
    // Hooks run when the client's link comes up or goes down.
    void onClientConnected(std::function<void()> hook) { connectHooks_.append(std::move(hook)); }
    void onClientDisconnected(std::function<void()> hook) { disconnectHooks_.append(std::move(hook)); }

    // The player logged in on this link, if any.
    std::optional<int> sessionPlayerID() const { return sessionPlayer_; }
    // Sets the session player (login) or clears it (logout) and runs the session hooks.
    void setSessionPlayer(std::optional<int> playerID);
    // Hooks run after the session player changed (login, logout, session taken over).
    void onSessionChanged(std::function<void()> hook) { sessionHooks_.append(std::move(hook)); }
    // Ends the session from the room's side: the client is told (reason "logout",
    // "elsewhere" when the account logged in on another link, "excluded"), then the session
    // player is cleared.
    void endSession(const QString& reason);
    // The room (link) where a player is logged in, if any; every room of the process counts,
    // whatever thread it runs on (so the pointer is for comparing: endSessionOf() reaches it).
    static Room* roomWithSession(int playerID);
    // Ends a player's session on the room (link) that has it, unless that is `except`: at once
    // on a room of this thread, later on its own loop on a room of another thread. False when
    // no such room had the player.
    static bool endSessionOf(int playerID, const QString& reason, const Room* except = nullptr);

    // Why the room cannot use its folder (its database failed its check, an older room's
    // accounts cannot be imported), with the folder's path and what to do; empty when it can. The
    // client hears it when its link comes up and in answer to a login.
    RoomText dataProblem() const;
    void postDataProblem();

    // The room's accounts (currencies, mail) and its lobby.
    accounts::AccountStore& accountStore() { return *accounts_; }
    // The room's database (<room folder>/room.sqlite): every feature keeps its rows there.
    store::Database& database();
    lobby::TableDirectory& tableDirectory() { return *directory_; }

    Wallet& wallet() { return wallet_; }

    // Writes the money that moved at the tables now, or soon (at most one write per burst).
    // What a player has at tables counts as his, so a room that ends without closing gives
    // those chips back on its next start.
    void saveAccounts();
    void scheduleSave();
    // Every player's chips at the tables by (player id, currency id), written with the money.
    void setChipsAtTables(Wallet::TableSnapshot chipsAtTables);
    // Hooks run when the room closes, before the money is written for the last time.
    void onClose(std::function<void()> hook) { closeHooks_.append(std::move(hook)); }

    // The room's clock (UTC): the system clock, moved forward by advanceClock() (tests let
    // periods such as a self-exclusion run out this way).
    QDateTime now() const;
    void advanceClock(qint64 seconds) { clockOffsetSeconds_ += seconds; }
    // A player excluded from play: the hooks take him out of the room's games (his seats are
    // left and their chips go back to his wallet), then his session on every link ends.
    void onPlayerExcluded(std::function<void(int playerID)> hook) { exclusionHooks_.append(std::move(hook)); }
    void excludePlayer(int playerID);

    // The pace of new rooms: a person's by default. Tests set it before making rooms.
    struct Timings {
        int actionDelayMs = 600;  // computer players' moves and the dealer's pauses
        int lobbyClockMs = 5000;  // the lobby's statistics move
    };
    static Timings& defaultTimings();

    // Delay in milliseconds of the room's scheduled answers (computer players, clocks).
    void setActionDelay(int ms) { actionDelayMs_ = ms; }
    int actionDelay() const { return actionDelayMs_; }
    // The dealer's pause between a hand and the next: five times the action delay.
    int pauseBetweenHands() const { return actionDelayMs_ * 5; }
    // The computer players' think time on its own, while the dealer keeps the room's pace
    // between hands; below 0 (the default) they follow the action delay.
    void setComputerThinkTime(int ms) { thinkMs_ = ms; }
    int computerThinkTime() const { return thinkMs_ >= 0 ? thinkMs_ : actionDelayMs_; }

    // A player paid rake at a table (smallest units of the table's currency): the hooks (the
    // loyalty scheme) count it.
    void onRakePaid(std::function<void(int playerID, int currencyID, qint64 units)> hook)
    {
        rakeHooks_.append(std::move(hook));
    }
    void rakePaid(int playerID, int currencyID, qint64 units)
    {
        for (const auto& hook : rakeHooks_)
            hook(playerID, currencyID, units);
    }

    // Messages sent but not yet read by the client, as its link counts them: while more than
    // `limit` are, the room's own steps (schedule()) wait, as a server whose send buffer is full.
    void setOutbox(std::shared_ptr<const std::atomic<int>> unread, int limit);
    bool outboxFull() const { return unread_ && unread_->load(std::memory_order_relaxed) > outboxLimit_; }
    // The client has read enough of its messages: the steps that waited run (in order) while
    // the outbox has room.
    void outboxDrained();
    // Runs `step` after `ms` (on the room's loop, while `context` lives), and later still while
    // the client is behind with its messages. Only the room's own pace goes through here
    // (computer players, the dealer's pauses), never the answer to a command.
    void schedule(int ms, QObject* context, std::function<void()> step);

    // Sends a message to the client later on the event loop (dropped while no client is linked).
    void post(const QJsonObject& message);
    void postEvent(NotificationNames event);
    void postEventInt(NotificationNames event, int value);
    void postEventBool(NotificationNames event, bool value);
    // A warning: {"type":"warning","title","message"}, each with its key and values beside it
    // ("titleKey", "messageKey", "messageArgs"...).
    void postWarning(const RoomText& title, const RoomText& text);
    // A refusal of a command at a table: shown in that table's window (over the lobby when the
    // client has no window for it).
    void postTableWarning(int tableID, const RoomText& text);

signals:
    // A message for the client.
    void message(const QJsonObject& message);

private:
    QHash<QString, CommandHandler> commands_;
    QList<std::function<void()>> connectHooks_;
    QList<std::function<void()>> disconnectHooks_;
    std::optional<int> sessionPlayer_;
    QList<std::function<void()>> sessionHooks_;
    std::unique_ptr<accounts::AccountStore> accounts_;
    std::unique_ptr<lobby::TableDirectory> directory_;
    Wallet wallet_;
    QTimer saveTimer_;
    QTimer flushTimer_;
    QList<std::function<void()>> closeHooks_;
    int actionDelayMs_ = 600;
    int thinkMs_ = -1;
    qint64 clockOffsetSeconds_ = 0;
    QList<std::function<void(int)>> exclusionHooks_;
    QList<std::function<void(int, int, qint64)>> rakeHooks_;
    bool connected_ = false;
    std::shared_ptr<const std::atomic<int>> unread_;
    int outboxLimit_ = 0;
    struct HeldStep {
        QPointer<QObject> context;
        std::function<void()> step;
    };
    QList<HeldStep> heldSteps_;
};

// Text that came from outside (a command's name) made fit for a message or a log line: control
// and format characters are escaped as \uXXXX and the text is cut at maxLength characters.
QString printableText(const QString& text, int maxLength = 64);

// Installers of the room's services (engine/room/*.cpp); each registers its commands.
void installAccountService(Room& room);
void installLobbyService(Room& room);
void installTableService(Room& room);
void installTournamentService(Room& room);
void installCashierService(Room& room);
void installVerificationService(Room& room);
void installChatService(Room& room);
void installLoyaltyService(Room& room);
void installTicketService(Room& room);
void installAvatarService(Room& room);

// The name of a player's current picture, empty when he has none (engine/room/AvatarCommands.cpp).
QString avatarOf(Room& room, int playerID);
// Why a picture sent as an avatar is refused, or nothing when it is a sound PNG within the caps.
std::optional<RoomText> checkAvatarPng(const QByteArray& png);

} // namespace room
