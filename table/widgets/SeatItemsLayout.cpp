/*
 * Places the items of a seat by making anchor constraints from the seat's size, its side and its
 * SeatLook. reset() lays down the starting constraints and forgets the stored keys. placeSide()
 * then places the avatar and the texts and ends in placeCards(), while placeClock() is called on
 * its own. Each of the three compares what it is about to place with the key of its last run and
 * leaves the constraints alone when they are equal, so a value that a constraint depends on has to
 * be part of its key. cardRow() reads the key placeCards() left, so what it reports agrees with
 * what was placed.
 */
#include "table/widgets/SeatItemsLayout.h"

#include "engine/skin/Skin.h"
#include "engine/table/CellPosition.h"
#include "table/widgets/BountyLabel.h"
#include "table/widgets/ClockBar.h"
#include "table/widgets/ContainerLabelView.h"
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/QuietSetters.h"
#include "table/widgets/SeatContext.h"
#include "table/widgets/SeatLook.h"
#include "table/widgets/TableCardBack.h"
#include "widgets/BaseView.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/OverhangingViews.h"
#include "widgets/platform/Anchors.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
// A row of `n` hole cards of one card's size, each half over the next, with the hang below.
QSizeF cardRowSize(double n, double cardWidth, double cardHeight)
{
    // The first card counts whole and each further one adds half a width: two cards 60 wide take
    // 30 + 60 = 90, four take 150.
    return {cardWidth / 2 + n * cardWidth / 2, cardHeight * (1 + PlayerCardContainer::kHang)};
}
} // namespace

// Only the proportions of the card back matter, scaled to the size class's height: a back of 100
// by 150 at a height of 60 gives a width of 40. The look's card scale is not in it, so callers
// multiply by it themselves.
double SeatItemsLayout::holeCardWidth(TableSizeClass size)
{
    // A missing card back gives the placeholder, always 2 : 3.
    const QSizeF back = TableCardBack::image().deviceIndependentSize();
    const double h = bySize(SeatLook::kHoleCardHeights, size);
    return back.height() > 0 ? back.width() / back.height() * h : h * 2.0 / 3.0;
}

// The counts are measured as one text joined by spaces, and each count adds one font size of
// padding: three counts at size 12 get 36 on top of their text. The callers take at least the
// pill's height as its width, so a single short count does not make it narrower than it is high.
double SeatItemsLayout::drawCountsWidth(const QList<int>& draws, const QFont& font)
{
    QStringList parts;
    for (int c : draws)
        parts << QString::number(c);
    const double p = Fonts::sizeOf(font);
    const double textWidth = QFontMetricsF(font)
                                 .boundingRect(QRectF(0, 0, 100000, p + 8), Qt::AlignLeft | Qt::AlignVCenter, parts.join(QLatin1Char(' ')))
                                 .width();
    return textWidth + p * draws.size();
}

// A seat with no known side is laid out like one on the right.
bool SeatItemsLayout::mirrored() const { return context_.side() && *context_.side() == HorizontalPlayerSide::left; }

// The keys must go together with the constraints. Were they kept, the next placeSide() or
// placeCards() with unchanged values would take its work as done and leave the seat on these
// starting constraints. With cardsLayout_ empty, placeCards() also sets the row's stacking again.
void SeatItemsLayout::reset()
{
    // These views' constraints are made anew below; the clock's and the cards' are remade next.
    sideLayout_.reset();
    cardsLayout_.reset();
    timeBankLayout_.reset();
    // The frame is constrained here and nowhere else in this class; most other items hang on it,
    // so it has to be in place before them.
    Anchors::remakeConstraints(items_.playerFrameBackgroundImage, [this](ViewAnchors& a) {
        a.left.equalTo(anchors(seat_).left);
        a.top.equalTo(anchors(seat_).top);
        a.right.equalTo(anchors(seat_).right);
        a.bottom.equalTo(anchors(seat_).bottom);
    });
    // The fixed sizes of the mark, the note and the draw pill are provisional. placeSeatedPlayer()
    // replaces those of the mark and the pill, placeCards() those of the note; on a seat that has
    // had no player since the reset, the mark and the pill keep them.
    Anchors::remakeConstraints(items_.markImage, [this](ViewAnchors& a) {
        a.centerY.equalTo(anchors(items_.detailLabel).centerY);
        a.left.equalTo(anchors(seat_).left);
        a.width.equalTo(33);
        a.height.equalTo(33);
    });
    Anchors::remakeConstraints(items_.noteIcon, [this](ViewAnchors& a) {
        a.centerX.equalTo(anchors(items_.profileImageView).centerX);
        a.centerY.equalTo(anchors(items_.profileImageView).bottom);
        a.width.equalTo(30);
        a.height.equalTo(30);
    });
    Anchors::remakeConstraints(items_.drawCardsAmountLabel, [this](ViewAnchors& a) {
        a.centerX.equalTo(anchors(seat_).centerX);
        a.top.equalTo(anchors(seat_).top);
        a.width.equalTo(19);
        a.height.equalTo(19);
    });
}

