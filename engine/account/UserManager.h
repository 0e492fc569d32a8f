#pragma once

#include "engine/account/PlayerLevelStatus.h"
#include "engine/core/Currency.h"
#include "engine/core/Models.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

// The logged-in player and what belongs to them: balances, server settings, casinos.
class UserManager : public QObject {
    Q_OBJECT
public:
    static UserManager* shared();

    std::shared_ptr<User> currentUser;
    std::shared_ptr<Setting> setting;
    QList<std::shared_ptr<CasinoInfo>> casinos;
    // The gifts of the selected currency the player can unlock (giftsUpdated after a change).
    QList<std::shared_ptr<Gift>> selectedCurrencyGifts;
    // Every gift of the player, in every currency (gifts message).
    QList<std::shared_ptr<Gift>> gifts;
    // Keeps selectedCurrencyGifts to the gifts of the selected currency.
    void filterSelectedCurrencyGifts();
    // The player's loyalty rank and rakeback by currency id (playerRankChanged after a change).
    QHash<int, PlayerLevelStatus> playerLevels;

    bool isLoggedIn() const { return loggedIn_; }
    // Called on every change of the logged-in state.
    std::function<void(bool)> onUserStateChanged;
    void setLoggedIn(bool loggedIn);

    bool isMyid(int playerID) const;
    int currentUserID() const; // 0 when nobody is logged in

    // Balances in smallest units per currency id.
    void setBalance(int currencyID, qint64 units);
    qint64 balanceUnits(int currencyID) const { return balances_.value(currencyID, 0); }
    // The balance in display units.
    double availableCurrencyFor(const Currency& currency) const;
    double selectedCurrencyAvailable() const;
    QString getAvailable(const Currency& currency) const;
    QString getAvailableStringFor(const Currency& currency) const { return getAvailable(currency); }

    // Tournaments the player watches: (tournament id, table id).
    void addSpectatingTournamentObject(int tournamentID, int tableID);
    void removeSpectatingTournamentObject(int tournamentID, int tableID = -1);
    // The tournament broke up the watched table `from` and the window went on at `to`.
    void followSpectatingTournamentObject(int tournamentID, int from, int to);
    bool containsSpectatingForTournamentID(int tournamentID) const;

    // The player's tickets (tickets message); a ticket kind is held when one is left.
    QList<std::shared_ptr<Ticket>> tickets;
    bool containsTicketWithID(std::optional<int> ticketID) const;

    // Forgets everything of the session (logout, return to login, a login that starts a new
    // session); sessionEnded tells it when there was a session to forget.
    void clearSession();
    // The player logs out: the session is forgotten at once (the socket's logout tells the room).
    void logout();

    // Players' pictures the room serves by name: asked once per name while its answer is awaited;
    // avatarImageArrived tells the answer (empty bytes: the room has no such picture, or the link
    // or the session ended first).
    void fetchAvatarImage(const QString& name);
    void avatarImageAnswered(const QString& name, const QByteArray& data);
    // Ends every picture still awaited with no bytes.
    void dropAvatarFetches();

    // The room's token that resumes the session after a dropped link; empty when logged out.
    QString sessionToken;

signals:
    void userChanged();
    // The player's session ended (a logout, a login from elsewhere, a new login on this client):
    // every screen kept from one login to the next forgets, at once, what this player chose,
    // typed or was shown there (files, fields, pictures, selections), so the next player starts
    // clean. The one signal of it: screens do not compare who is logged in.
    void sessionEnded();
    // The link came back and the room took up the session it had: what was on screen may have
    // changed meanwhile (the messages sent while the link was down are lost).
    void sessionResumed();
    void avatarImageArrived(const QString& name, const QByteArray& data);

private:
    UserManager() = default;
    bool loggedIn_ = false;
    QHash<int, qint64> balances_;
    QList<QPair<int, int>> spectating_;
    QSet<QString> avatarFetches_;
};
