/*
 * Turns one player's view of a hand into an action, or a hand of cards into a list of discards,
 * and keeps nothing between calls. decideAction scores the cards with handStrength, shifts the
 * score by a little noise and weighs it against fixed thresholds or the price of a call. The
 * random engine is the caller's and moves on with every draw, so the order of the draws is part of
 * the result for a given seed.
 */
#include "engine/room/table/ComputerPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace room::table {

using namespace room::poker;

double handStrength(const ComputerView& view)
{
    const auto& hole = view.hole;
    if (view.game == GameType::TripleDraw27) {
        int low = 0;
        for (const Card& c : hole)
            low += c.rank <= 8 ? 1 : 0;
        return low / 5.0;
    }
    if (view.board.size() >= 3) {
        std::uint32_t score = 0;
        if (view.game == GameType::Holdem) {
            std::array<Card, 7> all{};
            std::size_t n = 0;
            for (const Card& c : hole)
                if (n < all.size())
                    all[n++] = c;
            for (const Card& c : view.board)
                if (n < all.size())
                    all[n++] = c;
            score = scoreHigh(std::span<const Card>(all.data(), n));
        } else {
            score = scoreOmaha(hole, view.board);
        }
        // Category 0 gives 0.15 and category 8 gives 1.0; category 4 gives 0.15 + 4 / 8 * 0.85 =
        // 0.575. A score of 0 counts as no category and gets a flat 0.3.
        return score != 0 ? 0.15 + int(categoryOf(score)) / 8.0 * 0.85 : 0.3;
    }
    if (hole.size() >= 2) {
        int hi = 0, lo = 15;
        bool pair = false;
        for (std::size_t i = 0; i < hole.size(); ++i) {
            hi = std::max<int>(hi, hole[i].rank);
            lo = std::min<int>(lo, hole[i].rank);
            for (std::size_t j = i + 1; j < hole.size(); ++j)
                pair = pair || hole[i].rank == hole[j].rank;
        }
        // A pair of eights gives 0.55 + 8 / 40 = 0.75, ranks 13 and 12 give 25 / 32 = 0.78. With
        // more than two cards hi is the highest card, even when the pair is a lower one.
        return pair ? 0.55 + hi / 40.0 : (hi + lo) / 32.0;
    }
    return 0;
}

namespace {

// A uniform number in [0, 1) from one draw, the same as std::uniform_real_distribution<double>
// gives with this engine (x / 2^64, rounded to a double below 1) without its logarithm per call.
double uniform(std::mt19937_64& random)
{
    const double v = double(random()) / 18446744073709551616.0;
    return v < 1.0 ? v : std::nextafter(1.0, 0.0);
}

} // namespace

Action decideAction(const ComputerView& view, std::mt19937_64& random)
{
    const ActionLimits& l = view.limits;
    // This one draw decides both whether to raise and, below 0.06, whether to shove, so when
    // checking is free 0.06 of 0.5, or 12% of the raises, are shoves.
    const double r = uniform(random);
    const double strength = std::clamp(handStrength(view) + (uniform(random) - 0.5) * 0.2, 0.0, 1.0);

    // A shove goes as far as the limit allows: all in at no limit, the pot or the fixed bet
    // otherwise (the limits cap the maximum at the stack).
    auto raiseAmount = [&] {
        if (r < 0.06)
            return l.maxRaiseTo;
        // Cubing favours small raises: a draw of 0.5 becomes 0.125, so limits of 20 to 100 give
        // 30.
        const double f = std::pow(uniform(random), 3.0);
        return std::clamp<Chips>(l.minRaiseTo + Chips(double(l.maxRaiseTo - l.minRaiseTo) * f), l.minRaiseTo, l.maxRaiseTo);
    };
    const ActionType aggressive = l.isBet ? ActionType::Bet : ActionType::Raise;
    Action a;
    if (l.canCheck) {
        if (l.canRaise && strength > 0.55 && r < 0.5) {
            a.type = aggressive;
            a.amount = raiseAmount();
        } else {
            a.type = ActionType::Check;
        }
        return a;
    }
    // A call of 50 with a pot of 100 costs 50 / 150 = 0.33, so calling on strength needs more than
    // 0.43.
    const double price = double(l.callAmount) / double(std::max<Chips>(1, l.pot + l.callAmount));
    if (l.canRaise && strength > 0.72 && r < 0.45) {
        a.type = aggressive;
        a.amount = raiseAmount();
    } else if (strength > price * 1.3 || r < 0.12) {
        a.type = ActionType::Call;
    } else {
        a.type = ActionType::Fold;
    }
    return a;
}

std::vector<int> chooseDiscards(std::span<const Card> hand)
{
    std::vector<int> discard;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        bool paired = false;
        for (std::size_t j = 0; j < i; ++j)
            paired = paired || hand[j].rank == hand[i].rank;
        // Only earlier cards are compared, so the first card of a rank stays: 7 7 3 9 10 gives the
        // indexes 1, 3 and 4.
        if (hand[i].rank > 8 || paired)
            discard.push_back(int(i));
    }
    return discard;
}

} // namespace room::table
