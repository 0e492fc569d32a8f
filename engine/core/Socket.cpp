/*
 * Keeps one connection to the room, turns the client's requests into JSON commands and passes
 * incoming messages to ServerMessageHandler. The transport's signals drive the state: connecting,
 * connected and disconnected each post an event and set the status that delegates are told of, and
 * a lost connection starts retries with growing delays until the limit is reached. The command
 * methods end in send(), which adds the command name, and return nothing: what the room answers
 * arrives through the received signal. A transport factory applies only to sockets made after it
 * was set.
 */
#include "engine/core/Socket.h"

#include "engine/core/LocalRoomTransport.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Strings.h"
#include "engine/core/Transport.h"

namespace {
// Null until shared() makes the socket, which lets exists() ask without creating one.
Socket*& instance()
{
    static Socket* s = nullptr;
    return s;
}
Socket::TransportFactory& factory()
{
    static Socket::TransportFactory f;
    return f;
}
bool& connectsWhenMade()
{
    static bool connects = false;
    return connects;
}
QJsonArray toArray(const QList<int>& values)
{
    QJsonArray a;
    for (int v : values)
        a.append(v);
    return a;
}
} // namespace

QString stringToShow(ConnectionStatus status)
{
    // In the player's language, as every other text of the screens it lies over.
    switch (status) {
    case ConnectionStatus::notConnected: return String::connectionNotConnected();
    case ConnectionStatus::noInternet: return String::connectionNoInternet();
    case ConnectionStatus::connecting: return String::connectionConnecting();
    case ConnectionStatus::connectionFailed: return String::connectionFailed();
    case ConnectionStatus::disconnected: return String::disconnect();
    case ConnectionStatus::reconnecting: return String::connectionReconnecting();
    case ConnectionStatus::connected: return String::connectionConnected();
    case ConnectionStatus::loggingIn: return String::connectionLoggingIn();
    case ConnectionStatus::loggedIn: return String::connectionConnected();
    }
    return {};
}

// The exists() check keeps a dying delegate from creating a socket just to leave its list.
ConnectionStatusDelegate::~ConnectionStatusDelegate()
{
    if (Socket::exists())
        Socket::shared()->removeConnectionStatusDelegate(this);
}

Socket* Socket::shared()
{
    auto& s = instance();
    if (!s) {
        std::unique_ptr<Transport> t = factory() ? factory()() : std::make_unique<LocalRoomTransport>();
        s = new Socket(std::move(t));
        ServerMessageHandler::shared(); // ready before the first message can arrive
        // Queued rather than called, so the code asking for the socket can add its delegates
        // before the first status change. With s as the timer's context, deleting the socket
        // cancels the call.
        if (connectsWhenMade())
            QTimer::singleShot(0, s, [s] { s->connectToRoom(); });
    }
    return s;
}

bool Socket::exists() { return instance() != nullptr; }

// Only records the wish for sockets made later; one that already exists needs its own
// connectToRoom() call, as ReachabilityManager::start() does.
void Socket::connectWhenMade() { connectsWhenMade() = true; }

void Socket::setTransportFactory(TransportFactory f) { factory() = std::move(f); }

// Drops the socket but keeps the factory and the connect-when-made flag, so the next shared() call
// builds a new one under the same settings. Pointers obtained earlier dangle, and delegates have
// to be added again.
void Socket::resetShared()
{
    delete instance();
    instance() = nullptr;
}

Socket::Socket(std::unique_ptr<Transport> transport) : transport_(std::move(transport))
{
    reconnectTimer_.setSingleShot(true);
    connect(&reconnectTimer_, &QTimer::timeout, this, [this] {
        if (!transport_->isOpen())
            transport_->open();
    });
    connect(transport_.get(), &Transport::connecting, this, &Socket::onConnecting);
    connect(transport_.get(), &Transport::connected, this, &Socket::onConnected);
    connect(transport_.get(), &Transport::disconnected, this, &Socket::onDisconnected);
    connect(transport_.get(), &Transport::received, this,
            [](const QJsonObject& m) { ServerMessageHandler::shared()->handle(m); });
}

Socket::~Socket()
{
    // Cuts the signals first: transport_ is destroyed with the members, and a disconnected signal
    // emitted then would run onDisconnected() on a half-destroyed socket.
    transport_->disconnect(this);
}

bool Socket::isConnected() const { return transport_->isOpen(); }

bool Socket::crossesNetwork() const { return transport_->crossesNetwork(); }

// Sets wantConnection_ even when the transport is already open, so that a later loss is followed
// by retries. Unlike reconnect(), it leaves the retry count as it is.
void Socket::connectToRoom()
{
    wantConnection_ = true;
    if (!transport_->isOpen())
        transport_->open();
}

