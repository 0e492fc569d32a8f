#include "table/widgets/PotsView.h"

#include "engine/core/UserDefaults.h"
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
    ChipView* previous = nullptr;
    for (const PotDetail& pot : std::as_const(pots))
        previous = addPotChip(pot, previous);
}

ChipView* PotsView::addPotChip(const PotDetail& pot, ChipView* previous)
{
    auto* chip = BaseView::make<ChipView>();
    overhang_->add(chip);
    anchors(chip).centerY.equalTo(anchors(this).centerY);
    if (!previous)
        anchors(chip).leading.equalTo(anchors(this).leading);
    else if (pot.isSecondBoard && UserDefaults::orientationIsPortrait())
        anchors(chip).leading.equalTo(anchors(previous).trailing).offset(2);
    else
        anchors(chip).trailing.equalTo(anchors(previous).leading).offset(-2);
    anchors(chip).height.equalTo(bySize(kChipHeights, gameSize));
    chip->updateChipImage();
    // A pot needs the currency; without one (not a case the table window has) it shows as chips.
    chip->setAmount(double(potAmount(pot)), currency.value_or(Currency {}), bySize(kFontSizes, gameSize));
    chip->setTag(pot.index);
    potViews_.append(chip);
    return chip;
}
