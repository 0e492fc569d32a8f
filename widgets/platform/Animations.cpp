/*
 * Changes opacity, geometry or properties of widgets over time, or moves a painted snapshot in
 * their place, and reports once when everything that belongs together has ended. A function that
 * starts an animation first resolves duration, curve and a group, then interrupts the runner
 * holding the same key on that target, starts a new one and seals the group. Runners and nested
 * groups count as pending members, and a sealed group with none left runs its completion on a
 * later event-loop turn, tells its parent and deletes itself. The speed factor, the stack of open
 * groups and the snapshot layout hook are shared by all calls without locking, so calls belong on
 * the GUI thread.
 */
#include "widgets/platform/Animations.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPixmap>
#include <QSequentialAnimationGroup>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Put before the key in a runner's object name while it runs. Lookups compare the key itself, so
// the name plays no part in them.
const char* const RunnerPrefix = "animation:";

double initialSpeedFactor()
{
    // An unset, unreadable or negative value gives 1.0. Zero is accepted and makes every duration
    // 0 ms.
    bool ok = false;
    const double f = qEnvironmentVariable("POKER_ANIMATION_SPEED").toDouble(&ok);
    return ok && f >= 0 ? f : 1.0;
}

double& speed()
{
    // The environment is read once, on first use; setSpeedFactor() overwrites the result
    // afterwards.
    static double factor = initialSpeedFactor();
    return factor;
}

// Groups whose body is running now, innermost last. Whatever starts meanwhile joins the last one.
QList<AnimationGroup*>& openGroups()
{
    static QList<AnimationGroup*> stack;
    return stack;
}

// Holds an empty function until setSnapshotLayout() is called, so it has to be tested before the
// call.
Animations::SnapshotLayout& snapshotLayout()
{
    static Animations::SnapshotLayout layout;
    return layout;
}

// Paints a snapshot of a widget scaled about its centre, over the widget's place.
class SnapshotOverlay : public QWidget {
public:
    // The overlay is a sibling of the target, which lets it use the target's geometry unchanged.
    // The target must have a parent, or the overlay would become a window of its own.
    SnapshotOverlay(QWidget* target, const QPixmap& pixmap, double maxScale)
        : QWidget(target->parentWidget())
        , pixmap_(pixmap)
        , size_(target->size())
    {
        // Clicks go through to whatever lies below the picture.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setObjectName(QStringLiteral("snapshotOverlay"));
        // Room for the largest scale, since painting is clipped to the widget. A 100x40 target at
        // maxScale 1.5 gets 25 and 10 extra pixels on each side, so the overlay is 150x60. Below 1
        // nothing is added.
        const double grow = std::max(0.0, maxScale - 1.0);
        const int dx = int(std::ceil(size_.width() * grow / 2));
        const int dy = int(std::ceil(size_.height() * grow / 2));
        setGeometry(target->geometry().adjusted(-dx, -dy, dx, dy));
        // Gone with its widget, whatever the animation does.
        connect(target, &QObject::destroyed, this, &QObject::deleteLater);
    }

    void setState(double scale, double opacity)
    {
        scale_ = scale;
        opacity_ = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // An easing curve that overshoots can carry the opacity outside 0..1.
        p.setOpacity(std::clamp(opacity_, 0.0, 1.0));
        const QPointF centre = QRectF(rect()).center();
        const QSizeF s(size_.width() * scale_, size_.height() * scale_);
        // The target rectangle is in widget units and the source covers the whole pixmap in its
        // own pixels, so a high-DPI grab still fits.
        p.drawPixmap(QRectF(centre - QPointF(s.width() / 2, s.height() / 2), s), pixmap_, QRectF(pixmap_.rect()));
    }

private:
    QPixmap pixmap_;
    // The target's size at creation; later resizes of the target do not reach the picture.
    QSize size_;
    double scale_ = 1;
    double opacity_ = 1;
};

} // namespace

// One running animation of one target under one key; a child of the target, so it goes with it.
class AnimationRunner : public QObject {
public:
    using EndHandler = std::function<void(bool natural)>;

    // Joins the group at once, so the group cannot finish before this runner ends. The group must
    // not be null and must not have completed yet.
    AnimationRunner(QObject* target, const QString& key, AnimationGroup* group)
        : QObject(target)
        , key_(key)
        , group_(group)
    {
        setObjectName(RunnerPrefix + key);
        group->addRunner(this);
    }

