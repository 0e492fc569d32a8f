#pragma once

#include <array>

// The table window's four size classes, chosen from the window's frame. Views of the table keep
// their sizes and fonts in small tables indexed by the class.
// Original name: MacGameSize.
enum class TableSizeClass : int { verySmall = 0, small = 1, medium = 2, big = 3 };

// The entry of a four-entry size table for a class (the last entry for anything beyond big).
template <class T>
constexpr T bySize(const std::array<T, 4>& table, TableSizeClass size)
{
    const int i = static_cast<int>(size);
    return table[std::size_t(i < 0 ? 0 : i > 3 ? 3 : i)];
}
