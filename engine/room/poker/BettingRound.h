#pragma once

// The rules of one betting round: what the player to act may do (limits) and the checked
// application of an action. No-limit, pot-limit and fixed-limit. All amounts are integer
// chips in the table currency's smallest unit; "raise to" amounts are the player's total bet
// for the round.

#include <QtGlobal>

#include <array>
#include <cstdint>

namespace room::poker {

// qint64, so amounts go into QJsonValue and QVariant without casts.
using Chips = qint64;

constexpr int kMaxSeats = 10;

enum class LimitType : std::uint8_t { NoLimit, PotLimit, FixedLimit };

enum class ActionType : std::uint8_t { Fold, Check, Call, Bet, Raise, AllIn };

// An action request. `amount` is the raise-to total for Bet and Raise and is ignored otherwise.
struct Action {
    ActionType type = ActionType::Fold;
    Chips amount = 0;
};

enum class ActionError : std::uint8_t {
    None,
    NoHandInProgress, // nothing to act on (no betting round running)
    NotYourTurn,      // the seat is not the one to act
    CannotCheck,      // there is a bet to call
    RaiseNotAllowed,  // betting is not open to this player (capped, not reopened, nobody left to raise)
    BelowMinimum,     // raise-to below the minimum and not all in
    AboveMaximum,     // raise-to above the limit's maximum (pot size, fixed amount)
    InvalidAmount,    // negative, or more than the player has
    InvalidDraw,      // bad card indexes for a draw
};

const char *actionErrorText(ActionError error);
const char *actionTypeName(ActionType type);

// What the player to act may do.
struct ActionLimits {
    int seat = -1;
    Chips currentBet = 0;  // the bet to match this round (at least the big blind preflop)
    Chips playerBet = 0;   // what the player has in front of him this round
    Chips stack = 0;       // chips behind
    Chips toCall = 0;      // currentBet - playerBet (not capped by the stack)
    Chips callAmount = 0;  // chips a call puts in: min(toCall, stack)
    bool canCheck = false;
    bool callIsAllIn = false; // calling uses the whole stack
    bool canRaise = false;    // a bet or raise (possibly only all in) is allowed
    bool isBet = false;       // the aggressive action is a bet (nothing bet yet this round)
    Chips minRaiseTo = 0;     // smallest legal raise-to (capped at allInTo when the stack is short)
    Chips maxRaiseTo = 0;     // largest legal raise-to: all in (no limit), pot size (pot limit),
                              // the fixed amount (fixed limit); capped at allInTo
    Chips allInTo = 0;        // playerBet + stack
    Chips potRaiseTo = 0;     // pot-size raise-to, capped at allInTo (shown for every limit)
    Chips pot = 0;            // chips in the middle: collected pots plus every bet this round
    Chips betUnit = 0;        // fixed limit: this round's bet size; otherwise the big blind
    int raisesLeft = -1;      // fixed limit: bets/raises left before the cap; -1 uncapped

    // Besides folding the player can only go all in (a call takes all his chips).
    bool allInOnly() const { return !canCheck && callIsAllIn; }
    // The player can only call or check.
    bool callOnly() const { return !allInOnly() && !canRaise; }
    // The player can call (or check) or go all in, nothing between.
    bool callOrAllIn() const { return !allInOnly() && canRaise && minRaiseTo == allInTo; }
};

struct BettingSeat {
    Chips stack = 0;      // chips behind
    Chips bet = 0;        // chips in front this round
    bool inHand = false;  // dealt and not folded
    bool acted = false;   // has acted voluntarily since the last reopening
    Chips actedLevel = 0; // the bet to match when he last acted
    int actedSeq = 0;     // full-raise count when he last acted

    bool canAct() const { return inHand && stack > 0; }
};

struct BettingConfig {
    LimitType limit = LimitType::NoLimit;
    Chips bigBlind = 2;
    Chips betUnit = 2;  // fixed limit: the bet size of this round (small or big bet)
    int maxRaises = 4;  // fixed limit: bet + 3 raises; 0 = no cap
};

// The outcome of an accepted action, normalized (a Call with nothing to call is a Check,
// AllIn becomes Call/Bet/Raise with allIn set).
struct AppliedAction {
    ActionType type = ActionType::Fold;
    Chips added = 0;    // chips moved from stack to bet
    Chips totalBet = 0; // the player's bet after the action
    bool allIn = false;
    bool fullRaise = false; // reopened the betting
};

// One betting round. The hand engine posts blinds with post(), then calls limits() and
// apply() for the player to act and nextToAct() to move on. An incomplete all-in raise does
// not reopen the betting for players who already acted, unless the raises since they acted
// add up to a full raise (no and pot limit). Fixed limit: an all-in of at least half a bet
// counts as a full raise.
class BettingRound {
public:
    BettingRound() = default;
    // deadPot: chips already collected from earlier rounds (and antes), for the pot limit.
    BettingRound(const BettingConfig &config, Chips deadPot);

    std::array<BettingSeat, kMaxSeats> &seats() { return m_seats; }
    const std::array<BettingSeat, kMaxSeats> &seats() const { return m_seats; }
    const BettingConfig &config() const { return m_config; }

    // A forced bet (blind, straddle): moves min(amount, stack) into the bet without counting
    // as acting. Returns the chips posted.
    Chips post(int seat, Chips amount);
    // After the forced bets: the bet to match and the size of a full raise (the big blind, or
    // the straddle). raiseCount: bets already made in fixed limit (1 after the big blind).
    void open(Chips currentBet, Chips lastRaise, int raiseCount);

    // The limits of a seat; minRaiseTo and maxRaiseTo only mean something when canRaise.
    ActionLimits limits(int seat) const;
    // Checks the action without changing anything. Any seat that still has to act is
    // accepted here; the turn order is HandEngine's (nextToAct).
    ActionError validate(int seat, const Action &action) const;
    // Checks and applies. On error nothing changes.
    // known: the seat's limits as limits(seat) gave them for the seat nextToAct() named,
    // nothing changed since (neither is worked out again).
    ActionError apply(int seat, const Action &action, AppliedAction *out = nullptr, const ActionLimits *known = nullptr);

    // The next seat after `fromSeat` (clockwise) that must act, -1 when the round is closed.
    int nextToAct(int fromSeat) const;
    bool needsToAct(int seat) const;
    int playersInHand() const;
    int playersAbleToAct() const;

    Chips currentBet() const { return m_currentBet; }
    Chips lastRaise() const { return m_lastRaise; }
    int raiseCount() const { return m_raiseCount; }
    Chips pot() const; // dead pot + bets

private:
    bool mayRaise(int seat) const;
    ActionError check(int seat, const Action &action, AppliedAction &result, const ActionLimits *known = nullptr) const;

    BettingConfig m_config;
    std::array<BettingSeat, kMaxSeats> m_seats{};
    Chips m_deadPot = 0;
    Chips m_currentBet = 0;
    Chips m_lastRaise = 0;  // size of the last full raise (no/pot limit)
    Chips m_fullLevel = 0;  // bet level after the last full bet/raise (fixed limit)
    int m_raiseCount = 0;
    int m_fullRaiseSeq = 0;
};

} // namespace room::poker
