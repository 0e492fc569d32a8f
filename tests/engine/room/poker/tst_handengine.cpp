// Whole hands through HandEngine: blinds, turn order, side pots, showdown payouts, run it
// twice, draws, and a fuzz run checking that chips are conserved.

#include "engine/room/poker/HandEngine.h"
#include "PokerTestSupport.h"

#include <QTest>

#include <random>

using namespace room::poker;
using pokertest::cards;

namespace {

// Picks the events of one kind out of the log in the order they happened. They are copies, so a
// result stays good when a later pump() makes the log grow.
template<typename T>
std::vector<T> eventsOf(const std::vector<HandEvent> &log)
{
    std::vector<T> out;
    for (const HandEvent &e : log)
        if (const T *t = std::get_if<T>(&e))
            out.push_back(*t);
    return out;
}

// stacks: one entry per seat, 0 = empty seat.
HandSetup makeSetup(std::initializer_list<Chips> stacks, int button, const QString &deck = {})
{
    HandSetup s;
    s.button = button;
    s.handNumber = 1;
    int i = 0;
    for (const Chips c : stacks) {
        s.seats[std::size_t(i)].occupied = c > 0;
        s.seats[std::size_t(i)].stack = c;
        ++i;
    }
    // Stacked cards go out one whole hand at a time, starting left of the button, and then onto
    // the board with no card burned. Tests that give no deck must not depend on which cards come.
    if (!deck.isEmpty())
        s.stackedCards = cards(deck);
    return s;
}

// Runs one engine and gathers its events in a log that is not cleared, so eventsOf() sees the hand
// from its first blind. Calls made straight on the engine, such as draw(), put nothing in the log
// until pump() is called.
struct Table {
    HandEngine engine;
    std::vector<HandEvent> log;
    Chips total = 0;