// Starts over with a full set of retries. On an open transport the reopening isn't immediate:
// close() leads to onDisconnected(), and since wantConnection_ is already true, that schedules the
// open after firstReconnectDelayMs_.
void Socket::reconnect()
{
    wantConnection_ = true;
    reconnectTries_ = 0;
    reconnectTimer_.stop();
    if (transport_->isOpen())
        transport_->close(); // reports disconnected, then the retry opens it again
    else
        transport_->open();
}

// Takes effect from the next lost connection; a retry already waiting keeps its delay. With
// maxTries at 0 the first loss goes straight to connectionFailed.
void Socket::setReconnectPolicy(int maxTries, int firstDelayMs)
{
    maxReconnectTries_ = maxTries;
    firstReconnectDelayMs_ = firstDelayMs;
}

// Listeners of the event run while status_ still holds the previous value. Attempts made before
// the first success show as connecting, however many there are.
void Socket::onConnecting()
{
    postNotification(NotificationNames::socketConnecting);
    setStatus(everConnected_ ? ConnectionStatus::reconnecting : ConnectionStatus::connecting);
}

void Socket::onConnected()
{
    everConnected_ = true;
    // A success clears the count, so the next loss starts again from the shortest delay.
    reconnectTries_ = 0;
    postNotification(NotificationNames::socketConnected);
    setStatus(ConnectionStatus::connected);
}

void Socket::onDisconnected()
{
    postNotification(NotificationNames::socketDisconnected);
    setStatus(ConnectionStatus::disconnected);
    if (wantConnection_)
        scheduleReconnect();
}

void Socket::scheduleReconnect()
{
    // With a limit of 3, the losses that find the count at 0, 1 and 2 each start a retry, and the
    // next one gives up.
    if (reconnectTries_ >= maxReconnectTries_) {
        wantConnection_ = false;
        setStatus(ConnectionStatus::connectionFailed);
        // Posted last, with wantConnection_ already false: a listener that calls reconnect() sets
        // it to true again, and clearing it afterwards would undo that.
        postNotification(NotificationNames::reconnectionFailed);
        return;
    }
    // The delay doubles with each try and stops growing after six doublings: from 500 ms it goes
    // 500, 1000, 2000 and so on up to 32000.
    const int delay = firstReconnectDelayMs_ << std::min(reconnectTries_, 6);
    ++reconnectTries_;
    reconnectTimer_.start(delay);
}

void Socket::addConnectionStatusDelegate(ConnectionStatusDelegate* d)
{
    if (d && !delegates_.contains(d))
        delegates_.append(d);
}

void Socket::removeConnectionStatusDelegate(ConnectionStatusDelegate* d) { delegates_.removeAll(d); }

// Stores the status before telling anyone, and tells the delegates even when the value is the same
// as before. Walking a copy keeps the loop valid while delegates come and go; one added during the
// call hears only of the next change.
void Socket::setStatus(ConnectionStatus s)
{
    status_ = s;
    const auto delegates = delegates_;
    for (auto* d : delegates)
        if (delegates_.contains(d)) // a delegate may remove another during the call
            d->connectionStatusChanged(s);
}

// Takes the arguments by value to add the name to its own copy; a "cmd" key already there would be
// replaced. Nothing here checks that the transport is open, so the fate of a command sent while
// disconnected is up to the transport.
void Socket::send(const QString& command, QJsonObject arguments)
{
    arguments.insert(QStringLiteral("cmd"), command);
    transport_->send(arguments);
}

// Account.
void Socket::loginWithCredentials(const Credentials& c, int type)
{
    send(QStringLiteral("login"), {{"user", c.first}, {"password", c.second}, {"type", type}});
}
void Socket::logout() { send(QStringLiteral("logout")); }
void Socket::forgotPasswordForEmail(const QString& email) { send(QStringLiteral("forgotPassword"), {{"email", email}}); }
void Socket::resetPasswordTo(const QString& newPassword, const QString& oldPassword)
{
    send(QStringLiteral("resetPassword"), {{"password", newPassword}, {"oldPassword", oldPassword}});
}
void Socket::requestSelfExclusion(int period, const QString& password)
{
    send(QStringLiteral("selfExclusion"), {{"period", period}, {"password", password}});
}
void Socket::uploadAvatar(const QByteArray& png)
{
    // JSON text can't hold raw bytes, so the image goes as base64, a third larger: 300 bytes
    // become 400 characters. Base64 is plain ASCII, which makes fromLatin1 exact.
    send(QStringLiteral("uploadAvatar"), {{"data", QString::fromLatin1(png.toBase64())}});
}
void Socket::requestAvatarImage(const QString& name) { send(QStringLiteral("avatarImage"), {{"name", name}}); }
void Socket::sendSMSCode() { send(QStringLiteral("sendSMSCode")); }
void Socket::verifySMS(const QString& code) { send(QStringLiteral("verifySMS"), {{"code", code}}); }
void Socket::uploadDocument(const QByteArray& data, int type)
{
    send(QStringLiteral("uploadDocument"), {{"data", QString::fromLatin1(data.toBase64())}, {"type", type}});
}
void Socket::checkPromoCode(const QString& code, int type) { send(QStringLiteral("checkPromoCode"), {{"code", code}, {"type", type}}); }
void Socket::selectCurrency(int currencyID) { send(QStringLiteral("selectCurrency"), {{"currencyID", currencyID}}); }

