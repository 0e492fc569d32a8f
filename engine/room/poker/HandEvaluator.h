#pragma once

// Exact hand evaluation: hold'em (best 5 of 5..7), omaha (two hole + three board) and
// 2-7 lowball. Scores compare as plain integers: a higher score is always the better hand,
// also for lowball. The score functions allocate nothing.

#include "engine/room/poker/Deck.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace room::poker {

enum class HandCategory : std::uint8_t {
    HighCard = 0,
    Pair,
    TwoPair,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FourOfAKind,
    StraightFlush,
};

enum class HandKind : std::uint8_t { High, Lowball27 };

// The result of an evaluation.
struct HandValue {
    // Higher is better. High hands: category << 20 | five rank nibbles. Lowball: the same
    // number mirrored, so the best low (7-5-4-3-2, no flush) has the highest score.
    std::uint32_t score = 0;
    HandCategory category = HandCategory::HighCard;
    HandKind kind = HandKind::High;
    // The five cards of the hand, the deciding ones first (e.g. the pair before the kickers).
    std::array<Card, 5> cards{};
    bool valid = false; // false when too few cards were given

    // "Two Pair, Kings and Sevens", "Flush, Ace High", "Seven-Five Low" ...
    QString description() const;
};

// Score only (the hot path): best high hand of 5..7 cards; 0 for fewer than 5 cards.
std::uint32_t scoreHigh(std::span<const Card> cards);
// Score only: best omaha hand, exactly two of `hole` (2..5 cards) with three of `board` (3..5).
std::uint32_t scoreOmaha(std::span<const Card> hole, std::span<const Card> board);
// Score only: best 2-7 low of 5..7 cards (aces high, straights and flushes count against).
std::uint32_t scoreLowball27(std::span<const Card> cards);

// Full evaluations with category, used cards and description.
HandValue evaluateHigh(std::span<const Card> cards);
HandValue evaluateOmaha(std::span<const Card> hole, std::span<const Card> board);
HandValue evaluateLowball27(std::span<const Card> cards);

// Category of a high-hand score.
constexpr HandCategory categoryOf(std::uint32_t highScore) { return HandCategory(highScore >> 20); }
QString categoryName(HandCategory category);
// "Ace", "Kings" ...
QString rankName(int rank, bool plural = false);

} // namespace room::poker
