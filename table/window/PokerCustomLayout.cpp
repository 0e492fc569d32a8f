/*
 * Computes where seats, bets and folded cards go around the table and applies the result in two
 * ways. metrics() turns a size class into distances and seatRules() turns those into relative
 * rules, leaving out seats whose neighbours are missing. frames() solves the rules numerically
 * into rectangles, while layoutSeat() passes the same rules through constrain() to real views.
 * Both paths build their own Presence first, so a change to a rule reaches both. The two must also
 * keep agreeing on how a multiplier, a container origin and a minimum left edge are read.
 */
#include "table/window/PokerCustomLayout.h"

#include "engine/core/UserDefaults.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/window/TableSizing.h"

#include <algorithm>

namespace {

using Attr = LayoutAttribute;
using Kind = PokerCustomLayout::ItemKind;
using Ref = PokerCustomLayout::Reference;
using Rule = PokerCustomLayout::Rule;

Ref container(Attr a) { return {Ref::Kind::container, {}, a}; }
// frames() knows only the background's centre line, so CenterY is the one attribute for which both
// paths give the same value.
Ref background(Attr a) { return {Ref::Kind::background, {}, a}; }
Ref user(int p, Attr a) { return {Ref::Kind::item, {Kind::user, p}, a}; }
Ref chip(int p, Attr a) { return {Ref::Kind::item, {Kind::chip, p}, a}; }
Ref cards(int p, Attr a) { return {Ref::Kind::item, {Kind::cards, p}, a}; }

// Takes the constant before the multiplier, the reverse of the field order in Rule; the braces
// swap them back. An offset is thus the third argument, and a multiplier has to follow an explicit
// constant.
Rule rule(Attr a, Ref r, double constant = 0, double multiplier = 1) { return {a, r, multiplier, constant}; }

// Tells which coordinate of the container's origin a rule measures from. Any other attribute
// counts as vertical.
bool isHorizontal(Attr a) { return a == Attr::Left || a == Attr::Right || a == Attr::CenterX; }

// The rectangle's edge or centre.
double valueOf(const QRectF& r, Attr a)
{
    switch (a) {
    case Attr::Left: return r.left();
    case Attr::Right: return r.right();
    case Attr::CenterX: return r.center().x();
    case Attr::Top: return r.top();
    case Attr::Bottom: return r.bottom();
    case Attr::CenterY: return r.center().y();
    default: return 0;
    }
}

// The start of an extent of `length` whose edge or centre `a` is at `value`.
double startFor(Attr a, double value, double length)
{
    // Left and Top already are the start, so they fall to the default. A Right edge at 600 with
    // length 40 starts at 560; a CenterX at 600 starts at 580.
    switch (a) {
    case Attr::Right:
    case Attr::Bottom: return value - length;
    case Attr::CenterX:
    case Attr::CenterY: return value - length / 2;
    default: return value;
    }
}

} // namespace

PokerCustomLayout::Metrics PokerCustomLayout::metrics(TableSizeClass size, bool isMiniSize, bool customPortrait)
{
    struct ClassValues {
        double centerGap, rowStep, sideOverhang, foldedCardsSize;
    };
    static constexpr std::array<ClassValues, 4> byClass {{
        {12, 6.12, 20.4, 20.4},
        {14.4, 7.2, 24, 24},
        {19.2, 9.36, 31.2, 31.2},
        {26.4, 12.6, 42, 42},
    }};
    const ClassValues& c = bySize(byClass, size);
    const QSizeF base = TableSizing::baseTableSize(size);
    Metrics m;
    m.W = base.width();
    m.H = base.height();
    m.centerGap = c.centerGap;
    m.rowStep = c.rowStep;
    m.sideOverhang = c.sideOverhang;
    m.foldedCardsSize = c.foldedCardsSize;
    m.cellWidth = m.W * 19.2307 / 100;
    m.cellHeight = m.H * 12.5 / 100;
    // Mini tables use fixed distances here instead of shares of the base size. Otherwise a base of
    // 780 by 416 gives an inset of about 109.9 and a shift of (416 - 32) * 5 / 100 = 19.2.
    m.sideInset = isMiniSize ? 7 : m.W * 14.0952 / 100;
    m.centreShift = isMiniSize ? 8 : (m.H - 32) * 5 / 100;
    // A chip is as high as a seat cell in custom portrait and 44% of that otherwise: for H = 416,
    // 52 against 22.88.
    m.chipHeight = customPortrait ? m.H * 12.5 / 100 : m.H * 12.5 / 100 * 44 / 100;
    m.topMargin = m.H * 1.785 / 100;
    m.bottomInset = m.H * 10.71428 / 100;
    m.chipLift = m.H * 12.5 / 100 * 66 / 100;
    m.chipSideGap = m.H * 12.5 / 100 * 10 / 100;
    // In the small class the pots' row under the board reaches down to 28 above seats 4 and 6.
    m.chip4Lift = size == TableSizeClass::verySmall ? 14 : size == TableSizeClass::small ? 22 : 28;
    return m;
}

