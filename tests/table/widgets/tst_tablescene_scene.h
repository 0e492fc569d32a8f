#pragma once

// A table drawing for the table-widget tests: the felt, ten seats with their bet chips and folded
// piles placed as the table window's seat layout places them, the board and the two pots views,
// all refreshed from the engine's table model. It stands in for the table window, which refreshes
// the same views the same way.

#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "engine/table/ActiveTableModel.h"
#include "table/widgets/CardBackPile.h"
#include "table/widgets/ChipView.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "table/widgets/PotsView.h"
#include "table/widgets/TableSizeClass.h"
#include "widgets/platform/Anchors.h"

#include <QPainter>
#include <QWidget>

#include <array>
#include <functional>

namespace scene {

// The base table of a size class and the seat layout's distances (W x H first).
struct Metrics {
    // Distances in pixels. The rows below keep fixed ratios: W is 1.875 x H, rowStep is 1.2% of W,
    // sideOverhang and folded are 4% of W, and centerGap is 5% of H - 32. For W 780 and H 416 that
    // gives 9.36, 31.2 and 19.2.
    double W, H, centerGap, rowStep, sideOverhang, folded;
};
inline Metrics metrics(TableSizeClass s)
{
    // One row for each size class, narrowest first. The order matters because bySize() picks the
    // row.
    static const std::array<Metrics, 4> m {{{510, 272, 12, 6.12, 20.4, 20.4},
                                            {600, 320, 14.4, 7.2, 24, 24},
                                            {780, 416, 19.2, 9.36, 31.2, 31.2},
                                            {1050, 560, 26.4, 12.6, 42, 42}}};
    return bySize(m, s);
}

// The felt, painted over the whole widget.
class Felt : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The picture is fetched on each paint, so a changed skin shows at the next repaint.
        // Without a picture nothing is drawn and the parent's background stays visible.
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPixmap table = SkinControllerDataSource::tableImage();
        if (!table.isNull())
            p.drawPixmap(QRectF(rect()), table, QRectF(table.rect()));
    }
};

class TableScene : public QWidget {
public:
    explicit TableScene(TableSizeClass size, QWidget* parent = nullptr) : QWidget(parent)
    {
        setAttribute(Qt::WA_StyledBackground);
        felt = new Felt(this);
        board = BaseView::make<PokerTableCardsCollection>(this);
        for (int i = 0; i < 2; ++i)
            pots[i] = BaseView::make<PotsView>(this);
        // Siblings made later are painted on top, so the order of creation is the stacking order:
        // felt, board, pots, then piles and chips, and the seats last. That is why the seats have
        // a loop of their own; merging the loops would put later chips and piles over earlier
        // seats.
        for (int p = 0; p < CellPosition::count; ++p) {
            auto* fold = BaseView::make<CardBackPile>(this);
            fold->setCellPosition(p);
            folds.append(fold);
            auto* chip = BaseView::make<ChipView>(this);
            chip->setCellPosition(p);
            chips.append(chip);
        }
        for (int p = 0; p < CellPosition::count; ++p) {
            auto* seat = BaseView::make<PokerPlayerCell>(this);
            seat->setCellPosition(p);
            seat->setTag(p);
            seat->onClick = [this, p] {
                if (onSeatClicked)
                    onSeatClicked(p);
            };
            seats.append(seat);
        }
        // Comes last because the layout indexes seats, chips and folds at each position, so the
        // lists must be full by now.
        setGameSize(size);
    }

    // Receives the position around the table, not the index of the player in the model. It is
    // looked up at the time of the click, so it may be set after construction, and clicks are
    // ignored while it is empty.
    std::function<void(int position)> onSeatClicked;
    // Shows every seat with the other side's artwork (for looking at both orientations).
    bool swapSides = false;

    TableSizeClass gameSize() const { return size_; }
    void setGameSize(TableSizeClass size)
    {
        // Stored before layoutSeats() runs, which reads it to choose its metrics.
        size_ = size;
        const Metrics m = metrics(size);
        // The margins leave room for what reaches beyond the felt: the side seats by sideOverhang,
        // the hole cards above the top row. At medium size padX is 31.2 + 46 = 77.2, so the widget
        // is int(780 + 154.4) = 934 wide.
        padX = m.sideOverhang + 46;
        padTop = bySize(PokerPlayerCell::kHoleCardHeights, size) + 34;
        padBottom = 34;
        resize(int(m.W + 2 * padX), int(m.H + padTop + padBottom));
        layoutSeats();
    }