    ~AnimationRunner() override
    {
        // A runner that has ended was already counted off; doing it twice would let the group
        // finish early.
        if (ended_)
            return;
        // The target is being destroyed: whatever waited on it must not run.
        ended_ = true;
        // The member is still counted off after the suppression, so that the group and its
        // ancestors can complete and delete themselves, only without running their completions.
        if (group_) {
            group_->suppress();
            group_->memberEnded();
        }
    }

    // Looks at direct children only, and skips ended runners that are waiting for deletion, so a
    // replaced animation is not taken for the current one. The target must not be null.
    static AnimationRunner* find(const QObject* target, const QString& key)
    {
        const QObjectList& kids = target->children();
        for (QObject* o : kids) {
            auto* r = dynamic_cast<AnimationRunner*>(o);
            if (r && !r->ended_ && r->key_ == key)
                return r;
        }
        return nullptr;
    }

    // Running ones; with `ended`, also those whose group has not reported yet.
    static QList<AnimationRunner*> all(const QObject* target, bool ended = false)
    {
        QList<AnimationRunner*> out;
        const QObjectList& kids = target->children();
        for (QObject* o : kids) {
            auto* r = dynamic_cast<AnimationRunner*>(o);
            if (r && (ended || !r->ended_))
                out.append(r);
        }
        return out;
    }

    // Takes ownership of the animation. The handler is stored and the signal connected before
    // start(), because an animation of 0 ms can finish inside that call.
    void start(QAbstractAnimation* animation, EndHandler onEnd)
    {
        animation_ = animation;
        animation->setParent(this);
        onEnd_ = std::move(onEnd);
        connect(animation, &QAbstractAnimation::finished, this, [this] { end(true, false); });
        animation->start();
    }

    // Stops it before its end; `cancel` also drops the completions waiting on it, even when it
    // has ended and its group's completion is only queued.
    void interrupt(bool cancel)
    {
        // Suppressing still helps after the end, because the queued report checks the cancelled
        // flag only when it runs.
        if (ended_) {
            if (cancel && group_)
                group_->suppress();
            return;
        }
        end(false, cancel);
    }

    QAbstractAnimation* animation() const { return animation_; }
    const QString& key() const { return key_; }

private:
    // The one way a running runner ends: `natural` tells the handler whether the animation reached
    // its end, `cancel` drops the waiting completions.
    void end(bool natural, bool cancel)
    {
        if (ended_)
            return;
        // Set before anything else, so that a nested call from stop() or from the handler returns
        // at once.
        ended_ = true;
        setObjectName(QString());
        if (animation_) {
            // Disconnected before stop(), since stopping an endless animation also emits finished.
            animation_->disconnect(this);
            if (animation_->state() != QAbstractAnimation::Stopped)
                animation_->stop();
        }
        // The handler comes before the group is told, so final values are in place when a
        // completion runs.
        if (onEnd_)
            onEnd_(natural);
        if (group_) {
            if (cancel)
                group_->suppress();
            group_->memberEnded(); // the group deletes this runner once it has reported
        } else {
            deleteLater();
        }
    }

    QString key_;
    // A guarded pointer, as groups delete themselves.
    QPointer<AnimationGroup> group_;
    QPointer<QAbstractAnimation> animation_;
    EndHandler onEnd_;
    bool ended_ = false;
};

// ---------------------------------------------------------------------------------------------
// AnimationGroup

AnimationGroup::AnimationGroup(AnimationCompletion completion, double seconds, std::optional<QEasingCurve> curve)
    : completion_(std::move(completion))
    , seconds_(seconds)
    , curve_(std::move(curve))
{
}

// The runner stays listed after its end: stop() and cancel() reach it through this list, and the
// group deletes it from there.
void AnimationGroup::addRunner(QObject* runner)
{
    ++pending_;
    runners_.append(runner);
}

// A child counts as one member until it has reported, which happens after its own completion.
// Inner completions therefore run before outer ones.
void AnimationGroup::addChild(AnimationGroup* child)
{
    ++pending_;
    child->parent_ = this;
    children_.append(child);
}

void AnimationGroup::memberEnded()
{
    --pending_;
    maybeFinish();
}

// Until this call an empty or already finished set of members does not complete the group, so more
// can be added. A group sealed without members completes too, which is how a call with a null
// target still reports.
void AnimationGroup::seal()
{
    sealed_ = true;
    maybeFinish();
}

