#include "engine/room/Room.h"

namespace room {

void installCashierService(Room&)
{
}

} // namespace room