void SeatItemsLayout::placeSide()
{
    const SeatLook& look = context_.look();
    const double H = seat_->height(), W = seat_->width();
    if (items_.profileImageView->layer().cornerRadius != 0.4 * H || !items_.profileImageView->layer().masksToBounds)
        items_.profileImageView->setCornerRadius(0.4 * H, true);
    const bool flip = mirrored();
    // A player without a name counts as not seated here and gets the layout of an empty seat.
    const bool seated = !look.empty && !look.name.isEmpty();
    // Set outside the comparison below because the text size is not part of SideLayout.
    quiet::setViewFont(items_.playerNameLabel, Fonts::customFont(look.textSize));
    const double drawHeight = Fonts::sizeOf(items_.drawCardsAmountLabel->labelFont()) + 8;
    // The draw pill's size is in the key because placeSeatedPlayer() builds constraints from it.
    // It is 0 while nobody is seated, so that a change in the counts makes no new constraints for
    // a pill that is not being placed.
    const SideLayout wanted{H, W, seated ? std::max(drawHeight, drawCountsWidth(context_.look().draws, items_.drawCardsAmountLabel->labelFont())) : 0, seated ? drawHeight : 0, flip, seated};
    if (sideLayout_ != wanted) {
        sideLayout_ = wanted;
        // The avatar is a square of 0.86 H, so the radius of 0.4 H makes it nearly a circle: at H
        // = 100 it is 86 wide with a radius of 40, where 43 would be a full circle. Its centre
        // lies 0.172 W inside the frame's outer edge; in a frame 250 wide that is 43, and the
        // avatar just touches the edge.
        Anchors::remakeConstraints(items_.profileImageView, [&](ViewAnchors& a) {
            a.width.equalTo(anchors(items_.playerFrameBackgroundImage).height).offset(-0.14 * H);
            a.height.equalTo(anchors(items_.playerFrameBackgroundImage).height).offset(-0.14 * H);
            a.centerY.equalTo(anchors(items_.playerFrameBackgroundImage).centerY);
            if (flip)
                a.centerX.equalTo(anchors(items_.playerFrameBackgroundImage).left).offset(0.172 * W);
            else
                a.centerX.equalTo(anchors(items_.playerFrameBackgroundImage).right).offset(-0.172 * W);
        });
        if (seated) {
            placeSeatedPlayer();
        } else {
            Anchors::remakeConstraints(items_.playerNameLabel, [&](ViewAnchors& a) {
                a.top.equalTo(anchors(items_.playerFrameBackgroundImage).top).offset(H / 15);
                if (flip) {
                    a.right.equalTo(anchors(items_.playerFrameBackgroundImage).right);
                    a.left.equalTo(anchors(items_.profileImageView).right);
                } else {
                    a.left.equalTo(anchors(items_.playerFrameBackgroundImage).left);
                    a.right.equalTo(anchors(items_.profileImageView).left);
                }
            });
        }
    }
    // Runs even when the side kept its constraints: the card count may have changed, and the
    // player's own row also depends on the neighbours. It has a key of its own.
    placeCards();
}

