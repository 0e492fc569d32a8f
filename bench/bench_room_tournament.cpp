// A scheduled tournament of computer players played to its winner in the local room, with no
// think time and the room's clock simulated (each round of hands, one hand at every table, moves
// it on by a fixed time, so levels and breaks pass without waiting). Prints the time to the
// winner, hands per second, peak memory, and checks the money: the prize pool paid out in full to
// the unit by the payout table and the room's books unchanged.
// Run by hand: ./bench_room_tournament [entrants] [seconds per round] [seed]
#include "engine/room/Room.h"
#include "engine/room/table/TableService.h"
#include "engine/room/tournament/TournamentPlay.h"
#include "engine/room/tournament/TournamentService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {
long peakKilobytes()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

double cpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int entrants = argc > 1 ? std::max(2, atoi(argv[1])) : 1000;
    const int secondsPerRound = argc > 2 ? std::max(1, atoi(argv[2])) : 30;
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20261215;

    QTemporaryDir dir;
    qputenv("POKER_ROOM_DIR", dir.path().toUtf8());
    room::Room room;
    room.setActionDelay(0);
    room::table::TableService::of(room)->options.seed = seed;
    using namespace room::tournament;
    TournamentService& service = *TournamentService::of(room);
    auto now = std::make_shared<QDateTime>(QDateTime::currentDateTimeUtc());
    TournamentOptions options = service.options();
    options.now = [now] { return *now; };
    options.tickMs = 0;
    options.computerJoinMs = -1;
    options.livePlay = false;
    service.setOptions(options);

    // The Sunday Major's structure and payouts, for a field of this size.
    TournamentDef def = service.tournament(3001)->def();
    def.id = 9001;
    def.name = QStringLiteral("Benchmark Major");
    def.maxEntries = entrants;
    def.guarantee = 0;
    def.startsIn = 60;
    def.lateRegistrationSeconds = 0;
    def.reEntries = 0;
    def.ticketID.reset();
    def.password.clear();
    if (!service.addTournament(def)) {
        std::printf("could not add the tournament\n");
        return 1;
    }
    const int dollar = def.currencyID;
    auto books = [&room, &service, dollar] {
        return room.wallet().total(dollar) + service.heldMoney(dollar) - room.wallet().netInflow(dollar);
    };
    const qint64 before = books();
    for (int i = 0; i < entrants; ++i)
        if (!service.registerComputer(def.id)) {
            std::printf("registration refused at entrant %d\n", i + 1);
            return 1;
        }
    Tournament* t = service.tournament(def.id);
    *now = now->addSecs(61);
    service.tick();
    TournamentPlay* play = service.play(def.id);
    if (!play || t->status != 4) {
        std::printf("the tournament did not start\n");
        return 1;
    }
    const qint64 pool = t->prizePool;
    const QList<Prize> prizes = t->prizes();
    qint64 shares = 0;
    for (const Prize& p : prizes)
        shares += p.amount;
    const qint64 chips = qint64(entrants) * def.startingChips;
    qint64 rounds = 0;
    QString fault;
    std::printf("%d entrants at %d tables, pool %lld, %d paid places\n", entrants, int(play->tables().size()),
                (long long)pool, int(prizes.size()));

    QElapsedTimer wall;
    wall.start();
    const double cpu0 = cpuSeconds();
    const bool done = play->runToEnd([&] {
        ++rounds;
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::printf("round %lld: %d players at %d tables, level %d\n", (long long)rounds, t->playersLeft(),
                        int(play->tables().size()), play->level() + 1);
        *now = now->addSecs(secondsPerRound);
        if (!play->isFinished() && play->chipsInPlay() != chips && fault.isEmpty())
            fault = QStringLiteral("round %1: %2 chips in play, %3 handed out").arg(rounds).arg(play->chipsInPlay()).arg(chips);
    });
    const double seconds = wall.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpu0;
    QCoreApplication::processEvents(); // tables broken during the play go now

    int winner = 0;
    for (const Entrant& e : t->entrants())
        if (e.place == 1)
            winner = e.playerID;
    std::printf("%s: winner %d after %lld hands in %lld rounds (level %d, %.1f simulated hours)\n",
                done ? "finished" : "STOPPED", winner, (long long)play->handsPlayed(), (long long)rounds, play->level() + 1,
                rounds * secondsPerRound / 3600.0);
    std::printf("time to the winner: %.2f s wall, %.2f s processor; %.0f hands/s; peak memory %ld MB\n", seconds, cpu,
                play->handsPlayed() / seconds, peakKilobytes() / 1024);
    const qint64 left = room.wallet().held(room::store::Holder::inTournament(def.id, 0), dollar);
    const bool exact = shares == pool && t->held() == 0 && left == 0 && books() == before;
    std::printf("money: pool %lld, paid by the payout table %lld, left in the tournament %lld, books %s\n", (long long)pool,
                (long long)shares, (long long)left, books() == before ? "unchanged" : "CHANGED");
    if (!fault.isEmpty())
        std::printf("fault: %s\n", qPrintable(fault));
    return done && exact && fault.isEmpty() ? 0 : 1;
}
