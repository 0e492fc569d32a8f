/*
 * Turns sets of cards into integers that compare like poker hands, and those integers back into
 * the five cards and the English text of a hand. rawScore() ranks five to seven cards with bit
 * masks of ranks; the omaha search joins two hole cards with three board cards, and the lowball
 * search takes the lowest high score over the five-card subsets. The score functions return the
 * number alone, while the evaluate functions also check the cards and fill a HandValue, rebuilding
 * its cards from the score.
 */
#include "engine/room/poker/HandEvaluator.h"

#include "engine/room/poker/BitCount.h"

#include <QLatin1StringView>
#include <QStringBuilder>

#include <array>
#include <bit>

namespace room::poker {

namespace {

// Lowball scores are subtracted from this, so that a lower raw hand gives a higher score. Its 24
// bits cover the five rank nibbles of pack() and four bits of category.
constexpr std::uint32_t kLowMirror = 0x00FFFFFFu;

// The category sits above five ranks of four bits each, so comparing two integers compares the
// category first and then the ranks by weight. A pair of kings with ace, nine and four stores 13,
// 14, 9, 4, 0, which makes the low bits 0xDE940.
constexpr std::uint32_t pack(HandCategory cat, int r1, int r2 = 0, int r3 = 0, int r4 = 0, int r5 = 0)
{
    return std::uint32_t(cat) << 20 | std::uint32_t(r1) << 16 | std::uint32_t(r2) << 12 | std::uint32_t(r3) << 8
        | std::uint32_t(r4) << 4 | std::uint32_t(r5);
}

// Bit r stands for rank r. An empty mask gives -1, which must not reach pack() or a shift.
inline int topRank(std::uint32_t mask) { return std::bit_width(mask) - 1; }

// Highest `count` ranks of a mask, written into out[0..count).
inline void topRanks(std::uint32_t mask, int count, int *out)
{
    for (int i = 0; i < count; ++i) {
        if (!mask) {
            out[i] = 0;
            continue;
        }
        const int r = topRank(mask);
        out[i] = r;
        mask &= ~(1u << r);
    }
}

// Top rank of the highest straight in the mask (bits 2..14), 0 when none. With `wheel`
// the ace also plays low (A-2-3-4-5 is a five-high straight).
inline int straightTop(std::uint32_t mask, bool wheel)
{
    if (wheel && (mask & (1u << 14)))
        mask |= 1u << 1;
    // A bit survives only when the four ranks above it are set too, so it marks the bottom of a
    // straight. Ranks 5 to 10 leave bits 5 and 6; the higher one wins and 6 + 4 gives a ten-high
    // straight. The wheel leaves bit 1 and gives 5.
    const std::uint32_t runs = mask & (mask >> 1) & (mask >> 2) & (mask >> 3) & (mask >> 4);
    return runs ? topRank(runs) + 4 : 0;
}

// Best high hand of 5..7 cards. With at most seven cards a flush can never sit beside
// quads or a full house, so the flush test may come first.
std::uint32_t rawScore(const Card *cards, int n, bool wheel)
{
    std::uint32_t suitMask[4] = {0, 0, 0, 0};
    // Rank sets seen at least once, twice, three and four times.
    std::uint32_t all = 0, twice = 0, thrice = 0, four = 0;
    for (int i = 0; i < n; ++i) {
        const Card c = cards[i];
        const std::uint32_t bit = 1u << c.rank;
        suitMask[c.suit & 3] |= bit;
        // The sets are updated from four down to all, so each one reads the others as they were
        // before this card. In the opposite order a single king would pass through all the sets at
        // once and count as four.
        four |= thrice & bit;
        thrice |= twice & bit;
        twice |= all & bit;
        all |= bit;
    }
    for (std::uint32_t sm : suitMask) {
        if (bitCount(sm) >= 5) {
            // The straight is looked for within the suit alone: a flush beside a straight that
            // needs a card of another suit remains a flush.
            if (const int top = straightTop(sm, wheel))
                return pack(HandCategory::StraightFlush, top);
            int r[5];
            topRanks(sm, 5, r);
            return pack(HandCategory::Flush, r[0], r[1], r[2], r[3], r[4]);
        }
    }
    const std::uint32_t quads = four;
    // thrice still holds the rank of quads, and twice that of trips, so the higher counts are
    // taken out to leave each rank in one set.
    const std::uint32_t trips = thrice & ~four;
    const std::uint32_t pairs = twice & ~thrice;
    if (quads) {
        const int q = topRank(quads);
        return pack(HandCategory::FourOfAKind, q, topRank(all & ~(1u << q)));
    }
    if (trips) {
        const int t = topRank(trips);
        // Seven cards can hold two trips, and the lower one then serves as the pair: 9-9-9-5-5-5-K
        // is nines full of fives.
        const std::uint32_t rest = (trips & ~(1u << t)) | pairs;
        if (rest)
            return pack(HandCategory::FullHouse, t, topRank(rest));
    }
    // Tested before the lesser hands because seven cards can hold both: 5-6-7-8-9-9-9 must score
    // as a nine-high straight, not as three nines.
    if (const int top = straightTop(all, wheel))
        return pack(HandCategory::Straight, top);
    if (trips) {
        const int t = topRank(trips);
        int k[2];
        topRanks(all & ~(1u << t), 2, k);
        return pack(HandCategory::ThreeOfAKind, t, k[0], k[1]);
    }
    if (bitCount(pairs) >= 2) {
        int p[2];
        topRanks(pairs, 2, p);
        // Only the two pairs in use are removed, so a third pair can supply the kicker:
        // K-K-9-9-5-5-4 keeps a five.
        const int k = topRank(all & ~(1u << p[0]) & ~(1u << p[1]));
        return pack(HandCategory::TwoPair, p[0], p[1], k);
    }
    if (pairs) {
        const int p = topRank(pairs);
        int k[3];
        topRanks(all & ~(1u << p), 3, k);
        return pack(HandCategory::Pair, p, k[0], k[1], k[2]);
    }
    int r[5];
    topRanks(all, 5, r);
    return pack(HandCategory::HighCard, r[0], r[1], r[2], r[3], r[4]);
}

// Reads back a rank stored by pack(): i = 0 is bits 16 to 19, i = 4 the lowest four bits.
inline int nibble(std::uint32_t score, int i) { return int((score >> (16 - 4 * i)) & 0xF); }

// Picks the five cards that make `score` out of `cards`, deciding cards first.
std::array<Card, 5> pickCards(const Card *cards, int n, std::uint32_t score)
{
    // One wanted card. The score is first spelled out as five of these in deciding order, then
    // each is matched with a real card.
    struct Need {
        int rank;
        int suit; // -1: any
    };
    Need need[5];
    const HandCategory cat = categoryOf(score);
    const int r0 = nibble(score, 0);
    int flushSuit = -1;
    if (cat == HandCategory::Flush || cat == HandCategory::StraightFlush) {
        int perSuit[4] = {0, 0, 0, 0};
        for (int i = 0; i < n; ++i)
            ++perSuit[cards[i].suit & 3];
        for (int s = 0; s < 4; ++s)
            if (perSuit[s] >= 5)
                flushSuit = s;
    }
    switch (cat) {
    case HandCategory::StraightFlush:
    case HandCategory::Straight:
        for (int i = 0; i < 5; ++i) {
            int r = r0 - i;
            // A five-high straight counts down 5, 4, 3, 2, 1, so its ace lands in the last place
            // and the first card still names the straight.
            if (r == 1)
                r = 14; // the wheel's ace
            need[i] = {r, flushSuit};
        }
        break;
    case HandCategory::Flush:
        for (int i = 0; i < 5; ++i)
            need[i] = {nibble(score, i), flushSuit};
        break;
    case HandCategory::FourOfAKind:
        need[0] = need[1] = need[2] = need[3] = {r0, -1};
        need[4] = {nibble(score, 1), -1};
        break;
    case HandCategory::FullHouse:
        need[0] = need[1] = need[2] = {r0, -1};
        need[3] = need[4] = {nibble(score, 1), -1};
        break;
    case HandCategory::ThreeOfAKind:
        need[0] = need[1] = need[2] = {r0, -1};
        need[3] = {nibble(score, 1), -1};
        need[4] = {nibble(score, 2), -1};
        break;
    case HandCategory::TwoPair:
        need[0] = need[1] = {r0, -1};
        need[2] = need[3] = {nibble(score, 1), -1};
        need[4] = {nibble(score, 2), -1};
        break;
    case HandCategory::Pair:
        need[0] = need[1] = {r0, -1};
        for (int i = 2; i < 5; ++i)
            need[i] = {nibble(score, i - 1), -1};
        break;
    case HandCategory::HighCard:
        for (int i = 0; i < 5; ++i)
            need[i] = {nibble(score, i), -1};
        break;
    }
    std::array<Card, 5> out{};
    // A card taken for one place is blocked for the others, so the equal needs of a pair find two
    // different cards. Callers pass at most seven cards, within the eight tracked here.
    bool used[8] = {};
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < n && j < 8; ++j) {
            if (!used[j] && cards[j].rank == need[i].rank && (need[i].suit < 0 || cards[j].suit == need[i].suit)) {
                used[j] = true;
                out[std::size_t(i)] = cards[j];
                break;
            }
        }
    }
    return out;
}

