#pragma once

// The state machine of one poker hand at a table of up to ten seats: blinds and antes,
// dealing, betting rounds, draws, all-in run-out (once or twice), side pots, showdown and
// payouts. The table dealer drives it with start(), act() and draw() and turns the events
// it emits, in table order, into messages. Chips are conserved: the sum of the stacks and
// of everything put in (totalChips()) never changes during a hand.

#include "engine/room/poker/BettingRound.h"
#include "engine/room/poker/Deck.h"
#include "engine/room/poker/HandEvaluator.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace room::poker {

enum class GameType : std::uint8_t {
    Holdem,       // 2 hole cards, best five of seven
    Omaha,        // 4 hole cards, exactly two with three from the board
    Omaha5,       // 5 hole cards, exactly two with three from the board
    TripleDraw27, // 5 cards, three draws, four betting rounds, best 2-7 low
};

enum class Street : std::uint8_t {
    Preflop, // also the first betting round of a draw game
    Flop,
    Turn,
    River,
    FirstDraw,
    SecondBet,
    SecondDraw,
    ThirdBet,
    ThirdDraw,
    FinalBet,
    Showdown,
};

const char *streetName(Street street);
constexpr bool isDrawStreet(Street s) { return s == Street::FirstDraw || s == Street::SecondDraw || s == Street::ThirdDraw; }
int holeCardCount(GameType game);
// The best hand of hole cards with a board (hold'em: any five; omaha: two and three; lowball:
// the hole cards alone). Invalid before five cards are known.
HandValue evaluateHand(GameType game, std::span<const Card> hole, std::span<const Card> board);

struct TableRules {
    GameType game = GameType::Holdem;
    LimitType limit = LimitType::NoLimit;
    Chips smallBlind = 1;
    Chips bigBlind = 2;
    Chips ante = 0;
    Chips smallBet = 0; // fixed limit, first two betting rounds; 0 = the big blind
    Chips bigBet = 0;   // fixed limit, later rounds; 0 = twice the small bet
    int maxRaises = 4;  // fixed limit cap: bet + 3 raises; 0 = no cap
    // The house's rake: this share of every pot (in hundredths of a percent, 500 = 5 %), at most
    // rakeCap chips a hand (0 = no cap); none when the hand ends in its first betting round.
    int rakeBasisPoints = 0;
    Chips rakeCap = 0;
};

struct SeatSetup {
    bool occupied = false;
    Chips stack = 0;
    bool sittingOut = false;
    bool postsBigBlind = false; // newly seated: posts a live big blind out of position
};

struct HandSetup {
    int handNumber = 0;
    int button = 0;  // the dealer button seat (heads-up it moves to a dealt seat if needed)
    std::array<SeatSetup, kMaxSeats> seats{};
    bool straddle = false;           // the seat after the big blind posts a live 2x straddle (3+ players, not fixed limit)
    bool runItTwice = false;         // an all-in run-out deals two boards
    bool pauseBeforeRunOut = false;  // stop before an all-in run-out until continueRunOut()
    std::uint64_t seed = 0;
    // Stacked deck for tests. Cards are dealt without burns: hole cards seat by seat (all of a
    // seat's cards together) starting left of the button, then the board, then draw cards.
    std::optional<CardList> stackedCards;
};

// A pot after bets were collected. eligible: bit i set when seat i can win it.
struct Pot {
    Chips amount = 0;
    std::uint16_t eligible = 0;
    bool isEligible(int seat) const { return (eligible >> seat) & 1u; }
    friend bool operator==(const Pot &, const Pot &) = default;
};

enum class BlindKind : std::uint8_t { Ante, SmallBlind, BigBlind, Straddle, NewPlayerBlind };

