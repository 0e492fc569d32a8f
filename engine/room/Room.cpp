#include "engine/room/Room.h"

#include <QTimer>

namespace room {

void Wallet::setBalance(int playerID, int currencyID, qint64 units)
{
    balances_.insert(key(playerID, currencyID), units);
    if (onChange)
        onChange(playerID, currencyID);
}

bool Wallet::debit(int playerID, int currencyID, qint64 units)
{
    if (units < 0 || balance(playerID, currencyID) < units)
        return false;
    balances_[key(playerID, currencyID)] -= units;
    if (onChange)
        onChange(playerID, currencyID);
    return true;
}

bool Wallet::credit(int playerID, int currencyID, qint64 units)
{
    if (units < 0)
        return false;
    balances_[key(playerID, currencyID)] += units;
    if (onChange)
        onChange(playerID, currencyID);
    return true;
}

qint64 Wallet::total(int currencyID) const
{
    qint64 sum = 0;
    for (auto it = balances_.begin(); it != balances_.end(); ++it)
        if (quint32(it.key()) == quint32(currencyID))
            sum += it.value();
    return sum;
}

Room::Room(QObject* parent) : QObject(parent)
{
    if (qEnvironmentVariableIsSet("POKER_TEST"))
        actionDelayMs_ = 0;
    installAccountService(*this);
    installLobbyService(*this);
    installTableService(*this);
    installTournamentService(*this);
    installCashierService(*this);
}

Room::~Room() = default;

void Room::clientConnected()
{
    connected_ = true;
    postEvent(16); // the server answers the connection
    const auto hooks = connectHooks_;
    for (const auto& h : hooks)
        h();
}

void Room::clientDisconnected()
{
    connected_ = false;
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
        postWarning(QStringLiteral("Error"), QStringLiteral("Unknown command: %1").arg(cmd.left(64)));
        return;
    }
    const CommandHandler handler = *it;
    handler(command);
}

void Room::post(const QJsonObject& m)
{
    QTimer::singleShot(0, this, [this, m] {
        if (connected_)
            emit message(m);
    });
}

void Room::postEvent(int event)
{
    post({{QStringLiteral("type"), QStringLiteral("event")}, {QStringLiteral("event"), event}});
}

void Room::postEventInt(int event, int value)
{
    post({{QStringLiteral("type"), QStringLiteral("event")}, {QStringLiteral("event"), event}, {QStringLiteral("int"), value}});
}

void Room::postEventBool(int event, bool value)
{
    post({{QStringLiteral("type"), QStringLiteral("event")}, {QStringLiteral("event"), event}, {QStringLiteral("bool"), value}});
}

void Room::postWarning(const QString& title, const QString& text)
{
    post({{QStringLiteral("type"), QStringLiteral("warning")}, {QStringLiteral("title"), title},
          {QStringLiteral("message"), text}});
}

} // namespace room