QMarginsF PokerCustomLayout::overhang(TableSizeClass size)
{
    // Only sideOverhang is read from these metrics, and neither flag affects it, so the two false
    // values do not matter.
    const double side = metrics(size, false, false).sideOverhang + 46;
    const double top = bySize(PokerPlayerCell::kHoleCardHeights, size) + 34;
    return {side, top, side, 34};
}

PokerCustomLayout::SeatRules PokerCustomLayout::seatRules(int p, const Metrics& m, const Presence& present)
{
    SeatRules out;
    // The range test stands first because the tests after it index the arrays with p. An empty
    // result means that the seat is skipped as a whole.
    if (p < 0 || p >= seatCount || !present.users[std::size_t(p)] || !present.chips[std::size_t(p)])
        return out;
    // The other seats' cells each seat refers to (-1: none): two users, then two chips.
    static constexpr std::array<std::array<int, 4>, seatCount> others {{
        {-1, -1, -1, -1}, // 0
        {0, -1, -1, -1},  // 1
        {-1, -1, -1, -1}, // 2
        {-1, -1, 2, -1},  // 3
        {1, 5, 1, -1},    // 4
        {-1, -1, -1, -1}, // 5
        {5, -1, 4, -1},   // 6
        {3, -1, 3, -1},   // 7
        {7, 2, 7, 2},     // 8
        {6, 1, 1, -1},    // 9
    }};
    const auto& refs = others[std::size_t(p)];
    // Slots 0 and 1 are looked up among the users, slots 2 and 3 among the chips: seat 4 needs
    // users 1 and 5 and chip 1. The table has to match the references in the switches below. The
    // check goes one step deep: without user 0, seat 1 gets no rules but seat 4 still does, and
    // frames() then leaves seat 4 unplaced because user 1 has no rectangle.
    for (int i = 0; i < 4; ++i) {
        const int q = refs[std::size_t(i)];
        if (q >= 0 && !(i < 2 ? present.users : present.chips)[std::size_t(q)])
            return out;
    }

    Placement u;
    u.width = m.cellWidth;
    u.height = m.cellHeight;
    // Coordinates grow right and down, so a negative constant moves an item left or up. A positive
    // one on a Right edge, as for seats 2 and 3, pushes the seat out beyond the container.
    switch (p) {
    case 0:
        u.horizontal = rule(Attr::CenterX, container(Attr::CenterX));
        u.vertical = rule(Attr::Top, container(Attr::Top), m.topMargin);
        break;
    case 1:
        u.horizontal = rule(Attr::Right, container(Attr::Right), -m.sideInset);
        u.vertical = rule(Attr::Top, user(0, Attr::Top), m.rowStep);
        break;
    case 2:
        u.horizontal = rule(Attr::Right, container(Attr::Right), m.sideOverhang);
        // Seats 2 and 3 lie 2 * centreShift apart, and centerGap lifts both together. With both
        // values at 19.2, seat 2 ends 38.4 above the centre line and seat 3 starts exactly on it.
        u.vertical = rule(Attr::Bottom, background(Attr::CenterY), -m.centerGap - m.centreShift);
        break;
    case 3:
        u.horizontal = rule(Attr::Right, container(Attr::Right), m.sideOverhang);
        u.vertical = rule(Attr::Top, background(Attr::CenterY), -m.centerGap + m.centreShift);
        break;
    case 4:
        u.horizontal = rule(Attr::Right, user(1, Attr::Right));
        // Seat 5 is the anchor of the bottom row: seats 4 and 6 take their height from it, one
        // rowStep higher, just as seat 1 hangs one rowStep below seat 0.
        u.vertical = rule(Attr::Top, user(5, Attr::Top), -m.rowStep);
        break;
    case 5:
        u.horizontal = rule(Attr::CenterX, container(Attr::CenterX));
        u.vertical = rule(Attr::Bottom, container(Attr::Bottom), -m.bottomInset);
        break;
    case 6:
        u.horizontal = rule(Attr::Left, container(Attr::Left), m.sideInset);
        u.vertical = rule(Attr::Top, user(5, Attr::Top), -m.rowStep);
        break;
    case 7:
        u.horizontal = rule(Attr::Left, container(Attr::Left), -m.sideOverhang);
        u.vertical = rule(Attr::CenterY, user(3, Attr::CenterY));
        break;
    case 8:
        u.horizontal = rule(Attr::Left, user(7, Attr::Left));
        u.vertical = rule(Attr::CenterY, user(2, Attr::CenterY));
        break;
    case 9:
        u.horizontal = rule(Attr::Left, user(6, Attr::Left));
        u.vertical = rule(Attr::Top, user(1, Attr::Top));
        break;
    }
    out.user = u;

    // The width stays unset because a chip's width depends on its content: frames() fills it in
    // from the scene, and constrain() adds no width constraint without it.
    Placement c;
    c.height = m.chipHeight;
    switch (p) {
    case 0:
        c.horizontal = rule(Attr::CenterX, user(0, Attr::CenterX));
        c.vertical = rule(Attr::Top, user(0, Attr::Bottom), 2);
        break;
    case 1:
        // Left of the seat's corner, not tucked under it (the bet read as part of the seat).
        c.horizontal = rule(Attr::Right, user(1, Attr::Left), -2);
        c.vertical = rule(Attr::Top, user(1, Attr::Bottom), -6);
        break;
    case 2:
        c.horizontal = rule(Attr::Right, user(2, Attr::Left), -m.chipSideGap);
        c.vertical = rule(Attr::CenterY, user(2, Attr::CenterY), -4);
        break;
    case 3:
        // The right edges are shared, not the centres, so the bets of seats 2 and 3 line up on the
        // side facing their seats whatever their widths. Chips 7 and 8 do the same with their left
        // edges.
        c.horizontal = rule(Attr::Right, chip(2, Attr::Right));
        c.vertical = rule(Attr::CenterY, user(3, Attr::CenterY), -4);
        break;
    case 4:
        c.horizontal = rule(Attr::Right, chip(1, Attr::Right));
        c.vertical = rule(Attr::Bottom, user(4, Attr::Top), -m.chip4Lift);
        // Clear of the cards of the bottom centre seat (the player's own stand large there).
        if (present.cards[5])
            c.leftAtLeast = rule(Attr::Left, cards(5, Attr::Right), m.chipSideGap);
        break;
    case 5:
        if (present.cards[5]) {
            // Beside the seat's cards, not under them (the player's own stand large in front of
            // his seat), midway between the bets of seats 4 and 6 and those seats' tops.
            c.horizontal = rule(Attr::Left, cards(5, Attr::Right), m.chipSideGap);
            // Seat 4's top is rowStep above this seat's top and its bet ends chip4Lift higher
            // still. With a rowStep of 9.36 and a lift of 28, this bet is centred 9.36 + 14 =
            // 23.36 above seat 5.
            c.vertical = rule(Attr::CenterY, user(5, Attr::Top), -m.rowStep - m.chip4Lift / 2);
        } else {
            c.horizontal = rule(Attr::CenterX, user(5, Attr::CenterX));
            // Without cards the bet sits centred over the seat; for H = 416 its bottom is 34.32
            // above the seat's top.
            c.vertical = rule(Attr::Bottom, user(5, Attr::Top), -m.chipLift);
        }
        break;
    case 6:
        c.horizontal = rule(Attr::CenterX, user(6, Attr::Right));
        // The height comes from chip 4 rather than from seat 6, which keeps the two facing bets
        // level. Chips 7, 8 and 9 follow chips 3, 2 and 1 in the same way.
        c.vertical = rule(Attr::CenterY, chip(4, Attr::CenterY));
        // Clear of the seat's own cards (the player's own stand large above his seat).
        if (present.cards[6])
            c.leftAtLeast = rule(Attr::Left, cards(6, Attr::Right), m.chipSideGap);
        break;
    case 7:
        c.horizontal = rule(Attr::Left, user(7, Attr::Right), m.chipSideGap);
        c.vertical = rule(Attr::CenterY, chip(3, Attr::CenterY));
        break;
    case 8:
        c.horizontal = rule(Attr::Left, chip(7, Attr::Left));
        c.vertical = rule(Attr::CenterY, chip(2, Attr::CenterY));
        break;
    case 9:
        // Right of the seat's corner, as chip 1 lies left of its own.
        c.horizontal = rule(Attr::Left, user(9, Attr::Right), 2);
        c.vertical = rule(Attr::CenterY, chip(1, Attr::CenterY));
        break;
    }
    out.chip = c;

    // Folded cards refer only to their own seat's cell, which is known to exist by now, so they
    // need no entry in the table of other seats.
    if (present.folded[std::size_t(p)]) {
        Placement f;
        f.width = m.foldedCardsSize;
        f.height = m.foldedCardsSize;
        switch (p) {
        case 0:
        case 1:
        case 9:
            f.horizontal = rule(Attr::CenterX, user(p, Attr::CenterX));
            f.vertical = rule(Attr::Top, user(p, Attr::Bottom), 10);
            break;
        case 2:
        case 3:
            f.horizontal = rule(Attr::Right, user(p, Attr::Left), -10);
            f.vertical = rule(Attr::CenterY, user(p, Attr::CenterY));
            break;
        case 4:
        case 5:
        case 6:
            f.horizontal = rule(Attr::CenterX, user(p, Attr::CenterX));
            f.vertical = rule(Attr::Bottom, user(p, Attr::Top));
            break;
        default: // 7, 8
            f.horizontal = rule(Attr::Left, user(p, Attr::Right), 10);
            f.vertical = rule(Attr::CenterY, user(p, Attr::CenterY));
            break;
        }
        out.folded = f;
    }
    return out;
}