struct HandStartedEvent {
    int handNumber = 0;
    int button = -1, smallBlindSeat = -1, bigBlindSeat = -1;
    std::uint16_t dealtSeats = 0;
    std::array<Chips, kMaxSeats> stacks{};
};
struct BlindPostedEvent {
    int seat = -1;
    BlindKind kind = BlindKind::Ante;
    Chips amount = 0;
    Chips stack = 0; // after posting
    bool allIn = false;
};
struct StreetStartedEvent {
    Street street = Street::Preflop;
};
struct HoleCardsDealtEvent {
    int seat = -1;
    CardList cards;
};
struct TurnToActEvent {
    int seat = -1;
    Street street = Street::Preflop;
    ActionLimits limits;
};
struct ActionTakenEvent {
    int seat = -1;
    AppliedAction action;
    Chips stack = 0; // after the action
};
struct UncalledBetReturnedEvent {
    int seat = -1;
    Chips amount = 0;
    Chips stack = 0;
};
struct BetsCollectedEvent {
    std::vector<Pot> pots; // main pot first
};
struct BoardDealtEvent {
    Street street = Street::Flop;
    int board = 0;    // 0, or 1 for the second run
    CardList cards;   // the new cards
    CardList fullBoard; // the whole board after dealing
};
struct RunOutPendingEvent {}; // pauseBeforeRunOut: waiting for continueRunOut()
struct DrawRequestedEvent {
    int seat = -1;
    Street street = Street::FirstDraw;
};
struct CardsReplacedEvent {
    int seat = -1;
    std::vector<int> indexes; // positions replaced (empty: stood pat)
    CardList newCards;
    CardList hand; // the seat's cards after the draw
};
struct HandShownEvent {
    int seat = -1;
    CardList cards;
    std::vector<HandValue> values; // one per board
};
struct Payout {
    int seat = -1;
    Chips amount = 0;
    friend bool operator==(const Payout &, const Payout &) = default;
};
struct PotWonEvent {
    int pot = 0;   // index in the pot list, main pot 0
    int board = 0; // which board decided (run it twice: 0 or 1)
    Chips amount = 0;
    std::vector<Payout> winners;
    bool showdown = false;
    QString description; // the winning hand, empty without showdown
};
struct HandEndedEvent {
    std::array<Chips, kMaxSeats> stacks{};
    bool showdown = false;
    // The rake the pots paid, and each seat's part of it (by what the seat put in).
    Chips rake = 0;
    std::array<Chips, kMaxSeats> rakePaid{};
};

// The rake of a hand's pots under these rules (before the cap, then capped).
Chips rakeOf(const TableRules &rules, Chips potTotal);
// Shares `rake` between the seats in proportion to what each put in; the parts add up to `rake`
// exactly (the chips left by rounding go to the largest remainders, the earlier seat first).
std::array<Chips, kMaxSeats> rakeShares(Chips rake, std::span<const Chips> contributed);

using HandEvent = std::variant<HandStartedEvent, BlindPostedEvent, StreetStartedEvent, HoleCardsDealtEvent,
                               TurnToActEvent, ActionTakenEvent, UncalledBetReturnedEvent, BetsCollectedEvent,
                               BoardDealtEvent, RunOutPendingEvent, DrawRequestedEvent, CardsReplacedEvent,
                               HandShownEvent, PotWonEvent, HandEndedEvent>;

// Pots from what each seat put in during the hand; `inHand` bit i = seat i has not folded.
// Layers at each all-in level; folded chips stay in the pots they were put into.
std::vector<Pot> computePots(std::span<const Chips> contributed, std::uint16_t inHand);

class HandEngine {
public:
    explicit HandEngine(const TableRules &rules = {});

    // As a new engine with these rules (no hand, no events), keeping the storage of the cards
    // and the events for the next hand.
    void reset(const TableRules &rules);

    const TableRules &rules() const { return m_rules; }

    // Starts a hand; false (and nothing emitted) when fewer than two seats can be dealt in
    // (occupied, not sitting out, chips > 0) or when one deck cannot hold every hand and a
    // full board (five-card omaha with ten players).
    bool start(const HandSetup &setup);

    // The player to act. Errors leave the state unchanged.
    ActionError act(int seat, const Action &action);
    // What act() would answer, without acting (e.g. to play a stored pre-action).
    ActionError validate(int seat, const Action &action) const;
    // Draw games: replace the cards at these positions (empty = stand pat).
    ActionError draw(int seat, std::span<const int> indexes);
    // Before or during the hand, until the run-out has been dealt. The board is run once
    // anyway when the deck has too few cards left for two runs.
    void setRunItTwice(bool on) { m_runItTwice = on; }
    bool runItTwice() const { return m_runItTwice; }
    // With pauseBeforeRunOut: deals the run-out and finishes the hand.
    bool continueRunOut();
    // After a hand that ended before the board was complete: the cards that would have
    // come. Changes nothing.
    CardList rabbitHunt() const;

