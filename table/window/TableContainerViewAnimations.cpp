// The table view's chip flights: bets collected into the pot, single amounts moved between a
// seat and the pot, and pots paid to the winners. Each flight is a ChipView on top of every other
// view of the table; it leaves once it has landed and is kept, hidden, for the next flights.
// Frames are in this view's coordinates, where the seat chips and the pot rows live.
#include "table/window/TableContainerView.h"

#include "table/widgets/ChipView.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PotsView.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QTimer>

#include <cmath>

namespace {

const char* const kFlyingChipName = "flyingChip";

ChipView* seatChipTagged(const QList<ChipView*>& chips, int seat)
{
    for (ChipView* chip : chips)
        if (chip && chip->tag() == seat)
            return chip;
    return nullptr;
}

} // namespace

// A landed chip leaves at once. It is kept, hidden, for the next flights: the chips kept are as
// many as were ever in the air at once (every bet of a full table, then the pots to the winners,
// streets overlapping when the players act at once), so steady play makes none. Past
// kSpareChips they are deleted when the event loop next turns, outside the animation that
// carried them.
void TableContainerView::removeFlyingChip(ChipView* chip)
{
    chip->hide();
    chip->setObjectName(QString());
    spareChips_.removeAll(nullptr);
    if (spareChips_.size() < kSpareChips && !spareChips_.contains(chip))
        spareChips_.append(chip);
    else
        chip->deleteLater();
}

QList<ChipView*> TableContainerView::flyingChips() const
{
    QList<ChipView*> out;
    for (ChipView* chip : findChildren<ChipView*>(QString::fromLatin1(kFlyingChipName), Qt::FindDirectChildrenOnly))
        out.append(chip);
    return out;
}

QRect TableContainerView::chipFrameOfSeat(int seat) const
{
    const ChipView* chip = seatChipTagged(playerChipViews_, seat);
    return chip ? chip->geometry() : QRect();
}

ChipView* TableContainerView::flyChip(const QRect& from, double amount, const QRect& to, double seconds,
                                        std::function<void(ChipView*)> landed)
{
    ChipView* chip = nullptr;
    while (!chip && !spareChips_.isEmpty())
        chip = spareChips_.takeLast();
    if (chip)
        chip->releaseItems(); // its last flight may have held them for another height
    else
        chip = BaseView::make<ChipView>();
    chip->setObjectName(QString::fromLatin1(kFlyingChipName));
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    chip->setAmount(amount, tableData_->tableCurrency(), bySize(kChipFonts, size_));
    // The flight places the chip by its frame, not by the layout.
    double natural = from.width();
    if (const ConstraintPtr w = chip->widthConstraint()) {
        natural = w->constant();
        w->deactivate();
    }
    // An empty seat chip has no width: the flying chip lands on its middle at its own size.
    QRect target = to;
    if (target.width() <= 0) {
        target = QRect(0, 0, int(std::ceil(natural)), from.height());
        target.moveCenter(to.center());
    }
    if (chip->parentWidget() != this)
        chip->setParent(this);
    chip->setGeometry(from);
    chip->show();
    chip->raise();
    // Most flights keep the chip's height (a bet to the pot keeps its size): its items stay put
    // and each step of the flight is a move alone, with no layout of the chip.
    if (from.height() == target.height())
        chip->holdItems();
    QPointer<ChipView> guard(chip);
    Animations::group(
        Timing(seconds), [&] { Animations::frame(chip, target); },
        [guard, landed = std::move(landed)] {
            if (guard)
                landed(guard);
        });
    return chip;
}

void TableContainerView::animateBetToPot(int seat)
{
    ChipView* source = seatChipTagged(playerChipViews_, seat);
    if (!tableData_ || !source || !firstPotChipView_)
        return;
    const double amount = source->moneyAmount();
    const QRect from = source->geometry();
    source->setAmount(0, tableData_->tableCurrency(), bySize(kChipFonts, size_));
    flyChip(from, amount, QRect(firstPotChipView_->geometry().topLeft(), from.size()), kToPotSeconds, [this](ChipView* chip) {
        QTimer::singleShot(kRemoveAfterMs, chip, [this, chip] { removeFlyingChip(chip); });
    });
}

void TableContainerView::animateSeatToPot(int seat, double amount)
{
    const ChipView* source = seatChipTagged(playerChipViews_, seat);
    if (!tableData_ || !source || !firstPotChipView_)
        return;
    const QRect from = source->geometry();
    flyChip(from, amount, QRect(firstPotChipView_->geometry().topLeft(), from.size()), kToPotSeconds, [this](ChipView* chip) {
        QTimer::singleShot(kRemoveAfterMs, chip, [this, chip] { removeFlyingChip(chip); });
    });
}

void TableContainerView::animatePotToSeat(int seat, double amount)
{
    if (!tableData_ || !firstPotChipView_)
        return;
    flyChip(firstPotChipView_->geometry(), amount, chipFrameOfSeat(seat), kToSeatSeconds,
            [this, seat](ChipView* chip) {
                removeFlyingChip(chip);
                if (PokerPlayerCell* cell = seatCell(seat))
                    updatePlayerCell(cell, seat);
            });
}

void TableContainerView::animatePotToWinners(int seat, const PotDetail& pot, std::optional<qint64> amount)
{
    if (!tableData_ || !firstPotChipView_ || !r2tPotChipView_)
        return;
    const QRect from = (pot.isRunItTwice ? r2tPotChipView_ : firstPotChipView_)->geometry();
    if (tableData_->info)
        tableData_->info->pots.removeOne(pot);
    refreshPots();
    if (ChipView* chip = seatChipTagged(playerChipViews_, seat))
        chip->setAmount(0, tableData_->tableCurrency(), bySize(kChipFonts, size_));
    flyChip(from, double(amount.value_or(pot.amount)), chipFrameOfSeat(seat), kToSeatSeconds,
            [this, seat](ChipView* chip) {
                removeFlyingChip(chip);
                if (PokerPlayerCell* cell = seatCell(seat))
                    updatePlayerCell(cell, seat);
            });
}
