#pragma once

// Views that belong to an owner but reach outside its bounds: a seat's dealer button, its chat
// bubble, the cards hanging below it. Qt clips a child to its parent, so these views live in the
// owner's parent (the host), stacked just above the owner (or just below it, or on top of every
// sibling), and are shown only while the owner is shown and not faded out. Their constraints may
// read the owner's children; the anchor layout maps them through the host.
//
// The owner keeps one OverhangingViews and passes its own events to ownerEvent(), which
// - on QEvent::ParentChange moves the views to the new parent (rehost()) and returns true when
//   any moved: the anchor layout has then dropped the constraints that crossed between the views
//   and the owner, so the owner makes them again;
// - on QEvent::ShowToParent and QEvent::HideToParent shows or hides them with the owner
//   (syncVisibility(), which the owner also calls after it changes its own opacity);
// - on QEvent::ZOrderChange keeps them stacked by the owner (restack()).
// Until the owner has a parent the views stay its children.
//
// A view's own show() and hide() keep working: they say whether it should show while its owner
// does.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class OverhangingViews : public QObject {
public:
    enum class Stacking { above, below, top };

    explicit OverhangingViews(QWidget* owner);
    // The views still alive go with the owner.
    ~OverhangingViews();
    OverhangingViews(const OverhangingViews&) = delete;
    OverhangingViews& operator=(const OverhangingViews&) = delete;

    // Adds a view (made a child of the host). Views above the owner let clicks through to what
    // lies under them unless `takesClicks`.
    void add(QWidget* view, Stacking stacking = Stacking::above, bool takesClicks = false);
    // Stacks a view anew (the player's own hole cards come in front of his seat).
    void setStacking(QWidget* view, Stacking stacking);
    // Whether the view should show while its owner does (the same as its own show() or hide()).
    void setWanted(QWidget* view, bool wanted);
    bool isWanted(const QWidget* view) const;

    QWidget* owner() const { return owner_; }
    // The owner's parent, or the owner itself while it has none.
    QWidget* host() const;
    QList<QWidget*> views() const;
    // The panels and buttons the window lays over the host (a chat panel in a corner, the
    // window's own buttons), in the host's coordinates: what is under them cannot be read or
    // clicked. What lets clicks through (a toast's veil) or covers the whole window is none.
    QList<QRectF> laidOver() const;

    // Follows one of the owner's events (see above); true when the views moved to a new host.
    bool ownerEvent(const QEvent* event);
    // Moves the views to the host if they are elsewhere; true when any moved.
    bool rehost();
    void restack();
    void syncVisibility();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> view;
        Stacking stacking = Stacking::above;
        bool wanted = true;
    };
    Entry* find(const QWidget* view);
    const Entry* find(const QWidget* view) const;
    bool ownerShows() const;

    void apply(const Entry& e, bool shows);

    QPointer<QWidget> owner_;
    QList<Entry> entries_;
    bool applying_ = false;
};
