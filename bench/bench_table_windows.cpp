// Twelve table windows on the local room, every seat taken by a computer player, all tables
// playing at once: by default the computer players act at once while the dealer keeps the room's
// pace (600 ms, so three seconds between hands), for 60 seconds, under the offscreen platform.
// A dealer's pace of 0 deals each hand the moment the last ends: the room then deals as fast as
// the windows take its messages, so the GUI thread is busy by construction and the time per hand
// is the figure to read. Prints
//   - the GUI thread's CPU share and its CPU time per hand played (the engine runs on that
//     thread as well, so the share spent in the windows is given beside it: their game
//     callbacks, and the widget events outside them: painting, layout, input), and the CPU
//     share of the local room's thread (the room runs on a thread of its own, as in the client;
//     "caller" as the third argument runs it on the GUI thread instead), and the whole process's
//     (with the helper threads Qt's raster engine gives large fills and copies to); the bench's
//     own timing (reads of the thread's clock, system calls) is in the GUI thread's share, and
//     its cost is given beside it,
//   - the time one game callback takes in its window (median, 99th percentile, longest),
//   - the longest stall of the event loop: the longest pass of it from the first event it handles
//     to its next wait for events, the time an input arriving at the start of the pass would wait
//     (read off the loop itself: a probe timer would wake the loop hundreds of times a second
//     and count its own cost in the share), with the processor time the thread had in it (a
//     stall far longer than that waited: for the helper threads Qt's raster engine gives large
//     fills and copies to, for a processor the machine gave to others, or for the disk: the
//     major page faults in it, code or fonts the machine had dropped from memory; its minor
//     faults are fresh memory touched for the first time, which a virtual machine's host may
//     have to find) and when it came, and what the stalls over 16 ms were made of: their events
//     by receiver's class and type, the paint events inside those by widget class (a window's
//     repaint far longer than its paint events waited too), the longest single paint in each
//     stall, by name, and the time of day each began (to read against bench_machine_pauses run
//     beside on other processors: a pause of the whole machine holds both); with
//     BENCH_WATCH_MACHINE=1 in the environment, a real-time watcher on each of the bench's own
//     processors tells when the machine held one of them (a host may hold one processor and not
//     the others), and each stall says whether its processor was held in it,
//   - the resident memory each extra table window takes, as the client holds it (no trimming of
//     the heap the client does not do), and the process's memory in each ten seconds of play.
// For the figure a player sees on a display, run it there: QT_QPA_PLATFORM=xcb under xvfb-run
// (offscreen is the default). The real client's memory, with the windows a player opens from the
// lobby on an X display (each with its window's drawing buffer), is bench/client_memory.sh's.
// Goals: at the room's default pace (600 ms think time) at most 10 % of one core and no stall
// above 16 ms; with no think time at most 40 %, callbacks 0.3 ms median and 2 ms at the 99th
// percentile, no stall above 50 ms; 4 MB per extra window.
//
// Usage: bench_table_windows [seconds = 60] [computer players' think time in ms = 0] [own|caller]
//                            [dealer's pace in ms = 600]
#include "support/TableWindowFixture.h"

#include "machine_watch.h"

#include "app/FreedMemory.h"
#include "engine/table/HandReplayData.h"
#include "widgets/platform/Animations.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <sched.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <cstdio>
#include <vector>

