/*
 * Registers no message callbacks; the function returns without touching its argument.
 */
#include "engine/ServerMessageHandler.h"

void installCashierMessages(ServerMessageHandler&)
{
}
