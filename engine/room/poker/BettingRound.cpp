/*
 * Runs one round of betting: whose turn it is, what he may do and what his action changes. Forced
 * bets go in through post(), after which open() states the bet to match; from then on nextToAct()
 * names a seat, limits() gives its range and apply() carries out the action. Validation and
 * execution share check(), which fills in the full outcome without touching any state. Whether a
 * player may raise again depends on a counter of full raises and on the bet level stamped on his
 * seat when he last acted.
 */
#include "engine/room/poker/BettingRound.h"

#include <algorithm>

namespace room::poker {

const char *actionErrorText(ActionError error)
{
    switch (error) {
    case ActionError::None: return "ok";
    case ActionError::NoHandInProgress: return "no action expected";
    case ActionError::NotYourTurn: return "not your turn";
    case ActionError::CannotCheck: return "cannot check, there is a bet to call";
    case ActionError::RaiseNotAllowed: return "raising is not allowed";
    case ActionError::BelowMinimum: return "amount below the minimum";
    case ActionError::AboveMaximum: return "amount above the maximum";
    case ActionError::InvalidAmount: return "invalid amount";
    case ActionError::InvalidDraw: return "invalid cards to draw";
    }
    // Reached only by a value that none of the cases name; the caller still gets a valid, empty
    // string.
    return "";
}

const char *actionTypeName(ActionType type)
{
    switch (type) {
    case ActionType::Fold: return "fold";
    case ActionType::Check: return "check";
    case ActionType::Call: return "call";
    case ActionType::Bet: return "bet";
    case ActionType::Raise: return "raise";
    case ActionType::AllIn: return "allin";
    }
    return "";
}

// The starting raise size sets the smallest opening bet when no bet is standing: one bet unit in
// fixed limit, the big blind otherwise. open() or a later full raise replaces it.
BettingRound::BettingRound(const BettingConfig &config, Chips deadPot)
    : m_config(config)
    , m_deadPot(deadPot)
    , m_lastRaise(config.limit == LimitType::FixedLimit ? config.betUnit : config.bigBlind)
{
}

// Takes at most the seat's stack and returns what was really paid: 10 asked from a stack of 6
// posts 6. The seat is not marked as having acted, so a blind still gets his turn when everyone
// just calls, and the current bet is left for open() to set.
Chips BettingRound::post(int seat, Chips amount)
{
    if (seat < 0 || seat >= kMaxSeats || amount <= 0)
        return 0;
    BettingSeat &s = m_seats[std::size_t(seat)];
    const Chips posted = std::min(amount, s.stack);
    s.stack -= posted;
    s.bet += posted;
    return posted;
}

// The bet to match is passed in rather than read from the seats, so a blind posted short need not
// lower it.
void BettingRound::open(Chips currentBet, Chips lastRaise, int raiseCount)
{
    m_currentBet = currentBet;
    m_lastRaise = lastRaise;
    m_fullLevel = currentBet;
    m_raiseCount = raiseCount;
}

// Bets of folded seats are included, since a fold only clears `inHand` and leaves the chips where
// they are.
Chips BettingRound::pot() const
{
    Chips sum = m_deadPot;
    for (const BettingSeat &s : m_seats)
        sum += s.bet;
    return sum;
}

int BettingRound::playersInHand() const
{
    return int(std::count_if(m_seats.begin(), m_seats.end(), [](const BettingSeat &s) { return s.inHand; }));
}

int BettingRound::playersAbleToAct() const
{
    return int(std::count_if(m_seats.begin(), m_seats.end(), [](const BettingSeat &s) { return s.canAct(); }));
}

// A player may raise if he has not acted yet or if a full raise came after his last action.
// Otherwise a short all-in alone does not give him the right again.
bool BettingRound::mayRaise(int seat) const
{
    const BettingSeat &s = m_seats[std::size_t(seat)];
    if (!s.acted || s.actedSeq < m_fullRaiseSeq)
        return true;
    // Several incomplete raises that add up to a full one reopen the betting too.
    return m_config.limit != LimitType::FixedLimit && m_currentBet - s.actedLevel >= m_lastRaise;
}

bool BettingRound::needsToAct(int seat) const
{
    if (seat < 0 || seat >= kMaxSeats)
        return false;
    const BettingSeat &s = m_seats[std::size_t(seat)];
    // Matching the bet is not enough by itself: a player who has not acted, such as the big blind
    // after calls, still gets his turn.
    if (!s.canAct() || (s.acted && s.bet >= m_currentBet))
        return false;
    // Nobody else in the hand, or alone against all-in players whose bets he already covers:
    // nothing left to decide.
    Chips maxOther = 0;
    bool otherCanAct = false;
    for (int i = 0; i < kMaxSeats; ++i) {
        const BettingSeat &o = m_seats[std::size_t(i)];
        if (i == seat || !o.inHand)
            continue;
        maxOther = std::max(maxOther, o.bet);
        otherCanAct = otherCanAct || o.canAct();
    }
    return otherCanAct || s.bet < maxOther;
}

int BettingRound::nextToAct(int fromSeat) const
{
    // What needsToAct() asks of each seat, with the others counted once for all seats: a seat
    // is below the others' highest bet when it is below the highest bet in the hand, and
    // another can act when more than one can.
    Chips top = 0;
    int ableToAct = 0;
    for (const BettingSeat &o : m_seats) {
        if (!o.inHand)
            continue;
        top = std::max(top, o.bet);
        if (o.canAct())
            ++ableToAct;
    }
    for (int k = 1; k <= kMaxSeats; ++k) {
        // The double modulo keeps the index valid for a negative start, so -1 begins at seat 0.
        // The last step comes back to fromSeat itself, which is therefore asked after all the
        // others.
        const int i = ((fromSeat + k) % kMaxSeats + kMaxSeats) % kMaxSeats;
        const BettingSeat &s = m_seats[std::size_t(i)];
        if (!s.canAct() || (s.acted && s.bet >= m_currentBet))
            continue;
        if (ableToAct > 1 || s.bet < top)
            return i;
    }
    return -1;
}

ActionLimits BettingRound::limits(int seat) const
{
    ActionLimits l;
    if (seat < 0 || seat >= kMaxSeats)
        return l;
    const BettingSeat &s = m_seats[std::size_t(seat)];
    l.seat = seat;
    l.currentBet = m_currentBet;
    l.playerBet = s.bet;
    l.stack = s.stack;
    l.toCall = std::max<Chips>(0, m_currentBet - s.bet);
    // With 50 to call and 30 behind, the call is for 30 and puts the player all in.
    l.callAmount = std::min(l.toCall, s.stack);
    l.canCheck = l.toCall == 0;
    l.callIsAllIn = l.toCall > 0 && s.stack <= l.toCall;
    l.allInTo = s.bet + s.stack;
    l.pot = pot();
    l.isBet = m_currentBet == 0;
    const bool fixed = m_config.limit == LimitType::FixedLimit;
    l.betUnit = fixed ? m_config.betUnit : m_config.bigBlind;
    // -1 stands for no cap, which applies outside fixed limit or when maxRaises is 0; only an
    // exact 0 blocks a raise below.
    l.raisesLeft = (fixed && m_config.maxRaises > 0) ? std::max(0, m_config.maxRaises - m_raiseCount) : -1;
    bool othersCanAct = false;
    for (int i = 0; i < kMaxSeats; ++i)
        othersCanAct = othersCanAct || (i != seat && m_seats[std::size_t(i)].canAct());
    // A stack that does not exceed the call can only call, and raising is pointless when no other
    // player could answer it.
    l.canRaise = s.canAct() && s.stack > l.toCall && othersCanAct && mayRaise(seat) && l.raisesLeft != 0;
    // A pot raise is sized as if the call had been made first. With 100 in the middle and a bet of
    // 50, the pot is 150 and the call 50, so the raise goes to 50 + 150 + 50 = 250.
    l.potRaiseTo = std::min(l.allInTo, m_currentBet + l.pot + l.toCall);
    if (fixed) {
        // The step counts from the last full level, not from the current bet: at level 20 with a
        // unit of 10, a short all-in to 24 leaves the next raise at 30.
        l.minRaiseTo = l.maxRaiseTo = std::min(l.allInTo, m_fullLevel + m_config.betUnit);
    } else {
        l.minRaiseTo = std::min(l.allInTo, m_currentBet + m_lastRaise);
        // The pot can be smaller than the minimum bet, for example 5 against 10; the larger value
        // is taken so that the range is never empty.
        l.maxRaiseTo = m_config.limit == LimitType::NoLimit ? l.allInTo : std::max(l.potRaiseTo, l.minRaiseTo);
    }
    return l;
}

ActionError BettingRound::check(int seat, const Action &action, AppliedAction &r, const ActionLimits *known) const
{
    // When limits are handed in, the turn test is skipped, so the caller answers for the seat
    // being due and for the limits matching the present state.
    if (seat < 0 || seat >= kMaxSeats || !m_seats[std::size_t(seat)].canAct() || (!known && !needsToAct(seat)))
        return ActionError::NotYourTurn;
    const ActionLimits l = known ? *known : limits(seat);
    const BettingSeat &s = m_seats[std::size_t(seat)];
    r = AppliedAction{};
    r.totalBet = s.bet;
    auto asCall = [&] {
        r.type = ActionType::Call;
        r.added = l.callAmount;
        r.totalBet = s.bet + l.callAmount;
        r.allIn = l.callAmount == s.stack;
    };
    Chips raiseTo = 0;
    switch (action.type) {
    case ActionType::Fold:
        r.type = ActionType::Fold;
        return ActionError::None;
    case ActionType::Check:
        if (!l.canCheck)
            return ActionError::CannotCheck;
        r.type = ActionType::Check;
        return ActionError::None;
    case ActionType::Call:
        if (l.canCheck)
            r.type = ActionType::Check;
        else
            asCall();
        return ActionError::None;
    case ActionType::AllIn:
        // An all-in that does not exceed the current bet is a call, so it is accepted even where
        // raising is closed to the player.
        if (l.allInTo <= m_currentBet) {
            asCall();
            return ActionError::None;
        }
        if (!l.canRaise)
            return ActionError::RaiseNotAllowed;
        if (l.allInTo > l.maxRaiseTo)
            return ActionError::AboveMaximum;
        raiseTo = l.allInTo;
        break;
    case ActionType::Bet:
    case ActionType::Raise:
        // The amount is the total bet to reach, not the chips added: raising to 60 with 20 already
        // in adds 40.
        raiseTo = action.amount;
        if (raiseTo < 0 || raiseTo > l.allInTo)
            return ActionError::InvalidAmount;
        if (raiseTo <= m_currentBet) {
            if (raiseTo == l.allInTo && !l.canCheck) { // a short all in is a call
                asCall();
                return ActionError::None;
            }
            return ActionError::BelowMinimum;
        }
        if (!l.canRaise)
            return ActionError::RaiseNotAllowed;
        if (raiseTo > l.maxRaiseTo)
            return ActionError::AboveMaximum;
        if (raiseTo < l.minRaiseTo)
            return ActionError::BelowMinimum;
        break;
    }
    // The recorded type follows the state of the table, so a Bet sent against a standing bet is
    // reported as a Raise and the reverse.
    r.type = l.isBet ? ActionType::Bet : ActionType::Raise;
    r.added = raiseTo - s.bet;
    r.totalBet = raiseTo;
    r.allIn = raiseTo == l.allInTo;
    if (m_config.limit == LimitType::FixedLimit) {
        const Chips unit = m_config.betUnit;
        // In fixed limit an all-in of at least half a unit counts as full: from level 10 with a
        // unit of 10, going to 15 counts and going to 14 does not.
        r.fullRaise = raiseTo >= m_fullLevel + unit || (r.allIn && 2 * (raiseTo - m_fullLevel) >= unit);
    } else {
        r.fullRaise = raiseTo - m_currentBet >= m_lastRaise;
    }
    return ActionError::None;
}

ActionError BettingRound::validate(int seat, const Action &action) const
{
    AppliedAction r;
    return check(seat, action, r);
}

// Nothing changes when check() refuses. Limits computed for another seat are ignored and worked
// out afresh.
ActionError BettingRound::apply(int seat, const Action &action, AppliedAction *out, const ActionLimits *known)
{
    AppliedAction r;
    const ActionError error = check(seat, action, r, known && known->seat == seat ? known : nullptr);
    if (error != ActionError::None)
        return error;
    BettingSeat &s = m_seats[std::size_t(seat)];
    if (r.type == ActionType::Fold) {
        s.inHand = false;
    } else if (r.type == ActionType::Bet || r.type == ActionType::Raise) {
        const bool opening = m_currentBet == 0;
        if (m_config.limit == LimitType::FixedLimit) {
            if (r.fullRaise) {
                m_fullLevel = r.totalBet;
                ++m_raiseCount;
            }
        } else if (r.fullRaise) {
            // This must come before m_currentBet moves: a raise from 100 to 300 makes the step
            // 200, so the next minimum is 500.
            m_lastRaise = r.totalBet - m_currentBet;
        }
        // Any opening bet faces the players who checked with a new wager: they may raise.
        if (r.fullRaise || opening) {
            // A short opening all-in of 5 with a big blind of 20 also lands here. It reopens the
            // betting, but the raise size stays 20, so the next raise must reach 25.
            ++m_fullRaiseSeq;
            r.fullRaise = true;
        }
        m_currentBet = r.totalBet;
    }
    s.stack -= r.added;
    s.bet += r.added;
    s.acted = true;
    // The stamps are taken after the updates above, so a raiser carries the number of his own
    // raise and cannot raise again merely because of it.
    s.actedLevel = m_currentBet;
    s.actedSeq = m_fullRaiseSeq;
    if (out)
        *out = r;
    return ActionError::None;
}

} // namespace room::poker