    explicit Table(const TableRules &rules = {})
        : engine(rules)
    {
    }
    bool start(const HandSetup &setup)
    {
        // Added up before the engine starts, since blinds and antes leave the stacks at once.
        total = 0;
        for (const SeatSetup &s : setup.seats)
            total += s.occupied ? s.stack : 0;
        // The events are pumped even when the start is refused, which lets a test check that a
        // refused start reports nothing.
        const bool ok = engine.start(setup);
        pump();
        return ok;
    }
    void pump()
    {
        auto events = engine.takeEvents();
        log.insert(log.end(), events.begin(), events.end());
    }
    ActionError act(int seat, ActionType type, Chips amount = 0)
    {
        // Refused moves are pumped too, so a refusal that still produced an event would show in
        // the length of the log.
        const ActionError e = engine.act(seat, {type, amount});
        pump();
        return e;
    }
    bool conserved() const
    {
        // Chips of seats not dealt in stay where they are and count too.
        return engine.totalChips() == total;
    }
};

// A macro and not a function, because QCOMPARE returns from the function it stands in: this way a
// refused move ends the test itself and is reported at the line of the move.
#define ACT(table, seat, type, amount) \
    QCOMPARE((table).act(seat, ActionType::type, amount), ActionError::None)

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test:
// it fills the rows for the test that has the rest of its name.
class TestPokerHandEngine : public QObject {
    Q_OBJECT

private slots:
    void headsUpBlindOrder();
    void threeHandedOrder();
    void tooFewPlayersDoesNotStart();
    void outOfTurnAndIllegalActionsChangeNothing();
    void sidePotsWithThreeAllIns();
    void potsGiveEachPlayerHisShare();
    void splitPotOddChipLeftOfButton();
    void uncalledBetReturnedAndFoldedWinner();
    void runItTwicePaysBothBoards();
    void runOutCanWaitForTheDealer();
    void straddleAndNewPlayerBlind();
    void antesAndShortAnte();
    void fixedLimitBigBetOnLaterStreets();
    void omahaShowdownUsesTwoHoleCards();
    void tripleDrawHand();
    void fuzzConservesChips();
    void aResetEnginePlaysAsANewOne();
    void deckRandomIsTheStandardTwister_data();
    void deckRandomIsTheStandardTwister();
    void rakeShares_data();
    void rakeShares();
    void rakeComesOutOfThePots_data();
    void rakeComesOutOfThePots();
};

void TestPokerHandEngine::headsUpBlindOrder()
{
    Table t;
    // Seats 3 and 7, the button on an empty seat moves to the next player (seat 7).
    QVERIFY(t.start(makeSetup({0, 0, 0, 100, 0, 0, 0, 100}, 5)));
    const auto started = eventsOf<HandStartedEvent>(t.log);
    QCOMPARE(started.size(), std::size_t(1));
    QCOMPARE(started[0].button, 7);
    QCOMPARE(started[0].smallBlindSeat, 7);
    QCOMPARE(started[0].bigBlindSeat, 3);
    const auto blinds = eventsOf<BlindPostedEvent>(t.log);
    QCOMPARE(blinds.size(), std::size_t(2));
    QCOMPARE(blinds[0].seat, 7);
    QCOMPARE(blinds[0].kind, BlindKind::SmallBlind);
    // The rules are left at their defaults, which give blinds of 1 and 2. Many amounts in the
    // tests below rest on these two numbers.
    QCOMPARE(blinds[0].amount, Chips(1));
    QCOMPARE(blinds[1].seat, 3);
    QCOMPARE(blinds[1].amount, Chips(2));
    // The button acts first preflop, last after the flop.
    QCOMPARE(t.engine.actor(), 7);
    QCOMPARE(eventsOf<HoleCardsDealtEvent>(t.log).front().seat, 3); // dealt from the left of the button
    ACT(t, 7, Call, 0);
    QCOMPARE(t.engine.actor(), 3);
    ACT(t, 3, Check, 0);
    QCOMPARE(t.engine.street(), Street::Flop);
    QCOMPARE(t.engine.board().size(), std::size_t(3));
    // After the flop the order turns round: the big blind speaks first and the button last.
    QCOMPARE(t.engine.actor(), 3);
    QVERIFY(t.conserved());
}

void TestPokerHandEngine::threeHandedOrder()
{
    Table t;
    QVERIFY(t.start(makeSetup({100, 100, 100}, 0)));
    QCOMPARE(t.engine.smallBlindSeat(), 1);
    QCOMPARE(t.engine.bigBlindSeat(), 2);
    // With three players the seat left of the big blind is the button itself, so it opens the
    // betting.
    QCOMPARE(t.engine.actor(), 0);
    ACT(t, 0, Call, 0);
    ACT(t, 1, Call, 0);
    QCOMPARE(t.engine.actor(), 2); // the big blind's option
    const auto turns = eventsOf<TurnToActEvent>(t.log);
    QVERIFY(turns.back().limits.canCheck);
    QVERIFY(turns.back().limits.canRaise);
    ACT(t, 2, Check, 0);
    QCOMPARE(t.engine.street(), Street::Flop);
    QCOMPARE(t.engine.actor(), 1);
    const auto collected = eventsOf<BetsCollectedEvent>(t.log);
    // Bets are gathered into pots when a betting round closes, and so far just the one before the
    // flop has: three players with 2 each make the 6 below.
    QCOMPARE(collected.size(), std::size_t(1));
    QCOMPARE(collected[0].pots.size(), std::size_t(1));
    QCOMPARE(collected[0].pots[0].amount, Chips(6));
}

void TestPokerHandEngine::tooFewPlayersDoesNotStart()
{
    Table t;
    HandSetup s = makeSetup({100, 100, 0}, 0);
    // Seat 1 has chips but sits out and seat 2 is empty, which leaves one player and no hand to
    // deal.
    s.seats[1].sittingOut = true;
    QVERIFY(!t.start(s));
    // A refused start leaves no trace: no event, no hand in progress, and a later move is refused
    // for want of a hand.
    QVERIFY(t.log.empty());
    QVERIFY(!t.engine.inProgress());
    QCOMPARE(t.engine.act(0, {ActionType::Fold, 0}), ActionError::NoHandInProgress);
}

void TestPokerHandEngine::outOfTurnAndIllegalActionsChangeNothing()
{
    Table t;
    QVERIFY(t.start(makeSetup({100, 100, 100}, 0)));
    const std::size_t before = t.log.size();
    QCOMPARE(t.act(1, ActionType::Fold), ActionError::NotYourTurn);
    // Seat 5 is empty and -1 is no seat at all. Both get the same answer as a player out of turn,
    // so the seat is checked before anything is looked up for it.
    QCOMPARE(t.act(5, ActionType::Fold), ActionError::NotYourTurn);
    QCOMPARE(t.act(-1, ActionType::Fold), ActionError::NotYourTurn);
    QCOMPARE(t.act(0, ActionType::Check), ActionError::CannotCheck);
    // The bet stands at 2 and the least raise is to 4, so 3 is a possible amount but too small. A
    // negative amount, or 101 from a stack of 100, is an invalid one and gets a different error.
    QCOMPARE(t.act(0, ActionType::Raise, 3), ActionError::BelowMinimum);
    QCOMPARE(t.act(0, ActionType::Raise, -4), ActionError::InvalidAmount);
    QCOMPARE(t.act(0, ActionType::Raise, 101), ActionError::InvalidAmount);
    const int none[] = {0};
    // Drawing during a betting round is answered as if there were no hand, even though one is
    // running.
    QCOMPARE(t.engine.draw(0, none), ActionError::NoHandInProgress);
    QCOMPARE(t.log.size(), before);
    QCOMPARE(t.engine.actor(), 0);
    QCOMPARE(t.engine.stack(0), Chips(100));
    QCOMPARE(t.engine.bet(2), Chips(2));
    QVERIFY(t.conserved());
}

void TestPokerHandEngine::sidePotsWithThreeAllIns()
{
    Table t;
    // Button 3: seats 0 (SB), 1 (BB), 2, 3 dealt in that order. AA > KK > QQ > JJ.
    QVERIFY(t.start(makeSetup({50, 100, 200, 400}, 3, "As Ah Ks Kh Qs Qh Js Jh 2c 5d 8c 9d 3s")));
    // Seat 2 is all in for 200 and seat 3 matches it with 200 of its 400 chips. The blinds then
    // call for less with their whole stacks of 50 and 100, which makes three levels.
    ACT(t, 2, AllIn, 0);
    ACT(t, 3, Call, 0);
    ACT(t, 0, AllIn, 0);
    ACT(t, 1, AllIn, 0);
    QVERIFY(t.engine.finished());
    QVERIFY(t.conserved());

    const auto collected = eventsOf<BetsCollectedEvent>(t.log);
    QCOMPARE(collected.size(), std::size_t(1));
    // Bit i of the mask stands for seat i. Four players match 50 for 200, three put in 50 more for
    // 150, and seats 2 and 3 another 100 each for 200.
    const std::vector<Pot> expected = {{200, 0b1111}, {150, 0b1110}, {200, 0b1100}};
    QVERIFY(collected[0].pots == expected);
    QCOMPARE(t.engine.board().size(), std::size_t(5));

    const auto won = eventsOf<PotWonEvent>(t.log);
    QCOMPARE(won.size(), std::size_t(3));
    QCOMPARE(won[0].winners, (std::vector<Payout>{{0, 200}}));
    QCOMPARE(won[1].winners, (std::vector<Payout>{{1, 150}}));
    QCOMPARE(won[2].winners, (std::vector<Payout>{{2, 200}}));
    QCOMPARE(won[0].description, QStringLiteral("Pair of Aces"));
    QVERIFY(won[0].showdown);
    const auto ended = eventsOf<HandEndedEvent>(t.log);
    QCOMPARE(ended.size(), std::size_t(1));
    // Seat 3 loses the 200 it put in and keeps the 200 it never bet. The four stacks still add up
    // to the 750 at the start.
    const std::array<Chips, kMaxSeats> stacks{200, 150, 200, 200};
    QVERIFY(ended[0].stacks == stacks);
    QCOMPARE(eventsOf<HandShownEvent>(t.log).size(), std::size_t(4));
    QVERIFY(t.engine.rabbitHunt().empty()); // the board was run out
}

void TestPokerHandEngine::potsGiveEachPlayerHisShare()
{
    // Random totals with folded players: the pots hold every chip, and a live player can win
    // exactly what he matched from everybody: the sum over all seats of min(their total, his).
    std::mt19937_64 rng(5);
    // Works on computePots() alone, without a hand, so odd mixes of folded and short players come
    // up that betting would seldom produce.
    for (int round = 0; round < 2000; ++round) {
        std::array<Chips, kMaxSeats> put{};
        std::uint16_t live = 0;
        Chips maxLive = 0;
        for (int i = 0; i < kMaxSeats; ++i) {
            // The product is 0 at least one time in six and at most 245, so seats with nothing in
            // and very uneven totals both occur.
            put[std::size_t(i)] = Chips(rng() % 6) * Chips(rng() % 50);
            if (rng() % 3)
                live |= std::uint16_t(1u << i);
        }
        for (int i = 0; i < kMaxSeats; ++i)
            if ((live >> i) & 1u)
                maxLive = std::max(maxLive, put[std::size_t(i)]);
        // Without this cut a folded player's chips could lie above what any live player matched,
        // and no pot could hold them. With nobody live all totals become 0 and no pot is expected.
        for (Chips &c : put) // folded chips above every live total are returned as uncalled first
            c = std::min(c, maxLive);
        const std::vector<Pot> pots = computePots(put, live);
        Chips inPots = 0, total = 0;
        for (const Pot &p : pots) {
            QVERIFY(p.amount > 0);
            QVERIFY(p.eligible != 0);
            // A folded player's chips stay in the pots, but his bit must not be in any mask.
            QCOMPARE(p.eligible & ~live, 0);
            inPots += p.amount;
        }
        for (const Chips c : put)
            total += c;
        QCOMPARE(inPots, total);
        for (int i = 0; i < kMaxSeats; ++i) {
            if (!((live >> i) & 1u))
                continue;
            Chips share = 0, canWin = 0;
            // Example: a folded 10 and live totals of 20 and 30. The player with 20 can win 10 +
            // 20 + 20 = 50 and the one with 30 can win 10 + 20 + 30 = 60, the last 10 being a side
            // pot of his own.
            for (const Chips c : put)
                share += std::min(c, put[std::size_t(i)]);
            for (const Pot &p : pots)
                canWin += p.isEligible(i) ? p.amount : 0;
            QCOMPARE(canWin, share);
        }
    }
}

void TestPokerHandEngine::splitPotOddChipLeftOfButton()
{
    Table t;
    // Button 0, SB 1, BB 2; dealt 1, 2, 0. The board plays for both remaining players.
    QVERIFY(t.start(makeSetup({100, 100, 100}, 0, "2c 3d 4c 5d 6c 7d Ts Js Qs Ks As")));
    ACT(t, 0, Call, 0);
    ACT(t, 1, Fold, 0);
    ACT(t, 2, Check, 0);
    // With the small blind folded, seat 2 speaks first on the flop, turn and river.
    for (int street = 0; street < 3; ++street) {
        ACT(t, 2, Check, 0);
        ACT(t, 0, Check, 0);
    }
    QVERIFY(t.engine.finished());
    const auto won = eventsOf<PotWonEvent>(t.log);
    QCOMPARE(won.size(), std::size_t(1));
    // Two calls of 2 and the folded small blind of 1. Halved, that leaves one chip over.
    QCOMPARE(won[0].amount, Chips(5));
    // Seat 2 is the first winner left of the button and takes the odd chip.
    QCOMPARE(won[0].winners, (std::vector<Payout>{{2, 3}, {0, 2}}));
    QCOMPARE(won[0].description, QStringLiteral("Royal Flush"));
    // Seat 0 put in 2 and got 2 back, seat 1 lost its blind, and seat 2 put in 2 and got 3.
    QCOMPARE(t.engine.stack(0), Chips(100));
    QCOMPARE(t.engine.stack(1), Chips(99));
    QCOMPARE(t.engine.stack(2), Chips(101));
    QVERIFY(t.conserved());
}

void TestPokerHandEngine::uncalledBetReturnedAndFoldedWinner()
{
    Table t;
    QVERIFY(t.start(makeSetup({100, 100, 100}, 0, "2c 3d 4c 5d 6c 7d Ts Js Qs Ks As")));
    ACT(t, 0, Raise, 10);
    ACT(t, 1, Fold, 0);
    ACT(t, 2, Fold, 0);
    QVERIFY(t.engine.finished());
    const auto returned = eventsOf<UncalledBetReturnedEvent>(t.log);
    QCOMPARE(returned.size(), std::size_t(1));
    QCOMPARE(returned[0].seat, 0);
    // Nobody matched more than the big blind of 2, so 8 of the 10 go back before the pot is paid.
    // The pot is then 2 + 1 + 2 = 5, and seat 0 ends with 100 - 2 + 5 = 103.
    QCOMPARE(returned[0].amount, Chips(8));
    QVERIFY(eventsOf<HandShownEvent>(t.log).empty());
    const auto won = eventsOf<PotWonEvent>(t.log);
    QCOMPARE(won.size(), std::size_t(1));
    // A pot won by folds is paid without a showdown: no cards are shown and the hand gets no
    // description.
    QVERIFY(!won[0].showdown);
    QVERIFY(won[0].description.isEmpty());
    QCOMPARE(won[0].winners, (std::vector<Payout>{{0, 5}}));
    QCOMPARE(t.engine.stack(0), Chips(103));
    QVERIFY(t.conserved());
    QVERIFY(!eventsOf<HandEndedEvent>(t.log).front().showdown);

    // Rabbit hunt: the five cards that would have come, without any change.
    const CardList rabbit = t.engine.rabbitHunt();
    // The first six stacked cards were the three hands, so the next five are the board that would
    // have come.
    QCOMPARE(cardsToString(rabbit), QStringLiteral("Ts Js Qs Ks As"));
    QCOMPARE(t.engine.stack(0), Chips(103));
    QVERIFY(t.engine.board().empty());
}

void TestPokerHandEngine::runItTwicePaysBothBoards()
{
    Table t;
    // Button 0, SB 1 (folds), BB 2. Dealt 1, 2, 0. Board one: kings make trips; board two: aces hold.
    HandSetup s = makeSetup({100, 100, 100}, 0, "4c 6d As Ah Ks Kh Kd 2h 7s 9c Td Qh 8h 3c 5s Jd");
    s.runItTwice = true;
    QVERIFY(t.start(s));
    ACT(t, 0, AllIn, 0);
    ACT(t, 1, Fold, 0);
    ACT(t, 2, Call, 0);
    QVERIFY(t.engine.finished());
    // Everybody is all in before the flop, so the two boards share no card and the deck has to
    // supply ten for them.
    QCOMPARE(t.engine.boardCount(), 2);
    QCOMPARE(cardsToString(t.engine.board(0)), QStringLiteral("Kd 2h 7s 9c Td"));
    QCOMPARE(cardsToString(t.engine.board(1)), QStringLiteral("Qh 8h 3c 5s Jd"));
    const auto won = eventsOf<PotWonEvent>(t.log);
    QCOMPARE(won.size(), std::size_t(2));
    // The pot of 201 splits 101 / 100, the odd chip on the first board.
    QCOMPARE(won[0].board, 0);
    QCOMPARE(won[0].winners, (std::vector<Payout>{{0, 101}}));
    QCOMPARE(won[0].description, QStringLiteral("Three of a Kind, Kings"));
    QCOMPARE(won[1].board, 1);
    QCOMPARE(won[1].winners, (std::vector<Payout>{{2, 100}}));
    QCOMPARE(t.engine.stack(0), Chips(101));
    QCOMPARE(t.engine.stack(1), Chips(99));
    QCOMPARE(t.engine.stack(2), Chips(100));
    const auto shown = eventsOf<HandShownEvent>(t.log);
    QCOMPARE(shown.size(), std::size_t(2));
    // A shown hand carries one value for each board, since the same two cards make different hands
    // on each.
    QCOMPARE(shown[0].values.size(), std::size_t(2));
    const auto boards = eventsOf<BoardDealtEvent>(t.log);
    QCOMPARE(boards.size(), std::size_t(6)); // flop, turn, river on each board
    QCOMPARE(boards[3].board, 1);
    QVERIFY(t.conserved());
}

void TestPokerHandEngine::runOutCanWaitForTheDealer()
{
    Table t;
    HandSetup s = makeSetup({100, 100}, 0);
    s.pauseBeforeRunOut = true;
    QVERIFY(t.start(s));
    ACT(t, 0, AllIn, 0);
    ACT(t, 1, Call, 0);
    // With no more betting possible the engine stops before dealing the board. The hand is neither
    // over nor waiting for a player, and the pending event is the last one sent.
    QVERIFY(t.engine.awaitingRunOut());
    QVERIFY(!t.engine.finished());
    QVERIFY(std::holds_alternative<RunOutPendingEvent>(t.log.back()));
    // The choice to run it twice can still be made during the pause. It has to come before
    // continueRunOut(), which deals the rest and pays.
    t.engine.setRunItTwice(true);
    QVERIFY(t.engine.continueRunOut());
    t.pump();
    QVERIFY(t.engine.finished());
    QCOMPARE(t.engine.boardCount(), 2);
    // Once the hand is over there is nothing left to continue, and a second call is refused.
    QVERIFY(!t.engine.continueRunOut());
    QVERIFY(t.conserved());
}

void TestPokerHandEngine::straddleAndNewPlayerBlind()
{
    Table t;
    // Button 0, SB 1, BB 2, straddle 3; seat 5 is new and posts a big blind.
    HandSetup s = makeSetup({100, 100, 100, 100, 100, 100}, 0);
    s.straddle = true;
    s.seats[5].postsBigBlind = true;
    QVERIFY(t.start(s));
    const auto blinds = eventsOf<BlindPostedEvent>(t.log);
    // The order of the events is fixed: small blind, big blind, the new player's blind, then the
    // straddle.
    QCOMPARE(blinds.size(), std::size_t(4));
    QCOMPARE(blinds[2].seat, 5);
    QCOMPARE(blinds[2].kind, BlindKind::NewPlayerBlind);
    QCOMPARE(blinds[3].seat, 3);
    QCOMPARE(blinds[3].kind, BlindKind::Straddle);
    QCOMPARE(blinds[3].amount, Chips(4));
    // The straddle acts as a third blind, so the betting opens to its left.
    QCOMPARE(t.engine.actor(), 4);
    QCOMPARE(t.engine.limits().toCall, Chips(4));
    // The straddle of 4 is also the size of the least raise, hence 4 + 4 = 8.
    QCOMPARE(t.engine.limits().minRaiseTo, Chips(8));
    ACT(t, 4, Call, 0);
    QCOMPARE(t.engine.limits().toCall, Chips(2)); // seat 5 has 2 in already
    ACT(t, 5, Call, 0);
    ACT(t, 0, Fold, 0);
    ACT(t, 1, Fold, 0);
    ACT(t, 2, Call, 0);
    QCOMPARE(t.engine.actor(), 3); // the straddler's option
    QVERIFY(t.engine.limits().canCheck);
    ACT(t, 3, Check, 0);
    QCOMPARE(t.engine.street(), Street::Flop);
    // Seats 2, 3, 4 and 5 have 4 each in the pot and the folded small blind left 1, so 16 + 1 =
    // 17.
    QCOMPARE(t.engine.pots().front().amount, Chips(17));
    QVERIFY(t.conserved());
}

void TestPokerHandEngine::antesAndShortAnte()
{
    TableRules rules;
    rules.ante = 5;
    Table t(rules);
    // Seat 2 has only 3 chips: all in on the ante.
    QVERIFY(t.start(makeSetup({100, 100, 3}, 2)));
    const auto blinds = eventsOf<BlindPostedEvent>(t.log);
    QCOMPARE(blinds[0].kind, BlindKind::Ante);
    QCOMPARE(blinds[2].seat, 2);
    QCOMPARE(blinds[2].amount, Chips(3));
    QVERIFY(blinds[2].allIn);
    const auto collected = eventsOf<BetsCollectedEvent>(t.log);
    // Antes are gathered into pots before the blinds' betting begins, so there is already one
    // collection at this point.
    QCOMPARE(collected.size(), std::size_t(1));
    // Everybody covers 3 of the ante, which makes 9 for all three. The 2 more from seats 0 and 1
    // make a side pot of 4 that seat 2 cannot win.
    QCOMPARE(collected[0].pots, (std::vector<Pot>{{9, 0b111}, {4, 0b011}}));
    // Heads-up betting between 0 and 1; seat 2 is still in for the main pot.
    QCOMPARE(t.engine.actor(), 0);
    while (t.engine.inProgress()) {
        const ActionLimits l = t.engine.limits();
        // Seat 2 has no chips left and must not be asked to act again, though it keeps its cards
        // until the showdown.
        QVERIFY(t.engine.actor() == 0 || t.engine.actor() == 1);
        QCOMPARE(t.act(t.engine.actor(), l.canCheck ? ActionType::Check : ActionType::Call), ActionError::None);
        QVERIFY(t.conserved());
    }
    QCOMPARE(eventsOf<HandShownEvent>(t.log).size(), std::size_t(3));
    QVERIFY(t.conserved());
}

void TestPokerHandEngine::fixedLimitBigBetOnLaterStreets()
{
    TableRules rules;
    rules.limit = LimitType::FixedLimit;
    rules.smallBlind = 1;
    rules.bigBlind = 2;
    Table t(rules);
    QVERIFY(t.start(makeSetup({100, 100}, 0)));
    // The big blind of 2 plus one small bet of 2. In fixed limit the least and the largest raise
    // meet in one amount.
    QCOMPARE(t.engine.limits().maxRaiseTo, Chips(4));
    ACT(t, 0, Call, 0);
    ACT(t, 1, Check, 0);
    QCOMPARE(t.engine.limits().minRaiseTo, Chips(2)); // flop: small bet
    ACT(t, 1, Check, 0);
    ACT(t, 0, Check, 0);
    QCOMPARE(t.engine.street(), Street::Turn);
    QCOMPARE(t.engine.limits().minRaiseTo, Chips(4)); // turn: big bet
    // Each step adds one big bet of 4: bet 4, then raises to 8, 12 and 16.
    ACT(t, 1, Bet, 4);
    ACT(t, 0, Raise, 8);
    ACT(t, 1, Raise, 12);
    ACT(t, 0, Raise, 16);
    QVERIFY(t.engine.limits().callOnly()); // bet + 3 raises
    // The amount 20 would be the right next step, so the refusal comes from the number of raises
    // and not from the size.
    QCOMPARE(t.act(1, ActionType::Raise, 20), ActionError::RaiseNotAllowed);
    ACT(t, 1, Call, 0);
    QCOMPARE(t.engine.street(), Street::River);
    QVERIFY(t.conserved());
}

void TestPokerHandEngine::omahaShowdownUsesTwoHoleCards()
{
    TableRules rules;
    rules.game = GameType::Omaha;
    rules.limit = LimitType::PotLimit;
    Table t(rules);
    // Dealt 1 then 0. Seat 1 holds one heart on a four-heart board: no flush. Seat 0 has trips.
    QVERIFY(t.start(makeSetup({100, 100}, 0, "Ah Kc Qd Js 9s 9c 2d 2c 2h 5h 8h Th 3c")));
    QCOMPARE(t.engine.holeCards(0).size(), std::size_t(4));
    QCOMPARE(t.engine.limits().maxRaiseTo, Chips(6)); // heads-up pot raise: 2 + (3 + 1)
    while (t.engine.inProgress()) {
        const ActionLimits l = t.engine.limits();
        QCOMPARE(t.act(t.engine.actor(), l.canCheck ? ActionType::Check : ActionType::Call), ActionError::None);
    }
    const auto won = eventsOf<PotWonEvent>(t.log);
    QCOMPARE(won.size(), std::size_t(1));
    // By hold'em rules seat 1's ace of hearts would make a flush with the four hearts on the board
    // and win. Seat 0 wins here because two hole cards must be used, and its pair of twos with the
    // 2h makes trips.
    QCOMPARE(won[0].winners.front().seat, 0);
    QCOMPARE(won[0].description, QStringLiteral("Three of a Kind, Twos"));
    QVERIFY(t.conserved());
}

void TestPokerHandEngine::tripleDrawHand()
{
    TableRules rules;
    rules.game = GameType::TripleDraw27;
    rules.limit = LimitType::FixedLimit;
    Table t(rules);
    // Button 0: dealt 1, 2, 0. Then the draw cards in order.
    QVERIFY(t.start(makeSetup({100, 100, 100}, 0,
                              "7s 5d 4h 3c Kd "   // seat 1: draws one
                              "9s 9d 8h 6c 2s "   // seat 2: stands pat with a pair
                              "8s 6d 5h 4c 3h "   // seat 0: eight-six, stands pat
                              "2h")));            // seat 1's new card
    QCOMPARE(t.engine.holeCards(1).size(), std::size_t(5));
    ACT(t, 0, Call, 0);
    ACT(t, 1, Call, 0);
    ACT(t, 2, Check, 0);
    QCOMPARE(t.engine.street(), Street::FirstDraw);
    QCOMPARE(t.engine.drawer(), 1);
    // During a draw no betting is open, so a check is refused the way a draw is during betting.
    QCOMPARE(t.engine.act(1, {ActionType::Check, 0}), ActionError::NoHandInProgress);
    // Five cards have the positions 0 to 4, so 5 is one past the end. Naming the same card twice
    // is refused as well, since it would ask for two new cards in one place.
    const int bad[] = {5};
    QCOMPARE(t.engine.draw(1, bad), ActionError::InvalidDraw);
    const int twice[] = {4, 4};
    QCOMPARE(t.engine.draw(1, twice), ActionError::InvalidDraw);
    QCOMPARE(t.engine.draw(2, {}), ActionError::NotYourTurn);
    const int one[] = {4};
    // The king at position 4 is exchanged, and the new card takes its place: the hand then reads
    // 7s 5d 4h 3c 2h.
    QCOMPARE(t.engine.draw(1, one), ActionError::None);
    QCOMPARE(t.engine.draw(2, {}), ActionError::None);
    QCOMPARE(t.engine.draw(0, {}), ActionError::None);
    // The draws went straight to the engine, so their events are still waiting there.
    t.pump();
    const auto replaced = eventsOf<CardsReplacedEvent>(t.log);
    QCOMPARE(replaced.size(), std::size_t(3));
    QCOMPARE(cardsToString(replaced[0].newCards), QStringLiteral("2h"));
    QCOMPARE(cardsToString(t.engine.holeCards(1)), QStringLiteral("7s 5d 4h 3c 2h"));
    // Standing pat is reported as well, with no positions in it.
    QVERIFY(replaced[1].indexes.empty());
    QCOMPARE(t.engine.street(), Street::SecondBet);
    QCOMPARE(t.engine.actor(), 1);
    // Check it down, standing pat on the later draws.
    while (t.engine.inProgress()) {
        // Draws and betting rounds take turns until the showdown, and on a draw actor() cannot be
        // used to move the hand on.
        if (t.engine.drawer() >= 0) {
            QCOMPARE(t.engine.draw(t.engine.drawer(), {}), ActionError::None);
            t.pump();
            continue;
        }
        const ActionLimits l = t.engine.limits();
        if (t.engine.street() == Street::FinalBet)
            QCOMPARE(l.betUnit, Chips(4)); // big bet in the last rounds
        QCOMPARE(t.act(t.engine.actor(), l.canCheck ? ActionType::Check : ActionType::Call), ActionError::None);
    }
    // Three players are asked at each of the three draws, also when they stand pat.
    QCOMPARE(eventsOf<DrawRequestedEvent>(t.log).size(), std::size_t(9));
    const auto won = eventsOf<PotWonEvent>(t.log);
    QCOMPARE(won.size(), std::size_t(1));
    // Three bets of 2 before the first draw make 6 and the rest is checked. The 7-5 low beats both
    // the 8-6 low and the pair of nines.
    QCOMPARE(won[0].winners, (std::vector<Payout>{{1, 6}}));
    QCOMPARE(won[0].description, QStringLiteral("Seven-Five Low"));
    QVERIFY(t.conserved());
}

void TestPokerHandEngine::fuzzConservesChips()
{
    // The seed is fixed, so all rounds come out the same on each run. Adding or removing a pick()
    // shifts everything after it.
    std::mt19937_64 rng(20261214);
    // Gives a number from 0 to n - 1, so n must be at least 1.
    auto pick = [&](int n) { return int(rng() % std::uint64_t(n)); };
    int hands = 0, showdowns = 0, refused = 0;
    for (int round = 0; round < 20000; ++round) {
        TableRules rules;
        // The casts count on four games and three limits numbered from 0, as pick(6) below does
        // for the action types. A value added to one of the enums is not played until its number
        // here is raised.
        rules.game = GameType(pick(4));
        rules.limit = LimitType(pick(3));
        rules.smallBlind = 1 + pick(3);
        rules.bigBlind = rules.smallBlind * 2;
        rules.ante = pick(3) == 0 ? pick(4) : 0;
        const int maxSeats = rules.game == GameType::TripleDraw27 ? 6 : kMaxSeats;
        HandSetup s;
        s.handNumber = round;
        s.seed = rng();
        s.button = pick(kMaxSeats);
        s.straddle = pick(4) == 0;
        s.runItTwice = pick(3) == 0;
        s.pauseBeforeRunOut = pick(4) == 0;
        const int players = 2 + pick(maxSeats - 1);
        for (int i = 0; i < players; ++i) {
            // The same seat may be picked twice, which just overwrites it, so a round can have
            // fewer players than asked for, or too few to start.
            const int seat = pick(maxSeats);
            s.seats[std::size_t(seat)].occupied = true;
            // Half of the stacks are at most 40 chips, so blinds and antes that put a player all
            // in come up often.
            s.seats[std::size_t(seat)].stack = 1 + pick(pick(2) ? 40 : 600);
            s.seats[std::size_t(seat)].postsBigBlind = pick(8) == 0;
            s.seats[std::size_t(seat)].sittingOut = pick(15) == 0;
        }
        Table t(rules);
        if (!t.start(s))
            continue;
        ++hands;
        int steps = 0;
        while (t.engine.inProgress()) {
            // Refused moves count as steps too. The limit turns a hand that makes no progress into
            // a failure instead of an endless loop.
            QVERIFY2(++steps < 500, "hand does not end");
            // This has to come first: in the pause nobody is to act or draw, and the branches
            // below would find no seat.
            if (t.engine.awaitingRunOut()) {
                t.engine.setRunItTwice(pick(2) == 0);
                QVERIFY(t.engine.continueRunOut());
                t.pump();
                continue;
            }
            // Marks where the new events begin, to find the first event of an accepted move and to
            // see that a refused one added none.
            const std::size_t logBefore = t.log.size();
            ActionError e;
            if (t.engine.drawer() >= 0) {
                std::vector<int> idx;
                for (int k = pick(4); k > 0; --k)
                    idx.push_back(pick(7) - 1); // sometimes out of range or repeated
                const int seat = pick(10) == 0 ? pick(kMaxSeats) : t.engine.drawer();
                e = t.engine.draw(seat, idx);
                t.pump();
            } else {
                QVERIFY(t.engine.actor() >= 0);
                const ActionLimits l = t.engine.limits();
                if (l.canRaise && pick(4) == 0) {
                    // The advertised limits are accepted as they are.
                    HandEngine minCopy = t.engine, maxCopy = t.engine;
                    QCOMPARE(minCopy.act(l.seat, {ActionType::Raise, l.minRaiseTo}), ActionError::None);
                    QCOMPARE(maxCopy.act(l.seat, {ActionType::Raise, l.maxRaiseTo}), ActionError::None);
                    QVERIFY(l.minRaiseTo > l.currentBet && l.minRaiseTo <= l.maxRaiseTo && l.maxRaiseTo <= l.allInTo);
                }
                Action a;
                a.type = ActionType(pick(6));
                switch (pick(5)) {
                case 0: a.amount = l.minRaiseTo; break;
                case 1: a.amount = l.maxRaiseTo; break;
                // Any amount in the allowed range: with 4 and 10 the pick is 0 to 6. The floor of
                // 1 keeps pick() from dividing by zero or less when no raise is open.
                case 2: a.amount = l.minRaiseTo + pick(int(std::max<Chips>(1, l.maxRaiseTo - l.minRaiseTo + 1))); break;
                // One below, at and one above a boundary: around 0, or around the whole stack,
                // where 100 gives 99, 100 or 101.
                case 3: a.amount = Chips(pick(3)) - 1 + (pick(2) ? l.allInTo : 0); break;
                // The shift keeps the number under 2 to the power of 62, so it and its negative
                // both fit in 64 signed bits while still being far beyond any stack.
                default: a.amount = pick(2) ? -Chips(rng() >> 2) : Chips(rng() >> 2); break;
                }
                const int seat = pick(12) == 0 ? pick(kMaxSeats) : t.engine.actor();
                // Asked before the move is made, since act() changes the state. The answer must
                // match what act() then says, for refusals as well.
                const ActionError predicted = t.engine.validate(seat, a);
                e = t.engine.act(seat, a);
                QCOMPARE(e, predicted);
                t.pump();
                if (e == ActionError::None) {
                    // An accepted move reports itself before anything it sets off, such as the
                    // next turn or a new street. std::get throws if another kind of event comes
                    // first.
                    const auto &taken = std::get<ActionTakenEvent>(t.log[logBefore]);
                    QCOMPARE(taken.seat, seat);
                    QVERIFY(taken.action.added >= 0);
                }
            }
            if (e != ActionError::None) {
                ++refused;
                QCOMPARE(t.log.size(), logBefore);
            }
            QVERIFY(t.conserved());
            for (int i = 0; i < kMaxSeats; ++i)
                QVERIFY(t.engine.stack(i) >= 0);
        }
        // Paid out: every chip is back in a stack.
        const auto ended = eventsOf<HandEndedEvent>(t.log);
        QCOMPARE(ended.size(), std::size_t(1));
        Chips sum = 0;
        for (int i = 0; i < kMaxSeats; ++i) {
            QCOMPARE(ended[0].stacks[std::size_t(i)], t.engine.stack(i));
            // What a player put in is cleared when the hand is paid, so the stacks alone have to
            // hold the chips.
            QCOMPARE(t.engine.contributed(i), Chips(0));
            sum += s.seats[std::size_t(i)].occupied ? t.engine.stack(i) : 0;
        }
        // No rake is set in these rules, so nothing may leave the table.
        QCOMPARE(sum, t.total);
        Chips paid = 0;
        for (const PotWonEvent &w : eventsOf<PotWonEvent>(t.log))
            for (const Payout &p : w.winners)
                paid += p.amount;
        Chips potTotal = 0;
        for (const PotWonEvent &w : eventsOf<PotWonEvent>(t.log))
            potTotal += w.amount;
        // Each pot is paid out to the last chip, odd chips and second boards included.
        QCOMPARE(paid, potTotal);
        showdowns += ended[0].showdown ? 1 : 0;
    }
    // These three floors show that the run did real work: enough hands started, enough reached a
    // showdown, and enough bad moves were tried.
    QVERIFY(hands > 15000);
    QVERIFY(showdowns > 5000);
    QVERIFY(refused > 50000);
}

// The macro needs just the class declaration, so the tests defined further down are run as well.
QTEST_GUILESS_MAIN(TestPokerHandEngine)
#include "tst_handengine.moc"

// One engine kept from hand to hand (reset with each hand's rules, sometimes in the middle of a
// hand) deals, moves and pays as a new engine does with the same setup and moves.
void TestPokerHandEngine::aResetEnginePlaysAsANewOne()
{
    std::mt19937_64 rng(20261216);
    auto pick = [&](int n) { return int(rng() % std::uint64_t(n)); };
    // Lives outside the loop on purpose: whatever reset() failed to clear from an earlier round
    // would show up against the new engine.
    HandEngine kept;
    std::vector<HandEvent> keptEvents, freshEvents;
    int compared = 0;
    for (int round = 0; round < 600; ++round) {
        TableRules rules;
        rules.game = GameType(pick(4));
        rules.limit = LimitType(pick(3));
        rules.smallBlind = 1 + pick(3);
        rules.bigBlind = rules.smallBlind * 2;
        rules.ante = pick(3) == 0 ? pick(4) : 0;
        const int maxSeats = rules.game == GameType::TripleDraw27 ? 6 : kMaxSeats;
        HandSetup s;
        s.handNumber = round;
        s.seed = rng();
        s.button = pick(kMaxSeats);
        s.straddle = pick(4) == 0;
        s.runItTwice = pick(3) == 0;
        s.pauseBeforeRunOut = pick(4) == 0;
        for (int i = 2 + pick(maxSeats - 1); i > 0; --i) {
            const int seat = pick(maxSeats);
            s.seats[std::size_t(seat)].occupied = true;
            s.seats[std::size_t(seat)].stack = 1 + pick(pick(2) ? 40 : 600);
        }
        kept.reset(rules);
        HandEngine fresh(rules);
        const bool started = kept.start(s);
        QCOMPARE(started, fresh.start(s));
        if (!started)
            continue;
        // One round in five stops after three steps with bets, cards and pots still in place,
        // which the next reset() has to clear away.
        const bool abandon = pick(5) == 0; // the next reset comes in the middle of this hand
        for (int step = 0; fresh.inProgress() && !(abandon && step == 3); ++step) {
            QVERIFY2(step < 500, "hand does not end");
            QCOMPARE(kept.actor(), fresh.actor());
            QCOMPARE(kept.drawer(), fresh.drawer());
            if (fresh.awaitingRunOut()) {
                // Picked once and given to both engines. Two picks would take two numbers and
                // could give the engines different choices.
                const bool twice = pick(2) == 0;
                kept.setRunItTwice(twice);
                fresh.setRunItTwice(twice);
                QCOMPARE(kept.continueRunOut(), fresh.continueRunOut());
            } else if (fresh.drawer() >= 0) {
                std::vector<int> idx;
                for (int k = pick(4); k > 0; --k)
                    idx.push_back(pick(5));
                const int drawer = fresh.drawer(); // read once: the first draw moves it on
                QCOMPARE(kept.draw(drawer, idx), fresh.draw(drawer, idx));
            } else {
                const ActionLimits l = fresh.limits();
                const Action a{ActionType(pick(6)), pick(2) ? l.minRaiseTo : l.allInTo};
                // Many of these moves are not allowed. The two engines must then refuse with the
                // same error and stay in step.
                QCOMPARE(kept.act(l.seat, a), fresh.act(l.seat, a));
            }
            kept.takeEvents(keptEvents);
            fresh.takeEvents(freshEvents);
            QCOMPARE(keptEvents.size(), freshEvents.size());
            // The events are matched by number and kind here. Cards, stacks and contributions are
            // compared from the engines themselves after the loop.
            for (std::size_t i = 0; i < freshEvents.size(); ++i)
                QCOMPARE(keptEvents[i].index(), freshEvents[i].index());
        }
        QCOMPARE(kept.inProgress(), fresh.inProgress());
        QCOMPARE(kept.boardCount(), fresh.boardCount());
        // Both boards are read even when one was run, so cards left on the second board by an
        // earlier hand would be found.
        for (int b = 0; b < 2; ++b)
            QCOMPARE(kept.board(b), fresh.board(b));
        for (int i = 0; i < kMaxSeats; ++i) {
            QCOMPARE(kept.isDealt(i), fresh.isDealt(i));
            QCOMPARE(kept.inHand(i), fresh.inHand(i));
            QCOMPARE(kept.holeCards(i), fresh.holeCards(i));
            QCOMPARE(kept.stack(i), fresh.stack(i));
            QCOMPARE(kept.contributed(i), fresh.contributed(i));
        }
        if (!fresh.inProgress()) {
            const auto ended = eventsOf<HandEndedEvent>(freshEvents);
            const auto keptEnded = eventsOf<HandEndedEvent>(keptEvents);
            QCOMPARE(keptEnded.size(), ended.size());
            if (!ended.empty()) {
                QCOMPARE(keptEnded.back().stacks, ended.back().stacks);
                QCOMPARE(keptEnded.back().rake, ended.back().rake);
                QCOMPARE(keptEnded.back().rakePaid, ended.back().rakePaid);
            }
        }
        ++compared;
    }
    // Rounds that do not start are not counted, so this makes sure at least half of them were
    // really compared.
    QVERIFY(compared > 300);
}

// The decks' generator gives the standard 64-bit twister's numbers, past a renewal of its whole
// state too: a seed deals the cards it always dealt.
void TestPokerHandEngine::deckRandomIsTheStandardTwister_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::newRow("default") << quint64(5489u);
    QTest::newRow("zero") << quint64(0);
    QTest::newRow("all ones") << ~quint64(0);
    QTest::newRow("a hand's") << quint64(0x9e3779b97f4a7c15u);
}
void TestPokerHandEngine::deckRandomIsTheStandardTwister()
{
    QFETCH(quint64, seed);
    std::mt19937_64 standard(seed);
    DeckRandom mine(seed);
    // The 64-bit twister keeps 312 numbers of state, so 1000 draws pass the renewals after 312,
    // 624 and 936.
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(mine(), standard());
    // 5489 is the standard's own default seed, so this is the row in which to check that both
    // generators also agree when built without one.
    if (seed == 5489u) {
        DeckRandom byDefault;
        std::mt19937_64 standardDefault;
        QCOMPARE(byDefault(), standardDefault());
    }
}

