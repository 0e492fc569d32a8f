#include "engine/room/poker/Deck.h"

#include "engine/protocol/Wire.h"

#include <algorithm>
#include <array>

namespace room::poker {

namespace {

__extension__ typedef unsigned __int128 Wide;

// For the bounds a shuffle takes, 2 to 64: 2^128 / bound rounded up, with which a remainder is
// two multiplications instead of a division (Lemire, Kaser and Kurz, "Faster remainder by direct
// computation"), exact for every 64-bit number.
constexpr std::uint64_t kSmallBounds = 64;
constexpr std::array<Wide, kSmallBounds + 1> kInverses = [] {
    std::array<Wide, kSmallBounds + 1> m{};
    for (std::uint64_t d = 2; d <= kSmallBounds; ++d)
        m[d] = ~Wide(0) / d + 1;
    return m;
}();

std::uint64_t remainder(std::uint64_t v, std::uint64_t bound)
{
    if (bound < 2 || bound > kSmallBounds)
        return v % bound;
    const Wide low = kInverses[bound] * v;
    const Wide bottom = (Wide(std::uint64_t(low)) * bound) >> 64;
    const Wide top = (low >> 64) * bound;
    return std::uint64_t((bottom + top) >> 64);
}

// Unbiased value in [0, bound) from a 64-bit generator (rejection sampling).
std::uint64_t bounded(DeckRandom &rng, std::uint64_t bound)
{
    // The limit is never below max - bound + 1: a draw under that is taken without working it out.
    const std::uint64_t max = std::uint64_t(-1);
    std::uint64_t v = rng();
    if (v > max - bound) {
        const std::uint64_t limit = max - remainder(max, bound);
        while (v >= limit)
            v = rng();
    }
    return remainder(v, bound);
}

} // namespace

char rankChar(int rank) { return wire::rankLetter(rank); }
char suitChar(int suit) { return wire::suitLetter(suit); }

QString Card::toString() const
{
    if (!isValid())
        return QStringLiteral("??");
    const char text[3] = {rankChar(rank), suitChar(suit), 0};
    return QString::fromLatin1(text);
}

std::optional<Card> Card::fromString(std::string_view text)
{
    int rank = 0;
    std::size_t pos = 0;
    if (text.size() == 3 && text[0] == '1' && text[1] == '0') {
        rank = 10;
        pos = 2;
    } else if (text.size() == 2) {
        rank = wire::rankOfLetter(text[0]);
        if (rank == 0)
            return std::nullopt;
        pos = 1;
    } else {
        return std::nullopt;
    }
    const int suit = wire::suitOfLetter(text[pos]);
    if (suit < 0)
        return std::nullopt;
    return Card{std::uint8_t(rank), std::uint8_t(suit)};
}

std::optional<CardList> parseCards(std::string_view text)
{
    CardList out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ')
            ++j;
        if (j > i) {
            const auto card = Card::fromString(text.substr(i, j - i));
            if (!card)
                return std::nullopt;
            out.push_back(*card);
        }
        i = j;
    }
    return out;
}

QString cardsToString(std::span<const Card> cards)
{
    QString out;
    for (const Card &c : cards) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += c.toString();
    }
    return out;
}

DeckRandom::DeckRandom(std::uint64_t seed)
{
    m_state[0] = seed;
}

std::uint64_t DeckRandom::operator()()
{
    // Word k renewed from the words after it, as a renewal of the whole state in one go does
    // (which goes through the words in this order too).
    constexpr std::size_t shift = 156;
    constexpr std::uint64_t upper = ~std::uint64_t(0) << 31;
    const std::size_t k = m_index;
    // The words this draw reads, worked out from the seed first; each from the one before it,
    // which no draw has renewed yet (draws renew the words far below).
    const std::size_t needed = std::min(kWords, k + shift + 1);
    for (std::size_t i = m_seeded; i < needed; ++i)
        m_state[i] = 6364136223846793005u * (m_state[i - 1] ^ (m_state[i - 1] >> 62)) + i;
    m_seeded = std::max(m_seeded, needed);
    const std::uint64_t y = (m_state[k] & upper) | (m_state[k + 1 == kWords ? 0 : k + 1] & ~upper);
    std::uint64_t z = m_state[(k + shift) % kWords] ^ (y >> 1) ^ ((y & 1u) ? 0xb5026f5aa96619e9u : 0u);
    m_state[k] = z;
    m_index = k + 1 == kWords ? 0 : k + 1;
    z ^= (z >> 29) & 0x5555555555555555u;
    z ^= (z << 17) & 0x71d67fffeda60000u;
    z ^= (z << 37) & 0xfff7eee000000000u;
    z ^= z >> 43;
    return z;
}

Deck::Deck(std::uint64_t seed)
    : m_rng(std::in_place, seed)
{
    m_cards.reserve(52);
    for (int i = 0; i < 52; ++i)
        m_cards.push_back(Card::fromIndex(i));
    shuffleRange(0);
}

Deck Deck::stacked(std::span<const Card> top, std::uint64_t seed)
{
    Deck deck{Empty{}};
    deck.m_rng.emplace(seed);
    std::array<bool, 52> used{};
    for (const Card &c : top) {
        if (!c.isValid() || used[std::size_t(c.index())])
            continue;
        used[std::size_t(c.index())] = true;
        deck.m_cards.push_back(c);
    }
    const std::size_t fixed = deck.m_cards.size();
    for (int i = 0; i < 52; ++i) {
        if (!used[std::size_t(i)])
            deck.m_cards.push_back(Card::fromIndex(i));
    }
    deck.shuffleRange(fixed);
    return deck;
}

void Deck::shuffleRange(std::size_t from)
{
    // Fisher-Yates over [from, end).
    if (!m_rng)
        m_rng.emplace(); // a deck made empty shuffles with the engine's default seed
    for (std::size_t i = m_cards.size(); i > from + 1; --i) {
        const std::size_t j = from + std::size_t(bounded(*m_rng, i - from));
        std::swap(m_cards[i - 1], m_cards[j]);
    }
}

std::optional<Card> Deck::deal()
{
    if (m_next >= int(m_cards.size()))
        return std::nullopt;
    return m_cards[std::size_t(m_next++)];
}

CardList Deck::peek(int count) const
{
    CardList out;
    for (int i = m_next; i < int(m_cards.size()) && int(out.size()) < count; ++i)
        out.push_back(m_cards[std::size_t(i)]);
    return out;
}

void Deck::addShuffled(std::span<const Card> cards)
{
    // Drop the dealt part so the vector does not grow without bound.
    m_cards.erase(m_cards.begin(), m_cards.begin() + m_next);
    m_next = 0;
    const std::size_t from = m_cards.size();
    m_cards.insert(m_cards.end(), cards.begin(), cards.end());
    shuffleRange(from);
}

} // namespace room::poker
