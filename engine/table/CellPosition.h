#pragma once

// Where a seat is drawn around the table, and which way its seat artwork faces.

// Which end of the seat artwork holds the avatar. With `right` the artwork is drawn as painted
// (avatar at the right end, texts to its left); with `left` it is mirrored.
enum class HorizontalPlayerSide : int { right = 0, left = 1 };

// A seat position of the table drawing, 0 to 9, clockwise from the top centre: 0 top centre,
// 1 top right, 2 and 3 the right side, 4 bottom right, 5 bottom centre, 6 bottom left, 7 and 8
// the left side, 9 top left. Seats on the left half mirror their artwork so that the avatar sits
// on the outer end and the dealer button on the end that faces the middle of the table.
struct CellPosition {
    static constexpr int count = 10;

    int rawValue = 0;

    CellPosition() = default;
    constexpr CellPosition(int raw) : rawValue(raw) {} // NOLINT: positions travel as plain ints
    constexpr operator int() const { return rawValue; } // NOLINT

    constexpr bool isValid() const { return rawValue >= 0 && rawValue < count; }
    constexpr HorizontalPlayerSide playerSide() const
    {
        return rawValue >= 6 && rawValue <= 9 ? HorizontalPlayerSide::left : HorizontalPlayerSide::right;
    }
};
