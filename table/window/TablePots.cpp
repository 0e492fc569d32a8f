#include "table/window/TablePots.h"

#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/ActiveTableModel.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "table/widgets/PotsView.h"
#include "table/widgets/SeatLook.h"
#include "table/window/PokerCustomLayout.h"
#include "table/window/TableSizing.h"
#include "widgets/BaseView.h"
#include "widgets/BetButton.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QFontMetricsF>
#include <QList>
#include <QMarginsF>

#include <array>

namespace {
constexpr double kPotRowWidth = 100;
// The top of the pots' first row against the board's bottom, by size class: right under the
// cards (the bottom seat's bet comes next).
constexpr std::array<double, 4> kPotRowOffsets {-16, -14, -6, 0};
// The room between the cards and the pots' row over them.
constexpr double kPotRowGap = 10;
// The seat position at the bottom centre, whose player's own cards stand right under the board.
constexpr int kBottomCentre = 5;
// The room left between the player's own cards and the pots beside them.
constexpr double kOwnCardsClearance = 4;

// Whether the player's own cards at the bottom centre seat reach up into the pots' first row
// under the board: the seat's top from the seat layout at the class's base table size, less the
// cards' height, against the row's lowest chip edge (a point of touch aside).
bool ownCardsReachPotRow(TableSizeClass size, double rowChipHeight)
{
    const bool portrait = UserDefaults::isCustomPortrait();
    const QSizeF table = TableSizing::baseTableSize(size);
    PokerCustomLayout::Scene scene;
    scene.container = QRectF(QPointF(0, 0), table);
    scene.backgroundCenterY = table.height() / 2;
    for (int p = 0; p < PokerCustomLayout::seatCount; ++p) {
        scene.users[std::size_t(p)] = true;
        scene.chipWidths[std::size_t(p)] = 0;
    }
    const auto seat = PokerCustomLayout::frames(scene, size, false, portrait).users[kBottomCentre];
    if (!seat)
        return false;
    const double cardsTop = seat->top() - bySize(SeatLook::kHoleCardHeights, size) * bySize(SeatLook::kOwnCardScales, size);
    const double rowCentre = table.height() / 2 - TableSizing::kBoardLift + PokerTableCardsCollection::boardHeight / 2 + bySize(kPotRowOffsets, size)
        + PokerCustomLayout::metrics(size, false, portrait).chipHeight / 2;
    return rowCentre + rowChipHeight / 2 > cardsTop + 1;
}

// The chip height of the size class (the seat layout's).
double chipHeightOf(TableSizeClass size)
{
    return PokerCustomLayout::metrics(size, false, UserDefaults::isCustomPortrait()).chipHeight;
}
} // namespace

double TablePots::ownCardsHole(TableSizeClass size, const PokerPlayerCell* mine)
{
    if (!mine || !mine->cellPosition() || int(*mine->cellPosition()) != kBottomCentre
        || !ownCardsReachPotRow(size, bySize(PotsView::kChipHeights, size)))
        return 0;
    // As wide as his cards, with room each side.
    const double w = mine->holeCardWidth() * mine->look().cardScale;
    const int n = mine->look().cards.count();
    return w / 2 + n * w / 2 + 2 * kOwnCardsClearance;
}

void TablePots::layoutPots(bool runItTwice, TableSizeClass size)
{
    PotsView* first = views_.firstPotChipView;
    PotsView* second = views_.r2tPotChipView;
    // Both rows keep their constraints while nothing they hang on changed (none was dropped).
    const PotRowsLook now {runItTwice, size, Anchors::constraints(first).size(),
                           Anchors::constraints(second).size()};
    if (potRowsLook_ == now)
        return;
    placePotRows(runItTwice, size);
    potRowsLook_ = PotRowsLook {runItTwice, size, Anchors::constraints(first).size(),
                                Anchors::constraints(second).size()};
}

void TablePots::placePotRows(bool runItTwice, TableSizeClass size)
{
    PotsView* first = views_.firstPotChipView;
    PotsView* second = views_.r2tPotChipView;
    const double chipH = chipHeightOf(size);
    const double rowH = bySize(TableSizing::kRunItTwicePotHeights, size);
    if (runItTwice) {
        const double centreFactor = size == TableSizeClass::verySmall ? 0.75 : 0.65;
        const QMarginsF m = PokerCustomLayout::overhang(size);
        Anchors::remakeConstraints(first, [&](ViewAnchors& a) {
            a.width.equalTo(kPotRowWidth);
            a.height.equalTo(rowH);
            a.bottom.equalTo(anchors(views_.tableArea).centerY).offset(-12);
            // A fraction of the table's centre, measured from the table's left edge.
            a.right.equalTo(anchors(views_.tableArea).centerX).multipliedBy(centreFactor).offset(m.left() * (1 - centreFactor));
        });
        Anchors::remakeConstraints(second, [&](ViewAnchors& a) {
            a.width.equalTo(anchors(first).width);
            a.height.equalTo(anchors(first).height);
            a.top.equalTo(anchors(first).bottom).offset(12);
            a.right.equalTo(anchors(first).right);
        });
        return;
    }
    Anchors::remakeConstraints(first, [&](ViewAnchors& a) {
        // Close under the cards: the bet of the bottom seat comes next.
        a.top.equalTo(anchors(views_.communityCardsCollection).bottom).offset(bySize(kPotRowOffsets, size));
        a.centerX.equalTo(anchors(views_.tableArea).centerX);
        a.height.equalTo(chipH);
        a.width.equalTo(kPotRowWidth);
    });
    Anchors::remakeConstraints(second, [&](ViewAnchors& a) {
        a.centerY.equalTo(anchors(first).centerY);
        a.left.equalTo(anchors(first).right).offset(4);
        a.width.equalTo(anchors(first).width);
        a.height.equalTo(anchors(first).height);
    });
}

