#pragma once

// Playing cards and the shuffled deck of the local room's poker core.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <vector>

namespace room::poker {

// One card. rank 2..14 (14 = ace), suit 0..3 (clubs, diamonds, hearts, spades).
// A default card (rank 0) is "no card".
struct Card {
    std::uint8_t rank = 0;
    std::uint8_t suit = 0;

    constexpr bool isValid() const { return rank >= 2 && rank <= 14 && suit <= 3; }
    // 0..51, rank-major: (rank - 2) * 4 + suit.
    constexpr int index() const { return (rank - 2) * 4 + suit; }
    static constexpr Card fromIndex(int i) { return Card{std::uint8_t(i / 4 + 2), std::uint8_t(i % 4)}; }

    // Two-letter text such as "As", "Td", "2c". Invalid cards give "??".
    QString toString() const;
    // Parses "As", "td", "10h" (ten); nothing on bad text.
    static std::optional<Card> fromString(std::string_view text);

    friend constexpr bool operator==(Card a, Card b) { return a.rank == b.rank && a.suit == b.suit; }
};

using CardList = std::vector<Card>;

// Parses a space-separated list ("As Kd 7h"); throws nothing, returns nothing when any card is bad.
std::optional<CardList> parseCards(std::string_view text);
// Space-separated text of the cards ("As Kd 7h").
QString cardsToString(std::span<const Card> cards);
// Rank character ('2'..'9', 'T', 'J', 'Q', 'K', 'A'); '?' for anything else.
char rankChar(int rank);
char suitChar(int suit);

// The 64-bit Mersenne twister: the same numbers as std::mt19937_64 from the same seed, its state
// worked out from the seed and renewed one word at a time as the draws need the words, instead
// of all 312 at the start and at the first draw (a shuffled deck takes about fifty draws, which
// read about 200 words).
class DeckRandom {
public:
    explicit DeckRandom(std::uint64_t seed = 5489u);
    std::uint64_t operator()();

private:
    static constexpr std::size_t kWords = 312;
    std::array<std::uint64_t, kWords> m_state;
    std::size_t m_index = 0;
    std::size_t m_seeded = 1; // the words worked out from the seed so far
};

// A 52-card deck dealt from the top. Shuffled with a seeded std::mt19937_64 (DeckRandom, our own
// Fisher-Yates with unbiased bounded draws, so one seed gives the same order on every platform).
class Deck {
public:
    // A fresh deck shuffled with the seed.
    explicit Deck(std::uint64_t seed = 0);

    // A stacked deck for tests: the given cards come off the top in this order, the
    // other cards of the 52 follow shuffled by the seed. Duplicates or invalid cards in
    // `top` are dropped.
    static Deck stacked(std::span<const Card> top, std::uint64_t seed = 0);
    // No cards at all (what a hand engine holds before its first hand).
    static Deck empty() { return Deck(Empty{}); }

    // Deals the top card; nothing when the deck is empty.
    std::optional<Card> deal();
    int remaining() const { return int(m_cards.size()) - m_next; }
    // The next `count` cards without dealing them (fewer when the deck runs short).
    CardList peek(int count) const;
    // Puts cards (e.g. discards) under the remaining cards, shuffled among themselves.
    void addShuffled(std::span<const Card> cards);

private:
    struct Empty {};
    explicit Deck(Empty) {}
    void shuffleRange(std::size_t from);

    std::vector<Card> m_cards;
    int m_next = 0;
    // Seeded when a shuffle needs it: an empty deck (one for every hand engine made) skips
    // the engine's seeding, which costs as much as a shuffle.
    std::optional<DeckRandom> m_rng;
};

} // namespace room::poker
