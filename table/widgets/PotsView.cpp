#include "table/widgets/PotsView.h"

#include "engine/skin/Skin.h"
#include "table/widgets/ChipView.h"

#include <QEvent>

PotsView::PotsView(QWidget* parent) : BaseView(parent), overhang_(std::make_unique<OverhangingViews>(this))
{
    setObjectName(QStringLiteral("potsView"));
}

PotsView::~PotsView() = default;

QList<ChipView*> PotsView::potViews() const
{
    QList<ChipView*> out;
    for (const auto& v : potViews_)
        if (v)
            out.append(v);
    return out;
}

qint64 PotsView::potAmount(const PotDetail& pot)
{
    return pot.amount + (Skin::current().potIncludesExtra ? pot.extraAmount : 0);
}

bool PotsView::event(QEvent* e)
{
    const bool handled = BaseView::event(e);
    if (overhang_->ownerEvent(e))
        updatePots(); // the chips' constraints to this view were dropped with the move
    return handled;
}

void PotsView::updatePots()
{
    for (const auto& v : std::as_const(potViews_))
        delete v.data();
    potViews_.clear();
    setHidden(pots.isEmpty());
    for (const PotDetail& pot : std::as_const(pots))
        addPotChip(pot);
    placeChips();
}

ChipView* PotsView::addPotChip(const PotDetail& pot)
{
    auto* chip = BaseView::make<ChipView>();
    overhang_->add(chip);
    anchors(chip).height.equalTo(bySize(kChipHeights, gameSize));
    chip->updateChipImage();
    // A pot needs the currency; without one (not a case the table window has) it shows as chips.
    chip->setAmount(double(potAmount(pot)), currency.value_or(Currency {}), bySize(kFontSizes, gameSize));
    chip->setTag(pot.index);
    potViews_.append(chip);
    return chip;
}

void PotsView::placeChips()
{
    // The chips' widths are known once their amounts are set: fill rows left to right, a new row
    // when the next chip would make the row wider than allowed, and centre each row.
    const double h = bySize(kChipHeights, gameSize);
    QList<QList<ChipView*>> rows{{}};
    double rowWidth = 0;
    for (const auto& v : std::as_const(potViews_)) {
        const double w = v->widthConstraint()->constant();
        if (!rows.last().isEmpty() && maxRowWidth > 0 && rowWidth + kGap + w > maxRowWidth) {
            rows.append(QList<ChipView*>());
            rowWidth = 0;
        }
        rowWidth += (rows.last().isEmpty() ? 0 : kGap) + w;
        rows.last().append(v);
    }
    double below = 0; // the lowest row's centre so far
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
        ChipView* previous = nullptr;
        for (ChipView* chip : std::as_const(rows[r])) {
            anchors(chip).centerY.equalTo(anchors(this).centerY).offset(y);
            if (previous)
                anchors(chip).left.equalTo(anchors(previous).right).offset(kGap);
            else
                anchors(chip).left.equalTo(anchors(this).centerX).offset(-width / 2);
            previous = chip;
        }
    }
}
