// Cards, deck and the hand evaluator of the local room's poker core.

#include "engine/room/poker/Deck.h"
#include "engine/room/poker/HandEvaluator.h"
#include "PokerTestSupport.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <set>

using namespace room::poker;
using pokertest::cards;

// Pins card parsing, seeded dealing, and the high, Omaha and lowball scorers. Table rows give
// hands as text and state the category, wording, cards used or winner expected, while the search
// tests score each legal choice of five cards and compare the maximum with the evaluator's answer.
// Those searches use scoreHigh on five cards as their reference, so the Omaha results lean on the
// hold'em tables that pin it. A larger score means a better hand in the high and lowball scorers
// alike. The slots share no state, and each deck comes from a fixed seed, so a failure repeats and
// a slot can run alone.
class TestPokerEvaluator : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test, but a slot named with the suffix _data only fills
    // the table for its partner, which then runs once per row. Renaming one of a pair without the
    // other breaks that link.
    void cardText_data();
    void cardText();
    void deckIsSeededAndStackable();
    void deckReturnsDiscardsShuffled();

    void holdemCategories_data();
    void holdemCategories();
    void holdemOrdering_data();
    void holdemOrdering();
    void sevenCardShortcutMatchesBestOfFive();

    void omaha_data();
    void omaha();
    void omahaMatchesBruteForce();
    void omahaScoresEveryFiveCardsAsTheHighHand();

    void lowballOrdering_data();
    void lowballOrdering();
    void lowballBestOfSeven();
    void tooFewCardsIsInvalid();
};

// Invalid rows leave the formatted column empty, since cardText reads it only for text that
// parses.
void TestPokerEvaluator::cardText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("ace of spades") << "As" << true << "As";
    QTest::newRow("ten lower case") << "td" << true << "Td";
    // Ten is the one rank with two spellings in the table, and both come back as T. A
    // three-character card is therefore legal here, while "Asd" is not.
    QTest::newRow("ten as 10") << "10h" << true << "Th";
    QTest::newRow("deuce") << "2c" << true << "2c";
    // A one is no alias for the ace, although the ace plays low in a wheel.
    QTest::newRow("bad rank") << "1c" << false << "";
    QTest::newRow("bad suit") << "Ax" << false << "";
    QTest::newRow("too long") << "Asd" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestPokerEvaluator::cardText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, formatted);
    const auto card = Card::fromString(text.toStdString());
    QCOMPARE(card.has_value(), valid);
    // The optional may be dereferenced only when parsing succeeded. Besides the text, the card
    // must survive a round trip through its index, which the deck tests use to tell cards apart.
    if (valid) {
        QCOMPARE(card->toString(), formatted);
        QCOMPARE(Card::fromIndex(card->index()), *card);
    }
}

void TestPokerEvaluator::deckIsSeededAndStackable()
{
    // The deck is taken by value and drained until deal() returns nothing, so the length of the
    // list is itself evidence of how many cards the deck held.
    auto dealAll = [](Deck deck) {
        CardList out;
        while (auto c = deck.deal())
            out.push_back(*c);
        return out;
    };
    const CardList a = dealAll(Deck(42));
    QCOMPARE(a.size(), std::size_t(52));
    std::set<int> distinct;
    for (const Card &c : a)
        distinct.insert(c.index());
    // 52 cards dealt with 52 different indices means that no card is missing and none is repeated.
    QCOMPARE(distinct.size(), std::size_t(52));
    QVERIFY(a == dealAll(Deck(42)));
    QVERIFY(a != dealAll(Deck(43)));
    // A seed deals the cards it always dealt (hands are dealt again from their seeds).
    QCOMPARE(cardsToString(a), QStringLiteral("6h Ts Td Ah 7s 6d Qc 6c 5c 9h Jc 2s 4d 4h 8s Ad 9d 6s 8h Js Ac Qd 9c Kh 7h 9s 3c 7d 7c Qs Ks 4s Kd 5d Jd 3h Jh 5s 3s Tc 4c 2d Kc Th 8c 2h Qh 3d 8d 2c As 5h"));
    // This seed does not fit in 32 bits, so the pinned order covers a wide seed as well as the
    // small one above.
    QCOMPARE(cardsToString(dealAll(Deck(0x9e3779b97f4a7c15u))), QStringLiteral("Js Ad 6s 6c 6d Qh 5h 7c 5c Ts Kh 7h 3h 5s 5d 7s 8d Jc 8c Kc 2c 3c 4s Ah 8h Kd 2h 4c Qd Qs 8s Ac 3d 9s 4d Ks 3s Qc 6h 2s 9c Jh Jd As Td Th 4h 7d 9h 2d Tc 9d"));

    // Stacked: chosen cards on top in order, duplicates dropped, 52 distinct cards in all.
    const CardList top = cards("As Ks As 2d");
    // The second As in the list is skipped, so 2d moves up from position 2 among the distinct
    // cards: s[2] equals top[3], not top[2]. The 49 cards after the three chosen ones depend on
    // the seed 7, and the full order is pinned below.
    const CardList s = dealAll(Deck::stacked(top, 7));
    QCOMPARE(s.size(), std::size_t(52));
    QCOMPARE(s[0], top[0]);
    QCOMPARE(s[1], top[1]);
    QCOMPARE(s[2], top[3]);
    distinct.clear();
    for (const Card &c : s)
        distinct.insert(c.index());
    QCOMPARE(distinct.size(), std::size_t(52));
    QCOMPARE(cardsToString(s), QStringLiteral("As Ks 2d Jc 4s 5c 8c 8s 8d 3c 7c Qd 7h 5d 8h 7s Kc 2c 3h Ts 9h Th Js Kh 4d Kd 9c Tc 4c Qh Qc 3s 5s 5h Jh Ac Qs 2s 9s 6h Ah 9d 7d 4h 3d 6c Td 6d Ad Jd 6s 2h"));
}

