/*
 * Maps a uniform random number to a prize multiplier by walking the running sum of kChances, and
 * posts the result to a room as a message. The compile-time sum check ensures every draw in range
 * finds a row.
 */
#include "engine/room/spin/SpinPrizeDraw.h"

#include "engine/room/Room.h"

namespace room::spin {

static_assert([] {
    int sum = 0;
    for (const Chance& c : kChances)
        sum += c.perMillion;
    return sum == kDraws;
}(), "the chances add up to a million");

int multiplierOfDraw(int draw)
{
    if (draw < 0 || draw >= kDraws)
        return kChances.front().multiplier;
    int upTo = 0;
    for (const Chance& c : kChances) {
        upTo += c.perMillion;
        // Strictly less: 779,999 still gives 2, while 780,000 gives 3.
        if (draw < upTo)
            return c.multiplier;
    }
    return kChances.front().multiplier;
}

int drawMultiplier(std::mt19937_64& random)
{
    // Both bounds are inclusive, hence the minus one.
    std::uniform_int_distribution<int> uniform(0, kDraws - 1);
    return multiplierOfDraw(uniform(random));
}

int drawMultiplier(const QList<int>& offered, QRandomGenerator& random)
{
    int total = 0;
    // Walks the table, not the list, so duplicates in offered add no weight and unknown
    // multipliers are ignored.
    for (const Chance& c : kChances)
        if (offered.contains(c.multiplier))
            total += c.perMillion;
    if (total == 0)
        return multiplierOfDraw(int(random.bounded(quint32(kDraws))));
    int draw = int(random.bounded(quint32(total)));
    for (const Chance& c : kChances) {
        if (!offered.contains(c.multiplier))
            continue;
        if (draw < c.perMillion)
            return c.multiplier;
        // With 2 and 6 offered, total is 830,000; a draw of 800,000 leaves 20,000, which falls
        // under 6's 50,000.
        draw -= c.perMillion;
    }
    return kChances.front().multiplier;
}

std::int64_t expectedMultiplierMillionths()
{
    std::int64_t sum = 0;
    for (const Chance& c : kChances)
        sum += std::int64_t(c.multiplier) * c.perMillion;
    return sum;
}

QJsonObject spinPrizeMessage(int tableID, int multiplier)
{
    return {{"type", "spinPrize"}, {"tableID", tableID}, {"multiplier", multiplier}};
}

void announce(Room& room, int tableID, int multiplier) { room.post(spinPrizeMessage(tableID, multiplier)); }

} // namespace room::spin
