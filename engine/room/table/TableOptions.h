#pragma once

#include <QtGlobal>

#include <cstdint>

namespace room::table {

// Timing and behaviour of the room's tables.
struct TableOptions {
    int turnSeconds = 15;     // seconds to act before the time bank
    int timeBankSeconds = 20; // a seat's time bank
    int tickMs = 1000;        // one tick of the turn clock
    int showCardsSeconds = 5; // the show-or-muck offer
    int buyInSeconds = 60;    // the buy-in offer to a new seat
    std::uint64_t seed = 0; // deals and computer players: drawn by the service at its start
    int historyHands = 100;           // hands kept per player
    qsizetype historyBytes = 8 << 20; // packed records kept in all (the oldest go first)
};

} // namespace room::table
