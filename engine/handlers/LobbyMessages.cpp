/*
 * Adds no callbacks to the handler; calling it has no effect.
 */
#include "engine/ServerMessageHandler.h"

void installLobbyMessages(ServerMessageHandler&)
{
}