// Marks this group and all its ancestors, as they wait on it too. Children and siblings keep their
// own completions.
void AnimationGroup::suppress()
{
    for (AnimationGroup* g = this; g; g = g->parent_)
        g->cancelled_ = true;
}

void AnimationGroup::maybeFinish()
{
    if (!sealed_ || pending_ > 0 || completed_)
        return;
    // Set when the report is queued, so that it is queued only once.
    completed_ = true;
    // Always on a later turn, as a finished animation would report it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!cancelled_ && completion_) {
                // Moved to a local, so whatever the completion captured is released right after it
                // has run.
                const AnimationCompletion run = std::move(completion_);
                completion_ = nullptr;
                run();
            }
            for (const QPointer<QObject>& r : std::as_const(runners_)) {
                if (r)
                    r->deleteLater();
            }
            // The parent is told even after a cancel; otherwise its count would never reach zero
            // and it would stay alive.
            if (parent_)
                parent_->memberEnded();
            // From here on the pointer returned to the caller is dead, so anyone who keeps it
            // needs a QPointer.
            deleteLater();
        },
        Qt::QueuedConnection);
}

// Ends the running members where they are, without their natural end values. Completions still
// run, unlike with cancel().
void AnimationGroup::stop()
{
    // Works on a copy, because an end handler may run other code that changes the list.
    const QList<QPointer<QObject>> runners = runners_;
    for (const QPointer<QObject>& r : runners) {
        if (auto* runner = dynamic_cast<AnimationRunner*>(r.data()))
            runner->interrupt(false);
    }
    const QList<QPointer<AnimationGroup>> children = children_;
    for (const QPointer<AnimationGroup>& g : children) {
        if (g)
            g->stop();
    }
}

void AnimationGroup::cancel()
{
    // Also silences the completions of the enclosing groups, though their other animations keep
    // running.
    suppress();
    const QList<QPointer<QObject>> runners = runners_;
    for (const QPointer<QObject>& r : runners) {
        if (auto* runner = dynamic_cast<AnimationRunner*>(r.data()))
            runner->interrupt(true);
    }
    const QList<QPointer<AnimationGroup>> children = children_;
    for (const QPointer<AnimationGroup>& g : children) {
        if (g)
            g->cancel();
    }
}

// ---------------------------------------------------------------------------------------------
// SpringAnimation

SpringAnimation::SpringAnimation(QObject* parent) : QVariantAnimation(parent) {}

// The lower limit keeps the ratio away from zero, which curve() divides by.
void SpringAnimation::setDampingRatio(double ratio) { damping_ = std::clamp(ratio, 0.05, 1.0); }

// Position of a spring released at 0 and settling at 1, for time t as a fraction of the duration.
// Values outside 0..1 are held at the ends.
double SpringAnimation::curve(double t, double zeta)
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    zeta = std::clamp(zeta, 0.05, 1.0);
    // The envelope is down to 1/1000 at t = 1, so the final snap to 1 does not show.
    const double decay = std::log(1000.0);
    // At critical damping wd below would be 0 and the division by it would fail, so this case has
    // its own formula, without overshoot.
    if (zeta >= 1.0) {
        const double w = 9.233; // e^-w (1 + w) = 1/1000
        return 1 - std::exp(-w * t) * (1 + w * t);
    }
    // The frequency grows as damping falls, so zeta * w0 stays equal to decay and every ratio
    // settles in the same time. With zeta 0.5, w0 is about 13.8 and wd about 12.0; the first peak
    // comes at t = 0.26 with a value of about 1.16, a 16% overshoot.
    const double w0 = decay / zeta;
    const double wd = w0 * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-zeta * w0 * t) * (std::cos(wd * t) + zeta * w0 / wd * std::sin(wd * t));
}

QVariant SpringAnimation::interpolated(const QVariant& from, const QVariant& to, qreal progress) const
{
    // The end value is returned as given, without a conversion to double, so the last step is
    // exact.
    if (progress >= 1)
        return to;
    const double a = from.toDouble();
    const double b = to.toDouble();
    return a + (b - a) * curve(progress, damping_);
}

// ---------------------------------------------------------------------------------------------
// Animations

