#include "table/widgets/SeatItemsLayout.h"

#include "engine/skin/Skin.h"
#include "engine/table/CellPosition.h"
#include "table/widgets/BountyLabel.h"
#include "table/widgets/ClockBar.h"
#include "table/widgets/ContainerLabelView.h"
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/QuietSetters.h"
#include "table/widgets/SeatLook.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/OverhangingViews.h"
#include "widgets/platform/Anchors.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace {
// A row of `n` hole cards of one card's size, each half over the next, with the hang below.
QSizeF cardRowSize(double n, double cardWidth, double cardHeight)
{
    return {cardWidth / 2 + n * cardWidth / 2, cardHeight * (1 + PlayerCardContainer::kHang)};
}
} // namespace

bool SeatItemsLayout::mirrored() const { return seat_->side() && *seat_->side() == HorizontalPlayerSide::left; }

void SeatItemsLayout::reset()
{
    // These views' constraints are made anew below; the clock's and the cards' are remade next.
    sideLayout_.reset();
    cardsLayout_.reset();
    timeBankLayout_.reset();
    Anchors::remakeConstraints(seat_->playerFrameBackgroundImage(), [this](ViewAnchors& a) {
        a.left.equalTo(anchors(seat_).left);
        a.top.equalTo(anchors(seat_).top);
        a.right.equalTo(anchors(seat_).right);
        a.bottom.equalTo(anchors(seat_).bottom);
    });
    Anchors::remakeConstraints(seat_->markImage(), [this](ViewAnchors& a) {
        a.centerY.equalTo(anchors(seat_->detailLabel()).centerY);
        a.left.equalTo(anchors(seat_).left);
        a.width.equalTo(33);
        a.height.equalTo(33);
    });
    Anchors::remakeConstraints(seat_->noteIcon(), [this](ViewAnchors& a) {
        a.centerX.equalTo(anchors(seat_->profileImageView()).centerX);
        a.centerY.equalTo(anchors(seat_->profileImageView()).bottom);
        a.width.equalTo(30);
        a.height.equalTo(30);
    });
    Anchors::remakeConstraints(seat_->drawCardsAmountLabel(), [this](ViewAnchors& a) {
        a.centerX.equalTo(anchors(seat_).centerX);
        a.top.equalTo(anchors(seat_).top);
        a.width.equalTo(19);
        a.height.equalTo(19);
    });
}

void SeatItemsLayout::placeSide()
{
    const SeatLook& look = seat_->look();
    const double H = seat_->height(), W = seat_->width();
    if (seat_->profileImageView()->layer().cornerRadius != 0.4 * H || !seat_->profileImageView()->layer().masksToBounds)
        seat_->profileImageView()->setCornerRadius(0.4 * H, true);
    const bool flip = mirrored();
    const bool seated = !look.empty && !look.name.isEmpty();
    quiet::setViewFont(seat_->playerNameLabel(), Fonts::customFont(look.textSize));
    const double drawHeight = Fonts::sizeOf(seat_->drawCardsAmountLabel()->labelFont()) + 8;
    const SideLayout wanted{H, W, seated ? std::max(drawHeight, seat_->drawCountsWidth()) : 0, seated ? drawHeight : 0, flip, seated};
    if (sideLayout_ != wanted) {
        sideLayout_ = wanted;
        Anchors::remakeConstraints(seat_->profileImageView(), [&](ViewAnchors& a) {
            a.width.equalTo(anchors(seat_->playerFrameBackgroundImage()).height).offset(-0.14 * H);
            a.height.equalTo(anchors(seat_->playerFrameBackgroundImage()).height).offset(-0.14 * H);
            a.centerY.equalTo(anchors(seat_->playerFrameBackgroundImage()).centerY);
            if (flip)
                a.centerX.equalTo(anchors(seat_->playerFrameBackgroundImage()).left).offset(0.172 * W);
            else
                a.centerX.equalTo(anchors(seat_->playerFrameBackgroundImage()).right).offset(-0.172 * W);
        });
        if (seated) {
            placeSeatedPlayer();
        } else {
            Anchors::remakeConstraints(seat_->playerNameLabel(), [&](ViewAnchors& a) {
                a.top.equalTo(anchors(seat_->playerFrameBackgroundImage()).top).offset(H / 15);
                if (flip) {
                    a.right.equalTo(anchors(seat_->playerFrameBackgroundImage()).right);
                    a.left.equalTo(anchors(seat_->profileImageView()).right);
                } else {
                    a.left.equalTo(anchors(seat_->playerFrameBackgroundImage()).left);
                    a.right.equalTo(anchors(seat_->profileImageView()).left);
                }
            });
        }
    }
    placeCards();
}

