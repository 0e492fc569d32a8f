#pragma once

#include "engine/room/RoomText.h"

#include <QDateTime>

namespace room {
class Room;
}
namespace room::table {
struct TableOptions;
}

namespace room::tournament {

class Tournament;
class TournamentTableDealer;

// What a table of a running tournament (TournamentTableDealer) asks of its tournament's play
// (TournamentPlay): the room and the tables' options, where the tournament stands (its clock,
// level and breaks, which the table tells its watchers), a player's answer to a rebuy or add-on
// offer, and word that a hand ended. The play holds its tables and is this; a table calls back
// through it without knowing the play.
class TournamentTableHost {
public:
    virtual ~TournamentTableHost() = default;

    virtual Room& room() const = 0;
    virtual const table::TableOptions& tableOptions() const = 0;
    virtual Tournament& tournament() = 0;
    // The room's clock.
    virtual QDateTime now() const = 0;
    // The blind level being played (0-based); seconds until the blinds rise, the break's seconds
    // left when on a break (0 otherwise), and the seconds to the next break (0: none).
    virtual int level() const = 0;
    virtual int secondsToNextLevel() const = 0;
    virtual int breakSecondsLeft() const = 0;
    virtual int secondsToBreak() const = 0;
    bool onBreak() const { return breakSecondsLeft() > 0; }

    // The session's client follows the table (opens its window or asks for it again).
    virtual void follow(TournamentTableDealer& table, int playerID) = 0;
    // A rebuy or add-on answered (1 takes it, -1 declines it); an empty text when done, else the
    // reason nothing was bought.
    virtual RoomText buyChips(int playerID, int value) = 0;
    // The table's hand ended (called by the table, between hands).
    virtual void afterHand(TournamentTableDealer& table) = 0;
};

} // namespace room::tournament
