#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <cstdint>

namespace room {
class Room;
}
namespace room::table {
struct TableOptions;
}

namespace room::tournament {

class Tournament;
class TournamentPurse;
class TournamentTableDealer;
struct Entrant;

// What the play of a running tournament (TournamentPlay) asks of the room's tournaments
// (TournamentService): the room, its clock and options, the numbers and seeds of the hands, the
// tournaments' money, and word of what happened at the tables, which the service tells the lobby,
// the client and the purse. The service makes each play and is this; a play calls back through
// it without knowing the service.
class TournamentPlayHost {
public:
    virtual ~TournamentPlayHost() = default;

    virtual Room& room() const = 0;
    virtual const table::TableOptions& tableOptions() const = 0;
    // The room's clock.
    virtual QDateTime now() const = 0;
    // How long a player out of chips has to answer a rebuy offer before he is out.
    virtual int rebuyOfferSeconds() const = 0;
    // The number and the seed of the next hand dealt at any table of the room.
    virtual qint64 nextHandNumber() = 0;
    virtual std::uint64_t nextSeed() = 0;
    // The tournaments' money (entries, bounties, rebuys, prizes).
    virtual TournamentPurse& purse() = 0;

    // A table was made (before its first hand).
    virtual void tableOpened(TournamentTableDealer* table) = 0;
    // The session's client follows a table (opens its window or asks for it again).
    virtual void follow(TournamentTableDealer& table, int playerID) = 0;
    // The field, the chips or the clock changed: the lobby and the followers hear of it.
    virtual void playChanged(Tournament& t) = 0;
    virtual void playerSeated(Tournament& t, int playerID, TournamentTableDealer& table) = 0;
    virtual void playerMoved(Tournament& t, int playerID, TournamentTableDealer& from, TournamentTableDealer& to) = 0;
    virtual void playerOut(Tournament& t, Entrant& e, TournamentTableDealer& table) = 0;
    // A table was broken up, its players moved; `successor` is the table that took most of them.
    virtual void tableClosed(Tournament& t, TournamentTableDealer& closed, TournamentTableDealer* successor) = 0;
    // The winner is known.
    virtual void tournamentFinished(Tournament& t) = 0;
};

} // namespace room::tournament
