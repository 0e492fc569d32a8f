#pragma once

#include "engine/core/ConnectionStatus.h"

class BaseController;

// How a screen shows the connection state: the state's text in the connection overlay over the
// screen's view, hidden again 0.5 s later once the link is up (connected, or logged in while a
// login is in force). The login screen, the lobby root and the table windows use it.
namespace ConnectionStatusHandling {
// True for the state that counts as "up" at the moment.
bool isConnectedStatus(ConnectionStatus status);
void connectionStatusChanged(BaseController* controller, ConnectionStatus status);
}