namespace {

// The settings of one animation after inheritance. The group is still unsealed, so it stays alive
// until the function that asked for the plan seals it.
struct Plan {
    AnimationGroup* group;
    double seconds;
    QEasingCurve curve;
};

using Apply = std::function<void(const QVariant&)>;

// Fills in the given leg, or a new one. The leg has no parent yet; the runner or the sequential
// group takes it over.
QVariantAnimation* makeLeg(const QVariant& from, const QVariant& to, int ms, const QEasingCurve& curve,
                           const Apply& apply, QVariantAnimation* leg = nullptr)
{
    if (!leg)
        leg = new QVariantAnimation;
    leg->setStartValue(from);
    leg->setEndValue(to);
    leg->setDuration(ms);
    leg->setEasingCurve(curve);
    // The leg is also the context object, so the connection goes with it.
    QObject::connect(leg, &QVariantAnimation::valueChanged, leg, apply);
    return leg;
}

// One value from `from` to `to` (and back, when reversing), repeated as asked.
QAbstractAnimation* makeValueAnimation(const QVariant& from, const QVariant& to, const Timing& timing,
                                       const Plan& plan, const Apply& apply, QVariantAnimation* leg = nullptr)
{
    const int ms = Animations::durationMs(plan.seconds);
    // Endless repetition of a 0 ms animation has no meaningful end, so it is cut to a single pass.
    // A count of 0 becomes 1 below, because Qt would not run the animation at all.
    const int loops = ms == 0 && timing.loops < 0 ? 1 : timing.loops;
    if (!timing.autoreverse) {
        QVariantAnimation* a = makeLeg(from, to, ms, plan.curve, apply, leg);
        a->setLoopCount(loops == 0 ? 1 : loops);
        return a;
    }
    // One loop is the way out and back: 0.3 s with 2 loops takes 1.2 s at normal speed.
    auto* seq = new QSequentialAnimationGroup;
    seq->addAnimation(makeLeg(from, to, ms, plan.curve, apply, leg));
    seq->addAnimation(makeLeg(to, from, ms, plan.curve, apply));
    seq->setLoopCount(loops == 0 ? 1 : loops);
    return seq;
}

// The old animation stops where it is and its completion still runs. Callers do this before
// reading the start value, so the new one continues from the current state.
void replace(QObject* target, const QString& key)
{
    if (AnimationRunner* running = AnimationRunner::find(target, key))
        running->interrupt(false);
}

} // namespace

struct AnimationsPrivate {
    static Plan plan(const Timing& timing, AnimationCompletion completion);
};

// The group the next animation reports to: a new one, inside the open group if there is one.
Plan AnimationsPrivate::plan(const Timing& timing, AnimationCompletion completion)
{
    AnimationGroup* open = openGroups().isEmpty() ? nullptr : openGroups().last();
    // Negative seconds mean "inherit": inside a group of 0.5 s the animation takes 0.5 s, outside
    // any group the default.
    const double seconds = timing.seconds >= 0 ? timing.seconds : open ? open->seconds() : Animations::DefaultSeconds;
    // The animation's own curve wins, then that of the innermost open group, then ease-in-out.
    QEasingCurve curve = timing.curve ? *timing.curve : Animations::easeInOut();
    if (!timing.curve && open && open->curve_)
        curve = *open->curve_;
    // Returned unsealed; the caller has to seal it once its runner has started, or the completion
    // never comes.
    auto* group = new AnimationGroup(std::move(completion), seconds, curve);
    if (open)
        open->addChild(group);
    return {group, seconds, curve};
}

QEasingCurve Animations::easeInOut()
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    // Two control points and the end point, which must be (1, 1) for the curve to end at full
    // progress.
    c.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return c;
}

// The factor is applied when an animation is built, so those already running keep their duration.
void Animations::setSpeedFactor(double factor) { speed() = std::max(0.0, factor); }

double Animations::speedFactor() { return speed(); }

// 0.3 s at factor 0.5 gives 150 ms; negative seconds count as 0.
int Animations::durationMs(double seconds) { return int(std::lround(std::max(0.0, seconds) * 1000.0 * speed())); }