std::optional<double> SeatItemsLayout::ownRowShift(const QSizeF& rowSize) const
{
    const double rowWidth = rowSize.width(), rowHeight = rowSize.height();
    // What the row must leave readable: the other seats and their cards, and what the window
    // lays over the table (its corner buttons, the dealer).
    QList<QRectF> taken = overhang_->laidOver();
    // The neighbours' zones are compared with the row only when the seat's parent is also the host
    // of the overhanging views. Chat bubbles are not asked for, so they do not push the cards
    // aside. The seat's own zone is skipped, since its cards are what is being placed.
    if (QWidget* host = seat_->parentWidget(); host && overhang_->host() == host)
        for (const SeatZone& seat : context_.seatZones(false))
            if (!seat.self)
                taken << seat.seat << seat.cards;
    // The row centred over the seat, moved aside as far as it must, and no further than the
    // seat's edge.
    const QRectF row(seat_->x() + seat_->width() / 2.0 - rowWidth / 2, seat_->y() - rowHeight, rowWidth, rowHeight);
    // A seat 200 wide with a row of 120 leaves 40 on either side. A row wider than the seat has no
    // room at all, so it must be free where it is centred.
    const double room = std::max(0.0, (seat_->width() - rowWidth) / 2);
    double shift = 0;
    // Each pass tests the row at its present shift and moves it clear of the first obstacle it
    // meets. A move may run into another obstacle, so the new place is tested again; between two
    // obstacles the row could go back and forth, which the limit on passes ends.
    for (int tries = 0; tries < 4; ++tries) {
        const QRectF placed = row.translated(shift, 0);
        const auto in = std::find_if(taken.cbegin(), taken.cend(), [&](const QRectF& r) {
            const QRectF common = r & placed;
            return common.width() > 2 && common.height() > 2;
        });
        // Overlaps of up to 2 in width or height are let pass, so edges that merely touch or are
        // rounded do not move the row.
        if (in == taken.cend())
            return shift;
        // The row goes away from the obstacle's centre until their edges meet. With the row from
        // 540 to 660 and an obstacle from 500 to 552, the obstacle's centre 526 is left of 600, so
        // the shift becomes 552 - 540 = 12.
        shift = in->center().x() < placed.center().x() ? shift + in->right() - placed.left() : shift + in->left() - placed.right();
        if (std::abs(shift) > room)
            return std::nullopt;
    }
    // The place after the last move was not tested, so it does not count as free.
    return std::nullopt;
}

