#include "widgets/platform/Anchors.h"

#include "widgets/platform/Animations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

// ---------------------------------------------------------------------------------------------
// The engine: the active constraints indexed by item, the event watching and the solver.

// What a solve read from one child beside the constraints: its size hint (and its height for a
// width), so that the next pass of the same layout, or a check that nothing changed, need not
// ask again.
struct AnchorHintUse {
    QPointer<QWidget> widget;
    std::optional<QSize> sizeHint;
    bool askedHeightForWidth = false; // the vertical hint chose by hasHeightForWidth()
    bool hasHeightForWidth = false;
    int forWidth = -1; // the width asked for, -1: none
    int heightForWidth = -1;
};
using HintMemo = QHash<const QWidget*, AnchorHintUse>;

class AnchorEngine : public QObject {
public:
    static AnchorEngine& instance()
    {
        static AnchorEngine* engine = new AnchorEngine; // lives for the whole process
        return *engine;
    }
    AnchorEngine();

    void activate(const ConstraintPtr& c);
    void deactivate(Constraint* c);
    void changed(Constraint* c); // constant or priority of an active constraint changed

    QList<ConstraintPtr> constraintsOf(const QWidget* view) const { return byItem_.value(view); }

    void requestLayout(QWidget* container);
    QList<QPair<QWidget*, QRect>> solve(QWidget* container);
    void layout(QWidget* container, HintMemo* fresh = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* w);
    void forget(const QWidget* w);
    void requestFor(const Constraint* c);
    void geometryChanged(QWidget* w);
    void dropExternal(QWidget* w);
    // `moved`: the view only moved, its size stayed.
    bool placedWithSiblings(const QWidget* w, bool moved) const;
    // What a solve read from its children beside the constraints: their size hints (and heights
    // for a width). A container asked by Qt to lay out again (a child's updateGeometry(), a child
    // shown or hidden) whose children still answer the same needs no new solve: constraints,
    // sizes and moves come through the engine's own requests.
    using HintUse = AnchorHintUse;
    struct Solved {
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QSize size;
        QList<HintUse> hints;
    };
    // Asks the hints again; what it asked goes into `fresh`.
    bool unchangedSinceSolved(const QWidget* container, HintMemo* fresh = nullptr) const;
    // With POKER_ANCHOR_CHECK=1 in the environment, every solve left out is done anyway and must
    // move nothing (the process stops with the difference otherwise).
    void checkLeftOut(QWidget* container, const char* why);

    QList<QPair<QWidget*, QRect>> solveOnce(QWidget* container, bool* forced, QList<HintUse>* hints = nullptr,
                                            const HintMemo* known = nullptr);

    QHash<const QWidget*, QList<ConstraintPtr>> byItem_;
    QList<Constraint*> crossing_; // active constraints whose items sit in different containers
    QHash<const QWidget*, QList<Constraint*>> crossingByItem_; // the same, under each of their items
    QSet<const QWidget*> watched_;
    QHash<const QWidget*, QPointer<QWidget>> parentBefore_;
    QSet<const QWidget*> assigning_;
    QSet<const QWidget*> solving_;
    QSet<const QWidget*> requested_; // containers with a layout request on its way
    QHash<const QWidget*, Solved> solved_; // containers laid out and settled, with what they read
    quint64 nextOrder_ = 1;
    quint64 solvePass_ = 0;
};

namespace {

bool isCrossing(const Constraint* c)
{
    QWidget* a = c->firstItem();
    QWidget* b = c->secondItem();
    if (!a || !b || a == b)
        return false;
    QWidget* pa = a->parentWidget();
    QWidget* pb = b->parentWidget();
    return !(pa == pb || pa == b || pb == a);
}

// The view through which `w` is seen: the parent of the item that the constraint places.
QWidget* containerOf(QWidget* w) { return w ? w->parentWidget() : nullptr; }

QWidget* commonAncestor(const QWidget* a, const QWidget* b)
{
    if (!b)
        return const_cast<QWidget*>(a);
    QSet<const QWidget*> chain;
    for (const QWidget* p = a; p; p = p->parentWidget())
        chain.insert(p);
    for (const QWidget* p = b; p; p = p->parentWidget()) {
        if (chain.contains(p))
            return const_cast<QWidget*>(p);
    }
    return nullptr;
}

bool isAncestorOrSelf(const QWidget* ancestor, const QWidget* w)
{
    return ancestor && w && (ancestor == w || ancestor->isAncestorOf(w));
}

} // namespace

AnchorEngine::AnchorEngine()
{
    // A snapshot an animation paints (Animations::snapshotScale) shows the widget where its
    // constraints put it now, and its children where theirs do.
    Animations::setSnapshotLayout([](QWidget* widget) {
        if (QWidget* parent = widget->parentWidget())
            Anchors::layoutIfNeeded(parent);
        Anchors::layoutSubtree(widget);
    });
}

void AnchorEngine::watch(QWidget* w)
{
    if (!w || watched_.contains(w))
        return;
    watched_.insert(w);
    parentBefore_.insert(w, w->parentWidget());
    w->installEventFilter(this);
    // Everything keyed by a widget's address must go with the widget, or a widget made later at
    // that address is never watched. A widget reports destroyed() before its children go, and
    // their constraints ask it for a layout on their way out, which watches it again; the
    // Destroy event, sent once the children are gone, is its last word (see eventFilter).
    const QWidget* key = w;
    connect(w, &QObject::destroyed, this, [this, key] { forget(key); });
}

void AnchorEngine::forget(const QWidget* w)
{
    watched_.remove(w);
    parentBefore_.remove(w);
    assigning_.remove(w);
    solving_.remove(w);
    requested_.remove(w);
    solved_.remove(w);
    const QList<ConstraintPtr> list = byItem_.value(w);
    for (const ConstraintPtr& c : list)
        deactivate(c.get());
    byItem_.remove(w);
}

void AnchorEngine::activate(const ConstraintPtr& c)
{
    if (c->active_ || !c->first_)
        return;
    if (c->secondKey_ && !c->second_)
        return; // the second item is gone
    c->active_ = true;
    c->order_ = nextOrder_++;
    byItem_[c->firstKey_].append(c);
    if (c->secondKey_ && c->secondKey_ != c->firstKey_)
        byItem_[c->secondKey_].append(c);
    watch(c->first_);
    watch(c->second_);
    watch(containerOf(c->first_));
    if (isCrossing(c.get())) {
        crossing_.append(c.get());
        crossingByItem_[c->firstKey_].append(c.get());
        crossingByItem_[c->secondKey_].append(c.get());
    }
    requestFor(c.get());
}

