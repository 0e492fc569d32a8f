/*
 * Has an empty body, so the handler gains no callbacks here.
 */
#include "engine/ServerMessageHandler.h"

void installTournamentMessages(ServerMessageHandler&)
{
}