// An empty span passes, so callers check the number of cards separately.
bool allValid(std::span<const Card> cards)
{
    for (const Card &c : cards)
        if (!c.isValid())
            return false;
    return true;
}

// Best (lowest) 2-7 high score over the 5-card subsets; writes the subset into best.
std::uint32_t bestLowRaw(std::span<const Card> cards, Card *best)
{
    const int n = int(cards.size());
    std::uint32_t lowest = ~0u;
    Card five[5];
    // Each bit pattern is one choice of cards, and those with five bits are scored: 21 of the 128
    // patterns for seven cards.
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        if (bitCount(mask) != 5)
            continue;
        int k = 0;
        for (int i = 0; i < n; ++i)
            if (mask & (1u << i))
                five[k++] = cards[std::size_t(i)];
        // With the wheel off the ace is only high: an unsuited A-5-4-3-2 scores as ace high, not
        // as a straight, and so loses to an unsuited K-Q-J-10-8.
        const std::uint32_t s = rawScore(five, 5, false);
        if (s < lowest) {
            lowest = s;
            if (best)
                for (int i = 0; i < 5; ++i)
                    best[i] = five[i];
        }
    }
    return lowest;
}

// A score of 0 means that no hand was found; five is filled only when bestOmaha() is asked to keep
// the cards.
struct OmahaBest {
    std::uint32_t score = 0;
    Card five[5];
};

