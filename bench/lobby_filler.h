#pragma once

// Fills a room's lobby with 10,000 ring tables of mixed games, stakes, sizes and currencies,
// each with a few players seated.

#include "engine/room/lobby/TableDirectory.h"

namespace bench {

inline constexpr int firstTableID = 100000;
inline constexpr int tableCount = 10000;

inline void fillLobby(room::lobby::TableDirectory& d)
{
    for (int i = 0; i < tableCount; ++i) {
        room::lobby::RingTable t;
        t.id = firstTableID + i;
        t.name = QStringLiteral("Table %1").arg(i);
        t.variant = i % 3 == 0 ? 1 : 0;
        t.limitType = i % 3;
        t.smallBlind = 5 << (i % 6);
        t.bigBlind = 10 << (i % 6);
        t.seats = i % 2 ? 6 : 10;
        t.currencyID = i % 2 ? 16 : 18;
        t.minBuyIn = t.bigBlind * 40;
        t.maxBuyIn = t.bigBlind * 200;
        d.addRing(t);
        for (int s = 0; s < i % 7 && s < t.seats; ++s)
            d.seatPlayer(t.id, s, {900000 + i * 10 + s, QStringLiteral("P%1").arg(s), t.minBuyIn, true});
    }
}

} // namespace bench
