/*
 * Keeps the state of the one player's session and takes it down in a fixed order. Logging out runs
 * through clearSession, which empties the data, reports the state change, ends awaited pictures
 * and finally emits sessionEnded. Picture requests are tracked by name in avatarFetches_; a
 * tracked name leaves the set through an answer or dropAvatarFetches, and both emit
 * avatarImageArrived.
 */
#include "engine/account/UserManager.h"

#include "engine/cashier/Gift.h"
#include "engine/cashier/Ticket.h"

#include "engine/core/Amount.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/skin/Skin.h"
#include "engine/core/CredentialStore.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/account/User.h"

#include <algorithm>
#include <utility>

// Created on first use and never deleted, so the pointer stays valid even while other statics are
// destroyed at exit.
UserManager* UserManager::shared()
{
    static UserManager* m = new UserManager;
    return m;
}

void UserManager::setLoggedIn(bool loggedIn)
{
    if (loggedIn_ == loggedIn)
        return;
    // Stored before the callback runs, so isLoggedIn() already gives the new value inside it.
    loggedIn_ = loggedIn;
    if (onUserStateChanged)
        onUserStateChanged(loggedIn);
}

// A User whose id is still the default 0 must not match a playerID of 0.
bool UserManager::isMyid(int playerID) const { return currentUser && playerID != 0 && currentUser->id == playerID; }

void UserManager::setBalance(int currencyID, qint64 units) { balances_.insert(currencyID, units); }

double UserManager::availableCurrencyFor(const Currency& currency) const
{
    return Amount::toDisplay(balanceUnits(currency.currencyID), currency.multiplier);
}

double UserManager::selectedCurrencyAvailable() const
{
    return availableCurrencyFor(Skin::shared()->selectedCurrency());
}

QString UserManager::getAvailable(const Currency& currency) const
{
    return CurrencyManager::manager()->formatAmount(availableCurrencyFor(currency), true, false, false, currency);
}

void UserManager::addSpectatingTournamentObject(int tournamentID, int tableID)
{
    if (!spectating_.contains(qMakePair(tournamentID, tableID)))
        spectating_.append(qMakePair(tournamentID, tableID));
}

void UserManager::removeSpectatingTournamentObject(int tournamentID, int tableID)
{
    // A negative tableID matches every table: with (7,1), (7,2) and (8,1) watched, removing 7
    // leaves (8,1), while removing 7 with table 2 leaves (7,1) and (8,1).
    spectating_.removeIf([&](const QPair<int, int>& p) { return p.first == tournamentID && (tableID < 0 || p.second == tableID); });
}

void UserManager::followSpectatingTournamentObject(int tournamentID, int from, int to)
{
    const auto old = qMakePair(tournamentID, from);
    if (!spectating_.contains(old))
        return;
    spectating_.removeAll(old);
    // Going through the add method avoids a duplicate pair when the new table is already watched.
    addSpectatingTournamentObject(tournamentID, to);
}

bool UserManager::containsSpectatingForTournamentID(int tournamentID) const
{
    for (const auto& p : spectating_)
        if (p.first == tournamentID)
            return true;
    return false;
}

int UserManager::currentUserID() const
{
    return currentUser ? currentUser->id : 0;
}

void UserManager::clearSession()
{
    // Read before anything is reset, so a second call in a row emits no sessionEnded.
    const bool hadSession = loggedIn_ || currentUser;
    currentUser.reset();
    balances_.clear();
    spectating_.clear();
    selectedCurrencyGifts.clear();
    gifts.clear();
    playerLevels.clear();
    tickets.clear();
    sessionToken.clear();
    // Runs after the data is emptied because its callback is called at once and may read it.
    setLoggedIn(false);
    dropAvatarFetches();
    if (hadSession)
        emit sessionEnded();
}

void UserManager::fetchAvatarImage(const QString& name)
{
    if (name.isEmpty() || avatarFetches_.contains(name))
        return;
    // The answer comes before this call returns, so a caller must be ready for the signal first.
    // The name is not recorded, so a later call can ask again.
    if (!loggedIn_ || !Socket::exists() || !Socket::shared()->isConnected()) {
        emit avatarImageArrived(name, {});
        return;
    }
    avatarFetches_.insert(name);
    Socket::shared()->requestAvatarImage(name);
}

void UserManager::avatarImageAnswered(const QString& name, const QByteArray& data)
{
    // Remove is true only for an awaited name, so a repeated answer, or one that comes after the
    // fetch was dropped, is ignored.
    if (avatarFetches_.remove(name))
        emit avatarImageArrived(name, data);
}

void UserManager::dropAvatarFetches()
{
    // The set is emptied before the signals: a slot may call fetchAvatarImage, which would
    // otherwise change the set during the loop or find the name still pending.
    const QSet<QString> pending = std::exchange(avatarFetches_, {});
    for (const QString& name : pending)
        emit avatarImageArrived(name, {});
}

void UserManager::logout()
{
    // Listeners of sessionEnded run inside this call, before the stored credentials and the saved
    // login state are dropped.
    clearSession();
    CredentialStore::shared().setSessionCredentials(std::nullopt);
    UserDefaults::setAppStateLoggedIn(false);
    if (Socket::exists() && Socket::shared()->isConnected())
        Socket::shared()->setStatus(ConnectionStatus::connected);
}

bool UserManager::containsTicketWithID(std::optional<int> ticketID) const
{
    if (!ticketID)
        return false;
    return std::any_of(tickets.begin(), tickets.end(),
                       [&ticketID](const std::shared_ptr<Ticket>& t) { return t && t->ticketID == *ticketID && t->quantity > 0; });
}

QString name(PhoneStatus status)
{
    switch (status) {
    case PhoneStatus::unverified: return String::phoneUnverified();
    case PhoneStatus::pending: return String::phonePending();
    case PhoneStatus::verified: return String::phoneVerified();
    }
    // Reached by a number cast to the enum that matches no enumerator.
    return String::phoneUnverified();
}

QString name(GovernmentStatus status)
{
    switch (status) {
    case GovernmentStatus::open: return String::documentNone();
    case GovernmentStatus::pending: return String::documentPending();
    case GovernmentStatus::verified: return String::documentApproved();
    case GovernmentStatus::rejected: return String::documentRejected();
    }
    return String::documentNone();
}

void UserManager::filterSelectedCurrencyGifts()
{
    const int currencyID = Skin::shared()->selectedCurrency().currencyID;
    selectedCurrencyGifts.clear();
    for (const auto& g : gifts)
        if (g && g->currencyID == currencyID)
            selectedCurrencyGifts.append(g);
}
