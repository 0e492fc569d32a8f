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
        if (draw < upTo)
            return c.multiplier;
    }
    return kChances.front().multiplier;
}

int drawMultiplier(std::mt19937_64& random)
{
    std::uniform_int_distribution<int> uniform(0, kDraws - 1);
    return multiplierOfDraw(uniform(random));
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
