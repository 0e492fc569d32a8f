#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>

#include <functional>

class PokerGameHandleDelegate;
class CashierListenerDelegate;

// Receives every message of the room and turns it into model changes, events and delegate
// calls. Each domain installs its own message kinds (the *Messages.cpp file of each feature folder).
class ServerMessageHandler : public QObject {
    Q_OBJECT
public:
    static ServerMessageHandler* shared();

    using Handler = std::function<void(const QJsonObject&)>;
    // Handles messages whose "type" is `type`.
    void on(const QString& type, Handler handler);
    void handle(const QJsonObject& message);

    // Table windows. Every game callback reaches every delegate; each filters by table id.
    // Delegates may be added or removed while callbacks are being delivered.
    void addGameDelegate(PokerGameHandleDelegate* delegate);
    void removeGameDelegate(PokerGameHandleDelegate* delegate);
    const QList<PokerGameHandleDelegate*>& gameDelegates() const { return gameDelegates_; }
    // Calls `call` on each delegate that is still registered when its turn comes.
    void forEachGameDelegate(const std::function<void(PokerGameHandleDelegate*)>& call);

    // The cashier. Adding the same delegate twice keeps one.
    void addCashierDelegate(CashierListenerDelegate* delegate);
    void removeCashierDelegate(CashierListenerDelegate* delegate);
    const QList<CashierListenerDelegate*>& cashierDelegates() const { return cashierDelegates_; }
    void forEachCashierDelegate(const std::function<void(CashierListenerDelegate*)>& call);

    static bool exists();

private:
    ServerMessageHandler();
    QHash<QString, Handler> handlers_;
    QList<PokerGameHandleDelegate*> gameDelegates_;
    QList<CashierListenerDelegate*> cashierDelegates_;
};

// Installers of the message kinds of each domain (engine/<feature>/<Feature>Messages.cpp).
void installCoreMessages(ServerMessageHandler& handler);
void installAccountMessages(ServerMessageHandler& handler);
void installLobbyMessages(ServerMessageHandler& handler);
void installGameMessages(ServerMessageHandler& handler);
void installTournamentMessages(ServerMessageHandler& handler);
void installCashierMessages(ServerMessageHandler& handler);
void installChatMessages(ServerMessageHandler& handler);
