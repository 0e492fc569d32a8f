/*
 * Maps a window's content size to a size class, a class to the size of its table drawing, and a
 * raw number to a class if it is in range.
 */
#include "table/window/TableSizing.h"

namespace TableSizing {

TableSizeClass gameSize(double width, double height)
{
    // The first rule that matches wins; every bound belongs to the smaller class.
    if (height <= 526.25)
        return TableSizeClass::verySmall;
    if (width <= 710)
        return TableSizeClass::verySmall;
    // Both bounds must be exceeded: 1400 x 900 is not big, matches neither test below and ends as
    // medium.
    if (width > 1340 && height > 930)
        return TableSizeClass::big;
    if (height <= 650)
        return TableSizeClass::small;
    if (width <= 860)
        return TableSizeClass::small;
    return TableSizeClass::medium;
}

QSizeF baseTableSize(TableSizeClass size)
{
    switch (size) {
    case TableSizeClass::verySmall: return {510, 272};
    case TableSizeClass::small: return {600, 320};
    case TableSizeClass::medium: return {780, 416};
    case TableSizeClass::big: return {1050, 560};
    }
    return {780, 416};
}

std::optional<TableSizeClass> fromRawValue(int rawValue)
{
    // Checked before the cast, as a value outside the enum would match no case in baseTableSize().
    if (rawValue < int(TableSizeClass::verySmall) || rawValue > int(TableSizeClass::big))
        return std::nullopt;
    return TableSizeClass(rawValue);
}

} // namespace TableSizing
