/*
 * Sorts a window size into one of four classes, gives each class a base table size, and turns a
 * stored integer back into a class.
 */
#include "table/window/MacGameSizes.h"

namespace MacGameSizes {

MacGameSize gameSize(double width, double height)
{
    // The first rule that matches wins; every bound belongs to the smaller class.
    if (height <= 526.25)
        return MacGameSize::verySmall;
    if (width <= 710)
        return MacGameSize::verySmall;
    // Both bounds must be passed: 1400 by 900 fails on height and, clearing the later tests, ends
    // as medium.
    if (width > 1340 && height > 930)
        return MacGameSize::big;
    if (height <= 650)
        return MacGameSize::small;
    if (width <= 860)
        return MacGameSize::small;
    return MacGameSize::medium;
}

QSizeF baseTableSize(MacGameSize size)
{
    switch (size) {
    case MacGameSize::verySmall: return {510, 272};
    case MacGameSize::small: return {600, 320};
    case MacGameSize::medium: return {780, 416};
    case MacGameSize::big: return {1050, 560};
    }
    return {780, 416};
}

std::optional<MacGameSize> fromRawValue(int rawValue)
{
    // The range check comes before the cast.
    if (rawValue < int(MacGameSize::verySmall) || rawValue > int(MacGameSize::big))
        return std::nullopt;
    return MacGameSize(rawValue);
}

} // namespace MacGameSizes