namespace {

QElapsedTimer clockNs;

// The thread clock and fault counts below are system calls: the bench's own cost on the GUI
// thread, counted here so that it can be told apart from the windows'.
int ownClockReads = 0;
int ownFaultReads = 0;

// Nanoseconds of CPU this thread has used.
qint64 threadCpuNs()
{
    rusage u {};
    getrusage(RUSAGE_THREAD, &u);
    return (qint64(u.ru_utime.tv_sec) + qint64(u.ru_stime.tv_sec)) * 1'000'000'000
           + (qint64(u.ru_utime.tv_usec) + qint64(u.ru_stime.tv_usec)) * 1000;
}

// Nanoseconds of CPU the whole process (all its threads) has used.
qint64 processCpuNs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// This thread's page faults: the major ones waited on the disk (code, fonts or other file-backed
// memory the machine had dropped since it was last used), the minor ones gave it memory that was
// not mapped yet (a fresh allocation's first touch; on a virtual machine the host may have to find
// the page too).
struct Faults {
    long major = 0;
    long minor = 0;
    Faults operator-(const Faults& o) const { return {major - o.major, minor - o.minor}; }
    Faults& operator+=(const Faults& o)
    {
        major += o.major;
        minor += o.minor;
        return *this;
    }
};
Faults threadFaults()
{
    ++ownFaultReads;
    rusage u {};
    getrusage(RUSAGE_THREAD, &u);
    return {u.ru_majflt, u.ru_minflt};
}

// The same, precise to the nanosecond, for the short spans of one callback or event.
qint64 threadCpuNowNs()
{
    ++ownClockReads;
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// What the process holds, as the client would: no malloc_trim() first (the client never calls
// it), so the heap the windows freed but the allocator kept counts too.
qint64 residentBytes()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return qint64(resident) * sysconf(_SC_PAGESIZE);
}

// Two of these bracket the windows among the listeners of each table's model: the first listens
// to each model before any window and the last after them all, so the time from the first's call
// to the last's is the time the table's window took for what the model said.
struct Stopwatch {
    static inline qint64 started = -1;
    static inline qint64 startedCpu = 0;
    // The processor time of the callbacks, for the GUI thread's share: the samples are wall
    // time, which also counts the time the thread waited for a processor.
    static inline qint64 cpuTotal = 0;
    static inline std::vector<qint64> samples;
    static inline bool recording = false;
    const bool first;
    QObject context;
    explicit Stopwatch(bool first) : first(first)
    {
        for (const auto& t : TableManager::shared()->activeTables())
            listenTo(t.get());
        QObject::connect(TableManager::shared(), &TableManager::tableOpened, &context,
                         [this](const std::shared_ptr<const ActiveTableModel>& t) { listenTo(t.get()); });
    }
    // By the signal's name: count, total, the times above 2 ms, longest.
    struct ByKind {
        int count = 0;
        qint64 total = 0;
        int over2ms = 0;
        qint64 longest = 0;
    };
    static inline std::map<std::string, ByKind> byKind;
    void hit(const char* kind)
    {
        const qint64 now = clockNs.nsecsElapsed();
        if (first) {
            started = now;
            startedCpu = threadCpuNowNs();
        } else if (started >= 0) {
            if (recording) {
                cpuTotal += threadCpuNowNs() - startedCpu;
                const qint64 took = now - started;
                samples.push_back(took);
                ByKind& k = byKind[kind];
                ++k.count;
                k.total += took;
                k.over2ms += took > 2'000'000 ? 1 : 0;
                k.longest = std::max(k.longest, took);
            }
            started = -1;
        }
    }
    template <typename Signal>
    void on(const ActiveTableModel* t, Signal signal, const char* kind)
    {
        QObject::connect(t, signal, &context, [this, kind] { hit(kind); });
    }
    void listenTo(const ActiveTableModel* t)
    {
        if (!t)
            return;
        using M = ActiveTableModel;
        on(t, &M::seatsChanged, "seatsChanged");
        on(t, &M::tableReceived, "tableReceived");
        on(t, &M::tableReset, "tableReset");
        on(t, &M::gameStatusChanged, "gameStatusChanged");
        on(t, &M::turnStarted, "turnStarted");
        on(t, &M::drawTurnStarted, "drawTurnStarted");
        on(t, &M::turnTimeChanged, "turnTimeChanged");
        on(t, &M::playerActed, "playerActed");
        on(t, &M::playerCardsChanged, "playerCardsChanged");
        on(t, &M::seatingChanged, "seatingChanged");
        on(t, &M::playersChanged, "playersChanged");
        on(t, &M::playerStatusChanged, "playerStatusChanged");
        on(t, &M::boardChanged, "boardChanged");
        on(t, &M::potsChanged, "potsChanged");
        on(t, &M::handStrengthChanged, "handStrengthChanged");
        on(t, &M::controlsChanged, "controlsChanged");
        on(t, &M::postBigBlindChanged, "postBigBlindChanged");
        on(t, &M::rabbitHuntingChanged, "rabbitHuntingChanged");
        on(t, &M::runItTwiceChanged, "runItTwiceChanged");
        on(t, &M::dealerStatusChanged, "dealerStatusChanged");
        on(t, &M::pauseChanged, "pauseChanged");
        on(t, &M::variantChanged, "variantChanged");
        on(t, &M::betsCollected, "betsCollected");
        on(t, &M::chipsMovedToPot, "chipsMovedToPot");
        on(t, &M::chipsMovedFromPot, "chipsMovedFromPot");
        on(t, &M::winnersAnnounced, "winnersAnnounced");
        on(t, &M::rabbitHuntingRequested, "rabbitHuntingRequested");
        on(t, &M::chatLineReceived, "chatLineReceived");
        on(t, &M::buyInRequested, "buyInRequested");
        on(t, &M::addonOffered, "addonOffered");
        on(t, &M::showCardsRequested, "showCardsRequested");
        on(t, &M::reEntryOffered, "reEntryOffered");
        on(t, &M::tournamentEnded, "tournamentEnded");
        on(t, &M::replayLoaded, "replayLoaded");
    }
};

// An event's receiver's class and the event's type.
using Kind = std::pair<const QMetaObject*, int>;

QByteArray nameOf(const Kind& kind)
{
    return QByteArray(kind.first->className()) + ' '
        + QEvent::staticMetaObject.enumerator(QEvent::staticMetaObject.indexOfEnumerator("Type")).valueToKey(kind.second);
}

// Counts the time of the outermost events sent to widgets (painting, layout, input).
class BenchApplication : public QApplication {
public:
    using QApplication::QApplication;
    qint64 widgetEventNs = 0;
    qint64 widgetEventCpuNs = 0; // the same in processor time
    bool counting = false;
    qint64 passStart = -1; // when the event loop's current pass handled its first event, or -1
    qint64 passStartCpu = 0; // this thread's processor time then
    Faults passStartFaults; // and its page faults
    std::map<int, qint64> byType; // outermost widget events' time by event type
    std::map<int, int> countByType;

