#pragma once

// The kinds of tournament: each is one record of what sets it apart, found by the lobby tab that
// lists it (its entries' "gameType" on the wire). Plain C++ with no Qt, shared by the room and
// the engine like the other wire names. The room and the client ask a tournament's record what
// to do, never which tab it is on, so a kind nobody has taught them about cannot pass for
// another. A new kind is a tab in wire::LobbyMode (Wire.h), one record in tournamentKinds below,
// the tab's place and title in the lobby (LobbyViewController's tab list and gameModeTitle), the
// skin's switch to hide it (SkinConfig) and its title in the catalogue.

#include "engine/protocol/Wire.h"

#include <array>
#include <cstddef>

namespace wire {

// When a tournament starts.
enum class TournamentStart {
    whenFull,  // registration is open until its last seat is taken, and it starts then
    atSetTime, // registration opens and the play starts at the times the room set
};

// The columns of its row in the lobby (and the lobby's header over them).
enum class TournamentRow {
    sitAndGo,  // game, players, buy-in, status, limit
    scheduled, // players, buy-in, guarantee, limit, the start's countdown
};

struct TournamentKind {
    LobbyMode tab;         // the lobby tab that lists it
    TournamentStart start;
    bool lateEntry;        // entries (and re-entries) are taken for a while after the start
    bool prizeDraw;        // the pool is the buy-in times a multiplier drawn at the start
    bool guarantee;        // the house makes the pool up to the tournament's guarantee
    int seatsPerTable;     // where the tournament names none; 0: all its entries at one table
    TournamentRow lobbyRow;
    bool shortRegistration; // asks to register in the short popup (no start time to speak of)
};

inline constexpr std::array tournamentKinds{
    TournamentKind{LobbyMode::sitAndGo, TournamentStart::whenFull, false, false, true, 0, TournamentRow::sitAndGo, true},
    TournamentKind{LobbyMode::tournaments, TournamentStart::atSetTime, true, false, true, 9, TournamentRow::scheduled, false},
    TournamentKind{LobbyMode::special, TournamentStart::whenFull, false, true, false, 0, TournamentRow::sitAndGo, false},
};

// The kind a lobby tab lists, or none (the cash tables' tab).
constexpr const TournamentKind* tournamentKind(LobbyMode tab)
{
    for (const TournamentKind& k : tournamentKinds)
        if (k.tab == tab)
            return &k;
    return nullptr;
}

namespace detail {
constexpr bool kindsAreSound()
{
    for (std::size_t i = 0; i < tournamentKinds.size(); ++i) {
        const TournamentKind& k = tournamentKinds[i];
        if (k.tab == LobbyMode::ring || !valid(k.tab, toInt(k.tab)) || k.seatsPerTable < 0 || k.seatsPerTable > 10)
            return false;
        if (k.lateEntry && k.start != TournamentStart::atSetTime) // late entry runs from a set start
            return false;
        if (k.prizeDraw && k.guarantee) // the draw alone decides the pool
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (tournamentKinds[j].tab == k.tab)
                return false;
    }
    return true;
}
static_assert(kindsAreSound(), "each kind has a tab of its own, not the cash tables'; late entry needs a set start; a "
                               "drawn prize takes no guarantee");
} // namespace detail

} // namespace wire