std::optional<double> SeatItemsLayout::ownRowShift(const QSizeF& rowSize) const
{
    const double rowWidth = rowSize.width(), rowHeight = rowSize.height();
    // What the row must leave readable: the other seats and their cards, and what the window
    // lays over the table (its corner buttons, the dealer).
    QList<QRectF> taken = overhang_->laidOver();
    if (QWidget* host = seat_->parentWidget(); host && overhang_->host() == host)
        for (const PokerPlayerCell* seat : PokerPlayerCell::shownSeats(host))
            if (seat != seat_)
                taken << QRectF(seat->geometry()) << seat->cardZone();
    // The row centred over the seat, moved aside as far as it must, and no further than the
    // seat's edge.
    const QRectF row(seat_->x() + seat_->width() / 2.0 - rowWidth / 2, seat_->y() - rowHeight, rowWidth, rowHeight);
    const double room = std::max(0.0, (seat_->width() - rowWidth) / 2);
    double shift = 0;
    for (int tries = 0; tries < 4; ++tries) {
        const QRectF placed = row.translated(shift, 0);
        const auto in = std::find_if(taken.cbegin(), taken.cend(), [&](const QRectF& r) {
            const QRectF common = r & placed;
            return common.width() > 2 && common.height() > 2;
        });
        if (in == taken.cend())
            return shift;
        shift = in->center().x() < placed.center().x() ? shift + in->right() - placed.left() : shift + in->left() - placed.right();
        if (std::abs(shift) > room)
            return std::nullopt;
    }
    return std::nullopt;
}

void SeatItemsLayout::placeSeatedPlayer()
{
    const std::optional<CellPosition> position = seat_->cellPosition();
    const double H = seat_->height();
    const bool flip = mirrored();
    Anchors::remakeConstraints(seat_->playerNameLabel(), [&](ViewAnchors& a) {
        if (flip) {
            a.right.equalTo(anchors(seat_).right).offset(-6);
            a.left.equalTo(anchors(seat_->profileImageView()).right).offset(6);
        } else {
            a.left.equalTo(anchors(seat_).left).offset(6);
            // Up to the picture and no further: a name or stack that runs on under it loses its
            // last letters ("Ken", "$86.5"); one too long ends in an ellipsis.
            a.right.equalTo(anchors(seat_->profileImageView()).left);
        }
        a.height.equalTo(0.3 * H);
        a.top.equalTo(anchors(seat_->playerFrameBackgroundImage()).top).offset(0.15 * H);
    });
    Anchors::remakeConstraints(seat_->markImage(), [&](ViewAnchors& a) {
        a.centerY.equalTo(anchors(seat_->detailLabel()).centerY);
        if (flip)
            a.right.equalTo(anchors(seat_).right);
        else
            a.left.equalTo(anchors(seat_).left);
        a.width.equalTo(anchors(seat_->playerFrameBackgroundImage()).height).multipliedBy(0.45);
        a.height.equalTo(anchors(seat_->playerFrameBackgroundImage()).height).multipliedBy(0.45);
    });
    Anchors::remakeConstraints(seat_->detailLabel(), [&](ViewAnchors& a) {
        a.left.equalTo(anchors(seat_->playerNameLabel()).left);
        a.right.equalTo(anchors(seat_->playerNameLabel()).right);
        a.top.equalTo(anchors(seat_->playerNameLabel()).bottom);
        a.height.equalTo(0.3 * H);
    });
    // The seats on the table's sides have their bet level with them, toward the middle: their
    // button sits on the seat's top edge, above the bet.
    const bool sideSeat = position && (*position == 2 || *position == 3 || *position == 7 || *position == 8);
    Anchors::remakeConstraints(seat_->dealerImage(), [&](ViewAnchors& a) {
        if (flip)
            a.right.equalTo(anchors(seat_).right).offset(10);
        else
            a.left.equalTo(anchors(seat_).left).offset(-10);
        if (sideSeat)
            a.bottom.equalTo(anchors(seat_).top).offset(0.45 * 0.25 * H);
        else
            a.top.equalTo(anchors(seat_).top).offset(7);
        a.width.equalTo(anchors(seat_->playerFrameBackgroundImage()).height).multipliedBy(0.45);
        a.height.equalTo(anchors(seat_->playerFrameBackgroundImage()).height).multipliedBy(0.45);
    });
    Anchors::remakeConstraints(seat_->bountyAmountLabelView(), [&](ViewAnchors& a) {
        a.height.equalTo(18);
        a.centerY.equalTo(anchors(seat_->profileImageView()).bottom);
        a.right.equalTo(anchors(seat_->profileImageView()).right).offset(8);
    });
    const double h = Fonts::sizeOf(seat_->drawCardsAmountLabel()->labelFont()) + 8;
    const double w = std::max(h, seat_->drawCountsWidth());
    Anchors::remakeConstraints(seat_->drawCardsAmountLabel(), [&](ViewAnchors& a) {
        a.centerX.equalTo(anchors(seat_).centerX);
        a.top.equalTo(anchors(seat_->profileImageView()).bottom);
        a.height.equalTo(h);
        a.width.equalTo(w);
    });
}