// Called from placeSide() when its key changed. The texts are tied to the avatar, whose
// constraints placeSide() has just made.
void SeatItemsLayout::placeSeatedPlayer()
{
    const std::optional<CellPosition> position = context_.cellPosition();
    const double H = seat_->height();
    const bool flip = mirrored();
    Anchors::remakeConstraints(items_.playerNameLabel, [&](ViewAnchors& a) {
        if (flip) {
            a.right.equalTo(anchors(seat_).right).offset(-6);
            a.left.equalTo(anchors(items_.profileImageView).right).offset(6);
        } else {
            a.left.equalTo(anchors(seat_).left).offset(6);
            // Up to the picture and no further: a name or stack that runs on under it loses its
            // last letters ("Ken", "$86.5"); one too long ends in an ellipsis.
            a.right.equalTo(anchors(items_.profileImageView).left);
        }
        // The heights are shared out with the clock bar of placeClock(): at H = 100 the name takes
        // 15 to 45, the stack or status 45 to 75, and the bar 76 to 86. Making one of them taller
        // pushes it into the next.
        a.height.equalTo(0.3 * H);
        a.top.equalTo(anchors(items_.playerFrameBackgroundImage).top).offset(0.15 * H);
    });
    Anchors::remakeConstraints(items_.markImage, [&](ViewAnchors& a) {
        a.centerY.equalTo(anchors(items_.detailLabel).centerY);
        if (flip)
            a.right.equalTo(anchors(seat_).right);
        else
            a.left.equalTo(anchors(seat_).left);
        a.width.equalTo(anchors(items_.playerFrameBackgroundImage).height).multipliedBy(0.45);
        a.height.equalTo(anchors(items_.playerFrameBackgroundImage).height).multipliedBy(0.45);
    });
    Anchors::remakeConstraints(items_.detailLabel, [&](ViewAnchors& a) {
        a.left.equalTo(anchors(items_.playerNameLabel).left);
        a.right.equalTo(anchors(items_.playerNameLabel).right);
        a.top.equalTo(anchors(items_.playerNameLabel).bottom);
        a.height.equalTo(0.3 * H);
    });
    // The seats on the table's sides have their bet level with them, toward the middle: their
    // button sits on the seat's top edge, above the bet.
    const bool sideSeat = position && (*position == 2 || *position == 3 || *position == 7 || *position == 8);
    Anchors::remakeConstraints(items_.dealerImage, [&](ViewAnchors& a) {
        if (flip)
            a.right.equalTo(anchors(seat_).right).offset(10);
        else
            a.left.equalTo(anchors(seat_).left).offset(-10);
        // The button is 0.45 H high and a quarter of it reaches into the seat: at H = 100 it is 45
        // high, with 11.25 below the seat's top edge and 33.75 above. A seat without a known
        // position takes the other branch.
        if (sideSeat)
            a.bottom.equalTo(anchors(seat_).top).offset(0.45 * 0.25 * H);
        else
            a.top.equalTo(anchors(seat_).top).offset(7);
        a.width.equalTo(anchors(items_.playerFrameBackgroundImage).height).multipliedBy(0.45);
        a.height.equalTo(anchors(items_.playerFrameBackgroundImage).height).multipliedBy(0.45);
    });
    Anchors::remakeConstraints(items_.bountyAmountLabelView, [&](ViewAnchors& a) {
        a.height.equalTo(18);
        a.centerY.equalTo(anchors(items_.profileImageView).bottom);
        a.right.equalTo(anchors(items_.profileImageView).right).offset(8);
    });
    // The same sums as in placeSide()'s key. Change both together, or a pill of a new size would
    // not be noticed there.
    const double h = Fonts::sizeOf(items_.drawCardsAmountLabel->labelFont()) + 8;
    const double w = std::max(h, drawCountsWidth(context_.look().draws, items_.drawCardsAmountLabel->labelFont()));
    Anchors::remakeConstraints(items_.drawCardsAmountLabel, [&](ViewAnchors& a) {
        a.centerX.equalTo(anchors(seat_).centerX);
        a.top.equalTo(anchors(items_.profileImageView).bottom);
        a.height.equalTo(h);
        a.width.equalTo(w);
    });
}

// Reads the present widths of the avatar and the frame, not their constraints, so it gives the
// right length only once those have been laid out.
void SeatItemsLayout::placeClock()
{
    // The bar's full length; the bar shows the clock's fraction of it.
    double full = seat_->width() - items_.profileImageView->width() - 16;
    // Before a layout, or in a seat too narrow for the avatar, the difference can fall below 0;
    // the bar then has no length.
    if (!std::isfinite(full) || full < 0)
        full = 0;
    const double H = seat_->height();
    const bool flip = mirrored();
    const double frameWidth = items_.playerFrameBackgroundImage->width();
    // The bar's place changes with the seat alone: the running clock needs no layout.
    const TimeBankLayout wanted{full, H, frameWidth, flip};
    if (timeBankLayout_ != wanted) {
        timeBankLayout_ = wanted;
        // The bar is fixed at its end by the avatar and reaches from there toward the other edge.
        // On a right-hand seat 250 wide with an avatar of 86 it is 250 - 86 - 16 = 148 long and
        // ends at 250 - 77.5 = 172.5, so it begins at 24.5.
        Anchors::remakeConstraints(items_.timeBankLine, [&](ViewAnchors& a) {
            if (flip)
                a.left.equalTo(anchors(seat_).left).offset(0.31 * frameWidth);
            else
                a.right.equalTo(anchors(seat_).right).offset(-0.31 * frameWidth);
            a.width.equalTo(full);
            a.height.equalTo(0.1 * H);
            a.bottom.equalTo(anchors(items_.playerFrameBackgroundImage).bottom).offset(-0.14 * H);
        });
    }
}