    std::map<Kind, std::pair<int, qint64>> longEvents; // outermost events over 16 ms: count, longest
    // Paint events by widget class.
    struct PaintTally {
        int count = 0;
        qint64 ns = 0;
        qint64 longest = 0;
    };
    std::map<const QMetaObject*, PaintTally> paints;

    bool notify(QObject* receiver, QEvent* event) override
    {
        // The local room's thread sends its own events through here too: only the GUI thread's
        // are counted.
        if (QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        if (counting && passStart < 0) {
            passStart = clockNs.nsecsElapsed();
            passStartCpu = threadCpuNowNs();
            passStartFaults = threadFaults();
        }
        if (depth_ == 0 && counting && !receiver->isWidgetType()) {
            ++depth_;
            const qint64 t = clockNs.nsecsElapsed();
            const Kind kind {receiver->metaObject(), event->type()}; // the receiver may go meanwhile
            const bool done = QApplication::notify(receiver, event);
            noteLong(kind, clockNs.nsecsElapsed() - t);
            --depth_;
            return done;
        }
        if (depth_ > 0 || !counting || !receiver->isWidgetType()) {
            if (counting && event->type() == QEvent::Paint) {
                const qint64 t = clockNs.nsecsElapsed();
                const QMetaObject* cls = receiver->metaObject();
                ++depth_;
                const bool done = QApplication::notify(receiver, event);
                --depth_;
                PaintTally& tally = paints[cls];
                const qint64 took = clockNs.nsecsElapsed() - t;
                ++tally.count;
                tally.ns += took;
                tally.longest = std::max(tally.longest, took);
                auto& [inPassCount, inPassNs] = paintsInPass[cls];
                ++inPassCount;
                inPassNs += took;
                if (took > longestPaintInPass.ns) {
                    const QWidget* w = static_cast<QWidget*>(receiver); // painted, so still there
                    longestPaintInPass = {took, cls, w->objectName(), w->size()};
                }
                return done;
            }
            ++depth_;
            const bool done = QApplication::notify(receiver, event);
            --depth_;
            return done;
        }
        ++depth_;
        const qint64 t = clockNs.nsecsElapsed();
        const qint64 cpuBefore = threadCpuNowNs();
        const int type = event->type();
        const Kind kind {receiver->metaObject(), type};
        const bool done = QApplication::notify(receiver, event);
        const qint64 took = clockNs.nsecsElapsed() - t;
        widgetEventCpuNs += threadCpuNowNs() - cpuBefore;
        noteLong(kind, took);
        widgetEventNs += took;
        byType[type] += took;
        ++countByType[type];
        --depth_;
        return done;
    }

    // The outermost events of the loop's current pass, by receiver's class and event type; a pass
    // over 16 ms adds them to what the stalls were made of.
    std::map<Kind, std::pair<int, qint64>> inPass;
    std::map<Kind, std::pair<int, qint64>> inStalls;
    // The same for the paint events inside them, by widget class.
    std::map<const QMetaObject*, std::pair<int, qint64>> paintsInPass;
    std::map<const QMetaObject*, std::pair<int, qint64>> paintsInStalls;
    // The longest single paint of the pass, and those of the stalls (the first twenty).
    struct LongPaint {
        qint64 ns = 0;
        const QMetaObject* cls = nullptr;
        QString name;
        QSize size;
    };
    LongPaint longestPaintInPass;
    std::vector<LongPaint> longestPaintsInStalls;
    void endPass(bool stalled)
    {
        if (stalled && longestPaintInPass.cls && longestPaintsInStalls.size() < 20)
            longestPaintsInStalls.push_back(longestPaintInPass);
        longestPaintInPass = {};
        if (stalled) {
            addCounts(inStalls, inPass);
            addCounts(paintsInStalls, paintsInPass);
        }
        inPass.clear();
        paintsInPass.clear();
        passStart = -1;
    }

private:
    // Adds a pass's counts and times to the stalls' (by receiver and event, or by widget class).
    template <typename Key>
    static void addCounts(std::map<Key, std::pair<int, qint64>>& into, const std::map<Key, std::pair<int, qint64>>& from)
    {
        for (const auto& [key, seen] : from) {
            into[key].first += seen.first;
            into[key].second += seen.second;
        }
    }

    void noteLong(const Kind& key, qint64 took)
    {
        inPass[key].first++;
        inPass[key].second += took;
        if (took < 16'000'000)
            return;
        auto& [count, longest] = longEvents[key];
        ++count;
        longest = std::max(longest, took);
    }

    int depth_ = 0;
};

double ms(qint64 ns) { return double(ns) / 1e6; }

} // namespace

int main(int argc, char** argv)
{
    FreedMemory::mapLargeBlocksApart(); // the client's allocator settings, as in its main()
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The same deals in every run, so that runs compare (POKER_ROOM_DEAL_SEED chooses others).
    if (qEnvironmentVariableIsEmpty("POKER_ROOM_DEAL_SEED"))
        qputenv("POKER_ROOM_DEAL_SEED", "20261214");
    BenchApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int thinkMs = argc > 2 ? std::max(0, std::atoi(argv[2])) : 0;
    const auto roomThread = argc > 3 && qstrcmp(argv[3], "caller") == 0 ? LocalRoomTransport::RoomThread::caller
                                                                         : LocalRoomTransport::RoomThread::own;
    const int paceMs = argc > 4 ? std::max(0, std::atoi(argv[4])) : 600;
    constexpr int tables = 12;
    constexpr int seats = 6;
    clockNs.start();
    // The time of day when the clock started: stalls are given by the time of day too, to be read
    // against bench_machine_pauses run beside this bench on other processors.
    const QDateTime clockStartedAt = QDateTime::currentDateTime();
    const auto timeOfDay = [&clockStartedAt](qint64 ns) {
        return clockStartedAt.addMSecs(ns / 1'000'000).toString(QStringLiteral("HH:mm:ss.zzz")).toStdString();
    };

    testsupport::TableWindowFixture f(roomThread);
    Animations::setSpeedFactor(1); // the chips fly and the toasts slide as a player sees them
    if (!f.start()) {
        std::fprintf(stderr, "the local room did not answer\n");
        return 1;
    }
    f.onRoom([thinkMs, paceMs](room::Room& r) {
        r.setActionDelay(paceMs);
        r.setComputerThinkTime(thinkMs);
    });
    Stopwatch before(true);
    QList<room::table::TableDealer*> dealers;
    for (int i = 0; i < tables; ++i)
        dealers.append(f.addTable(900 + i, seats, seats, /*paused*/ true));

    // Memory: one window, then eleven more, on still tables.
    f.open(900, seats);
    QTest::qWait(1500);
    const qint64 oneWindow = residentBytes();
    for (int i = 1; i < tables; ++i)
        f.open(900 + i, seats);
    QTest::qWait(3000);
    const qint64 allWindows = residentBytes();
    Stopwatch after(false);

    f.onRoom([&](room::Room&) {
        for (auto* dealer : dealers)
            dealer->setPaused(false);
    });
    QTest::qWait(1000); // the first hands

    // A pass of the loop ends when it is about to wait for events again.
    qint64 longestStall = 0;
    qint64 longestStallCpu = 0; // the processor time the thread had in it: the rest, it waited
    qint64 longestStallAt = 0; // when it came, from the start of the timed play
    Faults longestStallFaults; // the page faults in it
    int stallsWithFaults = 0; // stalls over 16 ms in which the thread waited for the disk
    Faults faultsInStalls;
    Faults faultsInPlay;
    qint64 wall0 = 0;
    struct StallTime {
        qint64 start;
        qint64 length;
        int processor; // where the GUI thread ended the pass
    };
    std::vector<StallTime> stallTimes; // every stall over 16 ms
    int stallsOver50 = 0;
    int passes = 0;
    const auto endOfPass = [&] {
        if (app.passStart < 0)
            return;
        const qint64 held = clockNs.nsecsElapsed() - app.passStart;
        const Faults faults = threadFaults() - app.passStartFaults;
        const bool stalled = held > 16'000'000;
        ++passes;
        faultsInPlay += faults;
        if (held > longestStall) {
            longestStall = held;
            longestStallCpu = threadCpuNowNs() - app.passStartCpu;
            longestStallAt = app.passStart - wall0;
            longestStallFaults = faults;
        }
        if (stalled) {
            stallTimes.push_back({app.passStart, held, sched_getcpu()});
            if (faults.major > 0)
                ++stallsWithFaults;
            faultsInStalls += faults;
        }
        if (held > 50'000'000)
            ++stallsOver50;
        app.endPass(stalled);
    };
    const QMetaObject::Connection watchingPasses
        = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app, endOfPass);

