#pragma once

#include <QJsonObject>
#include <QList>
#include <QRandomGenerator>

#include <array>
#include <cstdint>
#include <random>

namespace room {
class Room;
}

namespace room::spin {

// The prize multiplier of a Vazi&Za game, drawn by the room when the game fills: the prize
// pool is the buy-in times the multiplier, paid to the winner. The draw is independent of
// everything else, with these chances (per million games):
//
//   multiplier    games    share of the expected prize
//        2       780,000   1.5600 buy-ins
//        3       140,000   0.4200
//        6        50,000   0.3000
//       10        22,000   0.2200
//       25         6,500   0.1625
//      120         1,200   0.1440
//      240           250   0.0600
//      480            45   0.0216
//     2400             5   0.0120
//
// The expected pool is 2.9001 buy-ins for the three buy-ins paid in: 96.67 % of the entries
// go back to the players, the rest is the house's.
struct Chance {
    int multiplier;
    int perMillion;
};
inline constexpr std::array<Chance, 9> kChances{{{2, 780000}, {3, 140000}, {6, 50000}, {10, 22000}, {25, 6500},
                                                 {120, 1200}, {240, 250}, {480, 45}, {2400, 5}}};
inline constexpr int kDraws = 1'000'000;

// The multiplier of a draw in 0 .. kDraws - 1 (the cumulative table above); out of range: 2.
int multiplierOfDraw(int draw);
// A draw from a random source.
int drawMultiplier(std::mt19937_64& random);
// A draw among the multipliers a game offers (a seed may offer fewer): the table above with the
// others left out, the rest keeping their chances relative to one another. None offered (or
// none known): the whole table.
int drawMultiplier(const QList<int>& offered, QRandomGenerator& random);
// The expected multiplier, in millionths (2,900,100).
std::int64_t expectedMultiplierMillionths();

// Tells the client of a link that a table's prize was drawn (it turns the reel):
// {"type":"spinPrize","tableID":T,"multiplier":M}.
QJsonObject spinPrizeMessage(int tableID, int multiplier);
void announce(Room& room, int tableID, int multiplier);

} // namespace room::spin