void TestPokerHandEngine::rakeShares_data()
{
    // Basis points are hundredths of a percent, so 500 is 5 %. A cap of 0 means that there is no
    // cap.
    QTest::addColumn<int>("basisPoints");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<qint64>("pot");
    QTest::addColumn<QList<qint64>>("contributed");
    QTest::addColumn<qint64>("rake");
    QTest::addColumn<QList<qint64>>("shares");
    QTest::newRow("5 % of 200, even") << 500 << qint64(0) << qint64(200) << QList<qint64>{100, 100} << qint64(10)
                                      << QList<qint64>{5, 5};
    // 5 % of 39 is 1.95, cut to 1. Each player's part is a third of a chip, and with equal
    // remainders the chip is charged to the first.
    QTest::newRow("rounded down") << 500 << qint64(0) << qint64(39) << QList<qint64>{13, 13, 13} << qint64(1)
                                  << QList<qint64>{1, 0, 0};
    // 5 % would be 5000, so the cap of 300 decides.
    QTest::newRow("capped") << 500 << qint64(300) << qint64(100000) << QList<qint64>{50000, 50000} << qint64(300)
                            << QList<qint64>{150, 150};
    QTest::newRow("uneven parts add up") << 1000 << qint64(0) << qint64(70) << QList<qint64>{10, 20, 40} << qint64(7)
                                         << QList<qint64>{1, 2, 4};
    // The exact parts of 15 are 2.5, 5 and 7.5. Rounded down they make 14, and of the two equal
    // remainders the first player's takes the missing chip.
    QTest::newRow("largest remainder") << 500 << qint64(0) << qint64(300) << QList<qint64>{50, 100, 150} << qint64(15)
                                       << QList<qint64>{3, 5, 7};
    // 25 over two equal players is 12.5 each, so the first pays 13. A player who put nothing in
    // pays nothing.
    QTest::newRow("fraction of a percent") << 250 << qint64(0) << qint64(1000) << QList<qint64>{500, 0, 500} << qint64(25)
                                           << QList<qint64>{13, 0, 12};
    QTest::newRow("no rake") << 0 << qint64(0) << qint64(1000) << QList<qint64>{500, 500} << qint64(0)
                             << QList<qint64>{0, 0};
    // The pot times 500 is far more than 64 bits can hold, so a plain product would overflow
    // before the division.
    QTest::newRow("huge pot") << 500 << qint64(0) << qint64(4'000'000'000'000'000'000) << QList<qint64>{2'000'000'000'000'000'000, 2'000'000'000'000'000'000}
                              << qint64(200'000'000'000'000'000) << QList<qint64>{100'000'000'000'000'000, 100'000'000'000'000'000};
}

void TestPokerHandEngine::rakeShares()
{
    QFETCH(int, basisPoints);
    QFETCH(qint64, cap);
    QFETCH(qint64, pot);
    QFETCH(QList<qint64>, contributed);
    QFETCH(qint64, rake);
    QFETCH(QList<qint64>, shares);
    TableRules rules;
    rules.rakeBasisPoints = basisPoints;
    rules.rakeCap = cap;
    QCOMPARE(room::poker::rakeOf(rules, pot), rake);
    std::vector<Chips> in(contributed.begin(), contributed.end());
    // Divides the rake the row expects, so the sharing is checked by itself and not on top of
    // rakeOf()'s result.
    const auto parts = room::poker::rakeShares(rake, in);
    Chips sum = 0;
    for (int i = 0; i < shares.size(); ++i) {
        QCOMPARE(parts[std::size_t(i)], shares[i]);
        sum += parts[std::size_t(i)];
    }
    // Rounding must neither lose nor add a chip: the parts make up the whole rake.
    QCOMPARE(sum, rake);
}

void TestPokerHandEngine::rakeComesOutOfThePots_data()
{
    QTest::addColumn<bool>("pastPreflop");
    QTest::newRow("won preflop: no flop, no drop") << false;
    QTest::newRow("played to the river") << true;
}

void TestPokerHandEngine::rakeComesOutOfThePots()
{
    QFETCH(bool, pastPreflop);
    TableRules rules;
    rules.smallBlind = 5;
    rules.bigBlind = 10;
    rules.rakeBasisPoints = 500;
    // The cap of 3 is not reached here, since the larger pot of 30 owes one chip.
    rules.rakeCap = 3;
    Table t(rules);
    // Button 0, SB 1, BB 2; dealt 1, 2, 0. The board plays for everybody left.
    QVERIFY(t.start(makeSetup({1000, 1000, 1000}, 0, "2c 3d 4c 5d 6c 7d Ts Js Qs Ks As")));
    if (!pastPreflop) {
        // Nobody calls, so 30 of the 40 come back. The pot is 10 + 5 + 10 = 25, and without a flop
        // no rake is taken from it.
        ACT(t, 0, Raise, 40);
        ACT(t, 1, Fold, 0);
        ACT(t, 2, Fold, 0);
    } else {
        ACT(t, 0, Call, 0);
        ACT(t, 1, Call, 0);
        ACT(t, 2, Check, 0);
        for (int street = 0; street < 3; ++street) {
            ACT(t, 1, Check, 0);
            ACT(t, 2, Check, 0);
            ACT(t, 0, Check, 0);
        }
    }
    QVERIFY(t.engine.finished());
    const auto ended = eventsOf<HandEndedEvent>(t.log);
    QCOMPARE(ended.size(), std::size_t(1));
    const Chips rake = pastPreflop ? 1 : 0; // 5 % of 30 is 1.5: one chip
    QCOMPARE(ended[0].rake, rake);
    Chips paid = 0;
    // rakePaid holds each seat's part of the rake, and the parts have to add up to the total
    // reported beside it.
    for (const Chips c : ended[0].rakePaid)
        paid += c;
    QCOMPARE(paid, rake);
    Chips won = 0;
    for (const auto& w : eventsOf<PotWonEvent>(t.log))
        won += w.amount;
    // The amounts reported as won are already net of the rake: 30 - 1 = 29 after a flop, and the
    // full 25 without one.
    QCOMPARE(won, (pastPreflop ? 30 : 25) - rake);
    // Every chip is at the table or the house's.
    QCOMPARE(t.engine.totalChips() + rake, t.total);
}