    // The seat position of a seat index of the table.
    static int positionOf(const ActiveTableModel& table, int seatIndex, int seatCount)
    {
        // Positions given by the table's summary win; the even spread below is used when there is
        // no summary or its list is too short for this index.
        if (table.summary && seatIndex < table.summary->seatPositions.size())
            return table.summary->seatPositions[seatIndex];
        // Spreads fewer than ten seats evenly over the ten places. Six seats land on 0, 2, 3, 5, 7
        // and 8; four land on 0, 3, 5 and 8, because lround() takes 2.5 to 3 and 7.5 to 8. With
        // fewer than ten seats the step is above one, so no two seats share a place. The max()
        // avoids a division by zero.
        return seatCount >= 10 ? seatIndex : int(std::lround(seatIndex * 10.0 / std::max(1, seatCount))) % 10;
    }

    void refresh(const std::shared_ptr<ActiveTableModel>& table)
    {
        // Kept even when it is null or has no info yet; in that case the widgets go on showing
        // what the previous refresh gave them.
        model = table;
        if (!table || !table->info)
            return;
        const auto& players = table->info->players;
        const Currency currency = table->tableCurrency();
        std::array<bool, CellPosition::count> used {};
        for (int i = 0; i < players.size(); ++i) {
            // Used unchecked as an index into the arrays and lists, so it must stay below
            // CellPosition::count.
            const int p = positionOf(*table, i, int(players.size()));
            used[std::size_t(p)] = true;
            PokerPlayerCell* seat = seats[p];
            // An empty seat has player ID 0; the test for it keeps such a seat from being marked
            // as acting.
            const bool acting = table->playerTurn && players[i]->playerID != 0
                && table->playerTurn->playerID == players[i]->playerID;
            seat->refresh(table, players[i], size_, acting);
            // The seat ends on the side it started from, having been laid out once for the
            // opposite one. A seat with no side set is skipped.
            if (swapSides && seat->side()) {
                // Laid out for the other side, then back: what the first side made must go.
                const auto flipped = *seat->side() == HorizontalPlayerSide::left ? HorizontalPlayerSide::right
                                                                                 : HorizontalPlayerSide::left;
                const auto own = *seat->side();
                seat->setSide(flipped);
                seat->applySide();
                seat->setSide(own);
                seat->applySide();
            }
            chips[p]->setAmount(double(players[i]->betAmount), currency, bySize(PokerPlayerCell::kTextSizes, size_));
            // Two cards are assumed when the model holds none for this player.
            folds[p]->setCardCount(players[i]->cards ? int(players[i]->cards->size()) : 2);
            // The pile needs an occupied seat, a folded player and a running hand, so it goes away
            // at the first refresh after the hand ends.
            folds[p]->setVisible(players[i]->playerID != 0 && players[i]->isFolded && table->handInProgress());
        }
        // Clears places that no player mapped to, which may still show a seat, bet or pile from a
        // table with more seats.
        for (int p = 0; p < CellPosition::count; ++p) {
            if (!used[std::size_t(p)]) { // a place this table does not use
                seats[p]->hide();
                chips[p]->setAmount(0, currency, 9);
                folds[p]->hide();
            }
        }
        board->setCards(table->info->communityCards, table->info->communityT1Cards, table->info->communityT2Cards);
        // The pots keep their order within each board. pots[0] shows those of the first board and
        // pots[1] those of the second, so the two counts add up to the model's.
        QList<PotDetail> first, second;
        for (const PotDetail& pot : table->info->pots)
            (pot.isSecondBoard ? second : first).append(pot);
        for (int i = 0; i < 2; ++i) {
            // Size, currency and list are assigned before updatePots(), so the view is updated
            // from one consistent set of values.
            pots[i]->gameSize = size_;
            pots[i]->currency = currency;
            pots[i]->pots = i == 0 ? first : second;
            pots[i]->updatePots();
        }
        settle();
    }

