#pragma once

#include "engine/room/poker/BettingRound.h"

#include <QObject>
#include <QTimer>

namespace room::table {

// What a TurnClock asks of the table it times and tells it.
class TurnClockTable {
public:
    virtual ~TurnClockTable() = default;
    // Whether the timed seat still has the turn; when not, the clock stops without a word.
    virtual bool turnStillRuns(int seat) const = 0;
    // A second went by: the seconds left, and whether they are the seat's time bank.
    virtual void turnTicked(int seat, int secondsLeft, bool timeBank) = 0;
    // The turn's seconds ran out: the seconds of time bank the seat uses now (taken from it),
    // 0 when it has none.
    virtual int takeTimeBank(int seat)
    {
        Q_UNUSED(seat);
        return 0;
    }
    virtual void timeBankStarted(int seat, int seconds)
    {
        Q_UNUSED(seat);
        Q_UNUSED(seconds);
    }
    // The time ran out: the table moves for the seat (awayAction) or takes no cards for it.
    virtual void turnTimedOut(int seat, bool draw) = 0;
};

// The clock of a person's turn, for the cash and the tournament tables alike. Started when the
// turn begins, it ticks once every tickMs (a second for players), tells the table each second
// left, goes on with the seat's time bank when the table has one, then tells the table that the
// time ran out. It stops when the move comes (stop()), when the table says the turn is over and
// when the time has run out.
class TurnClock : public QObject {
    Q_OBJECT
public:
    explicit TurnClock(TurnClockTable& table);

    void start(int seat, bool draw, int seconds, int tickMs);
    void stop() { timer_.stop(); }
    bool isRunning() const { return timer_.isActive(); }

    // The move made for a player whose time ran out, or who is away: check when he may, else fold.
    static poker::ActionType awayAction(const poker::ActionLimits& limits)
    {
        return limits.canCheck ? poker::ActionType::Check : poker::ActionType::Fold;
    }

private:
    void tick();

    TurnClockTable& table_;
    QTimer timer_;
    int seat_ = -1;
    bool draw_ = false;
    int secondsLeft_ = 0;
    bool inTimeBank_ = false;
};

} // namespace room::table
