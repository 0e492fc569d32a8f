#pragma once

// Where the items of up to ten seats go around a poker table: for every seat position 0 to 9 the
// seat (user cell), the bet in front of it (chip cell) and its folded cards. Positions run
// clockwise from the top centre (0 top centre, 1 top right, 2 and 3 the right side, 4 bottom
// right, 5 bottom centre, 6 bottom left, 7 and 8 the left side, 9 top left); 1 and 9, 2 and 8,
// 3 and 7, 4 and 6 face each other across the vertical axis.
//
// Every distance comes from the base table size of the size class, never from the real size of
// the table: only the table's edges and centre (the container) and the centre line of the table
// drawing (the background) are read. Seats 2, 3, 7 and 8 reach `sideOverhang` beyond the
// container's sides, so the container's owner leaves room around it.
//
// The geometry is written once, as rules (an item's edge or centre equals a multiple of another
// item's edge or centre plus a constant). frames() evaluates them as a pure function, for tests
// and for anyone who needs the rectangles; layoutSeat() turns the same rules into anchor
// constraints on real views, so the seats follow the table and a chip's own width as they change.
// The table window's table view and the lobby's mini table use it.

#include "table/widgets/Designable.h"
#include "table/widgets/TableSizeClass.h"
#include "widgets/platform/Anchors.h"

#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <QRectF>

#include <array>
#include <optional>

class PokerCustomLayout {
public:
    static constexpr int seatCount = 10;

    // The distances of one size class, in points; W x H is the class's base table size.
    struct Metrics {
        double W = 0, H = 0;
        double centerGap = 0, rowStep = 0, sideOverhang = 0, foldedCardsSize = 0;
        double cellWidth = 0, cellHeight = 0;
        double sideInset = 0, centreShift = 0;
        double chipHeight = 0, topMargin = 0, bottomInset = 0, chipLift = 0, chipSideGap = 0;
        double chip4Lift = 0; // chip 4's bottom above its seat's top
    };
    static Metrics metrics(TableSizeClass size, bool isMiniSize, bool customPortrait);
    // The room kept around the table in a size class for what reaches beyond it (the side seats,
    // the cards above the seats): the table's container is larger than the table by this.
    static QMarginsF overhang(TableSizeClass size);

    // `cards`: a seat's row of hole cards, which the seat lays out itself; the bets of seats 4, 5
    // and 6 keep clear of it.
    enum class ItemKind { user, chip, folded, cards };
    struct ItemRef {
        ItemKind kind = ItemKind::user;
        int position = 0;
        friend bool operator==(const ItemRef&, const ItemRef&) = default;
    };

    // One side of a rule: the container, the background's centre line, or another item.
    struct Reference {
        enum class Kind { container, background, item } kind = Kind::container;
        ItemRef item;
        LayoutAttribute attribute = LayoutAttribute::NotAnAttribute;
    };
    // attribute = multiplier x reference + constant, positions measured from the container's
    // origin (a multiplier of 1 makes the origin irrelevant).
    struct Rule {
        LayoutAttribute attribute = LayoutAttribute::NotAnAttribute;
        Reference reference;
        double multiplier = 1;
        double constant = 0;
    };
    // How one item is placed: a rule per axis and its size (a chip's width is its own). Where
    // `leftAtLeast` is given, the item's left edge is no further left than that rule says (the
    // horizontal rule gives way): a bet kept clear of a seat's cards.
    struct Placement {
        Rule horizontal;
        Rule vertical;
        std::optional<Rule> leftAtLeast;
        std::optional<double> width;
        double height = 0;
    };

    // The rules of a seat position's three items, given which items exist. A seat whose own
    // user or chip cell is missing, or which refers to a missing cell of another seat, gets
    // none at all; a missing folded-cards item only drops its own rules.
    struct SeatRules {
        std::optional<Placement> user, chip, folded;
    };
    struct Presence {
        std::array<bool, seatCount> users {}, chips {}, folded {}, cards {};
    };
    static SeatRules seatRules(int position, const Metrics& m, const Presence& present);

    // The pure layout: the container (the table, in the coordinates of the items), the centre
    // line of the background and the width of every chip that exists.
    struct Scene {
        QRectF container;
        double backgroundCenterY = 0;
        std::array<bool, seatCount> users {};
        std::array<std::optional<double>, seatCount> chipWidths {}; // none: no chip item there
        std::array<bool, seatCount> folded {};
        std::array<std::optional<QRectF>, seatCount> cards {}; // the seats' card rows, where known
    };
    struct Frames {
        std::array<std::optional<QRectF>, seatCount> users, chips, folded;
    };
    // Every item the rules place; an item whose rule refers to an item that got no place itself
    // gets none.
    static Frames frames(const Scene& scene, TableSizeClass size, bool isMiniSize, bool customPortrait);

    // The layout of real views. The container is the items' common parent unless
    // setContainerView names a view inside it that stands for the table.
    PokerCustomLayout(QWidget* referenceBackgroundImageView, QList<Designable*> userCells,
                      QList<Designable*> chipCells, QList<Designable*> foldedCards);

    TableSizeClass size = TableSizeClass::medium;
    bool isMiniSize = false;

    QWidget* referenceBackgroundImageView() const { return referenceBackgroundImageView_; }
    // The view that stands for the table, whose top-left corner lies at `origin` in the items'
    // parent (the rules with a multiplier measure from there).
    void setContainerView(QWidget* container, QPointF origin)
    {
        containerView_ = container;
        containerOrigin_ = origin;
    }
    // The seats' rows of hole cards by position (views beside the items, in the same parent).
    void setCardRows(QList<QWidget*> rows) { cardRows_ = std::move(rows); }

    // Adds the constraints of one seat position (nothing for a seat the rules skip). The layout
    // only adds: before a second run on the same items the caller removes their constraints.
    void layoutSeat(int position);
    // layoutSeat for positions 0 to 9, in order.
    void layoutSeats();

private:
    // The first item of a list at that position.
    static Designable* find(const QList<Designable*>& list, int position);
    QWidget* viewOf(const ItemRef& ref) const;
    void constrain(QWidget* view, const Placement& placement) const;
    Anchor anchorFor(const Reference& ref) const;

    QPointer<QWidget> referenceBackgroundImageView_;
    QPointer<QWidget> containerView_;
    QPointF containerOrigin_;
    QList<Designable*> userCells_;
    QList<Designable*> chipCells_;
    QList<Designable*> foldedCards_;
    QList<QWidget*> cardRows_;
};