void AnchorEngine::deactivate(Constraint* c)
{
    if (!c->active_)
        return;
    c->active_ = false;
    if (crossing_.removeAll(c)) {
        for (const QWidget* key : {c->firstKey_, c->secondKey_}) {
            auto it = crossingByItem_.find(key);
            if (it == crossingByItem_.end())
                continue;
            it->removeAll(c);
            if (it->isEmpty())
                crossingByItem_.erase(it);
        }
    }
    requestFor(c);
    // The last owning reference may be in these lists: keep the object alive until done.
    ConstraintPtr keep;
    for (const QWidget* key : {c->firstKey_, c->secondKey_}) {
        if (!key)
            continue;
        auto it = byItem_.find(key);
        if (it == byItem_.end())
            continue;
        for (qsizetype i = it->size() - 1; i >= 0; --i) {
            if (it->at(i).get() == c) {
                keep = it->at(i);
                it->removeAt(i);
            }
        }
        if (it->isEmpty())
            byItem_.erase(it);
    }
}

void AnchorEngine::changed(Constraint* c)
{
    if (c->active_)
        requestFor(c);
}

void AnchorEngine::requestFor(const Constraint* c)
{
    QWidget* first = c->first_;
    QWidget* second = c->second_;
    if (first)
        requestLayout(containerOf(first));
    if (second && !(first && second->isAncestorOf(first)))
        requestLayout(containerOf(second));
}

void AnchorEngine::requestLayout(QWidget* container)
{
    if (!container)
        return;
    watch(container);
    // One request on its way a container is enough. Qt would merge a second one too, but only by
    // searching its whole queue of posted events for each post, which many windows make long.
    if (requested_.contains(container))
        return;
    requested_.insert(container);
    QCoreApplication::postEvent(container, new QEvent(QEvent::LayoutRequest));
}

void AnchorEngine::geometryChanged(QWidget* w)
{
    // Constraints that read `w` (or a view inside it) from another container: found through the
    // items of `w`'s subtree, which is far smaller than the list of every window's constraints.
    if (crossing_.isEmpty())
        return;
    QList<Constraint*> touching;
    const auto collect = [this, &touching](const QWidget* v) {
        const auto it = crossingByItem_.constFind(v);
        if (it == crossingByItem_.cend())
            return;
        for (Constraint* c : *it)
            if (!touching.contains(c))
                touching.append(c);
    };
    collect(w);
    const auto walk = [&collect](const QObject* parent, const auto& self) -> void {
        for (const QObject* o : parent->children()) {
            if (!o->isWidgetType())
                continue;
            collect(static_cast<const QWidget*>(o));
            self(o, self);
        }
    };
    walk(w, walk);
    if (touching.isEmpty())
        return;
    for (const Constraint* c : std::as_const(touching)) {
        QWidget* a = c->first_;
        QWidget* b = c->second_;
        if (!a || !b)
            continue;
        if (isAncestorOrSelf(w, b) && !isAncestorOrSelf(a, w))
            requestLayout(containerOf(a));
        if (isAncestorOrSelf(w, a) && !isAncestorOrSelf(b, w))
            requestLayout(containerOf(b));
    }
}

bool AnchorEngine::placedWithSiblings(const QWidget* w, bool moved) const
{
    // The constraints that only tie a view's own children to it are its own layout, made again on
    // its resize; its container need not solve for them (a view flying across a table would
    // otherwise re-solve the whole table at every step). Nor do the ones that only give the view
    // its own width or height when it just moved: a solve keeps a place no constraint gives (a
    // chip flying, a card dealt) and reads nothing else of it.
    const auto it = byItem_.constFind(w);
    if (it == byItem_.cend())
        return false;
    const auto isLength = [](LayoutAttribute a) {
        return a == LayoutAttribute::Width || a == LayoutAttribute::Height;
    };
    for (const ConstraintPtr& c : *it) {
        const QWidget* first = c->first_;
        if (first && first->parentWidget() == w)
            continue;
        const bool ownLength = first == w && (!c->secondKey_ || c->secondKey_ == w) && isLength(c->firstAttribute_)
            && (!c->secondKey_ || isLength(c->secondAttribute_));
        if (!moved || !ownLength)
            return true;
    }
    return false;
}

void AnchorEngine::dropExternal(QWidget* w)
{
    // Like removing a view from its superview: the constraints that tie it to views outside
    // itself go; the ones on its own size and inside it stay.
    const QList<ConstraintPtr> list = byItem_.value(w);
    for (const ConstraintPtr& c : list) {
        const QWidget* other = c->firstKey_ == w ? c->secondKey_ : c->firstKey_;
        if (!other || other == w)
            continue;
        QWidget* live = c->firstKey_ == w ? c->second_.data() : c->first_.data();
        if (live && w->isAncestorOf(live))
            continue;
        deactivate(c.get());
    }
}

bool AnchorEngine::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Destroy:
        forget(w);
        break;
    case QEvent::LayoutRequest: {
        HintMemo fresh;
        if (requested_.remove(w) || !unchangedSinceSolved(w, &fresh))
            layout(w, &fresh);
        else
            checkLeftOut(w, "layout request");
        break;
    }
    case QEvent::Resize: {
        // Shown again at the size of its last solve, with the same constraints and hints (the
        // pending resize a hidden view gets when shown): the children are where they belong.
        HintMemo fresh;
        if (requested_.contains(w) || !unchangedSinceSolved(w, &fresh))
            layout(w, &fresh);
        else
            checkLeftOut(w, "resize");
    }
        [[fallthrough]];
    case QEvent::Move:
        if (!assigning_.contains(w)) {
            const bool moved = event->type() == QEvent::Move;
            if (placedWithSiblings(w, moved))
                requestLayout(containerOf(w));
            else if (moved && byItem_.contains(w) && !requested_.contains(containerOf(w)))
                checkLeftOut(containerOf(w), "move");
            geometryChanged(w);
        }
        break;
    case QEvent::Show: {
        // A child's new size hint while its container was hidden asked for no layout (Qt asks
        // only a visible parent): shown again at the same size, the container checks its children.
        HintMemo fresh;
        if (!requested_.contains(w) && solved_.contains(w) && !unchangedSinceSolved(w, &fresh))
            layout(w, &fresh);
        break;
    }
    case QEvent::ParentAboutToChange:
        parentBefore_.insert(w, w->parentWidget());
        break;
    case QEvent::ParentChange:
        if (parentBefore_.value(w) != w->parentWidget()) {
            parentBefore_.insert(w, w->parentWidget());
            dropExternal(w);
            requestLayout(w->parentWidget());
        }
        break;
    default:
        break;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Solver.
