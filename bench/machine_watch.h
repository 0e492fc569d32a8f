#pragma once

// Watchers of the machine itself, for the benches that count stalls: one thread on each
// processor the bench may run on, at a real-time priority when the system grants it, asking to
// wake every 2 ms and doing nothing else. A real-time thread that wakes far later than it asked
// did not get its processor at all: the machine held that processor (on a virtual machine that
// reports no stolen time, its host took it away), and whatever ran there, the bench's own
// threads included, was held too, with the hold counted as their processor time. The bench reads
// each of its stalls against these holds. Without a real-time priority (not root) a watcher also
// waits behind the bench's own busy threads, and its holds say nothing: the bench says so.
//
//   MachineWatch watch(clock);          // the clock the bench gives its stalls' starts on
//   ...                                 // the timed run
//   watch.stop();
//   if (auto hold = watch.holdDuring(stallStart, stallLength)) ...

#include <QElapsedTimer>

#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class MachineWatch {
public:
    // A watcher woke this much later than asked: its processor was held from `start` (ns on
    // the bench's clock) for `length` ns.
    struct Hold {
        qint64 start = 0;
        qint64 length = 0;
        int processor = 0;
    };
    static constexpr qint64 kPeriodNs = 2'000'000;
    static constexpr qint64 kLateNs = 4'000'000; // an idle machine wakes a watcher up to ~2 ms late

    explicit MachineWatch(const QElapsedTimer& clock) : clock_(clock)
    {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &allowed))
                watchers_.emplace_back([this, cpu] { watch(cpu); });
        }
    }
    ~MachineWatch() { stop(); }
    MachineWatch(const MachineWatch&) = delete;
    MachineWatch& operator=(const MachineWatch&) = delete;

    void stop()
    {
        stop_ = true;
        for (std::thread& t : watchers_) {
            if (t.joinable())
                t.join();
        }
    }

    int processors() const { return int(watchers_.size()); }
    // Every watcher runs at a real-time priority: only then do its holds tell the machine's.
    bool realTime() const { return !watchers_.empty() && realTimeWatchers_ == int(watchers_.size()); }
    // The watchers' own processor time, to leave out of the process's.
    qint64 cpuNs() const { return cpuNs_; }

    std::vector<Hold> holds() const
    {
        const std::lock_guard lock(mutex_);
        return holds_;
    }

    // The longest hold of `processor` that overlaps [start, start + length), if any.
    std::optional<Hold> holdDuring(qint64 start, qint64 length, int processor) const
    {
        const std::lock_guard lock(mutex_);
        std::optional<Hold> longest;
        for (const Hold& h : holds_) {
            if (h.processor == processor && h.start < start + length && start < h.start + h.length
                && (!longest || h.length > longest->length))
                longest = h;
        }
        return longest;
    }

private:
    static qint64 ns(const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

    void watch(int cpu)
    {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        pthread_setaffinity_np(pthread_self(), sizeof one, &one);
        sched_param priority {};
        priority.sched_priority = 1;
        if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority) == 0)
            ++realTimeWatchers_;
        timespec next {};
        clock_gettime(CLOCK_MONOTONIC, &next);
        while (!stop_) {
            next.tv_nsec += kPeriodNs;
            if (next.tv_nsec >= 1'000'000'000) {
                next.tv_nsec -= 1'000'000'000;
                ++next.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
            timespec now {};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const qint64 late = ns(now) - ns(next);
            if (late > kLateNs) {
                const qint64 at = clock_.nsecsElapsed();
                {
                    const std::lock_guard lock(mutex_);
                    holds_.push_back({at - late, late, cpu});
                }
                next = now; // the next wake-up counts from here, not from the missed ones
            }
        }
        timespec own {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &own);
        cpuNs_ += ns(own);
    }

    const QElapsedTimer& clock_;
    std::vector<std::thread> watchers_;
    std::atomic<bool> stop_ {false};
    std::atomic<int> realTimeWatchers_ {0};
    std::atomic<qint64> cpuNs_ {0};
    mutable std::mutex mutex_;
    std::vector<Hold> holds_;
};