// Lobby.
void Socket::getLobbyTables(const QJsonObject& filters, wire::LobbyMode gameType)
{
    // The filters stay a nested object, so a filter key can't collide with the command's own keys.
    send(QStringLiteral("getLobbyTables"), {{"filters", filters}, {"gameType", wire::toInt(gameType)}});
}
void Socket::subscribeToLiveLobbySelected(int tableID, int value)
{
    send(QStringLiteral("subscribeLiveLobbySelected"), {{"tableID", tableID}, {"value", value}});
}
void Socket::joinWaitingList(int tableID, int value) { send(QStringLiteral("joinWaitingList"), {{"tableID", tableID}, {"value", value}}); }
void Socket::getMixedDetailsForTableWithID(int tableID) { send(QStringLiteral("getMixedDetails"), {{"tableID", tableID}}); }
void Socket::getCasinoAuthToken(const QString& liveOrRng) { send(QStringLiteral("getCasinoAuthToken"), {{"product", liveOrRng}}); }
void Socket::invalidateCasinoAuthToken() { send(QStringLiteral("invalidateCasinoAuthToken")); }

// Tables.
void Socket::joinTable(int tableID, const std::optional<QString>& password)
{
    QJsonObject a{{"tableID", tableID}};
    // Without a password the key is left out altogether; an empty password is still sent, as an
    // empty string.
    if (password)
        a.insert(QStringLiteral("password"), *password);
    send(QStringLiteral("joinTable"), a);
}
void Socket::getTableDetails(int tableID) { send(QStringLiteral("getTableDetails"), {{"tableID", tableID}}); }
void Socket::leaveTable(int tableID, bool reasonWasChips)
{
    send(QStringLiteral("leaveTable"), {{"tableID", tableID}, {"reasonWasChips", reasonWasChips}});
}
void Socket::takeSeat(int tableID, int seatIndex) { send(QStringLiteral("takeSeat"), {{"tableID", tableID}, {"seat", seatIndex}}); }
void Socket::buyChips(int tableID, qint64 amount, int tournamentID)
{
    send(QStringLiteral("buyChips"), {{"tableID", tableID}, {"amount", amount}, {"tournamentID", tournamentID}});
}
void Socket::changeTableStatus(wire::SeatStatus status, int tableID)
{
    send(QStringLiteral("changeTableStatus"), {{"tableID", tableID}, {"status", wire::toInt(status)}});
}
void Socket::playerAction(int tableID, wire::Action action, qint64 amount)
{
    send(QStringLiteral("playerAction"), {{"tableID", tableID}, {"action", wire::toInt(action)}, {"amount", amount}});
}
void Socket::setPreAction(int tableID, int preAction, qint64 betToMatch)
{
    send(QStringLiteral("setPreAction"), {{"tableID", tableID}, {"preAction", preAction}, {"betToMatch", betToMatch}});
}
void Socket::setRunItTwice(int tableID, bool active) { send(QStringLiteral("setRunItTwice"), {{"tableID", tableID}, {"active", active}}); }
// Without a table ID this overload sends setRunItTwiceDefault, a different command from the
// per-table one above.
void Socket::setRunItTwice(int value) { send(QStringLiteral("setRunItTwiceDefault"), {{"value", value}}); }
void Socket::setAutoMuck(int value) { send(QStringLiteral("setAutoMuck"), {{"value", value}}); }
void Socket::postBigBlind(int tableID, qint64 handNumber)
{
    send(QStringLiteral("postBigBlind"), {{"tableID", tableID}, {"handNumber", handNumber}});
}
void Socket::askRabbitHunting(int tableID, qint64 handNumber)
{
    send(QStringLiteral("askRabbitHunting"), {{"tableID", tableID}, {"handNumber", handNumber}});
}
void Socket::tipUpgradeForTableID(int tableID, qint64 value) { send(QStringLiteral("tipUpgrade"), {{"tableID", tableID}, {"value", value}}); }
void Socket::tipChangeForTableID(int tableID, qint64 value) { send(QStringLiteral("tipChange"), {{"tableID", tableID}, {"value", value}}); }
void Socket::sendShowCardsForTableWithID(int tableID, qint64 handNumber, int value)
{
    send(QStringLiteral("showCards"), {{"tableID", tableID}, {"handNumber", handNumber}, {"value", value}});
}
void Socket::sendReturnCards(int tableID, qint64 handNumber, const QList<int>& cardsIndexes)
{
    // An empty selection is sent as an empty "cards" array, not as a missing key.
    send(QStringLiteral("returnCards"), {{"tableID", tableID}, {"handNumber", handNumber}, {"cards", toArray(cardsIndexes)}});
}
void Socket::setStraddleForTable(int tableID, bool value) { send(QStringLiteral("setStraddle"), {{"tableID", tableID}, {"value", value}}); }
void Socket::setNotesForPlayer(int playerID, const QString& value)
{
    send(QStringLiteral("setNote"), {{"playerID", playerID}, {"value", value}});
}
void Socket::setColorForPlayerID(int playerID, int index)
{
    send(QStringLiteral("setNoteColor"), {{"playerID", playerID}, {"index", index}});
}
void Socket::sendChatMessage(const QString& text, int tableID)
{
    send(QStringLiteral("chat"), {{"tableID", tableID}, {"text", text}});
}

