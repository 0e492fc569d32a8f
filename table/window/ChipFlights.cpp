#include "table/window/ChipFlights.h"

#include "table/widgets/ChipView.h"
#include "widgets/BaseView.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <cmath>

// A landed chip leaves at once. It is kept, hidden, for the next flights: the chips kept are as
// many as were ever in the air at once (every bet of a full table, then the pots to the winners,
// streets overlapping when the players act at once), so steady play makes none. Past
// kSpareChips they are deleted when the event loop next turns, outside the animation that
// carried them.
void ChipFlights::remove(ChipView* chip)
{
    chip->hide();
    chip->releaseItems(); // its items' picture goes
    chip->setObjectName(QString());
    spareChips_.removeAll(nullptr);
    if (spareChips_.size() < kSpareChips && !spareChips_.contains(chip))
        spareChips_.append(chip);
    else
        chip->deleteLater();
}

ChipView* ChipFlights::fly(const QRect& from, double amount, const QRect& to, double seconds, std::function<void(ChipView*)> landed)
{
    ChipView* chip = nullptr;
    while (!chip && !spareChips_.isEmpty())
        chip = spareChips_.takeLast();
    if (!chip)
        chip = BaseView::make<ChipView>();
    chip->setObjectName(QString::fromLatin1(kFlyingChipName));
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    showAmount_(*chip, amount);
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
    if (chip->parentWidget() != &view_)
        chip->setParent(&view_);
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
