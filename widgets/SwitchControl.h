#pragma once

#include <QAbstractButton>

// An on/off switch drawn from the skin's two switch images at 42 x 27, centred in its frame.
// A click does not flip it: the owner connects clicked() and flips isOn itself, and sets it from
// the stored setting when its screen appears.
class SwitchControl : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr QSize imageSize{42, 27};

    explicit SwitchControl(QWidget* parent = nullptr);

    bool isOn() const { return isOn_; }
    // Every assignment redraws the switch, also when the value is unchanged.
    void setIsOn(bool on);
    void updateSwitchImage();
    QPixmap switchImage() const { return image_; }

    QSize sizeHint() const override { return {50, 30}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool isOn_ = false;
    QPixmap image_;
};