void TablePots::refreshPots(const ActiveTableModel* table, TableSizeClass size, const PokerPlayerCell* ownCards)
{
    PotsView* first = views_.firstPotChipView;
    PotsView* second = views_.r2tPotChipView;
    layoutPots(table && table->isR2TActive(), size);
    if (!table)
        return;
    if (!table->info) {
        for (PotsView* row : {first, second}) {
            row->pots.clear();
            row->updatePots();
        }
        views_.blindAndNameLabel->show();
        return;
    }
    QList<PotDetail> main, runItTwice;
    for (const PotDetail& pot : std::as_const(table->info->pots))
        (pot.isRunItTwice ? runItTwice : main).append(pot);
    for (PotsView* row : {first, second}) {
        row->gameSize = size;
        row->currency = table->tableCurrency();
    }
    // The rows are as wide as the board, the side seats' bets being beside it: the first under
    // the cards, the second over them (under the total pot), any more under the first.
    const double s = bySize(TableSizing::kBoardScales, size);
    const double chipH = bySize(PotsView::kChipHeights, size);
    const double cardsHalf = PokerTableCardsCollection::cardHeight * s / 2;
    const double firstRowCentre = PokerTableCardsCollection::boardHeight / 2 + bySize(kPotRowOffsets, size) + chipHeightOf(size) / 2;
    first->maxRowWidth = PokerTableCardsCollection::boardWidth * s;
    first->rowOffsets = {-(firstRowCentre + cardsHalf + kPotRowGap + chipH / 2)};
    first->rowHole = ownCardsHole(size, ownCards);
    second->maxRowWidth = 0;
    // The pots take the place of the blinds line under the board while there are any.
    views_.blindAndNameLabel->setHidden(!main.isEmpty());
    first->pots = main;
    first->updatePots();
    second->pots = runItTwice;
    second->updatePots();
}

void TablePots::refreshPotLabel(const ActiveTableModel& table, TableSizeClass size)
{
    const QString text = table.totalPotAmountString();
    const double f = bySize(TableSizing::kPotLabelFonts, size);
    const QFont font = Fonts::customBoldFont(f);
    // The same text in the same size class keeps the pill as it is.
    const PotLabelLook look{text, size};
    if (potLabelLook_ == look && views_.potAmountText->text() == text)
        return;
    potLabelLook_ = look;
    const double w = QFontMetricsF(font).boundingRect(QRectF(0, 0, 200, f + 8), Qt::AlignLeft | Qt::TextWordWrap, text).width();
    views_.potAmountText->setFont(font);
    views_.potAmountText->setText(text);
    PotLabelPlace place {w + 30, size, Anchors::constraints(views_.potAmountLabel).size()};
    if (potLabelPlace_ == place)
        return;
    Anchors::remakeConstraints(views_.potAmountLabel, [&](ViewAnchors& a) {
        a.centerX.equalTo(anchors(views_.tableArea).centerX);
        // 0.48 of the table's centre line, measured from the table's top.
        a.centerY.equalTo(anchors(views_.tableArea).centerY).multipliedBy(0.48).offset(PokerCustomLayout::overhang(size).top() * (1 - 0.48));
        a.width.equalTo(place.width);
        a.height.equalTo(bySize(TableSizing::kPotLabelHeights, size));
    });
    place.constraints = Anchors::constraints(views_.potAmountLabel).size();
    potLabelPlace_ = place;
    // The pill takes its new size with the table's next layout, before the table is painted
    // again; one layout then serves every change of the same turn of the event loop.
}

void TablePots::showDealerBounty(const QString& text, TableSizeClass size)
{
    const QPixmap image = SkinImages::bountyButton();
    if (image.isNull())
        return;
    // The same text and look as shown: nothing to redo (not even to measure the text).
    const BountyLook look{text, size, image.cacheKey()};
    if (bountyLook_ == look)
        return;
    bountyLook_ = look;
    const double f = bySize(TableSizing::kPotLabelFonts, size);
    const QFont font = Fonts::customBoldFont(f);
    const double w = QFontMetricsF(font).boundingRect(QRectF(0, 0, 200, 20), Qt::AlignLeft | Qt::TextWordWrap, text).width();
    views_.dealerBountyLabel->setBgImage(image);
    views_.dealerBountyLabel->setBordered(false);
    ButtonTitle title;
    title.text = text;
    title.font = font;
    title.color = QColor(150, 83, 56);
    views_.dealerBountyLabel->setAttributedTitle(title);
    Anchors::remakeConstraints(views_.dealerBountyLabel, [&](ViewAnchors& a) {
        a.top.equalTo(anchors(views_.potAmountLabel).bottom).offset(2);
        a.centerX.equalTo(anchors(views_.potAmountLabel).centerX);
        a.width.equalTo(w + 30);
        a.height.equalTo(18);
    });
}