void TestPokerEvaluator::deckReturnsDiscardsShuffled()
{
    Deck deck(1);
    // Dealing 50 of 52 cards leaves a stub of two, so peek(5) has to return the two that exist
    // rather than five.
    for (int i = 0; i < 50; ++i)
        QVERIFY(deck.deal());
    const CardList peeked = deck.peek(5);
    QCOMPARE(peeked.size(), std::size_t(2));
    deck.addShuffled(cards("2c 3c 4c"));
    // Two stub cards plus three returned ones make five, which also shows that peek took nothing
    // off the deck.
    QCOMPARE(deck.remaining(), 5);
    // The old stub stays on top.
    QCOMPARE(*deck.deal(), peeked[0]);
    QCOMPARE(*deck.deal(), peeked[1]);
    // The && runs left to right and stops at the first empty result, so this deals exactly three
    // cards, and the next deal must find the deck empty. Which returned card comes when is left
    // open.
    QVERIFY(deck.deal() && deck.deal() && deck.deal());
    QVERIFY(!deck.deal());
}

// The used column is compared as exact text, so order matters: the paired group comes first, then
// kickers from high to low, and a straight runs downwards from its top card. Among equal ranks the
// cards kept are those that stand first in the hand.
void TestPokerEvaluator::holdemCategories_data()
{
    QTest::addColumn<QString>("hand");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("used");
    using C = HandCategory;
    QTest::newRow("high card") << "As Kd 9h 7c 5s 3d 2h" << int(C::HighCard) << "High Card, Ace" << "As Kd 9h 7c 5s";
    QTest::newRow("pair") << "Ks Kd 9h 7c 5s 3d 2h" << int(C::Pair) << "Pair of Kings" << "Ks Kd 9h 7c 5s";
    QTest::newRow("two pair") << "Ks Kd 7h 7c 5s 3d 2h" << int(C::TwoPair) << "Two Pair, Kings and Sevens"
                              << "Ks Kd 7h 7c 5s";
    // With three pairs the third one is broken up: the best fifth card is the ace, not a five.
    QTest::newRow("three pairs keep best kicker") << "Ks Kd 7h 7c 5s 5d Ah" << int(C::TwoPair)
                                                  << "Two Pair, Kings and Sevens" << "Ks Kd 7h 7c Ah";
    QTest::newRow("trips") << "Qs Qd Qh 7c 5s 3d 2h" << int(C::ThreeOfAKind) << "Three of a Kind, Queens"
                           << "Qs Qd Qh 7c 5s";
    QTest::newRow("straight") << "9s Td Jh Qc Ks 3d 2h" << int(C::Straight) << "Straight, King High"
                              << "Ks Qc Jh Td 9s";
    // The ace counts as one here, so it is listed last and the straight is named after the five.
    // The pair of kings must not hide it.
    QTest::newRow("wheel beats pair") << "Kd As 2d 3h 4c 5s Kh" << int(C::Straight) << "Straight, Five High"
                                      << "5s 4c 3h 2d As";
    QTest::newRow("six high over wheel") << "As 2d 3h 4c 5s 6d Kh" << int(C::Straight) << "Straight, Six High"
                                         << "6d 5s 4c 3h 2d";
    QTest::newRow("broadway") << "Ts Jd Qh Kc As 2d 2h" << int(C::Straight) << "Straight, Ace High"
                              << "As Kc Qh Jd Ts";
    // Six hearts are held and only the five highest play, so 2h drops out.
    QTest::newRow("six-card flush") << "2h 5h 9h Jh Kh 3h Ac" << int(C::Flush) << "Flush, King High"
                                    << "Kh Jh 9h 5h 3h";
    QTest::newRow("flush over straight") << "9h Th Jh Qc Kh 3h 2d" << int(C::Flush) << "Flush, King High"
                                         << "Kh Jh Th 9h 3h";
    QTest::newRow("full house") << "Ks Kd Kh 7c 7s 3d 2h" << int(C::FullHouse) << "Full House, Kings full of Sevens"
                                << "Ks Kd Kh 7c 7s";
    // The lower trips serve as the pair. Three sevens are available, and the first two in the
    // hand, 7c and 7s, are used.
    QTest::newRow("two trips") << "7c 7s 7d Ks Kd Kh 2h" << int(C::FullHouse) << "Full House, Kings full of Sevens"
                               << "Ks Kd Kh 7c 7s";
    QTest::newRow("quads") << "As Ad Ah Ac 7s 3d 9h" << int(C::FourOfAKind) << "Four of a Kind, Aces"
                           << "As Ad Ah Ac 9h";
    QTest::newRow("quads over full house") << "5s 5d 5h 5c 9s 9d 9h" << int(C::FourOfAKind) << "Four of a Kind, Fives"
                                           << "5s 5d 5h 5c 9s";
    QTest::newRow("straight flush") << "5h 6h 7h 8h 9h Th Ac" << int(C::StraightFlush)
                                    << "Straight Flush, Ten High" << "Th 9h 8h 7h 6h";
    // Kd is a sixth diamond. Taking the five highest diamonds would give A K 5 4 3, a plain flush,
    // so the straight has to be looked for within the whole suit.
    QTest::newRow("steel wheel") << "Ad 2d 3d 4d 5d Kd Ks" << int(C::StraightFlush) << "Straight Flush, Five High"
                                 << "5d 4d 3d 2d Ad";
    // A royal flush has a wording of its own but no category of its own; it is the ace-high
    // straight flush.
    QTest::newRow("royal") << "Ts Js Qs Ks As 9s 2h" << int(C::StraightFlush) << "Royal Flush" << "As Ks Qs Js Ts";
    QTest::newRow("five cards") << "7c 7s 3d 3h Ad" << int(C::TwoPair) << "Two Pair, Sevens and Threes"
                                << "7c 7s 3d 3h Ad";
}

