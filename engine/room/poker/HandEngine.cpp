/*
 * Plays one poker hand from the forced bets to the payout, as a state machine driven by its
 * caller. start() deals and posts blinds, then proceed() either names the next player to bet, asks
 * for draws, deals the next street or ends the hand; act(), draw() and continueRunOut() feed the
 * answers back into it. Betting rules live in m_round, which works on its own copy of the stacks,
 * so syncSeat() copies each change back into m_seats. Everything that happens is queued in
 * m_events in order, and the caller collects it with takeEvents(). Both endings, showdown() and
 * finishUncontested(), go through takeRake(), award() and endHand() in that order.
 */
#include "engine/room/poker/HandEngine.h"

#include <algorithm>

namespace room::poker {

const char *streetName(Street street)
{
    switch (street) {
    case Street::Preflop: return "preflop";
    case Street::Flop: return "flop";
    case Street::Turn: return "turn";
    case Street::River: return "river";
    case Street::FirstDraw: return "firstDraw";
    case Street::SecondBet: return "secondBet";
    case Street::SecondDraw: return "secondDraw";
    case Street::ThirdBet: return "thirdBet";
    case Street::ThirdDraw: return "thirdDraw";
    case Street::FinalBet: return "finalBet";
    case Street::Showdown: return "showdown";
    }
    return "";
}

int holeCardCount(GameType game)
{
    switch (game) {
    case GameType::Holdem: return 2;
    case GameType::Omaha: return 4;
    case GameType::Omaha5: return 5;
    case GameType::TripleDraw27: return 5;
    }
    return 2;
}

// Splits the contributions into layers, one for each distinct total among the players still in
// (bit i of inHand is seat i). With 50, 100 and 100 from three live players the levels are 50 and
// 100: the first pot is 150 for all three, the second 100 for the last two.
std::vector<Pot> computePots(std::span<const Chips> contributed, std::uint16_t inHand)
{
    const int n = std::min<int>(int(contributed.size()), kMaxSeats);
    std::vector<Chips> levels;
    for (int i = 0; i < n; ++i)
        if (((inHand >> i) & 1u) && contributed[std::size_t(i)] > 0)
            levels.push_back(contributed[std::size_t(i)]);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    std::vector<Pot> pots;
    Chips prev = 0;
    for (const Chips level : levels) {
        Pot pot;
        for (int i = 0; i < n; ++i) {
            const Chips c = contributed[std::size_t(i)];
            // Each seat pays the part of its total that lies between the previous level and this
            // one. A folded seat with 30 adds 30 to a first layer of 50 and nothing to the next,
            // and never becomes eligible.
            pot.amount += std::min(c, level) - std::min(c, prev);
            if (((inHand >> i) & 1u) && c >= level)
                pot.eligible |= std::uint16_t(1u << i);
        }
        prev = level;
        if (pot.amount <= 0)
            continue;
        if (!pots.empty() && pots.back().eligible == pot.eligible)
            pots.back().amount += pot.amount;
        else
            pots.push_back(pot);
    }
    // Folded chips above every live player's total (rare) stay in the last pot.
    Chips leftover = 0;
    // prev is now the highest live total. With live totals of 50 and 50 and a folded 80, the 30
    // above the level is found here.
    for (int i = 0; i < n; ++i)
        leftover += std::max<Chips>(0, contributed[std::size_t(i)] - prev);
    if (leftover > 0) {
        // No live player has chips in, so there were no levels. The folded chips still need a pot,
        // open to everyone left.
        if (pots.empty())
            pots.push_back(Pot{0, inHand});
        pots.back().amount += leftover;
    }
    return pots;
}

HandEngine::HandEngine(const TableRules &rules)
    : m_rules(rules)
{
    // A minimum bet of zero would make every raise size zero.
    m_rules.bigBlind = std::max<Chips>(1, m_rules.bigBlind);
    // Clamped after the big blind has been corrected, since that is its upper bound.
    m_rules.smallBlind = std::clamp<Chips>(m_rules.smallBlind, 0, m_rules.bigBlind);
    m_rules.ante = std::max<Chips>(0, m_rules.ante);
    if (m_rules.smallBet <= 0)
        m_rules.smallBet = m_rules.bigBlind;
    // Uses the small bet after its own default is filled in: a big blind of 10 with no bet sizes
    // set gives bets of 10 and 20.
    if (m_rules.bigBet <= 0)
        m_rules.bigBet = 2 * m_rules.smallBet;
}

// Puts the engine in the state of a newly constructed one but keeps the allocated storage of its
// vectors. They are moved out before the assignment replaces the whole object, then emptied and
// moved back, so no old event or card survives.
void HandEngine::reset(const TableRules &rules)
{
    std::vector<HandEvent> events = std::move(m_events);
    std::array<CardList, 2> boards = std::move(m_boards);
    CardList discards = std::move(m_discards);
    std::array<CardList, kMaxSeats> holes;
    for (std::size_t i = 0; i < holes.size(); ++i)
        holes[i] = std::move(m_seats[i].hole);
    *this = HandEngine(rules);
    events.clear();
    m_events = std::move(events);
    for (std::size_t b = 0; b < boards.size(); ++b) {
        boards[b].clear();
        m_boards[b] = std::move(boards[b]);
    }
    discards.clear();
    m_discards = std::move(discards);
    for (std::size_t i = 0; i < holes.size(); ++i) {
        holes[i].clear();
        m_seats[i].hole = std::move(holes[i]);
    }
}

bool HandEngine::isDealt(int seat) const { return seat >= 0 && seat < kMaxSeats && m_seats[std::size_t(seat)].dealt; }

bool HandEngine::inHand(int seat) const { return isDealt(seat) && !m_seats[std::size_t(seat)].folded; }

Chips HandEngine::stack(int seat) const { return (seat >= 0 && seat < kMaxSeats) ? m_seats[std::size_t(seat)].stack : 0; }

Chips HandEngine::bet(int seat) const
{
    return (seat >= 0 && seat < kMaxSeats) ? m_round.seats()[std::size_t(seat)].bet : 0;
}

Chips HandEngine::contributed(int seat) const
{
    return (seat >= 0 && seat < kMaxSeats) ? m_seats[std::size_t(seat)].contributed : 0;
}

const CardList &HandEngine::holeCards(int seat) const
{
    static const CardList none;
    return (seat >= 0 && seat < kMaxSeats) ? m_seats[std::size_t(seat)].hole : none;
}

// A seat's contributed already includes its bet in the current round, so bets are not added again.
// The sum stays the same through the hand until the payout, where it drops by the rake.
Chips HandEngine::totalChips() const
{
    Chips sum = 0;
    for (const Seat &s : m_seats)
        sum += s.stack + s.contributed;
    return sum;
}

int HandEngine::inHandCount() const
{
    int n = 0;
    for (int i = 0; i < kMaxSeats; ++i)
        n += inHand(i) ? 1 : 0;
    return n;
}

std::uint16_t HandEngine::inHandMask() const
{
    std::uint16_t mask = 0;
    for (int i = 0; i < kMaxSeats; ++i)
        if (inHand(i))
            mask |= std::uint16_t(1u << i);
    return mask;
}

// Covers collected chips only: the bets still in front of the players are taken off their totals.
// Once closeRound() has zeroed the bets, the result holds everything put in.
std::vector<Pot> HandEngine::pots() const
{
    std::array<Chips, kMaxSeats> collected{};
    for (int i = 0; i < kMaxSeats; ++i)
        collected[std::size_t(i)] = m_seats[std::size_t(i)].contributed - bet(i);
    return computePots(collected, inHandMask());
}

// Looks clockwise from the seat after `from` and tries `from` itself last; -1 when no seat
// matches. The double modulo keeps the index in range for a negative start too: from -1 the search
// begins at seat 0.
int HandEngine::nextSeat(int from, bool (HandEngine::*pred)(int) const) const
{
    for (int k = 1; k <= kMaxSeats; ++k) {
        const int i = ((from + k) % kMaxSeats + kMaxSeats) % kMaxSeats;
        if ((this->*pred)(i))
            return i;
    }
    return -1;
}

// Returns the limits proceed() stored when it named the actor, and default ones (seat -1) while
// nobody is to bet.
ActionLimits HandEngine::limits() const
{
    return m_actor >= 0 ? m_actorLimits : ActionLimits{};
}

HandValue evaluateHand(GameType game, std::span<const Card> hole, std::span<const Card> board)
{
    switch (game) {
    case GameType::Holdem: {
        std::array<Card, 7> all{};
        std::size_t n = 0;
        for (const Card &c : hole)
            if (n < all.size())
                all[n++] = c;
        for (const Card &c : board)
            if (n < all.size())
                all[n++] = c;
        return evaluateHigh(std::span<const Card>(all.data(), n));
    }
    // Hole and board cards stay apart here because an Omaha hand uses exactly two of the first and
    // three of the second, while hold'em takes the best five of all seven.
    case GameType::Omaha:
    case GameType::Omaha5:
        return evaluateOmaha(hole, board);
    case GameType::TripleDraw27:
        return evaluateLowball27(hole);
    }
    return {};
}

HandValue HandEngine::handValue(int seat, int board) const
{
    if (!isDealt(seat))
        return {};
    return evaluateHand(m_rules.game, m_seats[std::size_t(seat)].hole, m_boards[std::size_t(board & 1)]);
}

// Rounds 0 and 1 use the small bet and rounds 2 and 3 the big one. That is preflop and flop
// against turn and river, or in triple draw the rounds before and after the first draw against the
// last two.
BettingConfig HandEngine::bettingConfig(int roundIndex) const
{
    BettingConfig c;
    c.limit = m_rules.limit;
    c.bigBlind = m_rules.bigBlind;
    c.betUnit = roundIndex < 2 ? m_rules.smallBet : m_rules.bigBet;
    c.maxRaises = m_rules.maxRaises;
    return c;
}

// Gives nothing only when the deck and the discards are both used up. Callers must allow for that
// and keep going with fewer cards.
std::optional<Card> HandEngine::dealCard()
{
    if (auto c = m_deck.deal())
        return c;
    if (m_discards.empty())
        return std::nullopt;
    // The stub ran out during a draw: the earlier discards are shuffled in.
    m_deck.addShuffled(m_discards);
    m_discards.clear();
    return m_deck.deal();
}

// Copies stack and fold state from the betting round after it moved chips. contributed is not
// touched, so the caller has to adjust it by the same amount or chips appear or vanish.
void HandEngine::syncSeat(int seat)
{
    const BettingSeat &b = m_round.seats()[std::size_t(seat)];
    m_seats[std::size_t(seat)].stack = b.stack;
    // The dealt test matters because seats outside the hand also have inHand false in the round,
    // and they must not count as folded.
    m_seats[std::size_t(seat)].folded = m_seats[std::size_t(seat)].dealt && !b.inHand;
}

// Starts a betting round with fresh bets and acted flags. m_roundIndex must already be the new
// round's, as it picks the bet size, and the round before must be closed, so that an uncalled bet
// is not counted in the dead pot.
void HandEngine::beginRound(Street street)
{
    m_street = street;
    Chips collected = 0;
    for (const Seat &s : m_seats)
        collected += s.contributed;
    m_round = BettingRound(bettingConfig(m_roundIndex), collected);
    for (int i = 0; i < kMaxSeats; ++i) {
        BettingSeat &b = m_round.seats()[std::size_t(i)];
        b.stack = m_seats[std::size_t(i)].stack;
        b.inHand = inHand(i);
    }
    // Cleared each round, so that showdown() sees only an aggressor of the final one.
    m_lastAggressor = -1;
}

// Refuses the hand before touching any state when fewer than two players can be dealt in or the
// cards would not suffice. Five-card Omaha with nine players needs 45 + 5 = 50 cards and fits;
// with ten it needs 55 and does not.
bool HandEngine::start(const HandSetup &setup)
{
    int dealtCount = 0;
    for (const SeatSetup &s : setup.seats)
        if (s.occupied && !s.sittingOut && s.stack > 0)
            ++dealtCount;
    // Every hand and a full board must come out of one deck.
    const int boardCards = rules().game == GameType::TripleDraw27 ? 0 : 5;
    if (dealtCount < 2 || dealtCount * holeCardCount(m_rules.game) + boardCards > 52)
        return false;

    m_setup = setup;
    for (Seat &s : m_seats) { // the cards' storage is kept from hand to hand
        s.dealt = s.folded = false;
        s.stack = s.contributed = 0;
        s.hole.clear();
    }
    m_round = BettingRound();
    m_events.clear();
    for (CardList &board : m_boards)
        board.clear();
    m_boardCount = 1;
    m_discards.clear();
    m_drawDone = {};
    m_actor = m_drawer = -1;
    m_roundIndex = 0;
    m_runItTwice = setup.runItTwice;
    m_started = true;
    m_finished = m_awaitingRunOut = m_ranOut = false;
    for (int i = 0; i < kMaxSeats; ++i) {
        const SeatSetup &s = setup.seats[std::size_t(i)];
        // Seats that are not dealt in keep their stack here as well, so the start and end events
        // report it unchanged.
        m_seats[std::size_t(i)].stack = s.stack;
        m_seats[std::size_t(i)].dealt = s.occupied && !s.sittingOut && s.stack > 0;
    }
    m_deck = setup.stackedCards ? Deck::stacked(*setup.stackedCards, setup.seed) : Deck(setup.seed);

    m_button = (setup.button >= 0 && setup.button < kMaxSeats) ? setup.button : 0;
    // With two players the button has to post, so it moves on to a dealt seat if needed. With
    // three or more it may rest on a seat that is not dealt in, and the blinds are counted from
    // there.
    if (dealtCount == 2) {
        if (!isDealt(m_button))
            m_button = nextSeat(m_button, &HandEngine::dealtPred);
        m_sb = m_button; // heads-up: the button posts the small blind and acts first preflop
    } else {
        m_sb = nextSeat(m_button, &HandEngine::dealtPred);
    }
    m_bb = nextSeat(m_sb, &HandEngine::dealtPred);

    HandStartedEvent started;
    started.handNumber = setup.handNumber;
    started.button = m_button;
    started.smallBlindSeat = m_sb;
    started.bigBlindSeat = m_bb;
    for (int i = 0; i < kMaxSeats; ++i) {
        started.stacks[std::size_t(i)] = m_seats[std::size_t(i)].stack;
        if (isDealt(i))
            started.dealtSeats |= std::uint16_t(1u << i);
    }
    push(started);
    push(StreetStartedEvent{Street::Preflop});

    // Antes go straight into the pot.
    if (m_rules.ante > 0) {
        // Antes bypass the betting round, so they are never part of a bet and do not reduce what a
        // player has to call. A short stack pays what it has and plays on all in.
        for (int k = 1; k <= kMaxSeats; ++k) {
            const int i = (m_button + k) % kMaxSeats;
            if (!isDealt(i))
                continue;
            Seat &s = m_seats[std::size_t(i)];
            const Chips a = std::min(m_rules.ante, s.stack);
            s.stack -= a;
            s.contributed += a;
            push(BlindPostedEvent{i, BlindKind::Ante, a, s.stack, s.stack == 0});
        }
        push(BetsCollectedEvent{pots()});
    }

    // Has to come after the antes: it copies the reduced stacks into the round and counts the
    // antes as dead pot.
    beginRound(Street::Preflop);
    auto postBlind = [&](int seat, Chips amount, BlindKind kind) {
        const Chips posted = m_round.post(seat, amount);
        m_seats[std::size_t(seat)].contributed += posted;
        syncSeat(seat);
        // A small blind of zero is still announced.
        if (posted > 0 || kind != BlindKind::Ante)
            push(BlindPostedEvent{seat, kind, posted, stack(seat), stack(seat) == 0});
    };
    // A player whose last chips went into the ante posts no blind but stays in the hand.
    if (stack(m_sb) > 0)
        postBlind(m_sb, m_rules.smallBlind, BlindKind::SmallBlind);
    if (stack(m_bb) > 0)
        postBlind(m_bb, m_rules.bigBlind, BlindKind::BigBlind);
    for (int k = 1; k <= kMaxSeats; ++k) {
        const int i = (m_bb + k) % kMaxSeats;
        if (i != m_sb && i != m_bb && isDealt(i) && setup.seats[std::size_t(i)].postsBigBlind && stack(i) > 0)
            postBlind(i, m_rules.bigBlind, BlindKind::NewPlayerBlind);
    }
    // The full big blind is the bet to match even when its poster was too short to pay all of it.
    Chips currentBet = m_rules.bigBlind;
    Chips lastRaise = m_rules.limit == LimitType::FixedLimit ? m_rules.smallBet : m_rules.bigBlind;
    int firstFrom = m_bb;
    if (setup.straddle && dealtCount >= 3 && m_rules.limit != LimitType::FixedLimit) {
        const int straddler = nextSeat(m_bb, &HandEngine::dealtPred);
        const Chips amount = 2 * m_rules.bigBlind;
        // The straddler must not have posted already as a new player, and must have chips left
        // behind after paying. With a big blind of 10 he posts 20, which becomes both the bet to
        // match and the size of a full raise.
        if (straddler != m_sb && m_round.seats()[std::size_t(straddler)].bet == 0 && stack(straddler) > amount) {
            postBlind(straddler, amount, BlindKind::Straddle);
            currentBet = amount;
            lastRaise = amount;
            // The search for the first actor now starts after the straddler, which puts him last
            // in line. Posting does not count as acting, so he still gets his turn.
            firstFrom = straddler;
        }
    }
    m_round.open(currentBet, lastRaise, 1);

    // Hole cards, seat by seat from the left of the button.
    const int count = holeCardCount(m_rules.game);
    // Each player receives all his cards in one go, the button last. In a stacked hold'em deck the
    // first two cards therefore belong to the first dealt seat left of the button, the next two to
    // the one after.
    for (int k = 1; k <= kMaxSeats; ++k) {
        const int i = (m_button + k) % kMaxSeats;
        if (!isDealt(i))
            continue;
        for (int c = 0; c < count; ++c)
            if (auto card = dealCard())
                m_seats[std::size_t(i)].hole.push_back(*card);
        push(HoleCardsDealtEvent{i, m_seats[std::size_t(i)].hole});
    }
    // Names the first actor, or plays straight on when the forced bets left nobody with a
    // decision.
    proceed(firstFrom);
    return true;
}

ActionError HandEngine::validate(int seat, const Action &action) const
{
    if (!inProgress() || m_actor < 0)
        return ActionError::NoHandInProgress;
    if (seat != m_actor)
        return ActionError::NotYourTurn;
    return m_round.validate(seat, action);
}

// Applies the actor's action and moves the hand on. A refused action changes nothing and leaves
// the same player to act. On success the chips are booked and the action announced before
// proceed() runs, because that may close the round, pay the pots and queue further events.
ActionError HandEngine::act(int seat, const Action &action)
{
    if (!inProgress() || m_actor < 0)
        return ActionError::NoHandInProgress;
    if (seat != m_actor)
        return ActionError::NotYourTurn;
    AppliedAction applied;
    // The stored limits may be passed in because nothing has touched the round since proceed()
    // worked them out.
    const ActionError error = m_round.apply(seat, action, &applied, &m_actorLimits);
    if (error != ActionError::None)
        return error;
    m_seats[std::size_t(seat)].contributed += applied.added;
    syncSeat(seat);
    if (applied.type == ActionType::Bet || applied.type == ActionType::Raise)
        m_lastAggressor = seat;
    push(ActionTakenEvent{seat, applied, stack(seat)});
    // proceed() may lead to a draw, a pause or the end of the hand, and in none of these may
    // anyone bet.
    m_actor = -1;
    proceed(seat);
    return ActionError::None;
}

// Advances the hand until it needs input or is over. Each pass either names an actor and returns,
// or closes the betting round; only a new board street loops back, to look for its first actor.
// fromSeat is the seat that acted last, or the one the turn order starts after.
void HandEngine::proceed(int fromSeat)
{
    for (;;) {
        if (inHandCount() < 2) {
            finishUncontested();
            return;
        }
        const int next = m_round.nextToAct(fromSeat);
        if (next >= 0) {
            // The round changes only by the actor's action: its limits hold until then.
            m_actor = next;
            m_actorLimits = m_round.limits(next);
            push(TurnToActEvent{next, m_street, m_actorLimits});
            return;
        }
        closeRound();
        if (inHandCount() < 2) {
            finishUncontested();
            return;
        }
        // Players who are all in still draw, so this game never takes the run-out path below.
        // After the final bet the default case shows the hands.
        if (m_rules.game == GameType::TripleDraw27) {
            switch (m_street) {
            case Street::Preflop: startDraw(Street::FirstDraw); return;
            case Street::SecondBet: startDraw(Street::SecondDraw); return;
            case Street::ThirdBet: startDraw(Street::ThirdDraw); return;
            default: showdown(); return;
            }
        }
        if (m_street == Street::River) {
            showdown();
            return;
        }
        // With fewer than two players holding chips no further bet could be called. This relies on
        // closeRound() having returned any excess: when 100 is all in against 60, 40 come back,
        // one player has chips, and the board is run out.
        int able = 0;
        for (int i = 0; i < kMaxSeats; ++i)
            able += (inHand(i) && stack(i) > 0) ? 1 : 0;
        if (able < 2) {
            // The hand stands still here with no actor until continueRunOut() is called.
            if (m_setup.pauseBeforeRunOut) {
                m_awaitingRunOut = true;
                push(RunOutPendingEvent{});
                return;
            }
            runOut();
            return;
        }
        // Must precede beginRound(), which reads the index for the bet size.
        ++m_roundIndex;
        const Street street = m_street == Street::Preflop ? Street::Flop : m_street == Street::Flop ? Street::Turn : Street::River;
        beginRound(street);
        push(StreetStartedEvent{street});
        dealBoard(0, street, street == Street::Flop ? 3 : 1, false);
        // After the flop the action starts left of the button, so heads-up the big blind goes
        // first.
        fromSeat = m_button;
    }
}

// Ends a betting round: hands back the part of the highest bet nobody matched, then collects the
// rest. Bets of 100, 40 and 40 return 60 to the first player. Folded players' bets count as
// matching, and a tie for the highest returns nothing. Calling it again finds no bets and does
// nothing.
void HandEngine::closeRound()
{
    auto &bets = m_round.seats();
    int top = -1;
    Chips maxBet = 0, second = 0;
    for (int i = 0; i < kMaxSeats; ++i) {
        const Chips b = bets[std::size_t(i)].bet;
        if (b > maxBet) {
            second = maxBet;
            maxBet = b;
            top = i;
        } else if (b > second) {
            second = b;
        }
    }
    bool anyBet = maxBet > 0;
    if (top >= 0 && maxBet > second) {
        const Chips excess = maxBet - second;
        bets[std::size_t(top)].bet -= excess;
        bets[std::size_t(top)].stack += excess;
        // The returned chips leave the player's total too, so they are neither raked nor part of a
        // pot.
        m_seats[std::size_t(top)].contributed -= excess;
        syncSeat(top);
        push(UncalledBetReturnedEvent{top, excess, stack(top)});
    }
    // Zeroed before pots() is called, which would otherwise leave these chips out as not yet
    // collected.
    for (BettingSeat &b : bets)
        b.bet = 0;
    if (anyBet)
        push(BetsCollectedEvent{pots()});
}

void HandEngine::startDraw(Street street)
{
    m_street = street;
    m_drawDone = {};
    push(StreetStartedEvent{street});
    m_drawer = nextSeat(m_button, &HandEngine::inHandPred);
    push(DrawRequestedEvent{m_drawer, street});
}

// Replaces the chosen cards of the player whose draw it is; an empty list keeps the whole hand.
// Every index is checked before the first card is dealt, so a bad or repeated one changes nothing.
// When the last player has drawn, the next betting round begins.
ActionError HandEngine::draw(int seat, std::span<const int> indexes)
{
    if (!inProgress() || m_drawer < 0)
        return ActionError::NoHandInProgress;
    if (seat != m_drawer)
        return ActionError::NotYourTurn;
    CardList &hand = m_seats[std::size_t(seat)].hole;
    std::array<bool, 8> seen{};
    for (const int i : indexes) {
        if (i < 0 || i >= int(hand.size()) || seen[std::size_t(i)])
            return ActionError::InvalidDraw;
        seen[std::size_t(i)] = true;
    }
    CardsReplacedEvent replaced;
    replaced.seat = seat;
    CardList thrown;
    for (const int i : indexes) {
        const auto card = dealCard();
        if (!card)
            break; // no card left anywhere: the rest of the hand stays
        thrown.push_back(hand[std::size_t(i)]);
        hand[std::size_t(i)] = *card;
        replaced.indexes.push_back(i);
        replaced.newCards.push_back(*card);
    }
    // This player's own discards only go back after his draw.
    m_discards.insert(m_discards.end(), thrown.begin(), thrown.end());
    replaced.hand = hand;
    push(std::move(replaced));
    m_drawDone[std::size_t(seat)] = true;

    int next = -1;
    for (int k = 1; k <= kMaxSeats; ++k) {
        const int i = (seat + k) % kMaxSeats;
        // Tests only for being in the hand, not for chips, so all-in players get their draw.
        if (inHand(i) && !m_drawDone[std::size_t(i)]) {
            next = i;
            break;
        }
    }
    if (next >= 0) {
        m_drawer = next;
        push(DrawRequestedEvent{next, m_street});
        return ActionError::None;
    }
    m_drawer = -1;
    // Raised before beginRound(), so the rounds after the second and third draw play with the big
    // bet.
    ++m_roundIndex;
    const Street street = m_street == Street::FirstDraw ? Street::SecondBet
        : m_street == Street::SecondDraw                ? Street::ThirdBet
                                                        : Street::FinalBet;
    beginRound(street);
    push(StreetStartedEvent{street});
    proceed(m_button);
    return ActionError::None;
}

// Deals to one board and reports whether all the cards were there. The event goes out even when
// some are missing. announceStreet is false where the street has been announced already.
bool HandEngine::dealBoard(int board, Street street, int count, bool announceStreet)
{
    if (announceStreet)
        push(StreetStartedEvent{street});
    BoardDealtEvent dealt;
    dealt.street = street;
    dealt.board = board;
    for (int i = 0; i < count; ++i) {
        if (const auto card = dealCard()) {
            m_boards[std::size_t(board)].push_back(*card);
            dealt.cards.push_back(*card);
        }
    }
    dealt.fullBoard = m_boards[std::size_t(board)];
    const bool complete = int(dealt.cards.size()) == count;
    push(std::move(dealt));
    return complete;
}

bool HandEngine::continueRunOut()
{
    if (!m_awaitingRunOut)
        return false;
    // Cleared first, so the run-out can be released only once; a later call returns false.
    m_awaitingRunOut = false;
    runOut();
    return true;
}

// Deals the missing board cards without betting and goes to showdown. The street follows from the
// board's size: 0 cards means flop, 3 turn, 4 river. When all are in on the flop, two cards are
// missing, so running it twice takes four from the deck.
void HandEngine::runOut()
{
    m_ranOut = true;
    auto streetFor = [](std::size_t boardSize) {
        return boardSize == 0 ? Street::Flop : boardSize == 3 ? Street::Turn : Street::River;
    };
    // Copied before the first run adds to the board: the second run starts from the same shared
    // cards.
    const CardList common = m_boards[0];
    const int missing = int(5 - common.size());
    // A second run needs its own cards; with too few left the board is run once.
    const bool twice = m_runItTwice && missing > 0 && m_deck.remaining() >= 2 * missing;
    while (m_boards[0].size() < 5) {
        const Street s = streetFor(m_boards[0].size());
        m_street = s;
        // Without this stop a deck that has run out would keep the loop going forever.
        if (!dealBoard(0, s, s == Street::Flop ? 3 : 1, true))
            break;
    }
    if (twice) {
        // showdown() and award() read this count to score both boards and halve each pot.
        m_boardCount = 2;
        m_boards[1] = common;
        while (m_boards[1].size() < 5) {
            const Street s = streetFor(m_boards[1].size());
            if (!dealBoard(1, s, s == Street::Flop ? 3 : 1, false))
                break;
        }
    }
    showdown();
}

// Scores every remaining hand on each board, shows them in order and pays the pots. Betting is
// already closed here, so pots() covers all the chips.
void HandEngine::showdown()
{
    m_street = Street::Showdown;
    m_actor = -1;
    push(StreetStartedEvent{Street::Showdown});
    std::array<std::array<std::uint32_t, 2>, kMaxSeats> scores{};
    std::array<std::array<QString, 2>, kMaxSeats> descriptions{};
    // The last aggressor of the final round shows first, then clockwise from the button.
    std::vector<int> order;
    // False when nobody bet or raised in the final round, as -1 is no dealt seat; the order then
    // simply starts left of the button.
    if (inHand(m_lastAggressor))
        order.push_back(m_lastAggressor);
    for (int k = 1; k <= kMaxSeats; ++k) {
        const int i = (m_button + k) % kMaxSeats;
        if (inHand(i) && i != m_lastAggressor)
            order.push_back(i);
    }
    for (const int seat : order) {
        HandShownEvent shown;
        shown.seat = seat;
        shown.cards = m_seats[std::size_t(seat)].hole;
        for (int b = 0; b < m_boardCount; ++b) {
            const HandValue v = handValue(seat, b);
            scores[std::size_t(seat)][std::size_t(b)] = v.score;
            descriptions[std::size_t(seat)][std::size_t(b)] = v.description();
            shown.values.push_back(v);
        }
        push(std::move(shown));
    }
    award(takeRake(pots()), true, scores, descriptions);
    endHand(true);
}

// Pays the last player left without showing cards. Closing the round first returns the unmatched
// part of his bet: if everyone folds to a big blind of 10 and the small blind was 5, he gets 5
// back and wins a pot of 10.
void HandEngine::finishUncontested()
{
    m_actor = -1;
    closeRound();
    award(takeRake(pots()), false, {}, {});
    endHand(false);
}

// The percentage is taken separately from the whole ten thousands and the rest. A pot of 12345 at
// 500 basis points gives 500 + 117 = 617. A cap of zero or less means no cap.
Chips rakeOf(const TableRules &rules, Chips potTotal)
{
    if (rules.rakeBasisPoints <= 0 || potTotal <= 0)
        return 0;
    // Whole chips, rounded down; the pot's total times 10,000 stays far inside 64 bits.
    const Chips rake = potTotal / 10000 * rules.rakeBasisPoints + potTotal % 10000 * rules.rakeBasisPoints / 10000;
    return rules.rakeCap > 0 ? std::min(rake, rules.rakeCap) : rake;
}

// Divides the rake among the seats in proportion to what they put in, so that the shares add up to
// it exactly. Each seat gets its rounded-down share, and the chips left over go to the largest
// remainders. A rake of 10 on three equal contributions gives 3 each, then one more to the lowest
// seat: 4, 3, 3.
std::array<Chips, kMaxSeats> rakeShares(Chips rake, std::span<const Chips> contributed)
{
    std::array<Chips, kMaxSeats> shares{};
    const int n = std::min<int>(int(contributed.size()), kMaxSeats);
    Chips total = 0;
    for (int i = 0; i < n; ++i)
        total += std::max<Chips>(0, contributed[std::size_t(i)]);
    if (rake <= 0 || total <= 0)
        return shares;
    std::array<Chips, kMaxSeats> remainders{};
    Chips given = 0;
    for (int i = 0; i < n; ++i) {
        const Chips c = std::max<Chips>(0, contributed[std::size_t(i)]);
        // rake * c may pass 64 bits.
        __extension__ typedef __int128 Wide;
        const Wide exact = Wide(rake) * c;
        shares[std::size_t(i)] = Chips(exact / total);
        remainders[std::size_t(i)] = Chips(exact % total);
        given += shares[std::size_t(i)];
    }
    for (Chips left = rake - given; left > 0; --left) {
        int best = -1;
        for (int i = 0; i < n; ++i)
            if (remainders[std::size_t(i)] > 0 && (best < 0 || remainders[std::size_t(i)] > remainders[std::size_t(best)]))
                best = i;
        if (best < 0)
            break;
        ++shares[std::size_t(best)];
        // A seat gets at most one extra chip.
        remainders[std::size_t(best)] = 0;
    }
    return shares;
}

// Takes the rake out of the pots from the main pot onward and records who paid it. A rake of 30 on
// pots of 20 and 100 leaves 0 and 90.
std::vector<Pot> HandEngine::takeRake(std::vector<Pot> pots)
{
    // Reset before the early return, since endHand() reports both values even for a hand without
    // rake.
    m_rake = 0;
    m_rakePaid = {};
    // No flop, no drop: a hand won in its first betting round pays nothing.
    if (m_rules.rakeBasisPoints <= 0 || m_street == Street::Preflop)
        return pots;
    Chips total = 0;
    for (const Pot &p : pots)
        total += p.amount;
    Chips left = rakeOf(m_rules, total);
    m_rake = left;
    for (Pot &p : pots) {
        const Chips taken = std::min(left, p.amount);
        p.amount -= taken;
        left -= taken;
    }
    // Read now because award() clears the contributions.
    std::array<Chips, kMaxSeats> contributed{};
    for (int i = 0; i < kMaxSeats; ++i)
        contributed[std::size_t(i)] = m_seats[std::size_t(i)].contributed;
    m_rakePaid = rakeShares(m_rake, contributed);
    return pots;
}

// Pays each pot, on each board, to the best eligible hands and queues one event per portion, even
// one of zero chips. The highest score wins in every game, lowball included. Without a showdown
// all scores count as 0 and the only player left takes everything.
void HandEngine::award(const std::vector<Pot> &pots, bool atShowdown,
                       const std::array<std::array<std::uint32_t, 2>, kMaxSeats> &scores,
                       const std::array<std::array<QString, 2>, kMaxSeats> &descriptions)
{
    const int boards = atShowdown ? m_boardCount : 1;
    for (std::size_t p = 0; p < pots.size(); ++p) {
        const Pot &pot = pots[p];
        for (int b = 0; b < boards; ++b) {
            // Run it twice: each pot is halved, the odd chip going to the first board.
            const Chips portion = boards == 1 ? pot.amount : (b == 0 ? pot.amount - pot.amount / 2 : pot.amount / 2);
            std::vector<int> winners; // clockwise from the left of the button
            std::uint32_t best = 0;
            for (int k = 1; k <= kMaxSeats; ++k) {
                const int i = (m_button + k) % kMaxSeats;
                if (!pot.isEligible(i) || !inHand(i))
                    continue;
                const std::uint32_t s = atShowdown ? scores[std::size_t(i)][std::size_t(b)] : 0;
                // The test for an empty list lets the first player in even with a score of 0,
                // which is not above the starting best.
                if (winners.empty() || s > best) {
                    winners.assign(1, i);
                    best = s;
                } else if (s == best) {
                    winners.push_back(i);
                }
            }
            if (winners.empty()) // cannot happen with pots from computePots; keep the chips anyway
                for (int k = 1; k <= kMaxSeats && winners.empty(); ++k)
                    if (inHand((m_button + k) % kMaxSeats))
                        winners.push_back((m_button + k) % kMaxSeats);
            PotWonEvent won;
            won.pot = int(p);
            won.board = b;
            won.amount = portion;
            won.showdown = atShowdown;
            const Chips share = portion / Chips(winners.size());
            // Odd chips go one each to the first winners left of the button: 100 among three pays
            // 34, 33 and 33.
            Chips odd = portion % Chips(winners.size());
            for (const int w : winners) {
                const Chips amount = share + (odd > 0 ? 1 : 0);
                if (odd > 0)
                    --odd;
                m_seats[std::size_t(w)].stack += amount;
                won.winners.push_back(Payout{w, amount});
            }
            if (atShowdown)
                won.description = descriptions[std::size_t(winners.front())][std::size_t(b)];
            push(std::move(won));
        }
    }
    // The chips are in the winners' stacks now; left here they would be counted twice by
    // totalChips().
    for (Seat &s : m_seats)
        s.contributed = 0;
}

void HandEngine::endHand(bool atShowdown)
{
    m_finished = true;
    m_actor = m_drawer = -1;
    // Payouts went to m_seats only, so the betting round's copy of the stacks is brought up to
    // date.
    for (int i = 0; i < kMaxSeats; ++i) {
        m_round.seats()[std::size_t(i)].stack = m_seats[std::size_t(i)].stack;
        m_round.seats()[std::size_t(i)].bet = 0;
    }
    HandEndedEvent ended;
    ended.showdown = atShowdown;
    ended.rake = m_rake;
    ended.rakePaid = m_rakePaid;
    for (int i = 0; i < kMaxSeats; ++i)
        ended.stacks[std::size_t(i)] = m_seats[std::size_t(i)].stack;
    push(ended);
}

// Shows the board cards that would have come, without dealing them: two when the hand ended on the
// flop, five when it ended before it. Empty while the hand runs, after a run-out or with a full
// board, and in triple draw, which has no board.
CardList HandEngine::rabbitHunt() const
{
    if (!m_finished || m_ranOut || m_rules.game == GameType::TripleDraw27 || m_boards[0].size() >= 5)
        return {};
    return m_deck.peek(int(5 - m_boards[0].size()));
}

std::vector<HandEvent> HandEngine::takeEvents()
{
    std::vector<HandEvent> out;
    out.swap(m_events);
    return out;
}

// Swaps instead of copying: the engine goes on queueing into the caller's emptied vector, so
// passing the same one each time reuses both allocations.
void HandEngine::takeEvents(std::vector<HandEvent> &into)
{
    into.clear();
    into.swap(m_events);
}

} // namespace room::poker