void SeatItemsLayout::placeClock()
{
    // The bar's full length; the bar shows the clock's fraction of it.
    double full = seat_->width() - seat_->profileImageView()->width() - 16;
    if (!std::isfinite(full) || full < 0)
        full = 0;
    const double H = seat_->height();
    const bool flip = mirrored();
    const double frameWidth = seat_->playerFrameBackgroundImage()->width();
    // The bar's place changes with the seat alone: the running clock needs no layout.
    const TimeBankLayout wanted{full, H, frameWidth, flip};
    if (timeBankLayout_ != wanted) {
        timeBankLayout_ = wanted;
        Anchors::remakeConstraints(seat_->timeBankLine(), [&](ViewAnchors& a) {
            if (flip)
                a.left.equalTo(anchors(seat_).left).offset(0.31 * frameWidth);
            else
                a.right.equalTo(anchors(seat_).right).offset(-0.31 * frameWidth);
            a.width.equalTo(full);
            a.height.equalTo(0.1 * H);
            a.bottom.equalTo(anchors(seat_->playerFrameBackgroundImage()).bottom).offset(-0.14 * H);
        });
    }
}

QRectF SeatItemsLayout::cardRow(double count) const
{
    const SeatLook& look = seat_->look();
    const double n = std::max(2.0, count);
    CardsLayout row;
    if (cardsLayout_) {
        row = *cardsLayout_;
    } else {
        row.height = bySize(PokerPlayerCell::kHoleCardHeights, seat_->size()) * look.cardScale;
        row.width = seat_->holeCardWidth() * look.cardScale;
        row.lift = look.cardLift;
        row.mine = look.ownCards;
    }
    const QSizeF size = cardRowSize(n, row.width, row.height);
    const double rowWidth = size.width(), rowHeight = size.height();
    const double bottom = seat_->y() + (row.mine ? 0.0 : row.lift + row.height * PlayerCardContainer::kHang);
    return {seat_->x() + seat_->width() / 2.0 + row.shift - rowWidth / 2, bottom - rowHeight, rowWidth, rowHeight};
}

void SeatItemsLayout::placeCards()
{
    const SeatLook& look = seat_->look();
    if (!seat_->isSetUp())
        return;
    const double n = double(look.cards.count());
    // Others' cards reach `lift` and the hang below the seat's top, behind the seat; the
    // player's own, larger, end on the seat's top, in front of it, where they find room (a
    // small window's packed seats may have none: there they lie as everyone's do).
    bool mine = look.ownCards;
    double scale = look.cardScale, lift = look.cardLift, shift = 0;
    const auto cardHeight = [this](double byScale) { return bySize(PokerPlayerCell::kHoleCardHeights, seat_->size()) * byScale; };
    const auto cardWidth = [this](double byScale) { return seat_->holeCardWidth() * byScale; };
    if (mine) {
        const std::optional<double> aside = ownRowShift(cardRowSize(std::max(2.0, n), cardWidth(scale), cardHeight(scale)));
        if (aside) {
            shift = *aside;
        } else {
            mine = false;
            scale = 1;
            lift = bySize(SeatLook::kCardLifts, seat_->size());
        }
    }
    const double h = cardHeight(scale);
    const double w = cardWidth(scale);
    if (seat_->cardsView()->cardHeight() != h)
        seat_->cardsView()->setCardHeight(h);
    const double note = bySize(PokerPlayerCell::kNoteSizes, seat_->size());
    // The same row and note as last time keep their constraints (and the table its layout).
    const CardsLayout wanted{n, h, w, lift, note, shift, mine};
    if (cardsLayout_ == wanted)
        return;
    if (!cardsLayout_ || cardsLayout_->mine != mine)
        overhang_->setStacking(seat_->cardsView(), mine ? OverhangingViews::Stacking::above : OverhangingViews::Stacking::below);
    cardsLayout_ = wanted;
    const QSizeF rowSize = cardRowSize(n, w, h);
    Anchors::remakeConstraints(seat_->cardsView(), [&](ViewAnchors& a) {
        a.centerX.equalTo(anchors(seat_->playerFrameBackgroundImage()).centerX).offset(shift);
        a.height.equalTo(rowSize.height());
        a.width.equalTo(rowSize.width());
        a.bottom.equalTo(anchors(seat_).top).offset(mine ? 0.0 : lift + h * PlayerCardContainer::kHang);
    });
    Anchors::remakeConstraints(seat_->noteIcon(), [&](ViewAnchors& a) {
        a.centerX.equalTo(anchors(seat_->profileImageView()).centerX);
        a.centerY.equalTo(anchors(seat_->profileImageView()).bottom);
        a.width.equalTo(note);
        a.height.equalTo(note);
    });
}