void TestPokerEvaluator::holdemCategories()
{
    QFETCH(QString, hand);
    QFETCH(int, category);
    QFETCH(QString, description);
    QFETCH(QString, used);
    const CardList c = cards(hand);
    const HandValue v = evaluateHigh(c);
    QVERIFY(v.valid);
    QCOMPARE(int(v.category), category);
    QCOMPARE(v.description(), description);
    QCOMPARE(cardsToString(v.cards), used);
    // The score-only path and the path that also reports the cards must agree, since callers may
    // compare a score from one with a score from the other.
    QCOMPARE(scoreHigh(c), v.score);
    // The five cards used score the same on their own.
    QCOMPARE(scoreHigh(v.cards), v.score);
}

void TestPokerEvaluator::holdemOrdering_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected"); // 1: a better, 0: tie, -1: b better
    QTest::newRow("pair kicker") << "As Ad Kh 9c 7s 3d 2h" << "As Ad Qh 9c 7s 3d 2h" << 1;
    QTest::newRow("pair third kicker") << "As Ad Kh 9c 7s 3d 2h" << "As Ad Kh 8c 7s 3d 2h" << 1;
    QTest::newRow("two pair kicker") << "Ks Kd 7h 7c Qs 3d 2h" << "Ks Kd 7h 7c Js 3d 2h" << 1;
    // The second pair is compared before the kicker: eights beat sevens even though the other hand
    // holds an ace.
    QTest::newRow("two pair second pair") << "Ks Kd 8h 8c 2s 3d 4h" << "Ks Kd 7h 7c As 3d 2h" << 1;
    QTest::newRow("board plays") << "2s 3d Ts Jh Qd Kc Ah" << "4s 5d Ts Jh Qd Kc Ah" << 0;
    QTest::newRow("fifth kicker counts") << "Ah Kd 9h 7c 5s 3d 2h" << "Ah Kd 9h 7c 4s 3d 2h" << 1;
    // The hands differ only in the sixth card, 3d against 4d. Both play A K 9 7 5, so the scores
    // must be equal, not merely close.
    QTest::newRow("sixth card ignored") << "Ah Kd 9h 7c 5s 3d 2h" << "Ah Kd 9h 7c 5s 4d 2h" << 0;
    // The wheel ranks by its five, not by its ace, so it loses to a six-high straight.
    QTest::newRow("wheel under six high") << "As 2d 3h 4c 5s Kd Kh" << "2d 3h 4c 5s 6h Kd Kh" << -1;
    QTest::newRow("flush fifth card") << "Ah Kh 9h 7h 3h 2c 2d" << "Ah Kh 9h 7h 2h 3c 3d" << 1;
    // The trips decide first: threes full of twos beat twos full of aces.
    QTest::newRow("full house by trips") << "3s 3d 3h 2c 2s" << "2s 2d 2h As Ad" << 1;
    QTest::newRow("full house by pair") << "Ks Kd Kh Qc Qs" << "Ks Kd Kh Jc Js" << 1;
    QTest::newRow("quads kicker") << "9s 9d 9h 9c As 2d 3h" << "9s 9d 9h 9c Ks Qd Jh" << 1;
    QTest::newRow("straight flush over quads") << "5h 6h 7h 8h 9h" << "As Ad Ah Ac Ks" << 1;
    QTest::newRow("steel wheel over quads") << "Ad 2d 3d 4d 5d" << "Ks Kd Kh Kc As" << 1;
    QTest::newRow("trips over two pair") << "2s 2d 2h 4c 5s" << "As Ad Kh Kc Qs" << 1;
    QTest::newRow("straight over trips") << "As 2d 3h 4c 5s" << "As Ad Ah Kc Qs" << 1;
    QTest::newRow("flush over straight") << "2h 3h 4h 5h 7h" << "Ts Jd Qh Kc As" << 1;
}

