/*
 * Computes cells and corners from plain numbers, with no window touched: a cell gives a
 * bottom-left corner, which frameTopLeft() flips into Qt's downward y.
 */
#include "app/TableWindowLayout.h"

#include <cmath>

namespace TableWindowLayout {

Cell openingCell(int k)
{
    if (k == 2 || k == 6)
        return {false, true};
    if (k == 3 || k == 7)
        return {true, true};
    return {k % 2 != 0, false};
}

Cell tilingCell(int i)
{
    const bool bottom = i == 2 || i == 3 || i == 6 || i == 7;
    return {i % 2 != 0, bottom};
}

QPointF cellOrigin(const Cell& cell, const QSizeF& screen)
{
    const double x = cell.right ? screen.width() / 2 : 0;
    const double y = cell.bottom ? 0 : screen.height() / 2 - 15;
    return {x, y};
}

QPointF tableWindowOrigin(int k, const QSizeF& screen) { return cellOrigin(openingCell(k), screen); }

QSizeF tileSize(const QSizeF& screen) { return {screen.width() / 2, screen.height() / 2 - 15}; }

QPoint frameTopLeft(const QPointF& origin, const QRect& screen, int frameHeight)
{
    // On a 1920 x 1080 screen at 0, 0 with frames 525 high, a top cell (y 525) lands at 30 and a
    // bottom cell (y 0) at 555.
    const double top = screen.top() + screen.height() - origin.y() - frameHeight;
    return {screen.left() + int(std::lround(origin.x())), int(std::lround(top))};
}

} // namespace TableWindowLayout
