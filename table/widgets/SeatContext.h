#pragma once

// What the parts of a seat (the layout of its items, its chat bubble) read of the seat they serve
// and of the other seats the table shows. The seat implements it, so that its parts know it by
// this alone, and not by the class that owns them.

#include "engine/table/CellPosition.h"
#include "table/widgets/SeatLook.h"

#include <QList>
#include <QRectF>

#include <optional>

// What a seat shown at the table covers, in the table's coordinates: a neighbour's part keeps
// clear of it.
struct SeatZone {
    QRectF seat;
    // Where its hole cards lie, or will lie once dealt.
    QRectF cards;
    // Its chat bubble, while one shows (where asked for).
    std::optional<QRectF> bubble;
    // The seat asked.
    bool self = false;
};

class SeatContext {
public:
    // The look the seat shows.
    virtual const SeatLook& look() const = 0;
    // The side of the table the seat sits on (the left ones are mirrored).
    virtual std::optional<HorizontalPlayerSide> side() const = 0;
    virtual std::optional<CellPosition> cellPosition() const = 0;
    // Where the seat's hole cards lie, or will lie once dealt (in its parent's coordinates).
    virtual QRectF cardZone() const = 0;
    // The seats the table shows, this one among them where it shows, in the table's order; with
    // `bubbles`, each with its chat bubble.
    virtual QList<SeatZone> seatZones(bool bubbles) const = 0;

protected:
    ~SeatContext() = default;
};