//
// Every child placed by a constraint has two axes (horizontal, vertical). An axis is fixed by
// two of its four parts: min edge, max edge, centre, length. Constraints are applied in
// dependency order: one whose source is known adds a fact (part = value, with a priority) to
// its target axis; an axis resolves once nothing more can reach it, from its two strongest
// facts. Missing facts fall back to the size hint (length) and the current geometry. <= and >=
// are clamps applied as the axis resolves. A cycle is broken by resolving the axis that others
// depend on least from what it has; the pass then repeats so the rest settles.

namespace {

enum Part { Min = 0, Max = 1, Mid = 2, Len = 3 };

constexpr float kHintPriority = 0.5f; // a length from the size hint
bool askEveryHint = false; // the check's comparison solve asks every hint, as if none could be left out

bool checking()
{
    static const bool on = qEnvironmentVariableIntValue("POKER_ANCHOR_CHECK") == 1;
    return on;
}

QString describe(const QWidget* w)
{
    return w ? QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
             : QStringLiteral("(none)");
}

struct AttributeInfo {
    int axis = -1; // 0 horizontal, 1 vertical
    Part part = Min;
};

AttributeInfo info(LayoutAttribute a)
{
    switch (a) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Leading:
        return {0, Min};
    case LayoutAttribute::Right:
    case LayoutAttribute::Trailing:
        return {0, Max};
    case LayoutAttribute::CenterX:
        return {0, Mid};
    case LayoutAttribute::Width:
        return {0, Len};
    case LayoutAttribute::Top:
        return {1, Min};
    case LayoutAttribute::Bottom:
        return {1, Max};
    case LayoutAttribute::CenterY:
        return {1, Mid};
    case LayoutAttribute::Height:
        return {1, Len};
    case LayoutAttribute::NotAnAttribute:
        break;
    }
    return {};
}

double partOf(const QRectF& r, int axis, Part p)
{
    const double lo = axis == 0 ? r.x() : r.y();
    const double len = axis == 0 ? r.width() : r.height();
    switch (p) {
    case Min:
        return lo;
    case Max:
        return lo + len;
    case Mid:
        return lo + len / 2;
    case Len:
        return len;
    }
    return 0;
}

QPointF offsetInWindow(const QWidget* w, const QWidget** window)
{
    QPointF p;
    while (w && !w->isWindow()) {
        p += w->pos();
        w = w->parentWidget();
    }
    *window = w;
    return p;
}

// `item`'s frame in `container`'s coordinates.
QRectF rectIn(const QWidget* container, const QWidget* item)
{
    if (item == container)
        return QRectF(QPointF(0, 0), QSizeF(container->size()));
    if (item->parentWidget() == container)
        return QRectF(item->geometry());
    const QWidget* wa = nullptr;
    const QWidget* wb = nullptr;
    const QPointF a = offsetInWindow(item, &wa);
    const QPointF b = offsetInWindow(container, &wb);
    if (wa != wb)
        return QRectF(item->geometry());
    return QRectF(a - b, QSizeF(item->size()));
}

struct Fact {
    bool set = false;
    double value = 0;
    float priority = 0;
    int rank = 0; // 2 equality, 1 clamp, 0 fallback
};

struct Clamp {
    Part part;
    LayoutRelation relation;
    double bound;
    float priority;
};

struct Axis {
    bool touched = false;
    bool resolved = false;
    double lo = 0;
    double len = 0;
    int pending = 0;
    int pendingForward = 0;
    std::array<Fact, 4> facts;
    QList<Clamp> clamps;
    int factCount() const
    {
        return int(std::count_if(facts.begin(), facts.end(), [](const Fact& f) { return f.set; }));
    }
};

struct Item {
    QWidget* widget = nullptr;
    std::array<Axis, 2> axes;
    std::optional<QSize> sizeHint; // asked once a pass: a label's hint lays its text out
    bool askedHeightForWidth = false; // whether the vertical hint was chosen by hasHeightForWidth()
    bool hadHeightForWidth = false;
    int forWidth = -1;
    int heightForWidth = -1;
    const AnchorHintUse* known = nullptr; // what this layout already asked it

    QSize hint()
    {
        if (!sizeHint)
            sizeHint = known && known->sizeHint ? *known->sizeHint : widget->sizeHint();
        return *sizeHint;
    }
    bool hasHeightForWidth() const
    {
        return known && known->askedHeightForWidth ? known->hasHeightForWidth : widget->hasHeightForWidth();
    }
    int heightFor(int width) const
    {
        return known && known->forWidth == width ? known->heightForWidth : widget->heightForWidth(width);
    }
};

struct Relation {
    Constraint* c = nullptr;
    QWidget* first = nullptr;
    QWidget* second = nullptr;
    AttributeInfo a1;
    AttributeInfo a2;
    double constant = 0;
    int forwardItem = -1; // index of the first item when it can be placed here
    int backwardItem = -1; // index of the second item when it can be placed by inverting
    int firstSlot = -1; // where the first item is in the pass's items, if it is one
    int secondSlot = -1;
    bool done = false;
};

void addFact(Axis& axis, Part part, double value, float priority, int rank)
{
    Fact& f = axis.facts[part];
    if (f.set && (f.priority > priority || (f.priority == priority && f.rank >= rank)))
        return; // the stronger one (or the first of equals) stays
    f = {true, value, priority, rank};
}

void compute(Axis& axis)
{
    std::array<int, 4> order{Min, Max, Len, Mid};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Fact& fa = axis.facts[a];
        const Fact& fb = axis.facts[b];
        if (fa.set != fb.set)
            return fa.set;
        if (fa.priority != fb.priority)
            return fa.priority > fb.priority;
        return fa.rank > fb.rank;
    });
    const int p = std::min(order[0], order[1]);
    const int q = std::max(order[0], order[1]);
    const double vp = axis.facts[p].value;
    const double vq = axis.facts[q].value;
    double lo = 0;
    double len = 0;
    if (p == Min && q == Max) {
        lo = vp;
        len = vq - vp;
    } else if (p == Min && q == Mid) {
        lo = vp;
        len = 2 * (vq - vp);
    } else if (p == Min && q == Len) {
        lo = vp;
        len = vq;
    } else if (p == Max && q == Mid) {
        len = 2 * (vp - vq);
        lo = vp - len;
    } else if (p == Max && q == Len) {
        len = vq;
        lo = vp - len;
    } else { // Mid and Len
        len = vq;
        lo = vp - len / 2;
    }
    axis.lo = lo;
    axis.len = len;
}

double resolvedPart(const Axis& axis, Part p)
{
    switch (p) {
    case Min:
        return axis.lo;
    case Max:
        return axis.lo + axis.len;
    case Mid:
        return axis.lo + axis.len / 2;
    case Len:
        return axis.len;
    }
    return 0;
}

