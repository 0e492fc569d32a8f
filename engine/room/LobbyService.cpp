#include "engine/room/Room.h"

namespace room {

void installLobbyService(Room&)
{
}

} // namespace room
