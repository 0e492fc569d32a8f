#pragma once

// The acting seat's clock: a bar that shrinks toward one end as the player's time runs out. The
// room says how many seconds are left once a second; between two of its ticks the bar runs on by
// itself, linearly, by the one second's worth, and waits there for the next tick (a clock that
// stops in the room stops the bar within a second). It moves without any layout: its rectangle
// stays the full bar and only the strip between the old and the new end is painted again, and
// only as often as that end moves by a whole pixel (at most once a beat of the table beat, ten
// times a second, so a narrow bar in a small window paints less often). Stepping on the beat, its
// steps are drawn in the same frames as the dealer button's glint.

#include "widgets/BaseView.h"

#include <QElapsedTimer>

class ClockBar : public BaseView {
    Q_OBJECT
public:
    // The shortest time between two steps of the bar: one beat.
    static constexpr int kMinStepMs = 100;

    explicit ClockBar(QWidget* parent = nullptr);
    ~ClockBar() override;

    // Runs the bar from the fraction `from` of its full length (now) to `to`, reached after `ms`,
    // where it stays. The same run again (a redraw of the seat) goes on undisturbed.
    void run(double from, double to, int ms);
    // The end that stays put while the bar shrinks: the right one, or the left one.
    void setAnchoredRight(bool right);
    bool isAnchoredRight() const { return anchoredRight_; }

    // The fraction shown now, and the bar's painted length in pixels.
    double fraction() const;
    int shownWidth() const;
    // Whether the bar is still on its way (and steps on the beat).
    bool isMoving() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int widthAt(double fraction) const;
    QRect barRect(int length) const;
    void step();
    void restartTimer();
    void stopTimer();

    double from_ = 0, to_ = 0;
    int ms_ = 0;
    QElapsedTimer started_;
    bool anchoredRight_ = true;
    int painted_ = 0; // the length last painted
};