// Once the cards are placed, their real measures are used, so a player's own row that found no
// room is reported at the common size. Before that the measures come from the look, with no shift.
QRectF SeatItemsLayout::cardRow(double count) const
{
    const SeatLook& look = context_.look();
    // Before the deal the row still takes the space of two cards, so others can keep clear of it.
    const double n = std::max(2.0, count);
    CardsLayout row;
    if (cardsLayout_) {
        row = *cardsLayout_;
    } else {
        row.height = bySize(SeatLook::kHoleCardHeights, context_.look().size) * look.cardScale;
        row.width = holeCardWidth(context_.look().size) * look.cardScale;
        row.lift = look.cardLift;
        row.mine = look.ownCards;
    }
    const QSizeF size = cardRowSize(n, row.width, row.height);
    const double rowWidth = size.width(), rowHeight = size.height();
    // Must match the bottom constraint in placeCards(). For others' cards the hang cancels out at
    // the top: with a lift of 10 and a height of 60 the row begins 50 above the seat.
    const double bottom = seat_->y() + (row.mine ? 0.0 : row.lift + row.height * PlayerCardContainer::kHang);
    return {seat_->x() + seat_->width() / 2.0 + row.shift - rowWidth / 2, bottom - rowHeight, rowWidth, rowHeight};
}

void SeatItemsLayout::placeCards()
{
    const SeatLook& look = context_.look();
    // The key stays as it is, so the first call after the seat is set up still does the work.
    if (!seat_->isSetUp())
        return;
    const double n = double(look.cards.count());
    // Others' cards reach `lift` and the hang below the seat's top, behind the seat; the
    // player's own, larger, end on the seat's top, in front of it, where they find room (a
    // small window's packed seats may have none: there they lie as everyone's do).
    bool mine = look.ownCards;
    double scale = look.cardScale, lift = look.cardLift, shift = 0;
    const auto cardHeight = [this](double byScale) { return bySize(SeatLook::kHoleCardHeights, context_.look().size) * byScale; };
    const auto cardWidth = [this](double byScale) { return holeCardWidth(context_.look().size) * byScale; };
    if (mine) {
        // Tested with at least two cards, so that a row of none or one is not put in a gap the
        // dealt hand would not fit.
        const std::optional<double> aside = ownRowShift(cardRowSize(std::max(2.0, n), cardWidth(scale), cardHeight(scale)));
        if (aside) {
            shift = *aside;
        } else {
            // The look gives the player's own cards their own scale and a lift of 0, so both must
            // be replaced here by the values other seats use.
            mine = false;
            scale = 1;
            lift = bySize(SeatLook::kCardLifts, context_.look().size);
        }
    }
    const double h = cardHeight(scale);
    const double w = cardWidth(scale);
    if (items_.cardsView->cardHeight() != h)
        items_.cardsView->setCardHeight(h);
    const double note = bySize(SeatLook::kNoteSizes, context_.look().size);
    // The same row and note as last time keep their constraints (and the table its layout).
    const CardsLayout wanted{n, h, w, lift, note, shift, mine};
    if (cardsLayout_ == wanted)
        return;
    // The stacking follows whose row it is, not its size, and is set only the first time or when
    // that changes. It has to be decided before cardsLayout_ is overwritten below.
    if (!cardsLayout_ || cardsLayout_->mine != mine)
        overhang_->setStacking(items_.cardsView, mine ? OverhangingViews::Stacking::above : OverhangingViews::Stacking::below);
    cardsLayout_ = wanted;
    // The real count is used here, unlike in the test for room and in cardRow(), which take at
    // least two.
    const QSizeF rowSize = cardRowSize(n, w, h);
    Anchors::remakeConstraints(items_.cardsView, [&](ViewAnchors& a) {
        a.centerX.equalTo(anchors(items_.playerFrameBackgroundImage).centerX).offset(shift);
        a.height.equalTo(rowSize.height());
        a.width.equalTo(rowSize.width());
        a.bottom.equalTo(anchors(seat_).top).offset(mine ? 0.0 : lift + h * PlayerCardContainer::kHang);
    });
    // The note shares the cards' key, which is why its size is part of CardsLayout.
    Anchors::remakeConstraints(items_.noteIcon, [&](ViewAnchors& a) {
        a.centerX.equalTo(anchors(items_.profileImageView).centerX);
        a.centerY.equalTo(anchors(items_.profileImageView).bottom);
        a.width.equalTo(note);
        a.height.equalTo(note);
    });
}
