// How often this machine holds up a fixed piece of work: the baseline for the stalls the other
// benches count. One thread does the same work again and again (about 2 ms of it, then a 5 ms
// sleep, as a GUI thread that paints a frame and waits for the next), while a second thread of the
// process works and sleeps in short turns on the other processor (as the local room's thread
// does). Every piece should take the same time; one that takes far longer was held up by the
// machine, not by the work. On a virtual machine that reports no stolen time, the time the host
// takes the processor away is counted as the thread's own processor time, so such a piece may
// show as work throughout. Pin it as the table bench is pinned, and run it beside that bench or
// just before, to read that bench's longest stalls against this one's.
//
// Prints the pieces' median, 99.9th percentile and longest time (with the processor time the
// thread had in the longest), how many took over 16 ms and over five times the median, and the
// time of day each piece over 16 ms began, to be read against the stalls of the bench beside.
//
// Usage: bench_machine_pauses [seconds = 60]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// A piece of work over a buffer the size of a few windows' pixels: the same instructions and
// memory every time. The sum is returned so that the work is not optimised away.
std::uint64_t work(const std::vector<std::uint32_t>& pixels, int rounds)
{
    std::uint64_t sum = 0;
    for (int r = 0; r < rounds; ++r)
        for (const std::uint32_t p : pixels)
            sum += p * 3u + std::uint32_t(r);
    return sum;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    std::vector<std::uint32_t> pixels(1 << 20, 1u); // 4 MB

    // As many rounds as take about 2 ms here, from the fastest of a few tries.
    double oneRound = 1e9;
    std::uint64_t sink = 0;
    for (int i = 0; i < 20; ++i) {
        const Clock::time_point start = Clock::now();
        sink += work(pixels, 1);
        oneRound = std::min(oneRound, msSince(start));
    }
    const int rounds = std::max(1, int(2.0 / std::max(oneRound, 0.01)));

    std::atomic<bool> stop {false};
    std::atomic<std::uint64_t> companionSum {0};
    std::thread companion([&stop, &companionSum] {
        while (!stop.load(std::memory_order_relaxed)) {
            std::uint64_t x = 0;
            for (int i = 0; i < 100'000; ++i)
                x += std::uint64_t(i) * 7u + (x >> 3);
            companionSum += x;
            std::this_thread::sleep_for(std::chrono::microseconds(1500));
        }
    });

    struct Piece {
        double ms;
        double cpuMs;
        double at; // seconds from the start
        std::chrono::system_clock::time_point began;
    };
    std::vector<Piece> pieces;
    const Clock::time_point begin = Clock::now();
    const Clock::time_point end = begin + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        const Clock::time_point start = Clock::now();
        const auto began = std::chrono::system_clock::now();
        const double cpu0 = threadCpuMs();
        sink += work(pixels, rounds);
        pieces.push_back({msSince(start), threadCpuMs() - cpu0, msSince(begin) / 1e3, began});
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stop = true;
    companion.join();
    sink += companionSum.load();

    std::vector<double> sorted;
    sorted.reserve(pieces.size());
    for (const Piece& p : pieces)
        sorted.push_back(p.ms);
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const Piece longest = *std::max_element(pieces.begin(), pieces.end(),
                                            [](const Piece& a, const Piece& b) { return a.ms < b.ms; });
    const auto over = [&](double ms) { return std::count_if(sorted.begin(), sorted.end(), [ms](double t) { return t > ms; }); };

    std::printf("machine pauses: %zu pieces of the same work in %d s (%d rounds, checksum %llu)\n", pieces.size(), seconds,
                rounds, static_cast<unsigned long long>(sink & 0xff));
    std::printf("a piece: median %.2f ms, 99.9th percentile %.2f ms, longest %.1f ms (%.1f ms of it on the processor, %.0f s "
                "in)\n",
                median, sorted[std::min(sorted.size() - 1, std::size_t(double(sorted.size()) * 0.999))], longest.ms,
                longest.cpuMs, longest.at);
    std::printf("pieces over 16 ms: %td, over five times the median: %td\n", over(16.0), over(5 * median));
    int shown = 0;
    for (const Piece& p : pieces) {
        if (p.ms <= 16.0 || shown == 20)
            continue;
        if (shown++ == 0)
            std::printf("  the pieces over 16 ms began at (time of day, length):");
        const std::time_t secs = std::chrono::system_clock::to_time_t(p.began);
        std::tm local {};
        localtime_r(&secs, &local);
        const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(p.began.time_since_epoch()).count() % 1000;
        std::printf(" %02d:%02d:%02d.%03d %.1f ms;", local.tm_hour, local.tm_min, local.tm_sec, int(millis), p.ms);
    }
    if (shown > 0)
        std::printf("\n");
    return 0;
}
