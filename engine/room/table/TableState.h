#pragma once

// What one table holds: who sits where with how many chips, and what the table shows of the
// hand in play. The hand dealer (HandDealer) keeps it in step with the hand, the message
// shaping (TableBroadcast) reads it, and the table's owner (a cash table's TableDealer, a
// tournament table) seats and unseats players and moves money.

#include "engine/protocol/Wire.h"
#include "engine/room/poker/HandEngine.h"
#include "engine/room/table/TableDefs.h"

#include <QString>

#include <array>
#include <random>
#include <vector>

namespace room::table {

// A seat between hands, and who holds it.
struct SeatState {
    int playerID = 0;
    QString name;
    QString avatar; // the picture's name when the player sat down, empty for none
    bool computer = false;
    qint64 chips = 0;        // between hands
    qint64 pendingChips = 0; // bought during a hand, added after it
    wire::SeatStatus status = wire::SeatStatus::empty;
    bool runItTwice = false;
    bool autoMuck = false; // not offered to show a hand won without a showdown
    bool straddle = false;
    bool postBigBlind = false;
    int timeouts = 0;
    int timeBank = 0;
    std::mt19937_64 rng; // the computer player's random source; kept when the seat empties
};

// A seat during a hand, as the table shows it event by event.
struct SeatInHand {
    qint64 stack = 0;
    qint64 bet = 0;
    bool dealt = false;
    bool folded = false;
    bool allIn = false;
    bool shown = false;
    poker::CardList hole;
    QString strength; // the shown hand's description
};

// A pot as the table shows it. Once paid it also says whether the board was run twice and
// which run paid it.
struct PotLine {
    qint64 amount = 0;
    int index = 0;
    bool paid = false;
    bool twice = false;
    bool second = false;
};

// One pot paid on one board (run it twice pays each pot on both).
struct PotShare {
    int pot = 0;
    int board = 0;
    qint64 amount = 0;
    std::vector<poker::Payout> winners;
    QString description;
};

struct TableState {
    TableDef def;
    std::array<SeatState, poker::kMaxSeats> seats{};
    std::array<SeatInHand, poker::kMaxSeats> hand{};
    poker::CardList board[2];
    int boardCount = 1;
    std::vector<PotLine> pots;
    std::vector<PotShare> shares; // the hand's payouts so far
    int button = -1;
    qint64 handNumber = 0;
    qint64 previousHandNumber = 0;
    int rotationIndex = 0; // mixed tables: the game in the rotation
    // After a hand that ended before the board was complete: the cards that would have come.
    poker::CardList rabbit;
    bool rabbitShown = false;

    bool seatValid(int seat) const { return seat >= 0 && seat < def.seats; }
    int seatOf(int playerID) const
    {
        if (playerID == 0)
            return -1;
        for (int i = 0; i < def.seats; ++i)
            if (seats[std::size_t(i)].playerID == playerID)
                return i;
        return -1;
    }
    // The chips in front of a seat now: its stack in the hand, or its chips between hands.
    qint64 stackOf(int seat) const
    {
        if (!seatValid(seat))
            return 0;
        const SeatInHand& h = hand[std::size_t(seat)];
        return h.dealt ? h.stack : seats[std::size_t(seat)].chips;
    }
    bool isMixed() const { return wire::isMixed(wire::Variant(def.variant)) && !def.rotation.isEmpty(); }
    // The game and limit of the hand in play (mixed tables rotate them).
    int currentVariant() const { return isMixed() ? def.rotation[rotationIndex % def.rotation.size()].variant : def.variant; }
    int currentLimit() const { return isMixed() ? def.rotation[rotationIndex % def.rotation.size()].limitType : def.limitType; }
    poker::GameType currentGame() const;
    // After the hand: the pots as they were paid (run it twice splits each between the boards).
    void showPaidPots()
    {
        if (shares.empty())
            return;
        bool twice = false;
        for (const PotShare& s : shares)
            twice = twice || s.board == 1;
        pots.clear();
        for (const PotShare& s : shares)
            pots.push_back(PotLine{s.amount, s.pot, true, twice, s.board == 1});
    }
    // Clears a seat, keeping its random source.
    void clearSeat(int seat)
    {
        std::mt19937_64 rng = seats[std::size_t(seat)].rng;
        seats[std::size_t(seat)] = SeatState{};
        seats[std::size_t(seat)].rng = rng;
        hand[std::size_t(seat)] = SeatInHand{};
    }
};

// The engine's game and limit for the wire's numbers.
poker::GameType gameFor(int variant);
poker::LimitType limitFor(int limit);

} // namespace room::table