    // Events since the last takeEvents(), in table order.
    std::vector<HandEvent> takeEvents();
    // The same into `into` (cleared first); the engine keeps into's old storage for the next
    // events, so a caller that drains after every move allocates nothing once warmed up.
    void takeEvents(std::vector<HandEvent> &into);
    const std::vector<HandEvent> &pendingEvents() const { return m_events; }

    bool inProgress() const { return m_started && !m_finished; }
    bool finished() const { return m_finished; }
    bool awaitingRunOut() const { return m_awaitingRunOut; }
    Street street() const { return m_street; }
    int actor() const { return m_actor; }   // -1 when nobody is to act
    int drawer() const { return m_drawer; } // -1 outside draws
    ActionLimits limits() const;            // of the actor
    int button() const { return m_button; }
    int smallBlindSeat() const { return m_sb; }
    int bigBlindSeat() const { return m_bb; }
    bool isDealt(int seat) const;
    bool inHand(int seat) const;
    Chips stack(int seat) const;
    Chips bet(int seat) const;         // this round
    Chips contributed(int seat) const; // this hand, bets included
    const CardList &holeCards(int seat) const;
    int boardCount() const { return m_boardCount; }
    const CardList &board(int index = 0) const { return m_boards[std::size_t(index & 1)]; }
    std::vector<Pot> pots() const; // collected so far (current bets not included)
    Chips totalChips() const;      // stacks plus everything put in
    // The best hand of a seat on a board so far (invalid before five cards are known).
    HandValue handValue(int seat, int board = 0) const;

private:
    struct Seat {
        bool dealt = false;
        bool folded = false;
        Chips stack = 0;
        Chips contributed = 0;
        CardList hole;
    };

    int nextSeat(int from, bool (HandEngine::*pred)(int) const) const;
    bool dealtPred(int seat) const { return isDealt(seat); }
    bool inHandPred(int seat) const { return inHand(seat); }
    int inHandCount() const;
    std::uint16_t inHandMask() const;
    BettingConfig bettingConfig(int roundIndex) const;
    void beginRound(Street street);
    void syncSeat(int seat);
    void proceed(int fromSeat);
    void closeRound();
    void startDraw(Street street);
    void runOut();
    bool dealBoard(int board, Street street, int count, bool announceStreet);
    void showdown();
    void finishUncontested();
    // Takes the rake out of the pots (main pot first) and notes who paid it.
    std::vector<Pot> takeRake(std::vector<Pot> pots);
    void award(const std::vector<Pot> &pots, bool showdown, const std::array<std::array<std::uint32_t, 2>, kMaxSeats> &scores,
               const std::array<std::array<QString, 2>, kMaxSeats> &descriptions);
    void endHand(bool showdown);
    std::optional<Card> dealCard();
    void push(HandEvent event) { m_events.push_back(std::move(event)); }

    TableRules m_rules;
    HandSetup m_setup;
    Deck m_deck = Deck::empty(); // each hand shuffles its own
    std::array<Seat, kMaxSeats> m_seats{};
    BettingRound m_round;
    int m_roundIndex = 0;
    Street m_street = Street::Preflop;
    int m_actor = -1;
    int m_drawer = -1;
    std::array<bool, kMaxSeats> m_drawDone{};
    int m_lastAggressor = -1;
    int m_button = -1, m_sb = -1, m_bb = -1;
    std::array<CardList, 2> m_boards;
    int m_boardCount = 1;
    CardList m_discards;
    bool m_runItTwice = false;
    bool m_started = false;
    bool m_finished = false;
    Chips m_rake = 0;
    std::array<Chips, kMaxSeats> m_rakePaid{};
    bool m_awaitingRunOut = false;
    bool m_ranOut = false;
    std::vector<HandEvent> m_events;
    ActionLimits m_actorLimits; // the actor's, worked out once for the turn
};

} // namespace room::poker