// Runs the body at once; animations and groups started in it become members. Without a body the
// completion still comes, on a later turn.
AnimationGroup* Animations::group(const Timing& timing, const std::function<void()>& body, AnimationCompletion completion)
{
    AnimationGroup* open = openGroups().isEmpty() ? nullptr : openGroups().last();
    const double seconds = timing.seconds >= 0 ? timing.seconds : open ? open->seconds() : DefaultSeconds;
    auto* g = new AnimationGroup(std::move(completion), seconds, timing.curve);
    if (open)
        open->addChild(g);
    // On the stack only while the body runs. Animations started later, from a timer for instance,
    // do not join.
    openGroups().append(g);
    if (body)
        body();
    openGroups().removeAll(g);
    // Sealed after the body, so members that finish immediately cannot complete the group while
    // others are still being added.
    g->seal();
    return g;
}

double Animations::opacity(const QWidget* widget)
{
    if (!widget)
        return 1;
    // A declared "alpha" property takes precedence over an effect, in the same order as in
    // setOpacity(), so that what is read is what gets written. Dynamic properties are not found
    // here.
    if (widget->metaObject()->indexOfProperty("alpha") >= 0)
        return widget->property("alpha").toDouble();
    if (auto* e = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect()))
        return e->opacity();
    return 1;
}

// Returns false when the opacity could not be applied; snapshotScale() relies on that to choose
// another way of masking.
bool Animations::setOpacity(QWidget* widget, double value)
{
    if (!widget)
        return false;
    value = std::clamp(value, 0.0, 1.0);
    if (widget->metaObject()->indexOfProperty("alpha") >= 0)
        return widget->setProperty("alpha", value);
    return setOpacityEffect(widget, value);
}

bool Animations::setOpacityEffect(QWidget* widget, double value)
{
    if (!widget)
        return false;
    QGraphicsEffect* effect = widget->graphicsEffect();
    auto* fader = qobject_cast<QGraphicsOpacityEffect*>(effect);
    // A widget holds one graphics effect, and setting another would delete it. A foreign effect is
    // left in place and the call fails.
    if (effect && !fader)
        return false;
    if (value >= 1.0) {
        if (fader)
            widget->setGraphicsEffect(nullptr); // full opacity needs no effect (and costs nothing)
        return true;
    }
    if (!fader) {
        fader = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(fader);
    }
    fader->setOpacity(value);
    return true;
}

AnimationGroup* Animations::fade(QWidget* widget, std::optional<double> from, double to, const Timing& timing,
                                 AnimationCompletion completion)
{
    const Plan p = AnimationsPrivate::plan(timing, std::move(completion));
    if (widget) {
        const QString key = QStringLiteral("opacity");
        // Stopped before the opacity is read, so a fade that interrupts another starts from the
        // value reached so far.
        replace(widget, key);
        const double start = from ? *from : opacity(widget);
        setOpacity(widget, start);
        // An autoreversing fade comes back, so it has to end at its start value.
        const double end = timing.autoreverse ? start : to;
        QPointer<QWidget> w(widget);
        // The widget owns the runner, so deleting the widget also ends the fade and drops its
        // completion.
        auto* runner = new AnimationRunner(widget, key, p.group);
        runner->start(makeValueAnimation(start, to, timing, p,
                                         [w](const QVariant& v) {
                                             if (w)
                                                 setOpacity(w, v.toDouble());
                                         }),
                      [w, end](bool natural) {
                          if (natural && w)
                              setOpacity(w, end);
                      });
    }
    // Sealed even for a null widget, so the completion is reported all the same.
    p.group->seal();
    return p.group;
}

