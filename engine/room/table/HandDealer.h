#pragma once

// The dealing of hands at one table, whatever kind of table it is: it chooses the button,
// sets a hand up from the seats, drives the hand engine with the players' moves, keeps the
// table state in step with each event and tells its observers. It moves no money and sends no
// message: a cash table (TableDealer) or a tournament table decides who is dealt in, what the
// players are told and what happens to their chips.

#include "engine/room/poker/HandEngine.h"
#include "engine/room/table/TableState.h"

#include <QHash>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace room::table {

// Listens to the hands of a table: the table's owner (messages), a hand recorder, the dealer's
// chat. Called in the order the observers were added, after the table state took the event in.
class HandObserver {
public:
    virtual ~HandObserver() = default;
    // A hand was set up and is about to be dealt; state.handNumber is its number and dealt
    // has bit i set for each seat dealt in. The hand's events follow.
    virtual void handStarting(const TableState& state, std::uint16_t dealt)
    {
        (void)state;
        (void)dealt;
    }
    // One event of the hand in play, in table order (the last is poker::HandEndedEvent).
    virtual void handEvent(const TableState& state, const poker::HandEvent& event) = 0;
};

// What the table's owner chose for the next hand.
struct HandStart {
    std::uint16_t dealt = 0;           // bit i: seat i is dealt in
    std::uint16_t postingBigBlind = 0; // seats that post a big blind out of position
    qint64 handNumber = 0;
    std::uint64_t seed = 0;
    std::optional<poker::CardList> stackedCards; // tests
};

class HandDealer {
public:
    explicit HandDealer(TableState& state);

    void addObserver(HandObserver* observer) { observers_.push_back(observer); }
    void removeObserver(HandObserver* observer);

    const poker::HandEngine& engine() const { return engine_; }
    bool inProgress() const { return engine_.inProgress(); }
    // The engine's rules for the table's current game, limit and blinds.
    poker::TableRules rules() const;

    // Seats by the button's rules: the next seat of mask after from (clockwise), and the seat
    // that would post the big blind if mask were dealt in now.
    int nextSeatIn(std::uint16_t mask, int from) const;
    std::optional<int> predictBigBlind(std::uint16_t mask) const;

    // Mixed tables: moves to the next game of the rotation when the current one has had its
    // hands; true when the game changed.
    bool rotateIfDue();

    // Moves the button, deals the hand and plays its first events to the observers. False
    // (and no event) when the hand cannot start. The straddle and run it twice follow the
    // seats' choices.
    bool start(HandStart start);
    // A player's move; on success its events go to the observers. Errors change nothing.
    poker::ActionError act(int seat, const poker::Action& action);
    poker::ActionError draw(int seat, std::span<const int> indexes);
    // Runs the board twice when every player left in the hand wants it (foldingSeat is about
    // to fold and does not count). Draw games run once.
    void updateRunItTwice(int foldingSeat = -1);
    // The seat to move (acting or drawing), -1 when nobody is to move; draw tells which.
    int seatToMove(bool* draw = nullptr) const;

    // The hand in play is called off: nothing more is dealt and nobody is paid.
    void callOff();

    // A seat that folded leaves during the hand: what it has behind is taken out of the hand
    // (what it put in stays in the pot). Nothing when the seat is not in the hand in play or
    // was paid out already (someone else may sit there since).
    std::optional<qint64> takeBehind(int seat);
    // The chips at the table: stacks, pending chips, bets and pots.
    qint64 chipsAtTable() const;
    // What each player would get back if the hand were called off now, added to owed (by
    // player id): everything put in and everything behind, including pending chips.
    void addChipsOwed(QHash<int, qint64>& owed) const;
    // The same, each part given to `owed` as (player id, chips) as it is found: a player may
    // have several parts, and a part may be nothing.
    void eachChipsOwed(const std::function<void(int, qint64)>& owed) const;

private:
    void drain();
    void take(const poker::HandEvent& event);

    TableState& state_;
    poker::HandEngine engine_;
    std::vector<HandObserver*> observers_;
    int handsInGame_ = 0;
    // Who was dealt in at each seat, and the seats that folded and left during the hand with
    // what they had behind (the rest of their chips stays in the pot).
    std::array<int, poker::kMaxSeats> dealtPlayers_{};
    std::uint16_t paidOut_ = 0;
    std::vector<poker::HandEvent> spareEvents_;
};

} // namespace room::table