PokerCustomLayout::Frames PokerCustomLayout::frames(const Scene& scene, TableSizeClass size, bool isMiniSize,
                                                    bool customPortrait)
{
    // The same flags must describe the scene and the metrics, since the chip widths come from the
    // caller but the chip heights from here.
    const Metrics m = metrics(size, isMiniSize, customPortrait);
    Presence present;
    for (int p = 0; p < seatCount; ++p) {
        present.users[std::size_t(p)] = scene.users[std::size_t(p)];
        // A width stands for the chip's existence, so a chip of width 0 still counts as present.
        present.chips[std::size_t(p)] = scene.chipWidths[std::size_t(p)].has_value();
        present.folded[std::size_t(p)] = scene.folded[std::size_t(p)];
        present.cards[std::size_t(p)] = scene.cards[std::size_t(p)].has_value();
    }

    struct Pending {
        ItemRef item;
        Placement placement;
    };
    QList<Pending> pending;
    for (int p = 0; p < seatCount; ++p) {
        const SeatRules r = seatRules(p, m, present);
        if (r.user)
            pending.append({{Kind::user, p}, *r.user});
        if (r.chip) {
            Placement c = *r.chip;
            // The width can be read without a test: seatRules() gives a chip placement only where
            // the presence built above says that a width exists.
            c.width = *scene.chipWidths[std::size_t(p)];
            pending.append({{Kind::chip, p}, c});
        }
        if (r.folded)
            pending.append({{Kind::folded, p}, *r.folded});
    }

    Frames out;
    // Returns the place where an item's rectangle is stored, used both to write results and to
    // read references. Card rows have no slot and would end up among the folded cards, so
    // resolve() takes them from the scene before calling this.
    auto slot = [&out](const ItemRef& ref) -> std::optional<QRectF>& {
        auto& list = ref.kind == Kind::user ? out.users : ref.kind == Kind::chip ? out.chips : out.folded;
        return list[std::size_t(ref.position)];
    };
    // The value a rule's reference has now, or none while that item has no place yet.
    auto resolve = [&](const Rule& r) -> std::optional<double> {
        double value = 0;
        switch (r.reference.kind) {
        case Ref::Kind::container: value = valueOf(scene.container, r.reference.attribute); break;
        case Ref::Kind::background: value = scene.backgroundCenterY; break;
        case Ref::Kind::item: {
            const std::optional<QRectF>& other = r.reference.item.kind == Kind::cards
                                                     ? scene.cards[std::size_t(r.reference.item.position)]
                                                     : slot(r.reference.item);
            // Not having a place yet is no failure; the item stays pending and is tried again in
            // the next round.
            if (!other)
                return std::nullopt;
            value = valueOf(*other, r.reference.attribute);
            break;
        }
        }
        // Scaling is relative to the container's origin: with origin 10, value 50 and multiplier
        // 0.5 the result is 0.5 * 40 + 10 = 30, plus the constant. At a multiplier of 1 the origin
        // cancels out.
        const double origin = isHorizontal(r.attribute) ? scene.container.left() : scene.container.top();
        return r.multiplier * (value - origin) + origin + r.constant;
    };

    // Items refer only to items placed before them or to the container, so this settles in a
    // few rounds; what is left refers to an item that got no place.
    for (bool progress = true; progress && !pending.isEmpty();) {
        // A round that places nothing ends the loop, so items with unplaceable references cannot
        // keep it running. With all seats present, seat 4 waits in the first round because seat 5
        // comes later in the list; chip 6 waits for chip 4 in turn, and the second round places
        // the rest.
        progress = false;
        for (int i = 0; i < pending.size();) {
            const Pending& item = pending[i];
            const auto x = resolve(item.placement.horizontal);
            const auto y = resolve(item.placement.vertical);
            const auto& floor = item.placement.leftAtLeast;
            // Without a minimum the 0 merely lets the test below pass; it is not used as a
            // position.
            const auto minLeft = floor ? resolve(*floor) : std::optional<double>(0);
            if (!x || !y || !minLeft) {
                ++i;
                continue;
            }
            const double w = item.placement.width.value_or(0);
            const double h = item.placement.height;
            double left = startFor(item.placement.horizontal.attribute, *x, w);
            // A chip 40 wide whose right edge should be at 600 starts at 560; with cards requiring
            // at least 580 it moves to 580 and keeps its width, so its right edge becomes 620.
            if (floor)
                left = std::max(left, *minLeft);
            // The result is stored before the removal because `item` refers into the list. The
            // index stays put afterwards, since the next entry moves into this position.
            slot(item.item) = QRectF(left, startFor(item.placement.vertical.attribute, *y, h), w, h);
            pending.removeAt(i);
            progress = true;
        }
    }
    return out;
}

