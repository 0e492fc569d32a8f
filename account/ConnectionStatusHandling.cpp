/*
 * Passes a connection state to a screen's overlay as text plus an "up" flag.
 */
#include "account/ConnectionStatusHandling.h"

#include "app/BaseController.h"
#include "engine/core/UserDefaults.h"

namespace ConnectionStatusHandling {

bool isConnectedStatus(ConnectionStatus status)
{
    // While logged in, plain connected gives false.
    return status == (UserDefaults::appStateLoggedIn() ? ConnectionStatus::loggedIn : ConnectionStatus::connected);
}

void connectionStatusChanged(BaseController* controller, ConnectionStatus status)
{
    // Without a loaded view the state is dropped, not kept for later.
    if (!controller || !controller->isViewLoaded())
        return;
    controller->showOverlay(stringToShow(status), isConnectedStatus(status));
}

} // namespace ConnectionStatusHandling
