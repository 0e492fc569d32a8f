#pragma once

// The horizontal slider of the betting bar: a thin grey track filled in the accent colour from
// the left end up to the value, with the platform's knob. Values are real numbers.

#include <QSlider>

class PokerSliderCell {
public:
    static constexpr double kTrackHeight = 5;
    static constexpr double kCornerRadius = 2.5;

    // The filled length for a control `controlWidth` wide: (width - 8) x the value's fraction of
    // the range; nothing when the range is empty or the value lies below it.
    static double fillLength(double value, double minValue, double maxValue, double controlWidth);
};

class PokerSlider : public QSlider {
    Q_OBJECT
public:
    explicit PokerSlider(QWidget* parent = nullptr);

    double minValue() const { return min_; }
    double maxValue() const { return max_; }
    double doubleValue() const { return value_; }
    // NaN and infinities are no amounts: the slider keeps what it had.
    void setMinValue(double value);
    void setMaxValue(double value);
    // Clamped to the range.
    void setDoubleValue(double value);

    // The bar rectangle the track is drawn in.
    QRectF barRect() const;

signals:
    // The player moved the knob.
    void doubleValueChanged(double value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void syncPosition();
    double min_ = 0;
    double max_ = 1;
    double value_ = 0;
    bool syncing_ = false;
};
