#pragma once

// Fills a room's lobby with ring tables of mixed games, stakes, sizes and currencies (10,000
// unless the bench's first argument names another number), each with a few players seated.

#include "engine/room/lobby/TableDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace bench {

inline constexpr int firstTableID = 100000;
inline int tableCount = 10000;

// Takes the number of tables from the first argument when it is a number (and removes it, so the
// test library reads the rest): `bench_room_lobby 100000 -median 5`.
inline void takeTableCount(int& argc, char** argv)
{
    if (argc < 2 || !argv[1][0] || std::strspn(argv[1], "0123456789") != std::strlen(argv[1]))
        return;
    tableCount = std::max(100, std::atoi(argv[1]));
    for (int i = 1; i + 1 < argc; ++i)
        argv[i] = argv[i + 1];
    argv[--argc] = nullptr;
}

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
