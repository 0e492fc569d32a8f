// The table view's chip flights (ChipFlights.h): bets collected into the pot, single amounts
// moved between a seat and the pot, and pots paid to the winners.
#include "table/window/TableContainerView.h"

#include "table/widgets/ChipView.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PotsView.h"
#include "table/window/ChipFlights.h"
#include "table/window/TableSizing.h"

#include <QTimer>

namespace {

// Gives the first chip whose tag is the seat index, or null. Callers must test the result.
ChipView* seatChipTagged(const QList<ChipView*>& chips, int seat)
{
    for (ChipView* chip : chips)
        if (chip && chip->tag() == seat)
            return chip;
    return nullptr;
}

} // namespace

QList<ChipView*> TableContainerView::flyingChips() const
{
    QList<ChipView*> out;
    // Flights are found by object name among the direct children, so no separate list has to be
    // kept in step.
    for (ChipView* chip : findChildren<ChipView*>(QString::fromLatin1(ChipFlights::kFlyingChipName), Qt::FindDirectChildrenOnly))
        out.append(chip);
    return out;
}

QRect TableContainerView::chipFrameOfSeat(int seat) const
{
    // A seat without a chip gives a null rectangle.
    const ChipView* chip = seatChipTagged(playerChipViews_, seat);
    return chip ? chip->geometry() : QRect();
}

void TableContainerView::animateBetToPot(int seat)
{
    ChipView* source = seatChipTagged(playerChipViews_, seat);
    if (!tableData_ || !source || !firstPotChipView_)
        return;
    // Amount and place are read before setAmount(0) empties the chip; read afterwards, the flight
    // would carry 0.
    const double amount = source->moneyAmount();
    const QRect from = source->geometry();
    source->setAmount(0, tableData_->tableCurrency(), bySize(TableSizing::kChipFonts, size_));
    // The target takes the pot row's top-left corner but the chip's own size, so the chip moves
    // without being resized.
    flights_->fly(from, amount, QRect(firstPotChipView_->geometry().topLeft(), from.size()), kToPotSeconds, [this](ChipView* chip) {
        // The chip rests on the pot for kRemoveAfterMs. It is also the timer's context object, so
        // the timer is dropped if the chip is destroyed first.
        QTimer::singleShot(kRemoveAfterMs, chip, [this, chip] { flights_->remove(chip); });
    });
}

void TableContainerView::animateSeatToPot(int seat, double amount)
{
    const ChipView* source = seatChipTagged(playerChipViews_, seat);
    if (!tableData_ || !source || !firstPotChipView_)
        return;
    const QRect from = source->geometry();
    flights_->fly(from, amount, QRect(firstPotChipView_->geometry().topLeft(), from.size()), kToPotSeconds, [this](ChipView* chip) {
        QTimer::singleShot(kRemoveAfterMs, chip, [this, chip] { flights_->remove(chip); });
    });
}

void TableContainerView::animatePotToSeat(int seat, double amount)
{
    if (!tableData_ || !firstPotChipView_)
        return;
    flights_->fly(firstPotChipView_->geometry(), amount, chipFrameOfSeat(seat), kToSeatSeconds,
            [this, seat](ChipView* chip) {
                // The flight is removed first, then the seat is redrawn from the model as it is on
                // arrival, not at take-off.
                flights_->remove(chip);
                if (PokerPlayerCell* cell = seatCell(seat))
                    updatePlayerCell(cell, seat);
            });
}

void TableContainerView::animatePotToWinners(int seat, const PotDetail& pot, std::optional<qint64> amount)
{
    if (!tableData_ || !firstPotChipView_ || !r2tPotChipView_)
        return;
    // The start is taken before refreshPots() lays the rows out again without this pot.
    const QRect from = (pot.isRunItTwice ? r2tPotChipView_ : firstPotChipView_)->geometry();
    // The model is const here but its info is not: the pot disappears for every holder of this
    // model. Of several equal pots just one is removed.
    if (tableData_->info)
        tableData_->info->pots.removeOne(pot);
    refreshPots();
    if (ChipView* chip = seatChipTagged(playerChipViews_, seat))
        chip->setAmount(0, tableData_->tableCurrency(), bySize(TableSizing::kChipFonts, size_));
    // For a pot of 500, a winner's share of 250 passed as the amount flies as 250; with no amount
    // given, 500 flies.
    flights_->fly(from, double(amount.value_or(pot.amount)), chipFrameOfSeat(seat), kToSeatSeconds,
            [this, seat](ChipView* chip) {
                flights_->remove(chip);
                if (PokerPlayerCell* cell = seatCell(seat))
                    updatePlayerCell(cell, seat);
            });
}