// Two hole cards or three board cards of one choice: their ranks, and their suit when they
// share one (-1 otherwise). Five different ranks, the most common choice, are scored from the
// two masks at once; the others (a pair or more) go through rawScore.
struct Part {
    std::uint32_t ranks = 0;
    int suit = -1;
    bool paired = false;
};

Part partOf(const Card* cards, int n)
{
    Part p;
    p.suit = cards[0].suit & 3;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t bit = 1u << cards[i].rank;
        // Read before the card's own bit is added, or each card would count as its own pair.
        p.paired = p.paired || (p.ranks & bit);
        p.ranks |= bit;
        // Once set to -1 the suit stays there, since no card's suit equals -1.
        if ((cards[i].suit & 3) != p.suit)
            p.suit = -1;
    }
    return p;
}

// Five cards with two of a rank among them: they make neither a flush (two cards of a rank are
// of two suits) nor a straight, so only their ranks' counts are read.
std::uint32_t pairedFiveScore(const Card *cards)
{
    std::uint32_t all = 0, twice = 0, thrice = 0, four = 0;
    for (int i = 0; i < 5; ++i) {
        const std::uint32_t bit = 1u << cards[i].rank;
        four |= thrice & bit;
        thrice |= twice & bit;
        twice |= all & bit;
        all |= bit;
    }
    const std::uint32_t trips = thrice & ~four;
    const std::uint32_t pairs = twice & ~thrice;
    if (four) {
        const int q = topRank(four);
        return pack(HandCategory::FourOfAKind, q, topRank(all & ~(1u << q)));
    }
    if (trips) {
        const int t = topRank(trips);
        if (pairs)
            return pack(HandCategory::FullHouse, t, topRank(pairs));
        int k[2];
        topRanks(all & ~(1u << t), 2, k);
        return pack(HandCategory::ThreeOfAKind, t, k[0], k[1]);
    }
    if (bitCount(pairs) >= 2) {
        int p[2];
        topRanks(pairs, 2, p);
        return pack(HandCategory::TwoPair, p[0], p[1], topRank(all & ~(1u << p[0]) & ~(1u << p[1])));
    }
    // The caller sends only hands with a repeated rank, so pairs is not empty here; the shift
    // below relies on that.
    const int p = topRank(pairs);
    int k[3];
    topRanks(all & ~(1u << p), 3, k);
    return pack(HandCategory::Pair, p, k[0], k[1], k[2]);
}

