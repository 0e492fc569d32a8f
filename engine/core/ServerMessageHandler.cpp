/*
 * Routes each room message to the one handler stored for its "type" string and logs those that
 * have none. The first shared() call runs the feature installers, which fill that table through
 * on(). Cashier delegates are kept apart, in a list that forEachCashierDelegate() walks.
 */
#include "engine/core/ServerMessageHandler.h"

#include "engine/core/EngineLogging.h"

namespace {
bool& created()
{
    static bool c = false;
    return c;
}
} // namespace

ServerMessageHandler* ServerMessageHandler::shared()
{
    static ServerMessageHandler* h = [] {
        auto* handler = new ServerMessageHandler;
        created() = true;
        // The installers get the handler by reference: calling shared() from one would re-enter
        // this static's initialization.
        installCoreMessages(*handler);
        installAccountMessages(*handler);
        installLobbyMessages(*handler);
        installGameMessages(*handler);
        installTournamentMessages(*handler);
        installCashierMessages(*handler);
        installChatMessages(*handler);
        return handler;
    }();
    return h;
}

bool ServerMessageHandler::exists() { return created(); }

ServerMessageHandler::ServerMessageHandler() = default;

// A second handler for the same type replaces the first.
void ServerMessageHandler::on(const QString& type, Handler handler) { handlers_.insert(type, std::move(handler)); }

void ServerMessageHandler::handle(const QJsonObject& message)
{
    const QString type = message.value(QStringLiteral("type")).toString();
    const auto it = handlers_.constFind(type);
    if (it == handlers_.constEnd()) {
        qCDebug(lcEngine).noquote() << "[Debug]: unhandled message type" << type;
        return;
    }
    const Handler handler = *it; // a handler may install others
    handler(message);
}

void ServerMessageHandler::addCashierDelegate(CashierListenerDelegate* d)
{
    if (d && !cashierDelegates_.contains(d))
        cashierDelegates_.append(d);
}

void ServerMessageHandler::removeCashierDelegate(CashierListenerDelegate* d) { cashierDelegates_.removeAll(d); }

void ServerMessageHandler::forEachCashierDelegate(const std::function<void(CashierListenerDelegate*)>& call)
{
    // The copy keeps the loop valid when a delegate adds or removes others; the check against the
    // live list skips one removed before its turn.
    const auto snapshot = cashierDelegates_;
    for (auto* d : snapshot)
        if (cashierDelegates_.contains(d))
            call(d);
}
