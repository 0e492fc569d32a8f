#pragma once

#include "engine/core/UserDefaults.h"
#include "engine/core/ConnectionStatus.h"
#include "engine/protocol/Wire.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class Transport;

// The player's connection to the room and every command the client can send.
// Commands return nothing: the answers arrive later as events or delegate calls.
// Creating the socket (Socket::shared()) is what starts the connection, as soon as the
// reachability monitor runs too.
class Socket : public QObject {
    Q_OBJECT
public:
    static Socket* shared();
    static bool exists();
    // The transport the socket talks through; set before the first shared(). Without it the
    // socket talks to the local room.
    using TransportFactory = std::function<std::unique_ptr<Transport>()>;
    static void setTransportFactory(TransportFactory factory);
    // Drops the socket (tests start each case afresh).
    static void resetShared();
    // The watch of the network has started (ReachabilityManager): a socket made from now on
    // connects to the room at once.
    static void connectWhenMade();

    Transport* transport() const { return transport_.get(); }
    ConnectionStatus status() const { return status_; }
    bool isConnected() const;
    bool crossesNetwork() const;

    // Connection.
    void connectToRoom();
    void reconnect();
    void addConnectionStatusDelegate(ConnectionStatusDelegate* delegate);
    void removeConnectionStatusDelegate(ConnectionStatusDelegate* delegate);
    void setStatus(ConnectionStatus status);

    // Account.
    void loginWithCredentials(const Credentials& credentials, int type);
    void logout();
    void forgotPasswordForEmail(const QString& email);
    void resetPasswordTo(const QString& newPassword, const QString& oldPassword = {});
    void requestSelfExclusion(int period, const QString& password);
    void uploadAvatar(const QByteArray& png);
    // A player's picture by the name the room gave it (answered with an "avatarImage" message).
    void requestAvatarImage(const QString& name);
    void sendSMSCode();
    void verifySMS(const QString& code);
    void uploadDocument(const QByteArray& data, int type);
    void checkPromoCode(const QString& code, int type);
    void selectCurrency(int currencyID);

    // Lobby.
    void getLobbyTables(const QJsonObject& filters, wire::LobbyMode gameType);
    void subscribeToLiveLobbySelected(int tableID, int value);
    void joinWaitingList(int tableID, int value);
    void getMixedDetailsForTableWithID(int tableID);
    void getCasinoAuthToken(const QString& liveOrRng);
    void invalidateCasinoAuthToken();

    // Tables.
    void joinTable(int tableID, const std::optional<QString>& password = std::nullopt);
    void getTableDetails(int tableID);
    void leaveTable(int tableID, bool reasonWasChips);
    void takeSeat(int tableID, int seatIndex);
    void buyChips(int tableID, qint64 amount, int tournamentID);
    void changeTableStatus(wire::SeatStatus status, int tableID);
    void playerAction(int tableID, wire::Action action, qint64 amount);
    void setPreAction(int tableID, int preAction, qint64 betToMatch);
    void setRunItTwice(int tableID, bool active);
    void setRunItTwice(int value);
    void setAutoMuck(int value);
    void postBigBlind(int tableID, qint64 handNumber);
    void askRabbitHunting(int tableID, qint64 handNumber);
    void tipUpgradeForTableID(int tableID, qint64 value);
    void tipChangeForTableID(int tableID, qint64 value);
    void sendShowCardsForTableWithID(int tableID, qint64 handNumber, int value);
    void sendReturnCards(int tableID, qint64 handNumber, const QList<int>& cardsIndexes);
    void setStraddleForTable(int tableID, bool value);
    void setNotesForPlayer(int playerID, const QString& value);
    void setColorForPlayerID(int playerID, int index);
    void sendChatMessage(const QString& text, int tableID);

    // Hand history.
    void getHandHistory();
    void getReplayerForHand(qint64 handID);

    // Tournaments.
    void subscribeToTournament(int tournamentID, const std::optional<QString>& password, bool subscribe);
    void toggleRegistrationForTournamentID(int tournamentID, int newValue);
    void getBlindSchedule(int tournamentID);

    // Cashier.
    void getTransactionHistory();
    // The cashier's commands, in the currency the player has chosen (currencyID).
    void sendMoney(qint64 amount, const QString& playerName, int currencyID);
    void withdraw(qint64 amount, const std::optional<QJsonObject>& bankingInfo, const QString& gateway, int currencyID);
    void deposit(qint64 amount, const QString& gateway, const std::optional<QString>& promo, int currencyID);
    void cancelWithdrawal(int currencyID);
    void unlockGift(int giftID);

    // Lobby chat.
    void getChatLobby();
    void getChatLobbyWithLastMessageID(int messageID);
    void sendChatLobbyMessage(const QString& text);

    // Any command by name, for the engine's own managers.
    void send(const QString& command, QJsonObject arguments = {});

    // Reconnection policy: tries before reconnectionFailed, and the first delay (doubled each try).
    void setReconnectPolicy(int maxTries, int firstDelayMs);

private:
    explicit Socket(std::unique_ptr<Transport> transport);
    ~Socket() override;
    void onConnecting();
    void onConnected();
    void onDisconnected();
    void scheduleReconnect();

    std::unique_ptr<Transport> transport_;
    QList<ConnectionStatusDelegate*> delegates_;
    ConnectionStatus status_ = ConnectionStatus::notConnected;
    QTimer reconnectTimer_;
    int reconnectTries_ = 0;
    int maxReconnectTries_ = 5;
    int firstReconnectDelayMs_ = 1000;
    bool wantConnection_ = false;
    bool everConnected_ = false;
};