    // Runs the layout passes that are waiting, so a grab shows the final frames.
    void settle()
    {
        // One pass can post new layout requests, which the next pass picks up. Four is a fixed
        // bound, not a test for stability. Timers do not run here, so a caller that depends on a
        // delayed layout has to wait and then settle again, as tst_tablescene does.
        for (int i = 0; i < 4; ++i) {
            // A null receiver means the waiting layout requests of the whole application are sent,
            // not just those of this widget.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            Anchors::layoutSubtree(this);
        }
    }

    std::shared_ptr<ActiveTableModel> model;
    Felt* felt = nullptr;
    PokerTableCardsCollection* board = nullptr;
    std::array<PotsView*, 2> pots {};
    // These three lists are indexed by position; go through positionOf() to find a player's entry.
    QList<PokerPlayerCell*> seats;
    QList<ChipView*> chips;
    QList<CardBackPile*> folds;
    // Offset of the felt inside this widget, and the margin below it. Set by setGameSize() and
    // read by layoutSeats().
    double padX = 0, padTop = 0, padBottom = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The room picture is stretched over the whole widget, margins included; a plain dark fill
        // replaces it when the skin has none.
        const QPixmap room = SkinControllerDataSource::backgroundImage();
        if (room.isNull())
            p.fillRect(rect(), QColor(0x16, 0x18, 0x1c));
        else
            p.drawPixmap(QRectF(rect()), room, QRectF(room.rect()));
    }