// True when two facts stronger than a size hint place the axis: the hint would not be among the
// two that compute() takes (nor change what a clamp does), so it need not be asked (a text
// label's hint lays its text out).
bool decidedWithoutLength(const Axis& axis)
{
    int strong = 0;
    for (const Part p : {Min, Max, Mid}) {
        const Fact& f = axis.facts[p];
        if (f.set && (f.priority > kHintPriority || (f.priority == kHintPriority && f.rank > 0)))
            ++strong;
    }
    return strong >= 2;
}

bool isRequiredEquality(const Fact& f) { return f.set && f.rank == 2 && f.priority >= LayoutPriority::Required; }

// True when the axis's edge `part` is given by a required equality: compute() takes a required
// equality on the min edge first and one on the max edge at least second, and no clamp overrides
// one, so the edge is the one the axis resolves to, whatever else reaches the axis.
bool pinnedEdge(const Axis& axis, Part part)
{
    return (part == Min || part == Max) && isRequiredEquality(axis.facts[part]);
}

int requiredFacts(const Axis& axis)
{
    return int(std::count_if(axis.facts.begin(), axis.facts.end(), isRequiredEquality));
}

void resolve(Item& item, int axisIndex)
{
    Axis& axis = item.axes[axisIndex];
    QWidget* w = item.widget;
    if (axis.factCount() == 0) {
        // Only read by others here (or cut loose by a cycle): it keeps its frame.
        axis.facts[Len] = {true, double(axisIndex == 0 ? w->width() : w->height()), 0.1f, 0};
    } else if (!axis.facts[Len].set && (askEveryHint || !decidedWithoutLength(axis))) {
        double hint = -1;
        if (axisIndex == 0) {
            hint = item.hint().width();
        } else {
            item.askedHeightForWidth = true;
            item.hadHeightForWidth = item.hasHeightForWidth();
            if (item.hadHeightForWidth && item.axes[0].resolved) {
                item.forWidth = int(std::lround(item.axes[0].len));
                item.heightForWidth = item.heightFor(item.forWidth);
                hint = item.heightForWidth;
            } else {
                hint = item.hint().height();
            }
        }
        if (hint >= 0)
            axis.facts[Len] = {true, hint, kHintPriority, 0};
        else
            axis.facts[Len] = {true, double(axisIndex == 0 ? w->width() : w->height()), 0.1f, 0};
    }
    if (!axis.facts[Min].set)
        axis.facts[Min] = {true, double(axisIndex == 0 ? w->x() : w->y()), 0.0f, 0};
    compute(axis);

    std::stable_sort(axis.clamps.begin(), axis.clamps.end(),
                     [](const Clamp& a, const Clamp& b) { return a.priority > b.priority; });
    for (const Clamp& clamp : std::as_const(axis.clamps)) {
        const double v = resolvedPart(axis, clamp.part);
        const bool violated = clamp.relation == LayoutRelation::LessThanOrEqual ? v > clamp.bound + 1e-9
                                                                                : v < clamp.bound - 1e-9;
        if (!violated)
            continue;
        Fact& f = axis.facts[clamp.part];
        if (f.set && (f.priority > clamp.priority || (f.priority == clamp.priority && f.rank == 2)))
            continue; // an equal or stronger equality wins
        f = {true, clamp.bound, clamp.priority, 1};
        compute(axis);
    }
    axis.resolved = true;
}

} // namespace

