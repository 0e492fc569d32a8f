#include "engine/room/Room.h"

#include "engine/room/tickets/TicketBook.h"

// Tournament tickets: the kinds from the seed, what each player holds, the "tickets" message
// after a login and after every change. Tournaments take them at registration
// (engine/room/tournament/TournamentService).

namespace room {

void installTicketService(Room& room)
{
    new tickets::TicketBook(room);
}

} // namespace room