// ---------------------------------------------------------------- views

PokerCustomLayout::PokerCustomLayout(QWidget* referenceBackgroundImageView, QList<Designable*> userCells,
                                     QList<Designable*> chipCells, QList<Designable*> foldedCards)
    : referenceBackgroundImageView_(referenceBackgroundImageView),
      userCells_(std::move(userCells)),
      chipCells_(std::move(chipCells)),
      foldedCards_(std::move(foldedCards))
{
}

Designable* PokerCustomLayout::find(const QList<Designable*>& list, int position)
{
    for (Designable* d : list) {
        // Null entries and items without a position are passed over, so the lists may contain
        // both.
        const auto p = d ? d->cellPosition() : std::nullopt;
        if (p && int(*p) == position)
            return d;
    }
    return nullptr;
}

QWidget* PokerCustomLayout::viewOf(const ItemRef& ref) const
{
    // value() gives null for a position beyond the list, so fewer than ten card rows, or none, are
    // accepted.
    if (ref.kind == ItemKind::cards)
        return cardRows_.value(ref.position);
    const QList<Designable*>& list =
        ref.kind == ItemKind::user ? userCells_ : ref.kind == ItemKind::chip ? chipCells_ : foldedCards_;
    Designable* d = find(list, ref.position);
    return d ? d->view() : nullptr;
}