QList<QPair<QWidget*, QRect>> AnchorEngine::solveOnce(QWidget* container, bool* forced, QList<HintUse>* hints,
                                                      const HintMemo* known)
{
    QList<Relation> relations;
    QList<Item> items;
    QHash<const QWidget*, int> index;
    // A constraint between two children is listed under both: it is taken once, the first time.
    const quint64 pass = ++solvePass_;
    const bool rtl = container->layoutDirection() == Qt::RightToLeft;

    const QObjectList& kids = container->children();
    auto itemIndex = [&](QWidget* w) {
        auto it = index.find(w);
        if (it != index.end())
            return *it;
        Item item;
        item.widget = w;
        if (known && !askEveryHint) {
            const auto k = known->constFind(w);
            if (k != known->cend())
                item.known = &*k;
        }
        if (items.isEmpty()) {
            items.reserve(kids.size());
            index.reserve(kids.size());
        }
        items.append(item);
        index.insert(w, int(items.size() - 1));
        return int(items.size() - 1);
    };
    auto isChild = [&](const QWidget* w) { return w && w->parentWidget() == container; };

    for (QObject* o : kids) {
        if (!o->isWidgetType())
            continue;
        auto* child = static_cast<QWidget*>(o);
        auto found = byItem_.constFind(child);
        if (found == byItem_.constEnd())
            continue;
        for (const ConstraintPtr& cp : *found) {
            Constraint* c = cp.get();
            if (c->seenInPass_ == pass)
                continue;
            c->seenInPass_ = pass;
            QWidget* first = c->first_;
            QWidget* second = c->second_;
            if (!first || (c->secondKey_ && !second))
                continue;
            Relation r;
            r.c = c;
            r.first = first;
            r.second = second;
            LayoutAttribute at1 = c->firstAttribute_;
            LayoutAttribute at2 = c->secondAttribute_;
            r.constant = c->constant_;
            if (rtl) {
                // Leading and trailing follow the writing direction: mirror them.
                auto flip = [](LayoutAttribute a) {
                    if (a == LayoutAttribute::Leading)
                        return LayoutAttribute::Right;
                    if (a == LayoutAttribute::Trailing)
                        return LayoutAttribute::Left;
                    return a;
                };
                if (at1 == LayoutAttribute::Leading || at1 == LayoutAttribute::Trailing)
                    r.constant = -r.constant;
                at1 = flip(at1);
                at2 = flip(at2);
            }
            r.a1 = info(at1);
            r.a2 = second ? info(at2) : AttributeInfo{};
            if (r.a1.axis < 0 || (second && r.a2.axis < 0))
                continue;
            if (isChild(first)) {
                if (second && second != first && first->isAncestorOf(second))
                    continue; // a view placed by something inside itself
                r.forwardItem = itemIndex(first);
                if (isChild(second) && c->multiplier_ != 0)
                    r.backwardItem = itemIndex(second);
            } else if (isChild(second) && isAncestorOrSelf(first, container) && c->multiplier_ != 0) {
                r.backwardItem = itemIndex(second);
            } else {
                continue;
            }
            const bool equality = c->relation_ == LayoutRelation::Equal;
            if (r.forwardItem >= 0) {
                Axis& ax = items[r.forwardItem].axes[r.a1.axis];
                ax.touched = true;
                ax.pending++;
                ax.pendingForward++;
            }
            if (r.backwardItem >= 0 && (equality || r.forwardItem < 0)) {
                Axis& ax = items[r.backwardItem].axes[r.a2.axis];
                ax.touched = true;
                ax.pending++;
            }
            if (relations.isEmpty())
                relations.reserve(kids.size() * 2);
            relations.append(r);
        }
    }
    if (relations.isEmpty())
        return {};

    // A value is readable once it cannot change any more in this pass.
    // The items' places in `items` are known now: each relation looks up those of its two that
    // it did not place itself (only children are items).
    for (Relation& r : relations) {
        r.firstSlot = r.forwardItem >= 0 ? r.forwardItem : isChild(r.first) ? index.value(r.first, -1) : -1;
        r.secondSlot = r.backwardItem >= 0 ? r.backwardItem : isChild(r.second) ? index.value(r.second, -1) : -1;
    }
    // Once stuck on a cycle, an open axis's edge that a required equality gives is read as it is:
    // no other fact, clamp or size hint can move it (see pinnedEdge()).
    bool readPinned = false;
    auto read = [&](QWidget* w, int slot, const AttributeInfo& a, double* out) {
        if (!w) {
            *out = 0;
            return true;
        }
        if (slot >= 0) {
            const Axis& ax = items[slot].axes[a.axis];
            if (ax.touched) {
                if (!ax.resolved) {
                    if (readPinned && pinnedEdge(ax, a.part)) {
                        *out = ax.facts[a.part].value;
                        return true;
                    }
                    return false;
                }
                *out = resolvedPart(ax, a.part);
                return true;
            }
        }
        *out = partOf(rectIn(container, w), a.axis, a.part);
        return true;
    };
    auto settle = [&](Relation& r) {
        r.done = true;
        const bool equality = r.c->relation_ == LayoutRelation::Equal;
        if (r.forwardItem >= 0) {
            Axis& ax = items[r.forwardItem].axes[r.a1.axis];
            ax.pending--;
            ax.pendingForward--;
        }
        if (r.backwardItem >= 0 && (equality || r.forwardItem < 0))
            items[r.backwardItem].axes[r.a2.axis].pending--;
    };

    // The order of work is the one of passes over every open relation (in their order) and then
    // every open axis (horizontal ones first), but a relation is looked at again only once one of
    // its two axes has resolved: nothing else changes what it can do. A table's container hangs
    // chains of seats, cards and chips on each other (a hundred passes): each relation is looked
    // at a few times instead of once a pass.
    const auto axisId = [](int slot, int axis) { return slot < 0 ? -1 : slot * 2 + axis; };
    std::vector<int> dependents; // relations by axis: the ones of axis a are [start[a], start[a + 1])
    std::vector<int> start(items.size() * 2 + 1, 0);
    {
        for (const Relation& r : std::as_const(relations)) {
            const int a1 = axisId(r.firstSlot, r.a1.axis);
            const int a2 = r.second ? axisId(r.secondSlot, r.a2.axis) : -1;
            if (a1 >= 0)
                ++start[std::size_t(a1) + 1];
            if (a2 >= 0 && a2 != a1)
                ++start[std::size_t(a2) + 1];
        }
        for (std::size_t a = 1; a < start.size(); ++a)
            start[a] += start[a - 1];
        dependents.resize(std::size_t(start.back()));
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (int i = 0; i < int(relations.size()); ++i) {
            const Relation& r = relations[i];
            const int a1 = axisId(r.firstSlot, r.a1.axis);
            const int a2 = r.second ? axisId(r.secondSlot, r.a2.axis) : -1;
            if (a1 >= 0)
                dependents[std::size_t(fill[std::size_t(a1)]++)] = i;
            if (a2 >= 0 && a2 != a1)
                dependents[std::size_t(fill[std::size_t(a2)]++)] = i;
        }
    }
    std::vector<char> queued(std::size_t(relations.size()), 1);
    std::vector<int> queue(std::size_t(relations.size()));
    for (int i = 0; i < int(relations.size()); ++i)
        queue[std::size_t(i)] = i;
    std::vector<int> nextQueue;
    const auto axisResolved = [&](int item, int axis) {
        const int id = axisId(item, axis);
        for (int k = start[std::size_t(id)]; k < start[std::size_t(id) + 1]; ++k) {
            const int ri = dependents[std::size_t(k)];
            if (!queued[std::size_t(ri)] && !relations[ri].done) {
                queued[std::size_t(ri)] = 1;
                nextQueue.push_back(ri);
            }
        }
    };
    // Axes whose last relation has settled (item * 2 + axis), resolved after the relations' turn.
    std::vector<int> ready;
    std::vector<char> isReady(items.size() * 2, 0);
    const auto settled = [&](Relation& r) {
        settle(r);
        const bool equality = r.c->relation_ == LayoutRelation::Equal;
        const auto check = [&](int item, int axis) {
            const Axis& ax = items[item].axes[axis];
            const int id = item * 2 + axis;
            if (!ax.resolved && ax.pending <= 0 && !isReady[std::size_t(id)]) {
                isReady[std::size_t(id)] = 1;
                ready.push_back(id);
            }
        };
        if (r.forwardItem >= 0)
            check(r.forwardItem, r.a1.axis);
        if (r.backwardItem >= 0 && (equality || r.forwardItem < 0))
            check(r.backwardItem, r.a2.axis);
    };
    std::vector<std::pair<int, int>> openAxes; // item, axis: the candidates of a cycle's break
    for (int i = 0; i < int(items.size()); ++i) {
        for (int axis = 0; axis < 2; ++axis) {
            if (items[i].axes[axis].touched)
                openAxes.emplace_back(i, axis);
        }
    }

    for (;;) {
        bool progress = false;
        std::sort(queue.begin(), queue.end());
        for (const int open : queue) {
            queued[std::size_t(open)] = 0;
            Relation& r = relations[open];
            if (r.done)
                continue;
            Constraint* c = r.c;
            const double m = c->multiplier_;
            Axis* fwd = r.forwardItem >= 0 ? &items[r.forwardItem].axes[r.a1.axis] : nullptr;
            Axis* bwd = r.backwardItem >= 0 ? &items[r.backwardItem].axes[r.a2.axis] : nullptr;
            if (fwd && fwd->resolved)
                fwd = nullptr;
            if (bwd && bwd->resolved)
                bwd = nullptr;
            double v = 0;
            if (c->relation_ == LayoutRelation::Equal) {
                if (!fwd && !bwd) {
                    settled(r); // both ends fixed already; nothing left to place
                    progress = true;
                } else if (fwd && read(r.second, r.secondSlot, r.a2, &v)) {
                    addFact(*fwd, r.a1.part, m * v + r.constant, c->priority_, 2);
                    settled(r);
                    progress = true;
                } else if (bwd && read(r.first, r.firstSlot, r.a1, &v)) {
                    addFact(*bwd, r.a2.part, (v - r.constant) / m, c->priority_, 2);
                    settled(r);
                    progress = true;
                }
                continue;
            }
            // Clamp: first REL m * second + constant.
            if (r.forwardItem >= 0) {
                if (!fwd) {
                    settled(r);
                    progress = true;
                } else if (read(r.second, r.secondSlot, r.a2, &v)) {
                    fwd->clamps.append({r.a1.part, c->relation_, m * v + r.constant, c->priority_});
                    settled(r);
                    progress = true;
                }
            } else if (r.backwardItem >= 0) {
                if (!bwd) {
                    settled(r);
                    progress = true;
                } else if (read(r.first, r.firstSlot, r.a1, &v)) {
                    // second REL' (first - constant) / m, with the relation turned round for m < 0
                    LayoutRelation rel = c->relation_ == LayoutRelation::LessThanOrEqual
                        ? LayoutRelation::GreaterThanOrEqual
                        : LayoutRelation::LessThanOrEqual;
                    if (m < 0)
                        rel = rel == LayoutRelation::LessThanOrEqual ? LayoutRelation::GreaterThanOrEqual
                                                                     : LayoutRelation::LessThanOrEqual;
                    bwd->clamps.append({r.a2.part, rel, (v - r.constant) / m, c->priority_});
                    settled(r);
                    progress = true;
                }
            }
        }
        queue.clear();
        // Horizontal first, so a height-for-width fallback sees the final width; item by item.
        std::sort(ready.begin(), ready.end(), [](int a, int b) {
            return (a & 1) != (b & 1) ? (a & 1) < (b & 1) : a < b;
        });
        for (const int id : ready) {
            isReady[std::size_t(id)] = 0;
            const int i = id / 2;
            const int axis = id % 2;
            if (!items[i].axes[axis].resolved) {
                resolve(items[i], axis);
                axisResolved(i, axis);
                progress = true;
            }
        }
        ready.clear();
        std::swap(queue, nextQueue);
        if (progress)
            continue;
        // Stuck on a cycle: first read the edges that required equalities give (a view hung on
        // another's top need not wait for that view's height), then look again at every open relation.
        if (!readPinned) {
            readPinned = true;
            for (int i = 0; i < int(relations.size()); ++i) {
                if (!relations[i].done && !queued[std::size_t(i)]) {
                    queued[std::size_t(i)] = 1;
                    queue.push_back(i);
                }
            }
            if (!queue.empty())
                continue;
        }
        // Still stuck: resolve an axis that constraints alone decide (two required facts), else the
        // axis the others depend on least (the first of equals). One left to its size hint would
        // let the hint outrank the others' fixed lengths and edges that hang on it.
        std::erase_if(openAxes, [&](const std::pair<int, int>& open) {
            return items[open.first].axes[open.second].resolved;
        });
        Item* best = nullptr;
        int bestIndex = -1;
        int bestAxis = 0;
        for (const auto& [i, axis] : openAxes) {
            Item& item = items[i];
            const Axis& ax = item.axes[axis];
            if (!best) {
                best = &item;
                bestIndex = i;
                bestAxis = axis;
                continue;
            }
            const Axis& b = best->axes[bestAxis];
            const bool decided = requiredFacts(ax) >= 2;
            const bool bestDecided = requiredFacts(b) >= 2;
            if (decided != bestDecided) {
                if (decided) {
                    best = &item;
                    bestIndex = i;
                    bestAxis = axis;
                }
                continue;
            }
            if (ax.pendingForward < b.pendingForward
                || (ax.pendingForward == b.pendingForward && ax.factCount() > b.factCount())) {
                best = &item;
                bestIndex = i;
                bestAxis = axis;
            }
        }
        if (!best)
            break;
        resolve(*best, bestAxis);
        axisResolved(bestIndex, bestAxis);
        std::swap(queue, nextQueue);
        *forced = true;
    }

    if (hints) {
        for (const Item& item : std::as_const(items)) {
            if (item.sizeHint || item.askedHeightForWidth)
                hints->append({item.widget, item.sizeHint, item.askedHeightForWidth, item.hadHeightForWidth,
                               item.forWidth, item.heightForWidth});
        }
    }
    QList<QPair<QWidget*, QRect>> frames;
    frames.reserve(items.size());
    for (const Item& item : std::as_const(items)) {
        QRect g = item.widget->geometry();
        for (int axis = 0; axis < 2; ++axis) {
            const Axis& ax = item.axes[axis];
            if (!ax.resolved)
                continue;
            const long lo = std::lround(ax.lo);
            const long hi = std::lround(ax.lo + ax.len);
            const int len = int(std::max(0L, hi - lo));
            if (axis == 0) {
                g.moveLeft(int(lo));
                g.setWidth(len);
            } else {
                g.moveTop(int(lo));
                g.setHeight(len);
            }
        }
        frames.append({item.widget, g});
    }
    return frames;
}

