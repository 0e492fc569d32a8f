#pragma once

// Where a seat's items go: the frame over the whole seat, the avatar on the side away from the
// table's middle, the name and the stack or status beside it, the pro mark, the dealer button,
// the bounty pill, the draw counts, the clock bar, the hole cards' row and the note tag. Each
// group's constraints are made again only when what they are made from changed (the seat's size,
// its side, seated or empty, the cards' count and size): a seat is redrawn on most game
// messages, and a new constraint costs a new layout of the table. The seat hands it the items
// and what it reads of the seat (SeatContext).

#include "table/widgets/TableSizeClass.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

class AspectFillImage;
class AspectFitImage;
class BaseView;
class BountyLabel;
class ClockBar;
class ContainerLabelView;
class LabelText;
class OverhangingViews;
class PlayerCardContainer;
class PokerImageView;
class QFont;
class SeatContext;

class SeatItemsLayout {
public:
    // The seat's items, made once with the seat.
    struct Items {
        PokerImageView* playerFrameBackgroundImage = nullptr;
        AspectFillImage* profileImageView = nullptr;
        LabelText* playerNameLabel = nullptr;
        LabelText* detailLabel = nullptr;
        AspectFitImage* markImage = nullptr;
        AspectFitImage* dealerImage = nullptr;
        AspectFitImage* noteIcon = nullptr;
        BountyLabel* bountyAmountLabelView = nullptr;
        ContainerLabelView* drawCardsAmountLabel = nullptr;
        ClockBar* timeBankLine = nullptr;
        PlayerCardContainer* cardsView = nullptr;
    };

    // `seat` is the seat's view, which `context` describes.
    SeatItemsLayout(BaseView* seat, const SeatContext& context, const Items& items, OverhangingViews* overhang)
        : seat_(seat), context_(context), items_(items), overhang_(overhang)
    {
    }

    // Width of one card at the hole-card height of the size class (from the card back).
    static double holeCardWidth(TableSizeClass size);
    // Width of the draw counts' pill for these counts in that font.
    static double drawCountsWidth(const QList<int>& draws, const QFont& font);

    // The starting constraints, made anew (the seat moved to another parent); the others next.
    void reset();
    // The items for the seat's side, size and look, and the cards' row.
    void placeSide();
    // The clock bar's full length and place.
    void placeClock();
    // The hole cards' row and the note tag.
    void placeCards();
    // The hole cards' row (at least two cards wide) as placed, in the table's coordinates.
    QRectF cardRow(double count) const;

private:
    bool mirrored() const;
    void placeSeatedPlayer();
    // How far the player's own larger row must stand aside from the middle of the seat to leave
    // the other seats and the window's own buttons readable (leftwards below 0); none when it
    // cannot without leaving the seat.
    std::optional<double> ownRowShift(const QSizeF& rowSize) const;

    BaseView* seat_;
    const SeatContext& context_;
    const Items items_;
    OverhangingViews* overhang_;
    // What the side's constraints were last made for: a redraw that changes none of it keeps them.
    struct SideLayout {
        double height = 0, width = 0, drawWidth = 0, drawHeight = 0;
        bool mirrored = false, seated = false;
        bool operator==(const SideLayout&) const = default;
    };
    std::optional<SideLayout> sideLayout_;
    // The same for the hole cards' row and the note (count, height, width, lift, note size) and
    // for the clock bar's full length (its length, seat height, frame width, mirrored): the bar
    // itself runs down without any layout.
    struct CardsLayout {
        double count = 0, height = 0, width = 0, lift = 0, note = 0, shift = 0;
        bool mine = false;
        bool operator==(const CardsLayout&) const = default;
    };
    std::optional<CardsLayout> cardsLayout_;
    struct TimeBankLayout {
        double width = 0, seatHeight = 0, frameWidth = 0;
        bool mirrored = false;
        bool operator==(const TimeBankLayout&) const = default;
    };
    std::optional<TimeBankLayout> timeBankLayout_;
};