Anchor PokerCustomLayout::anchorFor(const Reference& ref) const
{
    switch (ref.kind) {
    // The container is looked up on each call: first the view that was set, then the parent of
    // seat 0's view, then the first parent found among the other user cells. If there is none, the
    // anchor has no item and constrain() drops the rule.
    case Reference::Kind::container: {
        QWidget* c = containerView_;
        if (!c) // the items' common parent
            if (QWidget* first = viewOf({ItemKind::user, 0}))
                c = first->parentWidget();
        if (!c)
            for (Designable* d : userCells_)
                if (d && d->view() && (c = d->view()->parentWidget()))
                    break;
        return Anchor{c, ref.attribute};
    }
    case Reference::Kind::background: return Anchor{referenceBackgroundImageView_, ref.attribute};
    case Reference::Kind::item: return Anchor{viewOf(ref.item), ref.attribute};
    }
    return {};
}

void PokerCustomLayout::constrain(QWidget* view, const Placement& placement) const
{
    // Points into the placement, so that the loop below can tell by address which of the three
    // rules it is handling.
    const Rule* floor = placement.leftAtLeast ? &*placement.leftAtLeast : nullptr;
    for (const Rule* r : {&placement.horizontal, &placement.vertical, floor}) {
        if (!r)
            continue;
        const Anchor target = anchorFor(r->reference);
        if (!target.item)
            continue;
        double constant = r->constant;
        if (r->multiplier != 1) {
            // The rule measures from the container's origin; the constraint from the parent's.
            const QPointF origin = containerView_ ? containerOrigin_ : QPointF();
            // Constraints scale from the parent's origin, so the difference is added to the
            // constant. With origin 10, value 50 and multiplier 0.5, the constant grows by 5 and
            // 25 + 5 gives 30, the same as in frames().
            const double o = isHorizontal(r->attribute) ? origin.x() : origin.y();
            constant += o * (1 - r->multiplier);
        }
        const Anchor a{view, r->attribute};
        // The minimum is a required inequality, and the horizontal equality beside it gets a lower
        // priority. At equal priority the two would conflict as soon as the cards reach past the
        // wanted place; this way the equality yields, like the max() in frames().
        if (r == floor)
            a.greaterThanOrEqualTo(target).multipliedBy(r->multiplier).offset(constant);
        else if (r == &placement.horizontal && floor)
            a.equalTo(target).multipliedBy(r->multiplier).offset(constant).priority(LayoutPriority::DefaultHigh);
        else
            a.equalTo(target).multipliedBy(r->multiplier).offset(constant);
    }
    if (placement.width)
        anchors(view).width.equalTo(*placement.width);
    anchors(view).height.equalTo(placement.height);
}

