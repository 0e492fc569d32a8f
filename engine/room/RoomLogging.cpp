/*
 * Defines the room's log category, which lets through warnings and above by default.
 */
#include "engine/room/RoomLogging.h"

Q_LOGGING_CATEGORY(lcRoom, "poker.room", QtWarningMsg)
