#include "engine/room/Room.h"

namespace room {

void installAccountService(Room&)
{
}

} // namespace room
