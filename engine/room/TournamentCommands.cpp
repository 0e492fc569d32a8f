#include "engine/room/Room.h"

#include "engine/room/tournament/TournamentService.h"

namespace room {

// The tournaments' commands are the tournament service's (engine/room/tournament/).
void installTournamentService(Room& room)
{
    new tournament::TournamentService(room);
}

} // namespace room
