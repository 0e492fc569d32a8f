#include "engine/core/ServerMessageHandler.h"

void installCashierMessages(ServerMessageHandler&)
{
}