QList<QPair<QWidget*, QRect>> AnchorEngine::solve(QWidget* container)
{
    bool forced = false;
    return solveOnce(container, &forced);
}

void AnchorEngine::layout(QWidget* container, HintMemo* fresh)
{
    if (!container || solving_.contains(container))
        return;
    solving_.insert(container);
    solved_.remove(container);
    QPointer<QWidget> guard(container);
    QList<HintUse> hints;
    // The hints asked just now (by the check for changes, then by each pass) serve the next pass
    // for the children it did not resize (a hint may follow the view's own size).
    HintMemo memo;
    HintMemo* known = fresh && !fresh->isEmpty() ? fresh : nullptr;
    bool settled = false;
    // A cycle is resolved from the current geometry; a few passes let it settle.
    for (int pass = 0; pass < 3 && guard; ++pass) {
        bool forced = false;
        hints.clear();
        const QList<QPair<QWidget*, QRect>> frames = solveOnce(container, &forced, &hints, known);
        if (checking()) {
            bool forcedToo = false;
            askEveryHint = true;
            const QList<QPair<QWidget*, QRect>> full = solveOnce(container, &forcedToo);
            askEveryHint = false;
            if (full != frames || forcedToo != forced) {
                for (qsizetype i = 0; i < std::min(full.size(), frames.size()); ++i) {
                    if (full[i] != frames[i])
                        qWarning("anchor check: %s", qPrintable(describe(full[i].first)));
                }
                qFatal("anchor check: asking every size hint lays %s out differently (pass %d)",
                       qPrintable(describe(container)), pass);
            }
        }
        QList<QPointer<QWidget>> moved;
        QList<const QWidget*> resized;
        for (const auto& [w, rect] : frames) {
            if (w->geometry() == rect || Animations::retargetFrame(w, rect))
                continue;
            moved.append(w);
            if (w->size() != rect.size())
                resized.append(w);
            assigning_.insert(w);
            w->setGeometry(rect);
            assigning_.remove(w);
        }
        for (const QPointer<QWidget>& w : std::as_const(moved)) {
            if (w)
                geometryChanged(w);
        }
        if (!forced || moved.isEmpty()) {
            settled = !forced || moved.isEmpty();
            break;
        }
        memo.clear();
        for (const HintUse& h : std::as_const(hints))
            memo.insert(h.widget.data(), h);
        for (const QWidget* w : std::as_const(resized))
            memo.remove(w);
        known = &memo;
    }
    if (guard) {
        solving_.remove(container);
        if (settled)
            solved_.insert(container, Solved {container->layoutDirection(), container->size(), hints});
    }
}

