/*
 * Keeps a list of widgets that live beside an owner in its parent, and holds their parent,
 * stacking and visibility in step with the owner's. Each entry stores whether its view wants to
 * show, and apply() combines that wish with ownerShows(). An event filter on the views learns the
 * wish from their own show() and hide(); applying_ marks changes made here so they are not taken
 * for wishes. The owner's events come in through ownerEvent(), so the owner must forward them.
 */
#include "widgets/OverhangingViews.h"

#include "widgets/BaseView.h"
#include "widgets/platform/Animations.h"

#include <QEvent>

OverhangingViews::OverhangingViews(QWidget* owner) : owner_(owner) {}

OverhangingViews::~OverhangingViews()
{
    // Once moved to the host, the views are no longer the owner's Qt children and would outlive it
    // if not deleted here. A view that died earlier has a null QPointer, and deleting null does
    // nothing.
    for (const Entry& e : entries_)
        delete e.view.data();
}

QWidget* OverhangingViews::host() const
{
    if (!owner_)
        return nullptr;
    return owner_->parentWidget() ? owner_->parentWidget() : owner_.data();
}

QList<QRectF> OverhangingViews::laidOver() const
{
    QList<QRectF> out;
    const QWidget* host = this->host();
    if (!host)
        return out;
    // Climbs from the host towards the window. Children later in a parent's list are drawn above
    // earlier ones, so at each level the siblings after the current widget are the ones that can
    // cover it.
    for (const QWidget* level = host; level->parentWidget() && !level->isWindow(); level = level->parentWidget()) {
        const QWidget* parent = level->parentWidget();
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(level)) + 1; i < siblings.size(); ++i) {
            const auto* over = qobject_cast<const QWidget*>(siblings.at(i));
            if (!over || over->isWindow() || !over->isVisible() || over->testAttribute(Qt::WA_TransparentForMouseEvents)
                || Animations::opacity(over) <= 0 || over->geometry().contains(parent->rect()))
                continue;
            // Shifts from the parent's coordinates to the host's: with the host at (10, 20) in its
            // parent the offset is (-10, -20), and a panel at (100, 50) comes out at (90, 30).
            out << QRectF(over->geometry().translated(host->mapFrom(parent, QPoint(0, 0))));
        }
    }
    return out;
}

QList<QWidget*> OverhangingViews::views() const
{
    // Entries of destroyed views stay in the list with a null pointer and are passed over.
    QList<QWidget*> out;
    for (const Entry& e : entries_)
        if (e.view)
            out.append(e.view);
    return out;
}

OverhangingViews::Entry* OverhangingViews::find(const QWidget* view)
{
    for (Entry& e : entries_)
        if (e.view == view)
            return &e;
    return nullptr;
}

const OverhangingViews::Entry* OverhangingViews::find(const QWidget* view) const
{
    for (const Entry& e : entries_)
        if (e.view == view)
            return &e;
    return nullptr;
}

void OverhangingViews::add(QWidget* view, Stacking stacking, bool takesClicks)
{
    if (!view || !owner_ || find(view))
        return;
    // A view shows unless it was hidden on purpose (a new child is hidden until its parent shows).
    const auto* faded = qobject_cast<const BaseView*>(view);
    const bool wanted = !view->testAttribute(Qt::WA_WState_ExplicitShowHide) || !view->isHidden()
                     || (faded && faded->isHiddenByAlpha());
    // The wish is read before setParent() below, which hides the view.
    entries_.append(Entry {view, stacking, wanted});
    view->installEventFilter(this);
    if (stacking != Stacking::below && !takesClicks)
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (view->parentWidget() != host()) {
        const bool wasApplying = applying_;
        applying_ = true; // moving hides the view; that is not its own wish
        view->setParent(host());
        applying_ = wasApplying;
    }
    restack();
    syncVisibility();
}

bool OverhangingViews::ownerEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        return rehost();
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        syncVisibility();
        break;
    case QEvent::ZOrderChange:
        restack();
        break;
    default:
        break;
    }
    return false;
}

