#pragma once

// The table window's size classes as values: which class a window's content size falls in, and
// the size of the table drawing in each class. Every distance of the seat layout is a fraction
// of that base size; the views that vary fonts or scales by class keep their own four values.

#include "table/widgets/TableSizeClass.h"

#include <QSizeF>

#include <optional>

// Original name: MacGameSizes.
namespace TableSizing {

// The class for a table window whose content is `width` x `height` points.
TableSizeClass gameSize(double width, double height);

// The table drawing of the class: 510 x 272, 600 x 320, 780 x 416, 1050 x 560 (all 15 : 8).
QSizeF baseTableSize(TableSizeClass size);

// The class with that raw value (0 to 3), or none.
std::optional<TableSizeClass> fromRawValue(int rawValue);

} // namespace TableSizing
