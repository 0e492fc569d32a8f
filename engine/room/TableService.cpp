#include "engine/room/Room.h"

namespace room {

void installTableService(Room&)
{
}

} // namespace room
