// Hands per second of computer players at one table of the local room (no client, no delay),
// and hand evaluations per second. Run by hand: ./bench_room_hands [hands] [holdem|omaha|draw]
// (one game only, for a profile of it).
#include "engine/room/Room.h"
#include "engine/room/poker/HandEvaluator.h"
#include "engine/room/store/Ledger.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <random>

namespace {

// CPU seconds of this thread: on a shared machine the wall time counts the waits for the core too.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int target = argc > 1 ? std::max(100, atoi(argv[1])) : 5000;
    const QByteArray only = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    // A room of its own: the computer players' bankrolls do not carry over from run to run.
    QTemporaryDir dir;
    qputenv("POKER_ROOM_DIR", dir.path().toUtf8());
    // The same deals in every run, so that runs compare (POKER_ROOM_DEAL_SEED chooses others).
    if (qEnvironmentVariableIsEmpty("POKER_ROOM_DEAL_SEED"))
        qputenv("POKER_ROOM_DEAL_SEED", "20261214");

    int failed = 0;
    room::Room room;
    room.setActionDelay(0);
    auto* service = room::table::TableService::of(room);
    for (const auto& [variant, limit, name, key] :
         {std::tuple{0, 0, "hold'em NL 6-max", "holdem"}, std::tuple{1, 1, "omaha PL 6-max", "omaha"},
          std::tuple{14, 2, "2-7 triple draw FL", "draw"}}) {
        if (!only.isEmpty() && only != key)
            continue;
        room::table::TableDef def;
        def.id = 7000 + variant;
        def.variant = variant;
        def.limitType = limit;
        def.seats = 6;
        def.computerPlayers = 6;
        def.smallBlind = 5;
        def.bigBlind = 10;
        def.minBuyIn = 200;
        def.maxBuyIn = 1000;
        service->addDefinition(def);
        auto* table = service->table(def.id);
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = cpuSeconds();
        table->kick();
        QElapsedTimer stalled;
        stalled.start();
        // The room's steps are posted events: they are delivered in a tight loop, and the event
        // loop's poll for timers and sockets runs every 256 steps, or its system calls become the
        // bench's own time. Each finished hand's money is kept in the tables' journal at once (one
        // write of the file a hand); the room writes it into its database on that poll, so one
        // commit carries many hands, as in a busy room whose loop carries many tables' steps per
        // turn (a commit of the database a hand costs about ten writes of the file and keeps one
        // table to about 3,000 hands a second).
        for (int last = 0, round = 0; table->handsPlayed() < target;) {
            QCoreApplication::sendPostedEvents();
            if (++round % 256 != 0)
                continue;
            app.processEvents(QEventLoop::AllEvents);
            if (table->handsPlayed() != last) {
                last = table->handsPlayed();
                stalled.restart();
            } else if (stalled.elapsed() >= 5000) {
                std::printf("%s: no hand for 5 s after %d hands\n", name, last);
                break;
            }
        }
        table->setPaused(true);
        const double s = clock.nsecsElapsed() / 1e9;
        const double cpu = cpuSeconds() - cpuStart;
        std::printf("%-22s %6d hands in %.2f s: %.0f hands/s (cpu %.2f s: %.0f hands/s)\n", name, table->handsPlayed(), s,
                    table->handsPlayed() / s, cpu, table->handsPlayed() / cpu);
        // Every hand's money written: what the room's data holds is what came into it.
        room.saveAccounts();
        const auto books = room::store::ledger::books(room.database());
        for (auto it = books.cbegin(); it != books.cend(); ++it)
            if (it.value().balances != it.value().netInflow) {
                std::printf("%s: currency %d holds %lld but %lld came in\n", name, it.key(), (long long)it.value().balances,
                            (long long)it.value().netInflow);
                ++failed;
            }
    }

    // Evaluations.
    std::mt19937_64 rng(42);
    std::vector<std::array<room::poker::Card, 7>> hands(100000);
    for (auto& h : hands) {
        std::array<int, 52> d;
        for (int i = 0; i < 52; ++i)
            d[std::size_t(i)] = i;
        for (int i = 0; i < 7; ++i) {
            std::swap(d[std::size_t(i)], d[std::size_t(i) + rng() % std::size_t(52 - i)]);
            h[std::size_t(i)] = room::poker::Card::fromIndex(d[std::size_t(i)]);
        }
    }
    QElapsedTimer clock;
    clock.start();
    std::uint64_t sum = 0;
    const int rounds = 20;
    for (int r = 0; r < rounds; ++r)
        for (const auto& h : hands)
            sum += room::poker::scoreHigh(h);
    const double s = clock.nsecsElapsed() / 1e9;
    std::printf("7-card evaluations: %.2f M/s (checksum %llu)\n", rounds * hands.size() / s / 1e6, (unsigned long long)(sum & 0xffff));
    return failed == 0 ? 0 : 1;
}