void PokerCustomLayout::layoutSeat(int position)
{
    Presence present;
    for (int p = 0; p < seatCount; ++p) {
        present.users[std::size_t(p)] = find(userCells_, p) != nullptr;
        present.chips[std::size_t(p)] = find(chipCells_, p) != nullptr;
        present.folded[std::size_t(p)] = find(foldedCards_, p) != nullptr;
        present.cards[std::size_t(p)] = cardRows_.value(p) != nullptr;
    }
    // The size, the mini flag and the portrait setting are read at the time of the call. Changing
    // them later does not move constraints already added, so the seats have to be laid out again.
    const SeatRules r = seatRules(position, metrics(size, isMiniSize, UserDefaults::isCustomPortrait()), present);
    if (r.user)
        constrain(viewOf({ItemKind::user, position}), *r.user);
    if (r.chip)
        constrain(viewOf({ItemKind::chip, position}), *r.chip);
    if (r.folded)
        constrain(viewOf({ItemKind::folded, position}), *r.folded);
}

void PokerCustomLayout::layoutSeats()
{
    // Seat 4 is tied to seat 5's cell before that cell has constraints of its own. Only the
    // presence of the views is checked here, so no repeated rounds are needed as in frames().
    for (int p = 0; p < seatCount; ++p)
        layoutSeat(p);
}
