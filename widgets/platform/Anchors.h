#pragma once

// Anchor constraints for QWidget children.
//
// A constraint reads  first.attribute  (==, <=, >=)  multiplier * second.attribute + constant.
// Positions are measured in the coordinates of the container being laid out (the parent of the
// placed view), so the superview's left/top are 0 and its bottom is its height. Items may be
// siblings, the superview or views elsewhere in the same window (mapped through their common
// ancestor). Each container solves its children when it is resized or when one of the
// constraints touching them changes; the requests are coalesced into one pass per event-loop turn.
//
//   anchors(label).left.equalTo(fold).offset(6);                 // left = fold's left + 6
//   anchors(label).width.equalTo(anchors(bar).width).multipliedBy(0.3);
//   anchors(minus).width.equalTo(anchors(minus).height);          // a square
//   anchors(label).centerY.equalToSuperview();
//   anchors(label).bottom.lessThanOrEqualTo(anchors(panel).bottom).offset(-80);
//   ConstraintPtr w = anchors(chip).width.equalTo(30);            // kept; w->setConstant(54) later
//   anchors(view).pinEdgesToSuperview(10);
//
// A ConstraintMaker activates its constraint at the end of the full expression (or when it is
// converted to a ConstraintPtr), unless inactive() was called.

#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

enum class LayoutAttribute {
    NotAnAttribute,
    Left,
    Right,
    Top,
    Bottom,
    Leading,
    Trailing,
    Width,
    Height,
    CenterX,
    CenterY,
};

enum class LayoutRelation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };

namespace LayoutPriority {
inline constexpr float Required = 1000.0f;
inline constexpr float DefaultHigh = 750.0f;
inline constexpr float DefaultLow = 250.0f;
} // namespace LayoutPriority

class Constraint;
using ConstraintPtr = std::shared_ptr<Constraint>;

class Constraint : public std::enable_shared_from_this<Constraint> {
public:
    static ConstraintPtr create(QWidget* firstItem, LayoutAttribute firstAttribute, LayoutRelation relation,
                                QWidget* secondItem, LayoutAttribute secondAttribute, double multiplier = 1.0,
                                double constant = 0.0);

    // Null once the item has been destroyed.
    QWidget* firstItem() const { return first_; }
    QWidget* secondItem() const { return second_; } // null: the constraint is against the constant alone
    LayoutAttribute firstAttribute() const { return firstAttribute_; }
    LayoutAttribute secondAttribute() const { return secondAttribute_; }
    LayoutRelation relation() const { return relation_; }
    double multiplier() const { return multiplier_; }
    double constant() const { return constant_; }
    float priority() const { return priority_; }
    bool isActive() const { return active_; }
    QString identifier() const { return identifier_; }

    // Each setter schedules a new layout of the containers involved when the constraint is active.
    void setConstant(double constant);
    void setPriority(float priority);
    void setActive(bool active);
    void activate() { setActive(true); }
    void deactivate() { setActive(false); }
    void setIdentifier(const QString& identifier) { identifier_ = identifier; }

    // True when `view` is the first or the second item.
    bool involves(const QWidget* view) const;

private:
    Constraint() = default;
    friend class AnchorEngine;
    friend class ConstraintMaker;
    friend class Anchors;

    QPointer<QWidget> first_;
    QPointer<QWidget> second_;
    const QWidget* firstKey_ = nullptr; // identity of the items, valid as keys after destruction too
    const QWidget* secondKey_ = nullptr;
    LayoutAttribute firstAttribute_ = LayoutAttribute::NotAnAttribute;
    LayoutAttribute secondAttribute_ = LayoutAttribute::NotAnAttribute;
    LayoutRelation relation_ = LayoutRelation::Equal;
    double multiplier_ = 1.0;
    double constant_ = 0.0;
    float priority_ = LayoutPriority::Required;
    bool active_ = false;
    quint64 order_ = 0; // activation order
    quint64 seenInPass_ = 0; // the solver's last pass that took it
    QString identifier_;
};

// The temporary a DSL expression produces; see the top of the file.
class ConstraintMaker {
public:
    explicit ConstraintMaker(ConstraintPtr constraint) : constraint_(std::move(constraint)) {}
    ConstraintMaker(const ConstraintMaker&) = delete;
    ConstraintMaker& operator=(const ConstraintMaker&) = delete;
    ~ConstraintMaker();

    ConstraintMaker&& offset(double constant) &&;
    ConstraintMaker&& multipliedBy(double multiplier) &&;
    ConstraintMaker&& priority(float priority) &&;
    ConstraintMaker&& identifier(const QString& identifier) &&;
    ConstraintMaker&& inactive() &&; // build it without activating it

