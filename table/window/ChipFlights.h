#pragma once

// The chips flying over a table view. Each flight is a ChipView on top of every other view of the
// table; it leaves once it has landed and is kept, hidden, for the next flights. Frames are in
// the view's coordinates, where the seat chips and the pot rows live. The table says how a chip
// shows an amount (its money and the size class's font).

#include <QList>
#include <QPointer>
#include <QRect>

#include <functional>
#include <utility>

class ChipView;
class QWidget;

class ChipFlights {
public:
    // The object name of a chip in flight.
    static constexpr const char* kFlyingChipName = "flyingChip";

    using ShowAmount = std::function<void(ChipView& chip, double amount)>;
    ChipFlights(QWidget& view, ShowAmount showAmount) : view_(view), showAmount_(std::move(showAmount)) {}

    // One flight: a chip (one kept from an earlier flight, or a new one) with `amount` at `from`
    // moves to `to`; `landed` runs when it is there.
    ChipView* fly(const QRect& from, double amount, const QRect& to, double seconds, std::function<void(ChipView*)> landed);
    // A landed chip leaves.
    void remove(ChipView* chip);

private:
    QWidget& view_;
    ShowAmount showAmount_;
    // Landed chips kept for the next flights: more than a table has in the air at once.
    static constexpr int kSpareChips = 48;
    QList<QPointer<ChipView>> spareChips_;
};
