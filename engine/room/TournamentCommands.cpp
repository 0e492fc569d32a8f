#include "engine/room/Room.h"

namespace room {

void installTournamentService(Room&)
{
}

} // namespace room
