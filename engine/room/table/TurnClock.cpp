/*
 * Counts a turn down with a repeating timer: start() arms it, each tick first asks the table
 * whether the turn still runs, and running out leads to the time bank at most once, then to the
 * time-out.
 */
#include "engine/room/table/TurnClock.h"

#include <algorithm>

namespace room::table {

TurnClock::TurnClock(TurnClockTable& table) : table_(table)
{
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, &TurnClock::tick);
}

void TurnClock::start(int seat, bool draw, int seconds, int tickMs)
{
    seat_ = seat;
    draw_ = draw;
    secondsLeft_ = seconds;
    inTimeBank_ = false;
    timer_.start(std::max(1, tickMs));
}

void TurnClock::tick()
{
    if (!table_.turnStillRuns(seat_)) {
        stop();
        return;
    }
    --secondsLeft_;
    table_.turnTicked(seat_, std::max(0, secondsLeft_), inTimeBank_);
    if (secondsLeft_ > 0)
        return;
    if (!inTimeBank_) {
        if (const int bank = table_.takeTimeBank(seat_); bank > 0) {
            inTimeBank_ = true;
            secondsLeft_ = bank;
            table_.timeBankStarted(seat_, bank);
            return;
        }
    }
    // Stopped first, so that a start() made from within turnTimedOut() is not undone.
    stop();
    table_.turnTimedOut(seat_, draw_);
}

} // namespace room::table