void TestPokerEvaluator::holdemOrdering()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    const std::uint32_t sa = scoreHigh(cards(a));
    const std::uint32_t sb = scoreHigh(cards(b));
    // The scores are unsigned, so subtracting them would wrap. The difference of the two
    // comparisons gives 1, 0 or -1 instead.
    QCOMPARE((sa > sb) - (sa < sb), expected);
}

// Checks seven-card evaluation against the maximum over the 21 ways to pick five of seven cards,
// for 3000 deals from a fixed seed.
void TestPokerEvaluator::sevenCardShortcutMatchesBestOfFive()
{
    std::mt19937_64 rng(2024);
    for (int round = 0; round < 3000; ++round) {
        Deck deck(rng());
        CardList seven;
        for (int i = 0; i < 7; ++i)
            seven.push_back(*deck.deal());
        std::uint32_t best = 0;
        for (unsigned mask = 0; mask < 128; ++mask) {
            // Each bit of the mask selects one of the seven cards, and only masks with exactly
            // five bits set form a hand.
            if (std::popcount(mask) != 5)
                continue;
            CardList five;
            for (int i = 0; i < 7; ++i)
                if (mask & (1u << i))
                    five.push_back(seven[std::size_t(i)]);
            best = std::max(best, scoreHigh(five));
        }
        const HandValue v = evaluateHigh(seven);
        // The score must be the best one, and the five cards reported must earn it too. A right
        // score with wrong cards would otherwise pass.
        if (v.score != best || scoreHigh(v.cards) != best)
            QFAIL(qPrintable(cardsToString(seven)));
    }
}

