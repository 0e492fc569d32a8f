#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>

// Where table windows go: the screen is cut into four half-screen cells. New windows fill the
// top-left, top-right, bottom-left and bottom-right cells in this order, twice; from the ninth
// window on they alternate between the two top cells. Re-tiling puts every window in the cell
// of its index with the size of a cell.
//
// A cell is measured with the screen's height going up from its bottom edge, as the window's
// bottom-left corner: a top cell's corner sits 15 points below the middle, a bottom cell's on
// the screen's bottom. frameTopLeft() turns such a corner into the top-left position of a
// window frame of a given height.
namespace TableWindowLayout {

struct Cell {
    bool right = false;
    bool bottom = false;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The content size and minimum content size of a table window.
inline constexpr double tableWidth = 650;
inline constexpr double tableHeight = 466.25;
// The content size of a tournament window (also its minimum).
inline constexpr int tournamentWidth = 1250;
inline constexpr int tournamentHeight = 750;

// The cell of the newest table window when it is window number k (counted from 0).
Cell openingCell(int k);
// The cell of the window at index i when re-tiling.
Cell tilingCell(int i);

// The bottom-left corner of a cell, y counted upwards from the screen's bottom.
// The screen size is the size of the main screen's frame.
QPointF cellOrigin(const Cell& cell, const QSizeF& screen);
// tableWindowOrigin for window number k.
QPointF tableWindowOrigin(int k, const QSizeF& screen);
// The size of a cell, W / 2 x (H / 2 - 15): a re-tiled window's frame fills it (the window's
// content is the cell less the frame the window manager draws).
QSizeF tileSize(const QSizeF& screen);

// The top-left position, in screen coordinates, of a window frame of the given height whose
// bottom-left corner is `origin` (y counted upwards).
QPoint frameTopLeft(const QPointF& origin, const QRect& screen, int frameHeight);

} // namespace TableWindowLayout
