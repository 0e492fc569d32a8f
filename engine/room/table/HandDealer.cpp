/*
 * Runs the hands of one table by driving the poker engine and copying what it reports into the
 * shared TableState. start, act and draw pass a request to the engine and, once it is accepted,
 * call drain, which applies each event to the state with take before the observers see it. During
 * a hand the engine holds the live stacks, while the seats' own chips get the result with the
 * event that ends it. The chip counts therefore choose their source by whether a hand is in
 * progress and the seat was dealt in.
 */
#include "engine/room/table/HandDealer.h"

#include "engine/room/poker/BitCount.h"

#include <algorithm>
#include <bit>

namespace room::table {

using namespace room::poker;

GameType gameFor(int variant)
{
    // A number that names no variant, or a variant without a case here, is played as Holdem.
    switch (wire::fromInt<wire::Variant>(variant).value_or(wire::Variant::texasHoldem)) {
    case wire::Variant::omaha: return GameType::Omaha;
    case wire::Variant::omaha5: return GameType::Omaha5;
    case wire::Variant::twoSevenTripleDraw: return GameType::TripleDraw27;
    default: return GameType::Holdem;
    }
}

LimitType limitFor(int limit)
{
    switch (wire::fromInt<wire::Limit>(limit).value_or(wire::Limit::noLimit)) {
    case wire::Limit::potLimit: return LimitType::PotLimit;
    case wire::Limit::fixedLimit: return LimitType::FixedLimit;
    default: return LimitType::NoLimit;
    }
}

GameType TableState::currentGame() const { return gameFor(currentVariant()); }

HandDealer::HandDealer(TableState& state) : state_(state) {}

void HandDealer::removeObserver(HandObserver* observer) { std::erase(observers_, observer); }

TableRules HandDealer::rules() const
{
    TableRules r;
    r.game = state_.currentGame();
    r.limit = limitFor(state_.currentLimit());
    r.smallBlind = state_.def.smallBlind;
    r.bigBlind = state_.def.bigBlind;
    r.ante = state_.def.ante;
    // Fixed-limit bets follow from the big blind: a big blind of 10 gives bets of 10 and 20.
    r.smallBet = state_.def.bigBlind;
    r.bigBet = state_.def.bigBlind * 2;
    r.rakeBasisPoints = state_.def.rakeBasisPoints;
    r.rakeCap = state_.def.rakeCap;
    return r;
}

int HandDealer::nextSeatIn(std::uint16_t mask, int from) const
{
    // The search begins after `from`, wraps round and reaches `from` itself last, so a lone seat
    // finds itself again. With seats 2 and 5 in the mask, 5 leads to 2. A negative `from` starts
    // at seat 0, and an empty mask gives -1.
    for (int k = 1; k <= kMaxSeats; ++k) {
        const int i = ((from < 0 ? -1 : from) + k + kMaxSeats) % kMaxSeats;
        if ((mask >> i) & 1u)
            return i;
    }
    return -1;
}

std::optional<int> HandDealer::predictBigBlind(std::uint16_t mask) const
{
    const int count = poker::bitCount(mask);
    if (count < 2)
        return std::nullopt;
    // Counts from the seat the button would move to next. Seats 1, 4 and 6 with the button on 1
    // give button 4, small blind 6, big blind 1. With two players the button posts the small blind
    // itself.
    const int b = nextSeatIn(mask, state_.button);
    const int sb = count == 2 ? b : nextSeatIn(mask, b);
    return nextSeatIn(mask, sb);
}

bool HandDealer::rotateIfDue()
{
    // A rotationHands below 1 counts as 1, a change after every hand. handsInGame_ grows only when
    // the engine has accepted a start.
    if (!state_.isMixed() || handsInGame_ < std::max(1, state_.def.rotationHands))
        return false;
    handsInGame_ = 0;
    state_.rotationIndex = (state_.rotationIndex + 1) % int(state_.def.rotation.size());
    return true;
}

bool HandDealer::start(HandStart start)
{
    const std::uint16_t mask = start.dealt;
    state_.button = nextSeatIn(mask, state_.button);
    HandSetup setup;
    state_.previousHandNumber = state_.handNumber;
    state_.handNumber = start.handNumber;
    setup.handNumber = int(start.handNumber);
    setup.button = state_.button;
    for (int i = 0; i < state_.def.seats; ++i) {
        const bool in = (mask >> i) & 1u;
        setup.seats[std::size_t(i)].occupied = in;
        setup.seats[std::size_t(i)].stack = in ? state_.seats[std::size_t(i)].chips : 0;
        setup.seats[std::size_t(i)].postsBigBlind = (start.postingBigBlind >> i) & 1u;
    }
    if (const auto bb = predictBigBlind(mask)) {
        const int utg = nextSeatIn(mask, *bb);
        setup.straddle = utg >= 0 && state_.seats[std::size_t(utg)].straddle && state_.currentLimit() != wire::toInt(wire::Limit::fixedLimit);
    }
    bool twice = true;
    for (int i = 0; i < state_.def.seats; ++i)
        if ((mask >> i) & 1u)
            twice = twice && state_.seats[std::size_t(i)].runItTwice;
    setup.runItTwice = twice && state_.currentGame() != GameType::TripleDraw27;
    setup.seed = start.seed;
    setup.stackedCards = std::move(start.stackedCards);

    // The rules are read afresh because a rotation may have changed the game. The state's hand
    // fields must be empty before the drain below, which fills them from the new hand's events.
    engine_.reset(rules());
    state_.board[0].clear();
    state_.board[1].clear();
    state_.boardCount = 1;
    state_.pots.clear();
    state_.shares.clear();
    state_.rabbit.clear();
    state_.rabbitShown = false;
    for (auto& h : state_.hand)
        h = SeatInHand{};
    paidOut_ = 0;
    // Remembers who was dealt in, so that eachChipsOwed credits the chips in the hand to that
    // player and not to whoever the seat names later.
    for (int i = 0; i < kMaxSeats; ++i)
        dealtPlayers_[std::size_t(i)] = ((mask >> i) & 1u) ? state_.seats[std::size_t(i)].playerID : 0;
    if (!engine_.start(setup))
        return false;
    ++handsInGame_;
    // Observers hear of the new hand before its first event is applied.
    for (HandObserver* o : observers_)
        o->handStarting(state_, mask);
    drain();
    return true;
}

ActionError HandDealer::act(int seat, const Action& action)
{
    const ActionError error = engine_.act(seat, action);
    if (error == ActionError::None)
        drain();
    return error;
}

ActionError HandDealer::draw(int seat, std::span<const int> indexes)
{
    const ActionError error = engine_.draw(seat, indexes);
    if (error == ActionError::None)
        drain();
    return error;
}

void HandDealer::updateRunItTwice(int foldingSeat)
{
    // Only when every player left in the hand agrees: the first who does not settles it.
    bool twice = true;
    // The folding seat has no say, even while the engine still counts it in the hand.
    for (int i = 0; twice && i < state_.def.seats; ++i)
        if (!state_.seats[std::size_t(i)].runItTwice && i != foldingSeat && engine_.inHand(i))
            twice = false;
    engine_.setRunItTwice(twice && state_.currentGame() != GameType::TripleDraw27);
}

int HandDealer::seatToMove(bool* draw) const
{
    if (draw)
        *draw = false;
    if (!engine_.inProgress())
        return -1;
    if (engine_.actor() >= 0)
        return engine_.actor();
    if (draw)
        *draw = engine_.drawer() >= 0;
    return engine_.drawer();
}

void HandDealer::callOff()
{
    // No events are drained here, so the seats' chips stay as they are and the counts below go
    // back to using them.
    engine_.reset(rules());
    paidOut_ = 0;
}

std::optional<qint64> HandDealer::takeBehind(int seat)
{
    if (!engine_.inProgress() || !engine_.isDealt(seat) || ((paidOut_ >> seat) & 1u))
        return std::nullopt;
    // The engine keeps this stack in its own count, so the bit both refuses a second payment and
    // tells the chip counts to leave the stack out. What the player has already bet stays in the
    // hand.
    paidOut_ |= std::uint16_t(1u << seat);
    return engine_.stack(seat);
}

qint64 HandDealer::chipsAtTable() const
{
    qint64 sum = 0;
    const bool live = engine_.inProgress();
    for (int i = 0; i < kMaxSeats; ++i) {
        const SeatState& s = state_.seats[std::size_t(i)];
        sum += s.pendingChips;
        // A dealt seat is counted through the engine's total, and its own chips would count it
        // twice. An engine total of 200 and a player sitting out with 50 make 250.
        if (!(live && engine_.isDealt(i)))
            sum += s.chips;
    }
    if (live) {
        sum += engine_.totalChips();
        for (int i = 0; i < kMaxSeats; ++i)
            if ((paidOut_ >> i) & 1u)
                sum -= engine_.stack(i);
    }
    return sum;
}

void HandDealer::addChipsOwed(QHash<int, qint64>& owed) const
{
    // Adds to what the hash already holds, and sums the several calls a player can get.
    eachChipsOwed([&owed](int playerID, qint64 chips) { owed[playerID] += chips; });
}

void HandDealer::eachChipsOwed(const std::function<void(int, qint64)>& owed) const
{
    const bool live = engine_.inProgress();
    for (int i = 0; i < kMaxSeats; ++i) {
        const SeatState& s = state_.seats[std::size_t(i)];
        if (s.playerID != 0)
            owed(s.playerID, s.pendingChips);
        if (live && engine_.isDealt(i)) {
            // A player with 30 in the pot and 70 behind is owed 100, or 30 once takeBehind has
            // given out the 70.
            const qint64 behind = (paidOut_ >> i) & 1u ? 0 : engine_.stack(i);
            owed(dealtPlayers_[std::size_t(i)], engine_.contributed(i) + behind);
        } else if (s.playerID != 0) {
            owed(s.playerID, s.chips);
        }
    }
}

void HandDealer::drain()
{
    // The events' storage goes back and forth between the engine and spareEvents_; an
    // observer that makes a move meanwhile drains with a buffer of its own.
    std::vector<HandEvent> events = std::move(spareEvents_);
    // A moved-from vector has unspecified contents, and a drain begun by an observer would take
    // this one as its buffer.
    spareEvents_.clear();
    engine_.takeEvents(events);
    for (const HandEvent& e : events) {
        take(e);
        for (HandObserver* o : observers_)
            o->handEvent(state_, e);
    }
    events.clear();
    spareEvents_ = std::move(events);
}

void HandDealer::take(const HandEvent& event)
{
    auto seatHand = [this](int seat) -> SeatInHand& { return state_.hand[std::size_t(seat)]; };
    if (const auto* e = std::get_if<HandStartedEvent>(&event)) {
        for (int i = 0; i < kMaxSeats; ++i) {
            SeatInHand& h = state_.hand[std::size_t(i)];
            h.dealt = (e->dealtSeats >> i) & 1u;
            h.stack = e->stacks[std::size_t(i)];
        }
        state_.button = e->button;
    } else if (const auto* e = std::get_if<BlindPostedEvent>(&event)) {
        SeatInHand& h = seatHand(e->seat);
        // Posts add up, so 1 and then 2 show as 3. An action carries the total bet instead and
        // replaces the figure.
        h.bet += e->amount;
        h.stack = e->stack;
        h.allIn = e->allIn;
    } else if (const auto* e = std::get_if<HoleCardsDealtEvent>(&event)) {
        seatHand(e->seat).hole = e->cards;
    } else if (const auto* e = std::get_if<ActionTakenEvent>(&event)) {
        SeatInHand& h = seatHand(e->seat);
        h.bet = e->action.totalBet;
        h.stack = e->stack;
        h.allIn = e->action.allIn;
        if (e->action.type == ActionType::Fold)
            h.folded = true;
    } else if (const auto* e = std::get_if<UncalledBetReturnedEvent>(&event)) {
        SeatInHand& h = seatHand(e->seat);
        h.bet -= e->amount;
        h.stack = e->stack;
        // Returned chips can end an all-in: a bet of 100 called for 60 gets 40 back.
        h.allIn = h.stack == 0;
    } else if (const auto* e = std::get_if<BetsCollectedEvent>(&event)) {
        for (auto& h : state_.hand)
            h.bet = 0;
        state_.pots.clear();
        for (std::size_t p = 0; p < e->pots.size(); ++p)
            state_.pots.push_back(PotLine{e->pots[p].amount, int(p)});
    } else if (const auto* e = std::get_if<BoardDealtEvent>(&event)) {
        // The mask keeps the index within the two boards.
        state_.board[e->board & 1] = e->fullBoard;
        if (e->board == 1)
            state_.boardCount = 2;
    } else if (const auto* e = std::get_if<CardsReplacedEvent>(&event)) {
        seatHand(e->seat).hole = e->hand;
    } else if (const auto* e = std::get_if<HandShownEvent>(&event)) {
        SeatInHand& h = seatHand(e->seat);
        h.shown = true;
        h.hole = e->cards;
        if (!e->values.empty())
            h.strength = e->values.front().description();
    } else if (const auto* e = std::get_if<PotWonEvent>(&event)) {
        for (const Payout& p : e->winners)
            seatHand(p.seat).stack += p.amount;
        state_.shares.push_back(PotShare{e->pot, e->board, e->amount, e->winners, e->description});
    } else if (const auto* e = std::get_if<HandEndedEvent>(&event)) {
        for (int i = 0; i < kMaxSeats; ++i)
            if (state_.hand[std::size_t(i)].dealt) {
                // The engine's final stacks replace the running ones, and here the seats' chips
                // take the hand's result.
                state_.hand[std::size_t(i)].stack = e->stacks[std::size_t(i)];
                state_.seats[std::size_t(i)].chips = e->stacks[std::size_t(i)];
            }
        if (!e->showdown && state_.currentGame() != GameType::TripleDraw27)
            state_.rabbit = engine_.rabbitHunt();
    }
}

} // namespace room::table