// Animates a picture of the widget while the widget itself is made transparent or, failing that,
// hidden. Its own geometry and contents are not scaled.
AnimationGroup* Animations::snapshotScale(QWidget* widget, const SnapshotScale& s, const Timing& timing,
                                          AnimationCompletion completion)
{
    if (!widget || !widget->parentWidget()) {
        // Nothing to paint the snapshot into: fade only, and hide at the end when asked.
        if (!widget || !s.hideAtEnd || timing.autoreverse)
            return fade(widget, s.fromOpacity, s.toOpacity, timing, std::move(completion));
        QPointer<QWidget> w(widget);
        return fade(widget, s.fromOpacity, s.toOpacity, timing, [w, completion = std::move(completion)] {
            if (w) {
                w->hide();
                // Back to full opacity once hidden, so that a later show() does not bring up an
                // invisible widget.
                setOpacity(w, 1);
            }
            if (completion)
                completion();
        });
    }
    const Plan p = AnimationsPrivate::plan(timing, std::move(completion));
    const QString key = QStringLiteral("transform");
    // Ending an earlier snapshot run removes its overlay and restores the widget before the new
    // grab. The fade is stopped as well, since it would keep writing the opacity used for masking
    // here.
    replace(widget, key);
    replace(widget, QStringLiteral("opacity"));

    // Current bounds first, then the snapshot of the widget as it will look.
    if (const SnapshotLayout& layout = snapshotLayout())
        layout(widget);
    // The grab needs the widget opaque and shown; the starting opacity is applied by the overlay
    // instead.
    setOpacity(widget, 1);
    widget->show();
    const QPixmap pixmap = widget->grab();
    // Transparency is preferred because the widget stays shown. If another effect prevents it, the
    // widget is hidden.
    const bool masked = setOpacity(widget, 0);
    if (!masked)
        widget->hide();

    // The larger of both scales sets the overlay's margins, and never less than 1, so neither end
    // of the movement is cut off.
    auto* overlay = new SnapshotOverlay(widget, pixmap, std::max({1.0, s.fromScale, s.toScale}));
    overlay->setState(s.fromScale, s.fromOpacity);
    overlay->show();
    overlay->raise();

    QPointer<QWidget> w(widget);
    QPointer<SnapshotOverlay> o(overlay);
    const bool hideAtEnd = s.hideAtEnd && !timing.autoreverse;
    const double endOpacity = timing.autoreverse ? s.fromOpacity : s.toOpacity;
    auto* runner = new AnimationRunner(widget, key, p.group);
    // A single progress value drives scale and opacity together. Going from scale 1 to 0.8 and
    // opacity 1 to 0, progress 0.5 gives scale 0.9 and opacity 0.5.
    runner->start(makeValueAnimation(0.0, 1.0, timing, p,
                                     [o, s](const QVariant& v) {
                                         const double t = v.toDouble();
                                         if (o)
                                             o->setState(s.fromScale + (s.toScale - s.fromScale) * t,
                                                         s.fromOpacity + (s.toOpacity - s.fromOpacity) * t);
                                     }),
                  [w, o, hideAtEnd, endOpacity](bool natural) {
                      if (o)
                          o->deleteLater();
                      // Hidden right away, because deleteLater() waits for the event loop and the
                      // picture would overlap the restored widget until then.
                      if (o)
                          o->hide();
                      if (!w)
                          return;
                      if (natural && hideAtEnd) {
                          w->hide();
                          setOpacity(w, 1);
                          return;
                      }
                      // An interrupted run leaves the widget fully visible rather than partly
                      // faded. show() is needed for the case where masking had hidden it.
                      setOpacity(w, natural ? endOpacity : 1.0);
                      w->show();
                  });
    p.group->seal();
    return p.group;
}

AnimationGroup* Animations::scaleFadeIn(QWidget* widget, double fromScale, const Timing& timing,
                                        AnimationCompletion completion)
{
    // The last flag leaves the widget shown at the end.
    return snapshotScale(widget, {fromScale, 1.0, 0.0, 1.0, false}, timing, std::move(completion));
}

AnimationGroup* Animations::scaleFadeOut(QWidget* widget, double toScale, const Timing& timing, AnimationCompletion completion)
{
    // Ends with the widget hidden but its opacity back at 1, ready for the next show().
    return snapshotScale(widget, {1.0, toScale, 1.0, 0.0, true}, timing, std::move(completion));
}

AnimationGroup* Animations::frame(QWidget* widget, const QRect& to, const Timing& timing, AnimationCompletion completion)
{
    const Plan p = AnimationsPrivate::plan(timing, std::move(completion));
    if (widget) {
        // A key of its own, so a move can run beside a fade of the same widget.
        const QString key = QStringLiteral("frame");
        replace(widget, key);
        const QRect start = widget->geometry();
        const QRect end = timing.autoreverse ? start : to;
        QPointer<QWidget> w(widget);
        auto* runner = new AnimationRunner(widget, key, p.group);
        // Created here rather than in makeLeg(), so the end handler can ask it for its current end
        // value.
        auto* leg = new QVariantAnimation;
        runner->start(makeValueAnimation(start, to, timing, p,
                                         [w](const QVariant& v) {
                                             if (w)
                                                 w->setGeometry(v.toRect());
                                         },
                                         leg),
                      [w, end, leg = QPointer<QVariantAnimation>(leg), reversing = timing.autoreverse](bool natural) {
                          if (!natural || !w)
                              return;
                          // The end may have been moved while it ran (retargetFrame).
                          w->setGeometry(!reversing && leg ? leg->endValue().toRect() : end);
                      });
    }
    p.group->seal();
    return p.group;
}