    int hands = 0;
    qint64 roomCpu = 0;
    f.onRoom([&](room::Room&) {
        for (auto* dealer : dealers)
            hands -= dealer->handsPlayed();
        roomCpu -= threadCpuNs();
    });
    Stopwatch::recording = true;
    app.counting = true;
    const qint64 cpu0 = threadCpuNs();
    const int clockReads0 = ownClockReads;
    const int faultReads0 = ownFaultReads;
    // The machine's own holds of the processors, to read the stalls against: asked for with
    // BENCH_WATCH_MACHINE=1 (the watchers' wake-ups interrupt the GUI thread, and the time of an
    // interrupt may be counted as the thread's: a run for the share goes without them).
    std::optional<MachineWatch> machine;
    if (qEnvironmentVariableIntValue("BENCH_WATCH_MACHINE") == 1)
        machine.emplace(clockNs);
    const qint64 processCpu0 = processCpuNs();
    wall0 = clockNs.nsecsElapsed();
    // The share in each ten seconds, to show whether a window's cost grows as its table plays on.
    std::vector<double> byTen;
    std::vector<double> residentByTen; // MB, to show whether memory grows as the tables play on
    qint64 lastTenCpu = cpu0;
    QTimer ten;
    QObject::connect(&ten, &QTimer::timeout, &app, [&] {
        const qint64 now = threadCpuNs();
        byTen.push_back(100.0 * double(now - lastTenCpu) / 10e9);
        lastTenCpu = now;
        residentByTen.push_back(double(residentBytes()) / 1048576.0);
    });
    ten.start(10'000);
    // The client's own loop, which sleeps until an event comes (QTest::qWait would look for events
    // every 10 ms instead, holding each up to that long).
    QEventLoop play;
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &play, &QEventLoop::quit);
    play.exec();
    ten.stop();
    QObject::disconnect(watchingPasses);
    const qint64 wall = clockNs.nsecsElapsed() - wall0;
    const qint64 cpu = threadCpuNs() - cpu0;
    const int clockReads = ownClockReads - clockReads0;
    const int faultReads = ownFaultReads - faultReads0;
    if (machine)
        machine->stop();
    // The watchers' wake-ups are the bench's, not the client's.
    const qint64 watchersCpu = machine ? machine->cpuNs() : 0;
    const qint64 processCpu = processCpuNs() - processCpu0 - watchersCpu;
    app.counting = false;
    Stopwatch::recording = false;
    f.onRoom([&](room::Room&) {
        for (auto* dealer : dealers)
            hands += dealer->handsPlayed();
        roomCpu += threadCpuNs();
    });
    const qint64 endResident = residentBytes();
    // What one of the bench's reads costs on this machine (a system call: in a virtual machine
    // it can cost microseconds).
    qint64 ownCostNs = 0;
    {
        constexpr int n = 20'000;
        qint64 t = clockNs.nsecsElapsed();
        for (int i = 0; i < n; ++i)
            threadCpuNowNs();
        ownCostNs += (clockNs.nsecsElapsed() - t) * clockReads / n;
        t = clockNs.nsecsElapsed();
        for (int i = 0; i < n; ++i)
            threadFaults();
        ownCostNs += (clockNs.nsecsElapsed() - t) * faultReads / n;
    }

