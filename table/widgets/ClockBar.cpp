/*
 * Draws a bar whose length follows elapsed time between two fractions. run() stores the two ends
 * and starts the clock, fraction() works out the position from it, and step(), called on each
 * table beat, repaints what changed. The painted length is kept in painted_, which both step() and
 * paintEvent() rely on. The beat is followed only while the bar is visible and under way.
 */
#include "table/widgets/ClockBar.h"

#include "table/widgets/TableBeat.h"

#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>

namespace {
// A NaN would pass through std::clamp, so any value that is not finite counts as 0.
double clockBarFraction(double f) { return std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : 0.0; }
} // namespace

ClockBar::ClockBar(QWidget* parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("timeBankLine"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ClockBar::~ClockBar() { stopTimer(); }

bool ClockBar::isMoving() const { return TableBeat::isFollowedBy(this); }

void ClockBar::stopTimer() { TableBeat::unfollow(this); }

void ClockBar::run(double from, double to, int ms)
{
    from = clockBarFraction(from);
    to = std::min(from, clockBarFraction(to)); // a clock never runs backwards
    ms = std::max(0, ms);
    // The isValid() test lets a first run of 0, 0, 0 through, though it equals the initial fields.
    if (from == from_ && to == to_ && ms == ms_ && started_.isValid())
        return;
    from_ = from;
    to_ = to;
    ms_ = ms;
    started_.start();
    restartTimer();
    step();
}

void ClockBar::setAnchoredRight(bool right)
{
    if (anchoredRight_ == right)
        return;
    anchoredRight_ = right;
    update();
}

double ClockBar::fraction() const
{
    // Also keeps a run of 0 ms from dividing by zero: the bar is at its end at once.
    if (!started_.isValid() || ms_ <= 0)
        return to_;
    // From 0.5 to 0.4 in 1000 ms, 250 ms gives t = 0.25 and a fraction of 0.475.
    const double t = std::min(1.0, double(started_.elapsed()) / ms_);
    return from_ + (to_ - from_) * t;
}

int ClockBar::widthAt(double fraction) const { return int(std::lround(width() * fraction)); }

int ClockBar::shownWidth() const { return widthAt(fraction()); }

QRect ClockBar::barRect(int length) const
{
    return anchoredRight_ ? QRect(width() - length, 0, length, height()) : QRect(0, 0, length, height());
}

void ClockBar::step()
{
    const int now = shownWidth();
    // Comes before the return below: a last step that moves no whole pixel must still leave the
    // beat.
    if (started_.isValid() && ms_ > 0 && started_.elapsed() >= ms_)
        stopTimer(); // arrived: waits for the next run
    if (now == painted_)
        return;
    // Only the strip between the two ends changes, with the rounded end's few pixels beside it.
    const int radius = int(std::ceil(layer().cornerRadius)) + 1;
    // Shrinking from 100 to 90 in a width of 200, anchored right with square corners, repaints x
    // 100 to 110: the ten freed pixels and one more.
    const int shorter = std::min(now, painted_), longer = std::max(now, painted_);
    const QRect strip = anchoredRight_ ? QRect(width() - longer, 0, longer - shorter + radius, height())
                                       : QRect(shorter - radius, 0, longer - shorter + radius, height());
    painted_ = now;
    update(strip.intersected(rect()));
}

void ClockBar::restartTimer()
{
    if (!isVisible() || ms_ <= 0 || from_ == to_ || !started_.isValid() || started_.elapsed() >= ms_)
        return stopTimer();
    // One step for each pixel the end moves, on the beat: a step is only drawn when the end has
    // moved a whole pixel since the last one.
    static_assert(kMinStepMs == TableBeat::kBeatMs);
    TableBeat::shared()->follow(this, [this] { step(); });
}

void ClockBar::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    painted_ = shownWidth();
    restartTimer(); // the step follows the bar's length in pixels
}

void ClockBar::showEvent(QShowEvent* event)
{
    BaseView::showEvent(event);
    // Time runs on while the bar is hidden, so its length is taken afresh before it paints.
    painted_ = shownWidth();
    restartTimer();
}

void ClockBar::hideEvent(QHideEvent* event)
{
    BaseView::hideEvent(event);
    stopTimer();
}

void ClockBar::paintEvent(QPaintEvent*)
{
    const LayerLook& look = layer();
    // Uses the stored length, not the current fraction: the next strip is measured from what was
    // really drawn.
    const QRect bar = barRect(painted_);
    if (bar.isEmpty() || look.backgroundColor.alpha() == 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (look.cornerRadius > 0)
        path.addRoundedRect(QRectF(bar), look.cornerRadius, look.cornerRadius);
    else
        path.addRect(QRectF(bar));
    p.fillPath(path, look.backgroundColor);
}
