#include "table/widgets/PotsView.h"

#include "engine/skin/Skin.h"
#include "table/widgets/ChipView.h"

#include <QEvent>
#include <QRect>

PotsView::PotsView(QWidget* parent) : BaseView(parent), overhang_(std::make_unique<OverhangingViews>(this))
{
    setObjectName(QStringLiteral("potsView"));
}

PotsView::~PotsView() = default;

QList<ChipView*> PotsView::potViews() const
{
    QList<ChipView*> out;
    for (qsizetype i = 0; i < std::min(shown_, potViews_.size()); ++i)
        if (potViews_[i].view)
            out.append(potViews_[i].view);
    return out;
}

qint64 PotsView::potAmount(const PotDetail& pot)
{
    return pot.amount + (Skin::current().potIncludesExtra ? pot.extraAmount : 0);
}

bool PotsView::event(QEvent* e)
{
    const bool handled = BaseView::event(e);
    if (overhang_->ownerEvent(e)) {
        // The chips' constraints to this view were dropped with the move: place them again.
        for (PlacedChip& v : potViews_) {
            Anchors::deactivate(v.placing);
            v.placing.clear();
            v.place.reset();
        }
        updatePots();
    }
    return handled;
}

void PotsView::updatePots()
{
    potViews_.removeIf([](const PlacedChip& v) { return !v.view; });
    // The chips stay from one set of pots to the next: the first ones show the pots, the rest
    // wait hidden for a hand with more pots.
    shown_ = pots.size();
    for (qsizetype i = 0; i < pots.size(); ++i) {
        ChipView* chip = i < potViews_.size() ? potViews_[i].view.data() : addPotChip();
        PlacedChip& placed = potViews_[i];
        placed.height->setConstant(bySize(kChipHeights, gameSize));
        if (!overhang_->isWanted(chip)) {
            overhang_->setWanted(chip, true);
            placed.height->activate();
            chip->widthConstraint()->activate();
        }
        showPot(chip, pots[i]);
    }
    // A hidden chip holds no constraint outside itself: the table's layout passes skip it.
    for (qsizetype i = pots.size(); i < potViews_.size(); ++i) {
        PlacedChip& placed = potViews_[i];
        if (!overhang_->isWanted(placed.view))
            continue;
        overhang_->setWanted(placed.view, false);
        Anchors::deactivate(placed.placing);
        placed.placing.clear();
        placed.place.reset();
        placed.height->deactivate();
        placed.view->widthConstraint()->deactivate();
    }
    setHidden(pots.isEmpty());
    placeChips();
}

ChipView* PotsView::addPotChip()
{
    auto* chip = BaseView::make<ChipView>();
    // A new widget is 640 by 480: shown at that size in the table until the layout places it, it
    // would repaint the whole table (and draw a giant chip should a frame come first).
    chip->setGeometry(QRect());
    overhang_->add(chip);
    PlacedChip placed;
    placed.view = chip;
    placed.height = anchors(chip).height.equalTo(bySize(kChipHeights, gameSize));
    chip->updateChipImage();
    potViews_.append(placed);
    return chip;
}

void PotsView::showPot(ChipView* chip, const PotDetail& pot)
{
    // A pot needs the currency; without one (not a case the table window has) it shows as chips.
    chip->setAmount(double(potAmount(pot)), currency.value_or(Currency {}), bySize(kFontSizes, gameSize));
    chip->setTag(pot.index);
}

void PotsView::placeChips()
{
    // The chips' widths are known once their amounts are set: fill rows left to right, a new row
    // when the next chip would make the row wider than allowed, and centre each row.
    const double h = bySize(kChipHeights, gameSize);
    QList<QList<ChipView*>> rows{{}};
    double rowWidth = 0;
    for (qsizetype i = 0; i < shown_; ++i) {
        ChipView* v = potViews_[i].view;
        const double w = v->widthConstraint()->constant();
        if (!rows.last().isEmpty() && maxRowWidth > 0 && rowWidth + kGap + w > maxRowWidth) {
            rows.append(QList<ChipView*>());
            rowWidth = 0;
        }
        rowWidth += (rows.last().isEmpty() ? 0 : kGap) + w;
        rows.last().append(v);
    }
    double below = 0; // the lowest row's centre so far
    qsizetype index = 0; // the chips go into the rows in their order
    for (qsizetype r = 0; r < rows.size(); ++r) {
        double width = -kGap;
        for (ChipView* chip : std::as_const(rows[r]))
            width += chip->widthConstraint()->constant() + kGap;
        double y = 0;
        if (r > 0 && r - 1 < rowOffsets.size()) {
            y = rowOffsets[r - 1];
        } else if (r > 0) {
            below += h + kGap;
            y = below;
        }
        // A row at or below the first parts around the hole: its first half ends at the hole's
        // left edge, the rest begins at its right edge.
        const bool parted = rowHole > 0 && y >= 0;
        const qsizetype leftCount = parted ? (rows[r].size() + 1) / 2 : rows[r].size();
        double leftWidth = -kGap;
        for (qsizetype k = 0; k < leftCount; ++k)
            leftWidth += rows[r][k]->widthConstraint()->constant() + kGap;
        ChipView* previous = nullptr;
        for (qsizetype k = 0; k < rows[r].size(); ++k) {
            ChipView* chip = rows[r][k];
            if (parted && k == leftCount)
                previous = nullptr; // the right half starts afresh at the hole's right edge
            PlacedChip& placed = potViews_[index++];
            const double first = !parted ? -width / 2 : k < leftCount ? -rowHole / 2 - leftWidth : rowHole / 2;
            const Place place {y, previous ? int(index - 2) : -1, previous ? 0 : first};
            if (placed.place && placed.place->previous == place.previous && placed.placing.size() == 2) {
                // The same chips hold it in place: only the distances change (if any).
                if (placed.place->y != place.y)
                    placed.placing[0]->setConstant(y);
                if (placed.place->x != place.x)
                    placed.placing[1]->setConstant(place.x);
                placed.place = place;
            } else if (placed.place != place) {
                Anchors::deactivate(placed.placing);
                placed.placing = {anchors(chip).centerY.equalTo(anchors(this).centerY).offset(y),
                                  previous ? anchors(chip).left.equalTo(anchors(previous).right).offset(kGap)
                                           : anchors(chip).left.equalTo(anchors(this).centerX).offset(place.x)};
                placed.place = place;
            }
            previous = chip;
        }
    }
}
