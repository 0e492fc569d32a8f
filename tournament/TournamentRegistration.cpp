/*
 * Holds the registration rules shared by two callers: how large the confirmation popup is, whether
 * a change may be sent, and sending it. toggle checks isAllowed itself, so a caller need not ask
 * first.
 */
#include "tournament/TournamentRegistration.h"

#include "engine/account/UserManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/table/LobbyTable.h"
#include "widgets/popups/QivMessagePopup.h"

namespace TournamentRegistration {

QSizeF popupSize(Caller caller, const LobbyTable& t)
{
    const bool compact = t.kind() && t.kind()->shortRegistration;
    // The short form wins over the caller, and an entry without a kind counts as not short. With a
    // ticket the window's popup is 198 + 20 = 218 high.
    double height = compact ? 180 : caller == Caller::window ? 198 : 210;
    if (UserManager::shared()->containsTicketWithID(t.ticketID))
        height += 20;
    return {300, height};
}

bool isAllowed(const LobbyTable& t)
{
    return t.canRegister() || t.canUnregister() || UserManager::shared()->containsTicketWithID(t.ticketID);
}

bool toggle(LobbyTable& t, QWidget* messageHost)
{
    if (!isAllowed(t)) {
        showMessage(String::error(), String::notEnoughFunds(), messageHost);
        return false;
    }
    // The value is read before the flag flips, so the command describes the entry as it was.
    Socket::shared()->toggleRegistrationForTournamentID(t.tableID, t.registrationValue());
    if (t.registrationState() != 5)
        t.isRegistered = !t.isRegistered;
    return true;
}

} // namespace TournamentRegistration