// A hand must use exactly two hole cards and three from the board, and most rows are built so that
// ignoring this gives a different answer.
void TestPokerEvaluator::omaha_data()
{
    QTest::addColumn<QString>("hole");
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("description");
    using C = HandCategory;
    // Five hearts could be gathered from Ah and the board, but only three of the board's hearts
    // may play. With a single heart in the hand the best is Js with Jh.
    QTest::newRow("one heart on a four-flush board") << "Ah Kc Qd Js" << "2h 5h 8h Jh 3c" << int(C::Pair)
                                                     << "Pair of Jacks";
    QTest::newRow("four hearts in hand, two on board") << "Ah Kh Qh Jh" << "2h 5h 8c 9d 3s" << int(C::HighCard)
                                                       << "High Card, Ace";
    QTest::newRow("two hearts in hand make the flush") << "Ah 2h Qd Js" << "Kh 5h 8h 9d 3s" << int(C::Flush)
                                                       << "Flush, Ace High";
    QTest::newRow("board straight not usable") << "Ks Kd 2c 2h" << "5c 6d 7h 8s 9c" << int(C::Pair)
                                               << "Pair of Kings";
    // Only three of the four nines can play, and the hand has no pair to fill them up, so the
    // result is trips with ace and king.
    QTest::newRow("board quads give trips") << "Ah Kd 2c 3s" << "9s 9d 9h 9c 3d" << int(C::ThreeOfAKind)
                                            << "Three of a Kind, Nines";
    QTest::newRow("board trips with a pocket pair") << "Ah Ad Kc Qs" << "9s 9d 9h 2c 3d" << int(C::FullHouse)
                                                    << "Full House, Nines full of Aces";
    QTest::newRow("royal") << "As Ks 7d 7c" << "Qs Js Ts 2h 3h" << int(C::StraightFlush) << "Royal Flush";
    // With three board cards the whole flop is used, and only the two hole cards are chosen.
    QTest::newRow("flop only") << "As Ks 7d 7c" << "7s 2h 3h" << int(C::ThreeOfAKind) << "Three of a Kind, Sevens";
    QTest::newRow("five-card omaha") << "Ah Kh 2c 3d 4s" << "Qh Jh Th 5c 9d" << int(C::StraightFlush) << "Royal Flush";
    QTest::newRow("five-card omaha wheel") << "Ah 2c Kh 9s Td" << "3d 4h 5c Qd 8s" << int(C::Straight)
                                           << "Straight, Five High";
}

void TestPokerEvaluator::omaha()
{
    QFETCH(QString, hole);
    QFETCH(QString, board);
    QFETCH(int, category);
    QFETCH(QString, description);
    const CardList h = cards(hole), b = cards(board);
    const HandValue v = evaluateOmaha(h, b);
    QVERIFY(v.valid);
    QCOMPARE(int(v.category), category);
    QCOMPARE(v.description(), description);
    QCOMPARE(scoreOmaha(h, b), v.score);
    // Exactly two of the used cards come from the hand.
    int fromHand = 0;
    for (const Card &c : v.cards)
        fromHand += std::count(h.begin(), h.end(), c) ? 1 : 0;
    QCOMPARE(fromHand, 2);
}

// Every choice of five cards, as two hole cards and three on the board, scores what the same
// five cards score as a high hand (Omaha scores the hands without a pair by their ranks alone).
void TestPokerEvaluator::omahaScoresEveryFiveCardsAsTheHighHand()
{
    // Counts the hands compared, so that a slip in the loop bounds cannot pass unnoticed: 52
    // choose 5 is 2598960.
    int hands = 0;
    int a[5];
    for (a[0] = 0; a[0] < 52; ++a[0])
        for (a[1] = a[0] + 1; a[1] < 52; ++a[1])
            for (a[2] = a[1] + 1; a[2] < 52; ++a[2])
                for (a[3] = a[2] + 1; a[3] < 52; ++a[3])
                    for (a[4] = a[3] + 1; a[4] < 52; ++a[4]) {
                        std::array<Card, 5> five;
                        for (std::size_t i = 0; i < 5; ++i)
                            five[i] = Card::fromIndex(a[i]);
                        // The hole cards are the last two, so a straight flush or a flush is split between them.
                        const std::array<Card, 2> hole{five[3], five[4]};
                        const std::array<Card, 3> board{five[0], five[1], five[2]};
                        const std::uint32_t high = scoreHigh(five);
                        // Two hole cards and three board cards leave a single legal choice, so
                        // equality with the high score is required, not just a lower bound.
                        if (scoreOmaha(hole, board) != high)
                            QFAIL(qPrintable(QStringLiteral("%1 %2 %3 %4 %5").arg(five[0].toString(), five[1].toString(),
                                                                                  five[2].toString(), five[3].toString(),
                                                                                  five[4].toString())));
                        ++hands;
                    }
    QCOMPARE(hands, 2598960);
}