// Hand history.
void Socket::getHandHistory() { send(QStringLiteral("getHandHistory")); }
void Socket::getReplayerForHand(qint64 handID) { send(QStringLiteral("getReplayer"), {{"handID", handID}}); }

// Tournaments.
void Socket::subscribeToTournament(int tournamentID, const std::optional<QString>& password, bool subscribe)
{
    // One command serves both directions: the flag tells subscribing from unsubscribing.
    QJsonObject a{{"tournamentID", tournamentID}, {"subscribe", subscribe}};
    if (password)
        a.insert(QStringLiteral("password"), *password);
    send(QStringLiteral("subscribeTournament"), a);
}
void Socket::toggleRegistrationForTournamentID(int tournamentID, int newValue)
{
    send(QStringLiteral("toggleRegistration"), {{"tournamentID", tournamentID}, {"value", newValue}});
}
void Socket::getBlindSchedule(int tournamentID) { send(QStringLiteral("getBlindSchedule"), {{"tournamentID", tournamentID}}); }

// Cashier.
void Socket::getTransactionHistory() { send(QStringLiteral("getTransactionHistory")); }
void Socket::sendMoney(qint64 amount, const QString& playerName, int currencyID)
{
    send(QStringLiteral("sendMoney"), {{"amount", amount}, {"playerName", playerName},
                                       {"currencyID", currencyID}});
}
void Socket::withdraw(qint64 amount, const std::optional<QJsonObject>& bankingInfo, const QString& gateway, int currencyID)
{
    QJsonObject a{{"amount", amount}, {"gateway", gateway}, {"currencyID", currencyID}};
    // Nested as an object of its own, and absent when the caller gives none.
    if (bankingInfo)
        a.insert(QStringLiteral("bankingInfo"), *bankingInfo);
    send(QStringLiteral("withdraw"), a);
}
void Socket::deposit(qint64 amount, const QString& gateway, const std::optional<QString>& promo, int currencyID)
{
    QJsonObject a{{"amount", amount}, {"gateway", gateway}, {"currencyID", currencyID}};
    if (promo)
        a.insert(QStringLiteral("promo"), *promo);
    send(QStringLiteral("deposit"), a);
}
void Socket::cancelWithdrawal(int currencyID) { send(QStringLiteral("cancelWithdrawal"), {{"currencyID", currencyID}}); }
void Socket::unlockGift(int giftID) { send(QStringLiteral("unlockGift"), {{"giftID", giftID}}); }

// Lobby chat.
void Socket::getChatLobby() { send(QStringLiteral("getChatLobby")); }
// Shares the command name of getChatLobby(); only the added "before" key, carrying the message ID,
// sets the two requests apart.
void Socket::getChatLobbyWithLastMessageID(int messageID) { send(QStringLiteral("getChatLobby"), {{"before", messageID}}); }
void Socket::sendChatLobbyMessage(const QString& text) { send(QStringLiteral("chatLobby"), {{"text", text}}); }
