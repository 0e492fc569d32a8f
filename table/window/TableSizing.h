#pragma once

// The table window's size classes as values: which class a window's content size falls in, and
// the size of the table drawing in each class. Every distance of the seat layout is a fraction
// of that base size; the views that vary fonts or scales by class keep their own four values,
// the table's middle (its pots, chips and board) here, where the table's parts all read them.

#include "table/widgets/TableSizeClass.h"

#include <QSizeF>

#include <array>
#include <optional>

// Original name: MacGameSizes.
namespace TableSizing {

// The class for a table window whose content is `width` x `height` points.
TableSizeClass gameSize(double width, double height);

// The table drawing of the class: 510 x 272, 600 x 320, 780 x 416, 1050 x 560 (all 15 : 8).
QSizeF baseTableSize(TableSizeClass size);

// The class with that raw value (0 to 3), or none.
std::optional<TableSizeClass> fromRawValue(int rawValue);

// By size class (verySmall, small, medium, big): the pot pill's and the blinds line's font, the
// chips' font, the board's scale, the pot pill's height and a run-it-twice pot's height.
inline constexpr std::array<double, 4> kPotLabelFonts {9, 11, 13, 14};
inline constexpr std::array<double, 4> kChipFonts {6.5, 9, 11, 13};
inline constexpr std::array<double, 4> kBoardScales {0.65, 0.8, 1.0, 1.2};
inline constexpr std::array<double, 4> kPotLabelHeights {17, 19, 21, 22};
inline constexpr std::array<double, 4> kRunItTwicePotHeights {10.5, 13, 15, 17};
// The centre of the board above the table's centre.
inline constexpr double kBoardLift = 12;

} // namespace TableSizing