private:
    // The seat layout of the table window, against the felt (the table's background).
    void layoutSeats()
    {
        const Metrics m = metrics(size_);
        const double W = m.W, H = m.H;
        // The felt is placed directly, not by anchors, and is the fixed frame to which the seats,
        // board and pots are tied.
        felt->setGeometry(int(padX), int(padTop), int(W), int(H));
        // Percentages of the felt. At medium size a seat is about 150 x 52, a chip 22.9 high,
        // chipGap 5.2 and chipLift 34.3.
        const double cellW = W * 19.2307 / 100, cellH = H * 12.5 / 100;
        const double sideInset = W * 14.0952 / 100, centreShift = (H - 32) * 5 / 100;
        const double chipH = H * 12.5 / 100 * 44 / 100, topMargin = H * 1.785 / 100, bottomInset = H * 10.71428 / 100;
        const double chipLift = H * 12.5 / 100 * 66 / 100, chipGap = H * 12.5 / 100 * 10 / 100;
        // This method runs again at each size change, so the old constraints must go first, or
        // they would pile up and contradict the new ones.
        for (QWidget* w : QList<QWidget*> {board, pots[0], pots[1]})
            Anchors::removeConstraints(w);
        for (int p = 0; p < CellPosition::count; ++p) {
            Anchors::removeConstraints(seats[p]);
            Anchors::removeConstraints(chips[p]);
            Anchors::removeConstraints(folds[p]);
            anchors(seats[p]).size(cellW, cellH);
            anchors(chips[p]).height.equalTo(chipH);
            anchors(folds[p]).size(m.folded, m.folded);
        }
        const auto u = [this](int p) { return anchors(seats[p]); };
        const auto c = [this](int p) { return anchors(chips[p]); };
        const auto f = [this](int p) { return anchors(folds[p]); };
        const auto bg = anchors(felt);
        // Positions run clockwise from 0 at the top centre: 1 top right, 2 and 3 on the right, 4
        // to 6 along the bottom from right to left, 7 and 8 on the left, 9 top left. The left side
        // takes its heights from the right, so moving seat 1, 2 or 3 vertically moves 9, 8 or 7
        // with it.
        u(0).centerX.equalTo(bg.centerX);
        u(0).top.equalTo(bg.top).offset(topMargin);
        u(1).right.equalTo(bg.right).offset(-sideInset);
        u(1).top.equalTo(u(0).top).offset(m.rowStep);
        u(2).right.equalTo(bg.right).offset(m.sideOverhang);
        u(2).bottom.equalTo(bg.centerY).offset(-m.centerGap - centreShift);
        u(3).right.equalTo(bg.right).offset(m.sideOverhang);
        // centreShift equals centerGap in each metrics row, so the two cancel and seat 3 starts on
        // the felt's centre line, while seat 2 ends two gaps above it, 38.4 at medium size.
        u(3).top.equalTo(bg.centerY).offset(-m.centerGap + centreShift);
        u(4).right.equalTo(u(1).right);
        u(4).top.equalTo(u(5).top).offset(-m.rowStep);
        u(5).centerX.equalTo(bg.centerX);
        u(5).bottom.equalTo(bg.bottom).offset(-bottomInset);
        u(6).left.equalTo(bg.left).offset(sideInset);
        u(6).top.equalTo(u(5).top).offset(-m.rowStep);
        u(7).left.equalTo(bg.left).offset(-m.sideOverhang);
        u(7).centerY.equalTo(u(3).centerY);
        u(8).left.equalTo(u(7).left);
        u(8).centerY.equalTo(u(2).centerY);
        u(9).left.equalTo(u(6).left);
        u(9).top.equalTo(u(1).top);

        c(0).centerX.equalTo(u(0).centerX);
        c(0).top.equalTo(u(0).bottom).offset(2);
        // 1.1 x the seat's left in the felt's coordinates.
        c(1).right.equalTo(u(1).left).multipliedBy(1.1).offset(-0.1 * padX);
        c(1).top.equalTo(u(1).bottom).offset(-6);
        c(2).right.equalTo(u(2).left).offset(-chipGap);
        c(2).centerY.equalTo(u(2).centerY).offset(-4);
        c(3).right.equalTo(c(2).right);
        c(3).centerY.equalTo(u(3).centerY).offset(-4);
        c(4).right.equalTo(c(1).right);
        c(4).bottom.equalTo(u(4).top).offset(size_ == TableSizeClass::verySmall ? -14 : -28);
        c(5).centerX.equalTo(u(5).centerX);
        c(5).bottom.equalTo(u(5).top).offset(-chipLift);
        c(6).centerX.equalTo(u(6).right);
        c(6).centerY.equalTo(c(4).centerY);
        c(7).left.equalTo(u(7).right).offset(chipGap);
        c(7).centerY.equalTo(c(3).centerY);
        c(8).left.equalTo(c(7).left);
        c(8).centerY.equalTo(c(2).centerY);
        c(9).left.equalTo(c(6).left);
        c(9).centerY.equalTo(c(1).centerY);

        // The piles lie on the side of the seat that faces the middle: below the top row, left of
        // the right-hand seats, above the bottom row and right of the left-hand seats.
        for (int p : {0, 1, 9}) {
            f(p).centerX.equalTo(u(p).centerX);
            f(p).top.equalTo(u(p).bottom).offset(10);
        }
        for (int p : {2, 3}) {
            f(p).right.equalTo(u(p).left).offset(-10);
            f(p).centerY.equalTo(u(p).centerY);
        }
        for (int p : {4, 5, 6}) {
            f(p).centerX.equalTo(u(p).centerX);
            f(p).bottom.equalTo(u(p).top);
        }
        for (int p : {7, 8}) {
            f(p).left.equalTo(u(p).right).offset(10);
            f(p).centerY.equalTo(u(p).centerY);
        }

        anchors(board).centerX.equalTo(bg.centerX);
        anchors(board).top.equalTo(bg.centerY).offset(-PokerTableCardsCollection::boardHeight / 2);
        anchors(board).size(PokerTableCardsCollection::boardWidth + 10, PokerTableCardsCollection::boardHeight);
        const double potH = bySize(PotsView::kChipHeights, size_);
        // Both pots views start 12% of the table's width right of the centre, 93.6 at medium size,
        // with the first above the board and the second below it.
        anchors(pots[0]).leading.equalTo(bg.centerX).offset(metrics(size_).W * 0.12);
        anchors(pots[0]).bottom.equalTo(anchors(board).top).offset(-4);
        anchors(pots[0]).size(1, potH);
        anchors(pots[1]).leading.equalTo(bg.centerX).offset(metrics(size_).W * 0.12);
        anchors(pots[1]).top.equalTo(anchors(board).bottom).offset(4);
        anchors(pots[1]).size(1, potH);
        settle();
    }

    TableSizeClass size_ = TableSizeClass::medium;
};

} // namespace scene