    std::vector<qint64>& s = Stopwatch::samples;
    std::sort(s.begin(), s.end());
    const auto at = [&](double q) { return s.empty() ? 0 : s[std::min(s.size() - 1, std::size_t(q * double(s.size())))]; };

    std::printf("table windows: %d x %d seats, computer players' think time %d ms, dealer's pace %d ms, %d s, "
                "%d hands\n",
                tables, seats, thinkMs, paceMs, seconds, hands);
    // With a dealer's pace of 0 the room deals as fast as the windows take its messages, so the
    // share stays high however cheap a hand is; the time per hand is what a cheaper client changes.
    std::printf("GUI thread CPU: %.1f %% of one core, %.1f ms per hand\n", 100.0 * double(cpu) / double(wall),
                hands > 0 ? ms(cpu) / hands : 0.0);
    std::printf("  of it the bench's own timing of events and passes: %.1f %% (%d reads of the thread's clock and "
                "faults, %.2f us each)\n",
                100.0 * double(ownCostNs) / double(wall), clockReads + faultReads,
                clockReads + faultReads > 0 ? double(ownCostNs) / 1e3 / (clockReads + faultReads) : 0.0);
    if (byTen.size() > 1) {
        std::printf("  by ten seconds:");
        for (double share : byTen)
            std::printf(" %.1f", share);
        std::printf(" %%\n");
        std::printf("  resident memory by ten seconds:");
        for (double mb : residentByTen)
            std::printf(" %.0f", mb);
        std::printf(" MB\n");
    }
    if (roomThread == LocalRoomTransport::RoomThread::own)
        std::printf("room thread CPU: %.1f %% of one core\n", 100.0 * double(roomCpu) / double(wall));
    // Qt's raster engine hands large fills and copies to its own helper threads while the GUI
    // thread waits for them: that work is the windows' too, though no GUI thread's time shows it.
    std::printf("the whole process: %.1f %% of one core (threads beside the GUI's%s: %.1f %%)",
                100.0 * double(processCpu) / double(wall),
                roomThread == LocalRoomTransport::RoomThread::own ? " and the room's" : "",
                100.0 * double(processCpu - cpu - (roomThread == LocalRoomTransport::RoomThread::own ? roomCpu : 0))
                    / double(wall));
    if (machine)
        std::printf("; the watchers of the machine, left out of it: %.1f %%", 100.0 * double(watchersCpu) / double(wall));
    std::printf("\n");
    // Processor time throughout, so that the parts add up to the GUI thread's share (wall time
    // would also count the time the thread waited for a processor on a busy machine).
    std::printf("  in the windows' game callbacks: %.1f %%, in widget events outside them: %.1f %%, the rest "
                "(engine, timers, animations): %.1f %%\n",
                100.0 * double(Stopwatch::cpuTotal) / double(wall), 100.0 * double(app.widgetEventCpuNs) / double(wall),
                100.0 * double(std::max<qint64>(0, cpu - Stopwatch::cpuTotal - app.widgetEventCpuNs)) / double(wall));
    {
        std::vector<std::pair<qint64, int>> kinds;
        for (const auto& [type, ns] : app.byType)
            kinds.emplace_back(ns, type);
        std::sort(kinds.rbegin(), kinds.rend());
        std::printf("  widget events by kind:");
        for (std::size_t i = 0; i < std::min<std::size_t>(kinds.size(), 6); ++i)
            std::printf(" %s %.1f %% (%d)", QEvent::staticMetaObject.enumerator(QEvent::staticMetaObject.indexOfEnumerator("Type"))
                                                 .valueToKey(kinds[i].second),
                        100.0 * double(kinds[i].first) / double(wall), app.countByType[kinds[i].second]);
        std::printf("\n");
    }
    {
        std::vector<std::pair<qint64, const QMetaObject*>> kinds;
        for (const auto& [cls, seen] : app.paints)
            kinds.emplace_back(seen.ns, cls);
        std::sort(kinds.rbegin(), kinds.rend());
        std::printf("  paint events by widget (a parent's time includes no child's; count, longest):");
        for (std::size_t i = 0; i < std::min<std::size_t>(kinds.size(), 12); ++i) {
            const BenchApplication::PaintTally& tally = app.paints[kinds[i].second];
            std::printf(" %s %.1f %% (%d, %.1f ms);", kinds[i].second->className(), 100.0 * double(kinds[i].first) / double(wall),
                        tally.count, ms(tally.longest));
        }
        std::printf("\n");
    }
    for (const auto& [what, seen] : app.longEvents)
        std::printf("  events over 16 ms: %s %d, longest %.1f ms\n", nameOf(what).constData(), seen.first, ms(seen.second));
    {
        std::vector<std::pair<qint64, Kind>> kinds;
        qint64 total = 0;
        for (const auto& [what, seen] : app.inStalls) {
            kinds.emplace_back(seen.second, what);
            total += seen.second;
        }
        std::sort(kinds.rbegin(), kinds.rend());
        std::printf("  the stalls over 16 ms were made of (%.0f ms in all):", ms(total));
        for (std::size_t i = 0; i < std::min<std::size_t>(kinds.size(), 8); ++i)
            std::printf(" %s %.0f ms (%d);", nameOf(kinds[i].second).constData(), ms(kinds[i].first),
                        app.inStalls[kinds[i].second].first);
        std::printf("\n");
        if (!app.paintsInStalls.empty()) {
            std::vector<std::pair<qint64, const QMetaObject*>> paints;
            for (const auto& [cls, seen] : app.paintsInStalls)
                paints.emplace_back(seen.second, cls);
            std::sort(paints.rbegin(), paints.rend());
            std::printf("    their paint events by widget:");
            for (std::size_t i = 0; i < std::min<std::size_t>(paints.size(), 8); ++i)
                std::printf(" %s %.1f ms (%d);", paints[i].second->className(), ms(paints[i].first),
                            app.paintsInStalls[paints[i].second].first);
            std::printf("\n");
            std::printf("    the longest paint in each:");
            for (const auto& p : app.longestPaintsInStalls)
                std::printf(" %s \"%s\" %dx%d %.1f ms;", p.cls->className(), qPrintable(p.name), p.size.width(),
                            p.size.height(), ms(p.ns));
            std::printf("\n");
        }
    }
    std::printf("game callbacks: %zu, median %.3f ms, 99th percentile %.3f ms, longest %.3f ms\n",
                s.size(), ms(at(0.5)), ms(at(0.99)), ms(s.empty() ? 0 : s.back()));
    {
        std::vector<std::pair<qint64, std::string>> kinds;
        for (const auto& [kind, k] : Stopwatch::byKind)
            kinds.emplace_back(k.total, kind);
        std::sort(kinds.rbegin(), kinds.rend());
        std::printf("  game callbacks by kind (count, total ms, mean ms, over 2 ms, longest ms):\n");
        for (const auto& [total, kind] : kinds) {
            const auto& k = Stopwatch::byKind[kind];
            std::printf("    %-28s %6d %8.1f %7.3f %5d %7.2f\n", kind.c_str(), k.count, ms(k.total),
                        ms(k.total) / std::max(1, k.count), k.over2ms, ms(k.longest));
        }
    }
    std::printf("longest event-loop stall: %.1f ms (%.1f ms of it on the processor, %ld major and %ld minor page faults, "
                "%.0f s into the play), stalls above 16 ms: %d, above 50 ms: %d (%.0f passes of the loop a second)\n",
                ms(longestStall), ms(longestStallCpu), longestStallFaults.major, longestStallFaults.minor,
                double(longestStallAt) / 1e9, int(stallTimes.size()), stallsOver50, double(passes) / (double(wall) / 1e9));
    int stallsInHolds = 0;
    if (!stallTimes.empty()) {
        std::printf("  the stalls over 16 ms began at (time of day, length%s):", machine ? ", a hold of the machine in it" : "");
        for (std::size_t i = 0; i < stallTimes.size(); ++i) {
            const StallTime& stall = stallTimes[i];
            const std::optional<MachineWatch::Hold> hold
                = machine ? machine->holdDuring(stall.start, stall.length, stall.processor) : std::nullopt;
            stallsInHolds += hold ? 1 : 0;
            if (i >= 20)
                continue; // the first twenty are enough to read
            std::printf(" %s %.1f ms", timeOfDay(stall.start).c_str(), ms(stall.length));
            if (hold)
                std::printf(" (its processor %d held %.1f ms)", hold->processor, ms(hold->length));
            std::printf(";");
        }
        std::printf("\n");
    }
    if (machine) {
        const std::vector<MachineWatch::Hold> holds = machine->holds();
        qint64 longestHold = 0;
        qint64 longestHoldAt = 0;
        int holdsOver16 = 0;
        for (const MachineWatch::Hold& h : holds) {
            holdsOver16 += h.length > 16'000'000 ? 1 : 0;
            if (h.length > longestHold) {
                longestHold = h.length;
                longestHoldAt = h.start;
            }
        }
        std::printf("  the machine's own holds of the bench's %d processors (a watcher woke over %.0f ms late): %zu, over "
                    "16 ms: %d, longest %.1f ms%s%s; stalls over 16 ms in a hold of their own processor: %d of %d%s\n",
                    machine->processors(), ms(MachineWatch::kLateNs), holds.size(), holdsOver16, ms(longestHold),
                    holds.empty() ? "" : " at ", holds.empty() ? "" : timeOfDay(longestHoldAt).c_str(), stallsInHolds,
                    int(stallTimes.size()),
                    machine->realTime() ? "" : " (the watchers got no real-time priority: they also waited for the bench's "
                                              "threads, so their holds are not the machine's alone)");
    }
    std::printf("  page faults of the GUI thread in the play: %ld major, %ld minor; %d of the stalls over 16 ms waited on "
                "the disk (%ld major faults in them); the stalls' minor faults: %ld\n",
                faultsInPlay.major, faultsInPlay.minor, stallsWithFaults, faultsInStalls.major, faultsInStalls.minor);
    std::printf("resident memory: one window %.1f MB, twelve %.1f MB, %.2f MB per extra window; "
                "after the run %.1f MB\n",
                double(oneWindow) / 1048576.0, double(allWindows) / 1048576.0,
                double(allWindows - oneWindow) / 1048576.0 / (tables - 1), double(endResident) / 1048576.0);
    f.onRoom([](room::Room& r) {
        r.setActionDelay(60'000);
        r.setComputerThinkTime(-1);
    });
    return 0;
}