// Tries each two hole cards with each three board cards. Five hole cards and a full board make 10
// x 10 = 100 hands, so the board's triples are prepared once, ahead of the loop over the hole
// cards.
OmahaBest bestOmaha(std::span<const Card> hole, std::span<const Card> board, bool keepCards)
{
    OmahaBest best;
    const int h = int(hole.size()), b = int(board.size());
    Card five[5];
    // At most ten choices of three board cards (five cards on the board).
    std::array<Part, 10> triples{};
    std::array<std::array<int, 3>, 10> tripleIndex{};
    int t = 0;
    for (int x = 0; x < b; ++x)
        for (int y = x + 1; y < b; ++y)
            for (int z = y + 1; z < b && t < 10; ++z, ++t) {
                const Card three[3] = {board[std::size_t(x)], board[std::size_t(y)], board[std::size_t(z)]};
                triples[std::size_t(t)] = partOf(three, 3);
                tripleIndex[std::size_t(t)] = {x, y, z};
            }
    for (int i = 0; i < h; ++i) {
        for (int j = i + 1; j < h; ++j) {
            five[0] = hole[std::size_t(i)];
            five[1] = hole[std::size_t(j)];
            const Part pair = partOf(five, 2);
            for (int k = 0; k < t; ++k) {
                const Part& three = triples[std::size_t(k)];
                std::uint32_t s;
                // The two masks may be joined only when all five ranks differ; a repeated rank
                // would merge into one bit and lose its count.
                if (!pair.paired && !three.paired && !(pair.ranks & three.ranks)) {
                    const std::uint32_t all = pair.ranks | three.ranks;
                    // Two parts of mixed suits both carry -1, so equality alone would take them
                    // for a flush.
                    const bool flush = pair.suit >= 0 && pair.suit == three.suit;
                    if (const int top = straightTop(all, true)) {
                        s = pack(flush ? HandCategory::StraightFlush : HandCategory::Straight, top);
                    } else {
                        int r[5];
                        topRanks(all, 5, r);
                        s = pack(flush ? HandCategory::Flush : HandCategory::HighCard, r[0], r[1], r[2], r[3], r[4]);
                    }
                    // Leaving here saves fetching the board cards for a hand that does not improve
                    // on the best.
                    if (s <= best.score)
                        continue;
                    for (int c = 0; c < 3; ++c)
                        five[2 + c] = board[std::size_t(tripleIndex[std::size_t(k)][std::size_t(c)])];
                } else {
                    for (int c = 0; c < 3; ++c)
                        five[2 + c] = board[std::size_t(tripleIndex[std::size_t(k)][std::size_t(c)])];
                    s = pairedFiveScore(five);
                }
                if (s > best.score) {
                    best.score = s;
                    if (keepCards)
                        for (int c = 0; c < 5; ++c)
                            best.five[c] = five[c];
                }
            }
        }
    }
    return best;
}

// A board of at most five keeps the choices within the ten places of bestOmaha(); before the flop
// the board is too short and there is no hand.
bool omahaSizesOk(std::span<const Card> hole, std::span<const Card> board)
{
    return hole.size() >= 2 && hole.size() <= 6 && board.size() >= 3 && board.size() <= 5;
}

} // namespace

// Gives 0 for a wrong number of cards, below the score of a real hand. Unlike evaluateHigh() it
// does not check the cards themselves, so the caller must pass valid ones.
std::uint32_t scoreHigh(std::span<const Card> cards)
{
    if (cards.size() < 5 || cards.size() > 7)
        return 0;
    return rawScore(cards.data(), int(cards.size()), true);
}

std::uint32_t scoreOmaha(std::span<const Card> hole, std::span<const Card> board)
{
    if (!omahaSizesOk(hole, board))
        return 0;
    return bestOmaha(hole, board, false).score;
}

std::uint32_t scoreLowball27(std::span<const Card> cards)
{
    if (cards.size() < 5 || cards.size() > 7)
        return 0;
    // 7-5-4-3-2 has the rank bits 0x75432 and 8-5-4-3-2 has 0x85432; within one category the
    // subtraction puts the seven-low 0x10000 ahead.
    return kLowMirror - bestLowRaw(cards, nullptr);
}

HandValue evaluateHigh(std::span<const Card> cards)
{
    HandValue v;
    if (cards.size() < 5 || cards.size() > 7 || !allValid(cards))
        return v;
    v.score = rawScore(cards.data(), int(cards.size()), true);
    v.category = categoryOf(v.score);
    v.cards = pickCards(cards.data(), int(cards.size()), v.score);
    v.valid = true;
    return v;
}

HandValue evaluateOmaha(std::span<const Card> hole, std::span<const Card> board)
{
    HandValue v;
    if (!omahaSizesOk(hole, board) || !allValid(hole) || !allValid(board))
        return v;
    const OmahaBest best = bestOmaha(hole, board, true);
    v.score = best.score;
    v.category = categoryOf(v.score);
    // Picked from the five winning cards alone, because a choice from all hole and board cards
    // could break the rule of two and three.
    v.cards = pickCards(best.five, 5, v.score);
    v.valid = true;
    return v;
}