void TestPokerEvaluator::omahaMatchesBruteForce()
{
    std::mt19937_64 rng(99);
    for (int round = 0; round < 500; ++round) {
        Deck deck(rng());
        CardList hole, board;
        for (int i = 0; i < 4; ++i)
            hole.push_back(*deck.deal());
        for (int i = 0; i < 5; ++i)
            board.push_back(*deck.deal());
        // Brute force over every two-plus-three choice through the 5-card scorer.
        std::uint32_t best = 0;
        // Six pairs of hole cards times ten triples from the board make 60 hands per deal.
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                for (unsigned mask = 0; mask < 32; ++mask) {
                    if (std::popcount(mask) != 3)
                        continue;
                    CardList five{hole[std::size_t(i)], hole[std::size_t(j)]};
                    for (int k = 0; k < 5; ++k)
                        if (mask & (1u << k))
                            five.push_back(board[std::size_t(k)]);
                    best = std::max(best, scoreHigh(five));
                }
        QCOMPARE(scoreOmaha(hole, board), best);
    }
}

// Straights and flushes count against a low hand and the ace is high, so the best hand is 7 5 4 3
// 2 in mixed suits. Hands without a pair are compared from the highest card down.
void TestPokerEvaluator::lowballOrdering_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected"); // 1: a is the better low
    QTest::newRow("number one over seven-six") << "7s 5d 4h 3c 2s" << "7s 6d 4h 3c 2s" << 1;
    // The highest card decides before the rest: seven-six beats eight-five although its second
    // card is worse.
    QTest::newRow("seven-six-five over eight") << "7s 6d 5h 4c 2s" << "8s 5d 4h 3c 2d" << 1;
    QTest::newRow("straight counts against") << "Ks Qd Jh 9c 7s" << "6s 5d 4h 3c 2s" << 1;
    // The ranks are those of the best low, but in one suit they make a flush and lose even to a
    // king high.
    QTest::newRow("flush counts against") << "Ks Qd Jh 9c 7s" << "7h 5h 4h 3h 2h" << 1;
    // The ace does not play low here, so A 2 3 4 5 loses to a king high.
    QTest::newRow("ace is high") << "Ks Qd Jh Tc 8s" << "As 2d 3h 4c 5s" << 1;
    QTest::newRow("pair loses to no pair") << "As Kd Qh Jc 9s" << "2s 2d 3h 4c 5s" << 1;
    QTest::newRow("lower pair wins") << "3s 3d 7h 5c 2s" << "4s 4d 7h 5c 2s" << 1;
    QTest::newRow("suits do not matter") << "7s 5d 4h 3c 2s" << "7d 5c 4s 3h 2d" << 0;
}

void TestPokerEvaluator::lowballOrdering()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    const std::uint32_t sa = scoreLowball27(cards(a));
    const std::uint32_t sb = scoreLowball27(cards(b));
    QCOMPARE((sa > sb) - (sa < sb), expected);
    QCOMPARE(evaluateLowball27(cards(a)).score, sa);
}

void TestPokerEvaluator::lowballBestOfSeven()
{
    // The best low leaves out the king and one of the twos. Keeping both twos would make a pair,
    // which is worse than seven high.
    const HandValue v = evaluateLowball27(cards("Kd 7s 5d 4h 3c 2s 2h"));
    QVERIFY(v.valid);
    QCOMPARE(v.kind, HandKind::Lowball27);
    QCOMPARE(v.description(), QStringLiteral("Seven-Five Low"));
    QCOMPARE(cardsToString(v.cards), QStringLiteral("7s 5d 4h 3c 2s"));
    // With exactly five cards there is nothing to leave out, so the pair stays and names the hand.
    QCOMPARE(evaluateLowball27(cards("9s 9d 7h 5c 2s")).description(), QStringLiteral("Pair of Nines"));
}

// Too few cards give an invalid value, and scoreHigh returns 0, the same value the searches above
// start from as their lowest.
void TestPokerEvaluator::tooFewCardsIsInvalid()
{
    QVERIFY(!evaluateHigh(cards("As Ks Qs Js")).valid);
    QCOMPARE(scoreHigh(cards("As Ks Qs Js")), 0u);
    // Five cards in total are not enough for Omaha: the board is one short of the three it must
    // supply. The next check has a full flop but only one hole card.
    QVERIFY(!evaluateOmaha(cards("As Ks Qs"), cards("2c 3c")).valid);
    QVERIFY(!evaluateOmaha(cards("As"), cards("2c 3c 4c")).valid);
    QVERIFY(!evaluateLowball27(cards("7s 5d 4h 3c")).valid);
    QVERIFY(evaluateHigh(cards("As Ks Qs Js 9d")).valid);
}

// The guiless main needs no display. The .moc include below is required because the Q_OBJECT class
// is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestPokerEvaluator)
#include "tst_handevaluator.moc"
