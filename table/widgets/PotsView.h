#pragma once

// The pots of one board as rows of pot chips, the main pot first, each row centred on the view's
// centre and no wider than maxRowWidth, so that side pots never run into the seats and bets
// around the board. Each further row goes where rowOffsets says (its centre's distance below the
// view's centre; negative: above), else under the row before. The chips reach beyond the view's
// own edges, so they live beside the view, in its parent.

#include "engine/core/Currency.h"
#include "engine/table/PotDetail.h"
#include "table/widgets/TableSizeClass.h"
#include "widgets/BaseView.h"
#include "widgets/OverhangingViews.h"
#include "widgets/platform/Anchors.h"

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
    // The widest a row of pots may be; 0: no limit.
    double maxRowWidth = 0;
    // Where the rows after the first go (see above).
    QList<double> rowOffsets;
    // A strip this wide about the view's centre that the rows at or below the first one leave
    // clear (something stands there, e.g. the player's own cards); 0: none. Such a row puts its
    // first half of chips left of the strip and the rest right of it.
    double rowHole = 0;
    static constexpr double kGap = 2;

    // Shows gameSize, currency and pots (the owner sets them first) in the pot chips: the chips
    // there are take the pots in order, only missing ones are made and extra ones are hidden,
    // kept for later pots; a chip whose place is unchanged keeps its constraints, so an
    // unchanged row lays nothing out.
    virtual void updatePots();

    // The chips showing the pots, in their order (not the hidden ones kept).
    QList<ChipView*> potViews() const;
    // A pot's amount as shown: with the extra amount on skins that count it.
    static qint64 potAmount(const PotDetail& pot);

protected:
    bool event(QEvent* event) override;

private:
    ChipView* addPotChip();
    void showPot(ChipView* chip, const PotDetail& pot);
    void placeChips();

    // Where a chip was put: the offset of its row, the chip before it (-1: the row's first) and
    // its left edge from the view's centre for a row's first.
    struct Place {
        double y = 0;
        int previous = -1;
        double x = 0;
        bool operator==(const Place&) const = default;
    };
    struct PlacedChip {
        QPointer<ChipView> view;
        ConstraintPtr height;
        std::optional<Place> place;
        QList<ConstraintPtr> placing;
    };
    QList<PlacedChip> potViews_;
    // How many of potViews_ show pots; the others are hidden.
    qsizetype shown_ = 0;
    std::unique_ptr<OverhangingViews> overhang_;
};