HandValue evaluateLowball27(std::span<const Card> cards)
{
    HandValue v;
    if (cards.size() < 5 || cards.size() > 7 || !allValid(cards))
        return v;
    Card five[5];
    const std::uint32_t raw = bestLowRaw(cards, five);
    v.kind = HandKind::Lowball27;
    v.score = kLowMirror - raw;
    // The category and the cards are read from raw: the mirrored score no longer holds the ranks
    // in its nibbles.
    v.category = categoryOf(raw);
    v.cards = pickCards(five, 5, raw);
    v.valid = true;
    return v;
}

QString categoryName(HandCategory category)
{
    switch (category) {
    case HandCategory::HighCard: return QStringLiteral("High Card");
    case HandCategory::Pair: return QStringLiteral("Pair");
    case HandCategory::TwoPair: return QStringLiteral("Two Pair");
    case HandCategory::ThreeOfAKind: return QStringLiteral("Three of a Kind");
    case HandCategory::Straight: return QStringLiteral("Straight");
    case HandCategory::Flush: return QStringLiteral("Flush");
    case HandCategory::FullHouse: return QStringLiteral("Full House");
    case HandCategory::FourOfAKind: return QStringLiteral("Four of a Kind");
    case HandCategory::StraightFlush: return QStringLiteral("Straight Flush");
    }
    return {};
}

namespace {

// The rank's name without a copy: the description is made for every hand shown down, whether
// anybody reads it or not.
QLatin1StringView rankWord(int rank, bool plural = false)
{
    // Indexed by rank - 2, from Two at 0 to Ace (14) at 12. The text is static, so the returned
    // view stays valid.
    static constexpr const char *singular[] = {"Two", "Three", "Four", "Five", "Six", "Seven", "Eight",
                                               "Nine", "Ten", "Jack", "Queen", "King", "Ace"};
    static constexpr const char *plurals[] = {"Twos", "Threes", "Fours", "Fives", "Sixes", "Sevens", "Eights",
                                              "Nines", "Tens", "Jacks", "Queens", "Kings", "Aces"};
    if (rank < 2 || rank > 14)
        return {};
    return QLatin1StringView(plural ? plurals[rank - 2] : singular[rank - 2]);
}

} // namespace

QString rankName(int rank, bool plural) { return QString(rankWord(rank, plural)); }

QString HandValue::description() const
{
    if (!valid)
        return {};
    // Each text is put together in one allocation.
    using L = QLatin1StringView;
    // pickCards() puts the deciding card first, so this is the rank of the pair or trips, or the
    // top of a straight.
    const int a = cards[0].rank;
    // Without a pair, straight or flush a lowball hand is named by its two highest cards:
    // 8-6-4-3-2 reads "Eight-Six Low". The others share the wording of high hands.
    if (kind == HandKind::Lowball27 && category == HandCategory::HighCard)
        return rankWord(a) % L("-") % rankWord(cards[1].rank) % L(" Low");
    switch (category) {
    case HandCategory::HighCard:
        return L("High Card, ") % rankWord(a);
    case HandCategory::Pair:
        return L("Pair of ") % rankWord(a, true);
    case HandCategory::TwoPair:
        // The higher pair fills places 0 and 1, so place 2 names the lower one.
        return L("Two Pair, ") % rankWord(a, true) % L(" and ") % rankWord(cards[2].rank, true);
    case HandCategory::ThreeOfAKind:
        return L("Three of a Kind, ") % rankWord(a, true);
    case HandCategory::Straight:
        return L("Straight, ") % rankWord(a) % L(" High");
    case HandCategory::Flush:
        return L("Flush, ") % rankWord(a) % L(" High");
    case HandCategory::FullHouse:
        // The trips fill places 0 to 2, so place 3 names the pair.
        return L("Full House, ") % rankWord(a, true) % L(" full of ") % rankWord(cards[3].rank, true);
    case HandCategory::FourOfAKind:
        return L("Four of a Kind, ") % rankWord(a, true);
    case HandCategory::StraightFlush:
        // In the five-high straight flush the ace is last and a is 5, so only the ace-high one
        // gets this name.
        if (a == 14)
            return QStringLiteral("Royal Flush");
        return L("Straight Flush, ") % rankWord(a) % L(" High");
    }
    return {};
}

} // namespace room::poker
