#pragma once

// Animations with completion for widgets.
//
// Every animation runs on a target object under a key ("opacity", "transform", "frame",
// "property:<name>"); a new animation under the same key replaces the running one, which counts
// as ended for its group. Each call returns the AnimationGroup that waits for it; a completion
// runs once, after every member has ended (finished or replaced), on a later turn of the event
// loop. Animations::cancel() stops a target's animations so that the completions waiting on
// them never run, not even when already due: a popup shown while its hide animation runs
// cancels the hide and stays shown.
//
// Durations are in seconds. Animations::setSpeedFactor(0) (or POKER_ANIMATION_SPEED=0 in the
// environment) makes every animation jump to its end at once; completions still run queued.
//
//   Animations::group(0.3, [&] {
//       Animations::fade(bar, std::nullopt, 0.0);
//       Animations::frame(clock, target);
//   }, [this] { if (!active) bar->hide(); });

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QVariantAnimation>

#include <functional>
#include <optional>

class QWidget;

using AnimationCompletion = std::function<void()>;

// How an animation runs. A plain number converts to a Timing of that many seconds.
struct Timing {
    Timing(double seconds = -1) : seconds(seconds) {} // NOLINT: implicit on purpose
    Timing(double seconds, const QEasingCurve& curve) : seconds(seconds), curve(curve) {}

    Timing& reversing(bool on = true)
    {
        autoreverse = on;
        return *this;
    }
    Timing& repeating(int count)
    {
        loops = count;
        return *this;
    }

    double seconds = -1; // < 0: the open group's duration, else Animations::DefaultSeconds
    std::optional<QEasingCurve> curve; // none: the group's, else ease-in-ease-out
    bool autoreverse = false; // runs forward then back; one loop takes twice `seconds`
    int loops = 1; // -1: for ever
};

// Waits for its members and runs the completion once.
class AnimationGroup : public QObject {
public:
    bool isRunning() const { return !completed_; }
    bool isCancelled() const { return cancelled_; }
    double seconds() const { return seconds_; }

    // Stops every member where it is; the completion still runs (once).
    void stop();
    // Stops every member; the completion never runs.
    void cancel();

private:
    friend class Animations;
    friend class AnimationRunner;
    friend struct AnimationsPrivate;
    AnimationGroup(AnimationCompletion completion, double seconds, std::optional<QEasingCurve> curve);

    void addRunner(QObject* runner);
    void addChild(AnimationGroup* child);
    void memberEnded();
    void seal();
    void suppress(); // the completion (and the ones of enclosing groups) will not run
    void maybeFinish();

    AnimationCompletion completion_;
    double seconds_;
    std::optional<QEasingCurve> curve_;
    QPointer<AnimationGroup> parent_;
    QList<QPointer<QObject>> runners_;
    QList<QPointer<AnimationGroup>> children_;
    int pending_ = 0;
    bool sealed_ = false;
    bool cancelled_ = false;
    bool completed_ = false;
};

// A value that moves to its end like a damped spring (it may overshoot) and ends exactly there.
// The whole motion fits the duration; the damping ratio shapes it (1: no overshoot, 0.5: about
// 16 % overshoot, lower: more bounces).
class SpringAnimation : public QVariantAnimation {
public:
    explicit SpringAnimation(QObject* parent = nullptr);
    void setDampingRatio(double ratio);
    double dampingRatio() const { return damping_; }
    // The spring curve: 0 at 0, 1 at 1.
    static double curve(double progress, double dampingRatio);

protected:
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override;

private:
    double damping_ = 0.5;
};

class Animations {
public:
    static constexpr double DefaultSeconds = 0.25;

    // The ease-in-ease-out curve (cubic Bezier 0.42, 0, 0.58, 1).
    static QEasingCurve easeInOut();

    static void setSpeedFactor(double factor);
    static double speedFactor();
    static int durationMs(double seconds);

    // Runs `body`; the animations started in it join one group with one completion. Groups nest.
    static AnimationGroup* group(const Timing& timing, const std::function<void()>& body,
                                 AnimationCompletion completion = {});

    // Opacity of a widget: its "alpha" property when it has one, else an opacity effect
    // (removed again at 1). Returns false when the widget carries another graphics effect.
    static double opacity(const QWidget* widget);
    static bool setOpacity(QWidget* widget, double opacity);
    // The opacity effect alone: set on the widget below 1, removed at 1. Returns false when the
    // widget carries another graphics effect.
    static bool setOpacityEffect(QWidget* widget, double opacity);

    // Opacity from `from` (or the current one) to `to`; the end value stays.
    static AnimationGroup* fade(QWidget* widget, std::optional<double> from, double to, const Timing& timing = {},
                                AnimationCompletion completion = {});

    // Scale about the centre with a fade, played on a snapshot of the widget painted by a
    // temporary overlay (a widget with children cannot be scaled). While it runs the widget is
    // transparent (or hidden); at the end the overlay goes and the real widget shows at its own
    // geometry, or is hidden when `hideAtEnd`. Interrupted, the widget is left shown as it is.
    struct SnapshotScale {
        double fromScale = 1;
        double toScale = 1;
        double fromOpacity = 1;
        double toOpacity = 1;
        bool hideAtEnd = false;
    };
    static AnimationGroup* snapshotScale(QWidget* widget, const SnapshotScale& scale, const Timing& timing = {},
                                         AnimationCompletion completion = {});
    // Grows from `fromScale` and opacity 0 to full size and opacity; ends with the widget shown.
    static AnimationGroup* scaleFadeIn(QWidget* widget, double fromScale = 0.5, const Timing& timing = 0.4,
                                       AnimationCompletion completion = {});
    // Shrinks to `toScale` while fading out; ends with the widget hidden (opacity reset to 1).
    static AnimationGroup* scaleFadeOut(QWidget* widget, double toScale = 0.5, const Timing& timing = 0.4,
                                        AnimationCompletion completion = {});

    // Geometry to `to`.
    static AnimationGroup* frame(QWidget* widget, const QRect& to, const Timing& timing = {},
                                 AnimationCompletion completion = {});
    // Any property, e.g. a value a widget paints with.
    static AnimationGroup* property(QObject* target, const char* name, std::optional<QVariant> from,
                                    const QVariant& to, const Timing& timing = {}, AnimationCompletion completion = {});
    // A double property moved by a damped spring from its current value (hover scale of buttons).
    static AnimationGroup* spring(QObject* target, const char* name, double to, const Timing& timing = {},
                                  double dampingRatio = 0.5, AnimationCompletion completion = {});

    // Stops the target's animations (all, or the one under `key`) without running the
    // completions waiting on them.
    static void cancel(QObject* target, const QString& key = {});
    static bool isAnimating(const QObject* target, const QString& key = {});
    // Moves the end of a running "frame" animation; false when none runs. The anchor layout
    // uses it so a relayout during an animated one does not jump.
    static bool retargetFrame(QWidget* widget, const QRect& to);

    // What lays a widget out before snapshotScale paints it: its frame in its parent, then the
    // frames inside it. The anchor layout hands its passes here when it starts; before that no
    // constraint exists and there is nothing to lay out.
    using SnapshotLayout = std::function<void(QWidget* widget)>;
    static void setSnapshotLayout(SnapshotLayout layout);
};