AnimationGroup* Animations::property(QObject* target, const char* name, std::optional<QVariant> from,
                                     const QVariant& to, const Timing& timing, AnimationCompletion completion)
{
    const Plan p = AnimationsPrivate::plan(timing, std::move(completion));
    if (target) {
        // A copy of the name, so the lambdas do not depend on the caller's buffer.
        const QByteArray prop(name);
        // spring() builds the same key, so either one replaces the other on the same property.
        const QString key = QStringLiteral("property:") + QString::fromLatin1(prop);
        replace(target, key);
        const QVariant start = from ? *from : target->property(prop.constData());
        const QVariant end = timing.autoreverse ? start : to;
        QPointer<QObject> t(target);
        auto* runner = new AnimationRunner(target, key, p.group);
        runner->start(makeValueAnimation(start, to, timing, p,
                                         [t, prop](const QVariant& v) {
                                             if (t)
                                                 t->setProperty(prop.constData(), v);
                                         }),
                      [t, prop, end](bool natural) {
                          if (natural && t)
                              t->setProperty(prop.constData(), end);
                      });
    }
    p.group->seal();
    return p.group;
}

AnimationGroup* Animations::spring(QObject* target, const char* name, double to, const Timing& timing,
                                   double dampingRatio, AnimationCompletion completion)
{
    Timing t = timing;
    // Set explicitly, so that plan() does not take over the curve of an open group and distort the
    // spring.
    t.curve = QEasingCurve(QEasingCurve::Linear); // the spring shapes the motion itself
    const Plan p = AnimationsPrivate::plan(t, std::move(completion));
    if (target) {
        const QByteArray prop(name);
        const QString key = QStringLiteral("property:") + QString::fromLatin1(prop);
        replace(target, key);
        // The spring works on numbers only, so the property must convert to double.
        const double start = target->property(prop.constData()).toDouble();
        const double end = t.autoreverse ? start : to;
        QPointer<QObject> obj(target);
        auto* spring = new SpringAnimation;
        spring->setDampingRatio(dampingRatio);
        auto* runner = new AnimationRunner(target, key, p.group);
        runner->start(makeValueAnimation(start, to, t, p,
                                         [obj, prop](const QVariant& v) {
                                             if (obj)
                                                 obj->setProperty(prop.constData(), v.toDouble());
                                         },
                                         spring),
                      [obj, prop, end](bool natural) {
                          if (natural && obj)
                              obj->setProperty(prop.constData(), end);
                      });
    }
    p.group->seal();
    return p.group;
}

void Animations::cancel(QObject* target, const QString& key)
{
    if (!target)
        return;
    // Ended runners are included, because their completion may still be queued and has to be
    // dropped too. An empty key matches all of them.
    const QList<AnimationRunner*> runners = AnimationRunner::all(target, true);
    for (AnimationRunner* r : runners) {
        if (key.isEmpty() || r->key() == key)
            r->interrupt(true);
    }
}

bool Animations::isAnimating(const QObject* target, const QString& key)
{
    if (!target)
        return false;
    if (!key.isEmpty())
        return AnimationRunner::find(target, key) != nullptr;
    // An animation that has ended no longer counts, even while its completion is waiting to run.
    return !AnimationRunner::all(target).isEmpty();
}

void Animations::setSnapshotLayout(SnapshotLayout layout) { snapshotLayout() = std::move(layout); }

bool Animations::retargetFrame(QWidget* widget, const QRect& to)
{
    AnimationRunner* r = widget ? AnimationRunner::find(widget, QStringLiteral("frame")) : nullptr;
    // An autoreversing move is a sequential group, so the cast fails and it cannot be retargeted.
    auto* a = r ? qobject_cast<QVariantAnimation*>(r->animation()) : nullptr;
    if (!a || a->state() != QAbstractAnimation::Running)
        return false;
    // Start value, elapsed time and duration stay as they are, so the position follows the new
    // line at once: a move from x = 0 to 100, retargeted to 200 at half progress, continues from
    // 100 instead of 50.
    a->setEndValue(to);
    return true;
}