bool AnchorEngine::unchangedSinceSolved(const QWidget* container, HintMemo* fresh) const
{
    const auto it = solved_.constFind(container);
    if (it == solved_.cend() || it->direction != container->layoutDirection() || it->size != container->size())
        return false;
    for (const HintUse& h : it->hints) {
        const QWidget* w = h.widget;
        if (!w || w->parentWidget() != container)
            return false;
        HintUse now;
        now.widget = h.widget;
        bool same = true;
        if (h.sizeHint) {
            now.sizeHint = w->sizeHint();
            same = *now.sizeHint == *h.sizeHint;
        }
        if (same && h.forWidth >= 0) {
            now.forWidth = h.forWidth;
            now.heightForWidth = w->heightForWidth(h.forWidth);
            same = now.heightForWidth == h.heightForWidth;
        }
        if (same && h.askedHeightForWidth) {
            now.askedHeightForWidth = true;
            now.hasHeightForWidth = w->hasHeightForWidth();
            same = now.hasHeightForWidth == h.hasHeightForWidth;
        }
        if (fresh)
            fresh->insert(w, now);
        if (!same)
            return false;
    }
    return true;
}

void AnchorEngine::checkLeftOut(QWidget* container, const char* why)
{
    if (!checking() || !container || solving_.contains(container))
        return;
    bool forced = false;
    askEveryHint = true;
    const QList<QPair<QWidget*, QRect>> frames = solveOnce(container, &forced);
    askEveryHint = false;
    for (const auto& [w, rect] : frames) {
        if (w->geometry() == rect)
            continue;
        if (Animations::isAnimating(w, QStringLiteral("frame"))) {
            qWarning("anchor check: %s left out (%s) while %s flies", qPrintable(describe(container)), why,
                     qPrintable(describe(w)));
            continue;
        }
        const QRect g = w->geometry();
        qFatal("anchor check: %s left out (%s) would move %s from %d,%d %dx%d to %d,%d %dx%d",
               qPrintable(describe(container)), why, qPrintable(describe(w)), g.x(), g.y(), g.width(), g.height(),
               rect.x(), rect.y(), rect.width(), rect.height());
    }
}

// ---------------------------------------------------------------------------------------------
// Constraint

ConstraintPtr Constraint::create(QWidget* firstItem, LayoutAttribute firstAttribute, LayoutRelation relation,
                                 QWidget* secondItem, LayoutAttribute secondAttribute, double multiplier,
                                 double constant)
{
    ConstraintPtr c(new Constraint);
    c->first_ = firstItem;
    c->firstKey_ = firstItem;
    c->second_ = secondItem;
    c->secondKey_ = secondItem;
    c->firstAttribute_ = firstAttribute;
    c->secondAttribute_ = secondItem ? secondAttribute : LayoutAttribute::NotAnAttribute;
    c->relation_ = relation;
    c->multiplier_ = multiplier;
    c->constant_ = constant;
    return c;
}

void Constraint::setConstant(double constant)
{
    if (constant_ == constant)
        return;
    constant_ = constant;
    AnchorEngine::instance().changed(this);
}

void Constraint::setPriority(float priority)
{
    if (priority_ == priority)
        return;
    priority_ = priority;
    AnchorEngine::instance().changed(this);
}

void Constraint::setActive(bool active)
{
    if (active == active_)
        return;
    if (!active) {
        AnchorEngine::instance().deactivate(this);
        return;
    }
    AnchorEngine::instance().activate(shared_from_this());
}

bool Constraint::involves(const QWidget* view) const
{
    return view && (firstKey_ == view || secondKey_ == view);
}

// ---------------------------------------------------------------------------------------------
// DSL

ConstraintMaker::~ConstraintMaker()
{
    if (!done_ && !withheld_ && constraint_)
        Anchors::activate({constraint_});
}

ConstraintMaker&& ConstraintMaker::offset(double constant) &&
{
    constraint_->constant_ += constant;
    return std::move(*this);
}

ConstraintMaker&& ConstraintMaker::multipliedBy(double multiplier) &&
{
    constraint_->multiplier_ *= multiplier;
    return std::move(*this);
}

ConstraintMaker&& ConstraintMaker::priority(float priority) &&
{
    constraint_->priority_ = priority;
    return std::move(*this);
}

ConstraintMaker&& ConstraintMaker::identifier(const QString& identifier) &&
{
    constraint_->identifier_ = identifier;
    return std::move(*this);
}

ConstraintMaker&& ConstraintMaker::inactive() &&
{
    withheld_ = true;
    return std::move(*this);
}

ConstraintPtr ConstraintMaker::constraint() &&
{
    if (!done_ && !withheld_)
        Anchors::activate({constraint_});
    done_ = true;
    return constraint_;
}

ConstraintMaker Anchor::make(LayoutRelation relation, QWidget* other, LayoutAttribute otherAttribute,
                             double constant) const
{
    return ConstraintMaker(Constraint::create(item, attribute, relation, other, otherAttribute, 1.0, constant));
}

