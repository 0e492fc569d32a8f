#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>

#include <functional>

class CashierListenerDelegate;

// Receives every message of the room and turns it into model changes (whose models say what
// changed), events and cashier calls. Each domain installs its own message kinds (the *Messages.cpp file of each feature folder).
class ServerMessageHandler : public QObject {
    Q_OBJECT
public:
    static ServerMessageHandler* shared();

    using Handler = std::function<void(const QJsonObject&)>;
    // Handles messages whose "type" is `type`.
    void on(const QString& type, Handler handler);
    void handle(const QJsonObject& message);

    // The cashier. Adding the same delegate twice keeps one.
    void addCashierDelegate(CashierListenerDelegate* delegate);
    void removeCashierDelegate(CashierListenerDelegate* delegate);
    const QList<CashierListenerDelegate*>& cashierDelegates() const { return cashierDelegates_; }
    void forEachCashierDelegate(const std::function<void(CashierListenerDelegate*)>& call);

    static bool exists();

private:
    ServerMessageHandler();
    QHash<QString, Handler> handlers_;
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