void OverhangingViews::setWanted(QWidget* view, bool wanted)
{
    if (Entry* e = find(view)) {
        e->wanted = wanted;
        apply(*e, ownerShows());
    }
}

void OverhangingViews::apply(const Entry& e, bool shows)
{
    if (!e.view)
        return;
    const bool wasApplying = applying_;
    // setVisible() sends ShowToParent or HideToParent to the view, which reaches eventFilter().
    // With the flag set, hiding along with the owner leaves `wanted` true, so the view returns
    // when the owner does. The old flag is restored, not cleared, so a nested call cannot end an
    // outer guard.
    applying_ = true;
    e.view->setVisible(e.wanted && shows);
    applying_ = wasApplying;
}

bool OverhangingViews::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (!applying_ && (type == QEvent::ShowToParent || type == QEvent::HideToParent)) {
        if (Entry* e = find(static_cast<QWidget*>(watched))) {
            // The view's own show() or hide(): remember it, and stay hidden while the owner is.
            // A view hidden because its alpha is 0 still wants to show.
            const auto* faded = qobject_cast<const BaseView*>(watched);
            e->wanted = type == QEvent::ShowToParent || (faded && faded->isHiddenByAlpha());
            if (e->wanted && !ownerShows())
                apply(*e, false);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool OverhangingViews::isWanted(const QWidget* view) const
{
    const Entry* e = find(view);
    return e && e->wanted;
}

bool OverhangingViews::ownerShows() const
{
    if (!owner_)
        return false;
    if (host() == owner_)
        return true; // the views are the owner's children: they follow it by themselves
    // isHidden() tells of the owner's own state, not its ancestors'; the views share those
    // ancestors and follow them by themselves.
    return !owner_->isHidden() && Animations::opacity(owner_) > 0;
}

bool OverhangingViews::rehost()
{
    QWidget* h = host();
    bool moved = false;
    const bool wasApplying = applying_;
    applying_ = true; // moving hides a view; that is not its own wish
    for (const Entry& e : entries_) {
        if (e.view && e.view->parentWidget() != h) {
            e.view->setParent(h);
            moved = true;
        }
    }
    applying_ = wasApplying;
    restack();
    syncVisibility();
    return moved;
}

void OverhangingViews::setStacking(QWidget* view, Stacking stacking)
{
    Entry* e = find(view);
    if (!e || e->stacking == stacking)
        return;
    e->stacking = stacking;
    restack();
}

void OverhangingViews::restack()
{
    QWidget* h = host();
    if (!owner_ || h == owner_)
        return;
    // The sibling drawn right above the owner that is not one of ours.
    QWidget* next = nullptr;
    const QObjectList& siblings = h->children();
    const qsizetype at = siblings.indexOf(owner_.data());
    for (qsizetype i = at + 1; at >= 0 && i < siblings.size(); ++i) {
        auto* w = qobject_cast<QWidget*>(siblings[i]);
        if (w && !w->isWindow() && !find(w)) {
            next = w;
            break;
        }
    }
    // Each `above` view goes directly under `next`, so later entries end up over earlier ones: A,
    // then B, gives owner, A, B, next.
    for (const Entry& e : entries_) {
        if (!e.view)
            continue;
        switch (e.stacking) {
        case Stacking::below:
            e.view->stackUnder(owner_);
            break;
        case Stacking::above:
            if (next)
                e.view->stackUnder(next);
            else
                e.view->raise();
            break;
        case Stacking::top:
            break;
        }
    }
    // A separate pass, since an `above` view with nothing over the owner is raised to the very top
    // too and would cover a `top` view listed before it.
    for (const Entry& e : entries_)
        if (e.view && e.stacking == Stacking::top)
            e.view->raise();
}

void OverhangingViews::syncVisibility()
{
    const bool shows = ownerShows();
    for (const Entry& e : entries_)
        apply(e, shows);
}
