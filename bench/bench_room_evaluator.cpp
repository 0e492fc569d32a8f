// Speed of the local room's hand evaluator: evaluations per second for hold'em (score only
// and full evaluation), omaha and 2-7 lowball over pre-dealt random hands.
// Run: build/bench/bench_room_evaluator [hands]

#include "engine/room/poker/HandEvaluator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace room::poker;

namespace {

struct Dealt {
    Card cards[9]; // 4 hole + 5 board (hold'em uses 2 + 5)
};

// Calls evaluate on every hand, repeats times over, and divides the number of calls by the wall
// time; 200000 hands with 10 repeats count as 2,000,000 evaluations.
template<typename F>
void measure(const char *name, const std::vector<Dealt> &hands, int repeats, F &&evaluate)
{
    // Printing the sum keeps the results in use, so the compiler cannot drop the calls being
    // timed.
    std::uint64_t checksum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < repeats; ++r)
        for (const Dealt &d : hands)
            checksum += evaluate(d);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double count = double(hands.size()) * repeats;
    std::printf("%-28s %12.0f evaluations/s  (%.0f in %.3f s, checksum %llu)\n", name, count / elapsed.count(), count,
                elapsed.count(), static_cast<unsigned long long>(checksum));
}

} // namespace

int main(int argc, char **argv)
{
    // Text that is no number gives 0 from atoi and so ends up as 1000 hands.
    const int count = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 200000;
    std::vector<Dealt> hands(std::size_t(count), Dealt{});
    for (int i = 0; i < count; ++i) {
        // The seed depends on the index alone, and dealing is finished before any clock starts.
        Deck deck(std::uint64_t(i) * 7919u + 1u);
        for (Card &c : hands[std::size_t(i)].cards)
            c = *deck.deal();
    }

    // Skips the first two cards: indices 2 to 8 are two hole cards and the board.
    measure("hold'em 7 cards, score", hands, 10, [](const Dealt &d) { return scoreHigh(std::span(d.cards + 2, 7)); });
    measure("hold'em 7 cards, full", hands, 3, [](const Dealt &d) {
        return evaluateHigh(std::span(d.cards + 2, 7)).score;
    });
    measure("hold'em 5 cards, score", hands, 10, [](const Dealt &d) { return scoreHigh(std::span(d.cards, 5)); });
    // Hole cards and board go in separately, since omaha takes exactly two from the hand.
    measure("omaha 4 + 5, score", hands, 1, [](const Dealt &d) {
        return scoreOmaha(std::span(d.cards, 4), std::span(d.cards + 4, 5));
    });
    measure("2-7 lowball 5 cards, score", hands, 10, [](const Dealt &d) {
        return scoreLowball27(std::span(d.cards, 5));
    });
    return 0;
}