    ConstraintPtr constraint() &&;
    operator ConstraintPtr() && { return std::move(*this).constraint(); }

private:
    ConstraintPtr constraint_;
    bool withheld_ = false;
    bool done_ = false;
};

// One attribute of one view.
struct Anchor {
    QWidget* item = nullptr;
    LayoutAttribute attribute = LayoutAttribute::NotAnAttribute;

    ConstraintMaker equalTo(const Anchor& other) const;
    ConstraintMaker equalTo(QWidget* other) const; // the same attribute of `other`
    ConstraintMaker equalTo(double constant) const;
    ConstraintMaker equalTo(int constant) const { return equalTo(double(constant)); }
    ConstraintMaker lessThanOrEqualTo(const Anchor& other) const;
    ConstraintMaker lessThanOrEqualTo(QWidget* other) const;
    ConstraintMaker lessThanOrEqualTo(double constant) const;
    ConstraintMaker lessThanOrEqualTo(int constant) const { return lessThanOrEqualTo(double(constant)); }
    ConstraintMaker greaterThanOrEqualTo(const Anchor& other) const;
    ConstraintMaker greaterThanOrEqualTo(QWidget* other) const;
    ConstraintMaker greaterThanOrEqualTo(double constant) const;
    ConstraintMaker greaterThanOrEqualTo(int constant) const { return greaterThanOrEqualTo(double(constant)); }
    // The same attribute of the view's parent.
    ConstraintMaker equalToSuperview() const;
    ConstraintMaker lessThanOrEqualToSuperview() const;
    ConstraintMaker greaterThanOrEqualToSuperview() const;

private:
    ConstraintMaker make(LayoutRelation relation, QWidget* other, LayoutAttribute otherAttribute,
                         double constant) const;
};

// All anchors of one view, plus the usual groups of constraints.
class ViewAnchors {
public:
    explicit ViewAnchors(QWidget* view);

    QWidget* view() const { return view_; }

    Anchor left, right, top, bottom, leading, trailing, width, height, centerX, centerY;

    // Four edges on the parent's, inset by `inset` (or by the margins).
    QList<ConstraintPtr> pinEdgesToSuperview(double inset = 0);
    QList<ConstraintPtr> pinEdgesToSuperview(const QMarginsF& insets);
    QList<ConstraintPtr> pinEdges(QWidget* other, double inset = 0);
    QList<ConstraintPtr> size(double width, double height);
    QList<ConstraintPtr> centerInSuperview();
    QList<ConstraintPtr> center(QWidget* other);

private:
    QWidget* view_;
};

inline ViewAnchors anchors(QWidget* view) { return ViewAnchors(view); }

// Lookups and layout passes.
class Anchors {
public:
    // Active constraints whose first item is `view` (the ones that place it), in activation order.
    static QList<ConstraintPtr> constraints(const QWidget* view);
    // Active constraints in which `view` is the first or second item, ordered by the view that
    // holds them (the view itself, then its parent, then further ancestors; a constraint is held
    // by the nearest common ancestor of its items), then by activation. With an attribute, only
    // those that use that attribute of `view`.
    static QList<ConstraintPtr> relatedConstraints(const QWidget* view,
                                                   LayoutAttribute attribute = LayoutAttribute::NotAnAttribute);
    // relatedConstraints(view, Height): those that fix the view's height.
    static QList<ConstraintPtr> heightConstraints(const QWidget* view);

    // Deactivates the constraints that place `view` (constraints(view)); returns how many.
    static int removeConstraints(QWidget* view);
    // Removes the constraints that place `view`, then runs `make` to build the new ones.
    static void remakeConstraints(QWidget* view, const std::function<void(ViewAnchors&)>& make);
    static void activate(const QList<ConstraintPtr>& constraints);
    static void deactivate(const QList<ConstraintPtr>& constraints);

    // Schedules a layout pass of `container` (coalesced).
    static void setNeedsLayout(QWidget* container);
    // Lays out the children of `container` now.
    static void layoutIfNeeded(QWidget* container);
    // Lays out `root`'s children, then every container below it, parents before children.
    static void layoutSubtree(QWidget* root);
    // Solves `container` and moves its children to their new frames in an animation
    // (joins the open animation group, if any).
    static void layoutAnimated(QWidget* container, double seconds = 0.3);

    // The frames a layout pass of `container` would give its children, without applying them.
    static QList<QPair<QWidget*, QRect>> solve(QWidget* container);
};
