// A long storm of hostile commands against the local room while all its tables play at full
// speed, with the money audit after every command and a restart of the room between rounds
// (the room's tests run a short one). Prints the rate and the first faults; exits with 1 on a
// fault. Run by hand: ./bench_room_storm [commands per round] [rounds] [seed]
#include "tests/engine/room/tst_room_storm_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int perRound = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20261214;

    roomstorm::RoomStorm storm(seed);
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < rounds && storm.faults.isEmpty(); ++round) {
        storm.run(perRound);
        if (storm.faults.isEmpty())
            storm.restart();
        const double s = clock.nsecsElapsed() / 1e9;
        std::printf("round %d: %d commands, %d hands (%d in the demo players' histories) in %.1f s: %.0f commands/s\n", round + 1,
                    storm.commands, storm.handsPlayed(), storm.playersHands(), s, storm.commands / s);
        std::fflush(stdout);
    }
    for (const QString& f : storm.faults)
        std::printf("FAULT %s\n", qPrintable(f));
    return storm.faults.isEmpty() ? 0 : 1;
}
