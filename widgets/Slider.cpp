/*
 * Lays a real-valued range over an integer QSlider and paints the track and its filled part,
 * leaving the knob to the style. value_ holds the exact amount; setDoubleValue() clamps it and
 * syncPosition() moves the knob to the nearest step. The other way, a moved knob sets value_ and
 * emits doubleValueChanged(), while syncing_ keeps changes made through the setters silent.
 */
#include "widgets/Slider.h"

#include "engine/skin/Skin.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSteps = 10000; // knob positions across the range
}

double PokerSliderCell::fillLength(double value, double minValue, double maxValue, double controlWidth)
{
    const double range = maxValue - minValue;
    if (!(range > 0) || !std::isfinite(range) || !std::isfinite(value))
        return 0; // an empty range has no fraction to fill
    const double fraction = std::clamp((value - minValue) / range, 0.0, 1.0);
    // For 30 in a range of 10 to 50 and a control 208 wide, this is half of 200, so 100. A control
    // narrower than 8 gives 0.
    return std::max(0.0, (controlWidth - 8) * fraction);
}

PokerSlider::PokerSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setRange(0, kSteps);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QSlider::valueChanged, this, [this](int position) {
        if (syncing_)
            return;
        value_ = min_ + (max_ - min_) * (double(position) / kSteps);
        emit doubleValueChanged(value_);
    });
}

void PokerSlider::setMinValue(double value)
{
    if (!std::isfinite(value))
        return;
    min_ = value;
    setDoubleValue(value_);
}

void PokerSlider::setMaxValue(double value)
{
    if (!std::isfinite(value))
        return;
    max_ = value;
    setDoubleValue(value_);
}

void PokerSlider::setDoubleValue(double value)
{
    if (!std::isfinite(value))
        return;
    // Limits set one after the other can cross for a moment: a minimum of 100 while the maximum is
    // still 1 gives 100, where std::clamp would be undefined.
    value_ = max_ >= min_ ? std::clamp(value, min_, max_) : min_;
    syncPosition();
    // The knob may stay on the same step while the fill changes, so a repaint is asked for here.
    update();
}

void PokerSlider::syncPosition()
{
    const double range = max_ - min_;
    const int position = range > 0 ? int(std::lround((value_ - min_) / range * kSteps)) : 0;
    // Without the flag, rounding would alter the amount: 1 in a range of 0 to 3 goes to position
    // 3333, which reads back as 0.9999.
    syncing_ = true;
    setSliderPosition(position);
    syncing_ = false;
}

QRectF PokerSlider::barRect() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    return QRectF(groove.x(), (height() - PokerSliderCell::kTrackHeight) / 2, groove.width(),
                  PokerSliderCell::kTrackHeight);
}

void PokerSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = barRect();
    QPainterPath track;
    track.addRoundedRect(bar, PokerSliderCell::kCornerRadius, PokerSliderCell::kCornerRadius);
    p.fillPath(track, QColor(0x80, 0x80, 0x80));
    const double length = PokerSliderCell::fillLength(value_, min_, max_, width());
    if (length > 0) {
        QPainterPath fill;
        fill.addRoundedRect(QRectF(bar.x(), bar.y(), length, bar.height()), PokerSliderCell::kCornerRadius,
                            PokerSliderCell::kCornerRadius);
        p.fillPath(fill, Colors::accentText());
    }
    // The knob is the platform's.
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);
}
