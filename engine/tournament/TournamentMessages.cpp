#include "engine/core/ServerMessageHandler.h"

void installTournamentMessages(ServerMessageHandler&)
{
}
