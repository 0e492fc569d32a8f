/*
 * Registers nothing: the body is empty and the handler passed in stays unused.
 */
#include "engine/ServerMessageHandler.h"

void installAccountMessages(ServerMessageHandler&)
{
}