ConstraintMaker Anchor::equalTo(const Anchor& other) const
{
    return make(LayoutRelation::Equal, other.item, other.attribute, 0);
}
ConstraintMaker Anchor::equalTo(QWidget* other) const { return make(LayoutRelation::Equal, other, attribute, 0); }
ConstraintMaker Anchor::equalTo(double constant) const
{
    return make(LayoutRelation::Equal, nullptr, LayoutAttribute::NotAnAttribute, constant);
}
ConstraintMaker Anchor::lessThanOrEqualTo(const Anchor& other) const
{
    return make(LayoutRelation::LessThanOrEqual, other.item, other.attribute, 0);
}
ConstraintMaker Anchor::lessThanOrEqualTo(QWidget* other) const
{
    return make(LayoutRelation::LessThanOrEqual, other, attribute, 0);
}
ConstraintMaker Anchor::lessThanOrEqualTo(double constant) const
{
    return make(LayoutRelation::LessThanOrEqual, nullptr, LayoutAttribute::NotAnAttribute, constant);
}
ConstraintMaker Anchor::greaterThanOrEqualTo(const Anchor& other) const
{
    return make(LayoutRelation::GreaterThanOrEqual, other.item, other.attribute, 0);
}
ConstraintMaker Anchor::greaterThanOrEqualTo(QWidget* other) const
{
    return make(LayoutRelation::GreaterThanOrEqual, other, attribute, 0);
}
ConstraintMaker Anchor::greaterThanOrEqualTo(double constant) const
{
    return make(LayoutRelation::GreaterThanOrEqual, nullptr, LayoutAttribute::NotAnAttribute, constant);
}
ConstraintMaker Anchor::equalToSuperview() const { return equalTo(item->parentWidget()); }
ConstraintMaker Anchor::lessThanOrEqualToSuperview() const { return lessThanOrEqualTo(item->parentWidget()); }
ConstraintMaker Anchor::greaterThanOrEqualToSuperview() const
{
    return greaterThanOrEqualTo(item->parentWidget());
}

ViewAnchors::ViewAnchors(QWidget* view)
    : left{view, LayoutAttribute::Left}
    , right{view, LayoutAttribute::Right}
    , top{view, LayoutAttribute::Top}
    , bottom{view, LayoutAttribute::Bottom}
    , leading{view, LayoutAttribute::Leading}
    , trailing{view, LayoutAttribute::Trailing}
    , width{view, LayoutAttribute::Width}
    , height{view, LayoutAttribute::Height}
    , centerX{view, LayoutAttribute::CenterX}
    , centerY{view, LayoutAttribute::CenterY}
    , view_(view)
{
}

QList<ConstraintPtr> ViewAnchors::pinEdgesToSuperview(double inset)
{
    return pinEdges(view_->parentWidget(), inset);
}

QList<ConstraintPtr> ViewAnchors::pinEdgesToSuperview(const QMarginsF& insets)
{
    QWidget* parent = view_->parentWidget();
    return {left.equalTo(parent).offset(insets.left()), right.equalTo(parent).offset(-insets.right()),
            top.equalTo(parent).offset(insets.top()), bottom.equalTo(parent).offset(-insets.bottom())};
}

QList<ConstraintPtr> ViewAnchors::pinEdges(QWidget* other, double inset)
{
    return {left.equalTo(other).offset(inset), right.equalTo(other).offset(-inset), top.equalTo(other).offset(inset),
            bottom.equalTo(other).offset(-inset)};
}

QList<ConstraintPtr> ViewAnchors::size(double w, double h) { return {width.equalTo(w), height.equalTo(h)}; }

QList<ConstraintPtr> ViewAnchors::centerInSuperview() { return center(view_->parentWidget()); }

QList<ConstraintPtr> ViewAnchors::center(QWidget* other) { return {centerX.equalTo(other), centerY.equalTo(other)}; }

// ---------------------------------------------------------------------------------------------
// Anchors

QList<ConstraintPtr> Anchors::constraints(const QWidget* view)
{
    QList<ConstraintPtr> out;
    const QList<ConstraintPtr> all = AnchorEngine::instance().constraintsOf(view);
    for (const ConstraintPtr& c : all) {
        if (c->firstKey_ == view)
            out.append(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const ConstraintPtr& a, const ConstraintPtr& b) { return a->order_ < b->order_; });
    return out;
}

QList<ConstraintPtr> Anchors::relatedConstraints(const QWidget* view, LayoutAttribute attribute)
{
    QList<const QWidget*> chain;
    for (const QWidget* p = view; p; p = p->parentWidget())
        chain.append(p);
    struct Entry {
        ConstraintPtr c;
        qsizetype holder;
    };
    QList<Entry> entries;
    const QList<ConstraintPtr> all = AnchorEngine::instance().constraintsOf(view);
    for (const ConstraintPtr& c : all) {
        const bool asFirst = c->firstKey_ == view
            && (attribute == LayoutAttribute::NotAnAttribute || c->firstAttribute_ == attribute);
        const bool asSecond = c->secondKey_ == view
            && (attribute == LayoutAttribute::NotAnAttribute || c->secondAttribute_ == attribute);
        if (!asFirst && !asSecond)
            continue;
        const QWidget* holder = commonAncestor(c->first_, c->second_);
        qsizetype at = chain.indexOf(holder);
        if (at < 0)
            at = chain.size();
        entries.append({c, at});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.holder != b.holder)
            return a.holder < b.holder;
        return a.c->order_ < b.c->order_;
    });
    QList<ConstraintPtr> out;
    for (const Entry& e : std::as_const(entries))
        out.append(e.c);
    return out;
}

QList<ConstraintPtr> Anchors::heightConstraints(const QWidget* view)
{
    return relatedConstraints(view, LayoutAttribute::Height);
}

int Anchors::removeConstraints(QWidget* view)
{
    const QList<ConstraintPtr> list = constraints(view);
    for (const ConstraintPtr& c : list)
        AnchorEngine::instance().deactivate(c.get());
    return int(list.size());
}

void Anchors::remakeConstraints(QWidget* view, const std::function<void(ViewAnchors&)>& make)
{
    removeConstraints(view);
    ViewAnchors a(view);
    make(a);
}

void Anchors::activate(const QList<ConstraintPtr>& constraints)
{
    for (const ConstraintPtr& c : constraints) {
        if (c)
            AnchorEngine::instance().activate(c);
    }
}

void Anchors::deactivate(const QList<ConstraintPtr>& constraints)
{
    for (const ConstraintPtr& c : constraints) {
        if (c)
            AnchorEngine::instance().deactivate(c.get());
    }
}

void Anchors::setNeedsLayout(QWidget* container) { AnchorEngine::instance().requestLayout(container); }

void Anchors::layoutIfNeeded(QWidget* container) { AnchorEngine::instance().layout(container); }

void Anchors::layoutSubtree(QWidget* root)
{
    if (!root)
        return;
    AnchorEngine::instance().layout(root);
    const QObjectList kids = root->children();
    for (QObject* o : kids) {
        if (o->isWidgetType())
            layoutSubtree(static_cast<QWidget*>(o));
    }
}

void Anchors::layoutAnimated(QWidget* container, double seconds)
{
    if (!container)
        return;
    const QList<QPair<QWidget*, QRect>> frames = AnchorEngine::instance().solve(container);
    for (const auto& [w, rect] : frames) {
        if (w->geometry() != rect)
            Animations::frame(w, rect, seconds);
    }
}

QList<QPair<QWidget*, QRect>> Anchors::solve(QWidget* container)
{
    return container ? AnchorEngine::instance().solve(container) : QList<QPair<QWidget*, QRect>>{};
}
