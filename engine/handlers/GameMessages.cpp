/*
 * Leaves the handler as it was, since the function body is empty.
 */
#include "engine/ServerMessageHandler.h"

void installGameMessages(ServerMessageHandler&)
{
}
