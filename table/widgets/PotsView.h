#pragma once

// The pots of one board as a row of pot chips. The first pot sits at the view's leading edge and
// each further pot left of the one before it, beyond the view's own edge (on a portrait table the
// second board's pots run the other way), so the chips live beside the view, in its parent.

#include "engine/cashier/Currency.h"
#include "engine/table/PotDetail.h"
#include "table/widgets/TableSizeClass.h"
#include "widgets/BaseView.h"
#include "widgets/OverhangingViews.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class ChipView;

class PotsView : public BaseView {
    Q_OBJECT
public:
    static constexpr std::array<double, 4> kChipHeights {18, 22, 26, 28};
    static constexpr std::array<double, 4> kFontSizes {6.5, 9, 11, 13};

    explicit PotsView(QWidget* parent = nullptr);
    ~PotsView() override;

    TableSizeClass gameSize = TableSizeClass::medium;
    std::optional<Currency> currency;
    QList<PotDetail> pots;

    // Rebuilds the pot chips from gameSize, currency and pots (the owner sets them first).
    virtual void updatePots();

    QList<ChipView*> potViews() const;
    // A pot's amount as shown: with the extra amount on skins that count it.
    static qint64 potAmount(const PotDetail& pot);

protected:
    bool event(QEvent* event) override;

private:
    ChipView* addPotChip(const PotDetail& pot, ChipView* previous);

    QList<QPointer<ChipView>> potViews_;
    std::unique_ptr<OverhangingViews> overhang_;
};
