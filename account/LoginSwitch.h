#pragma once

#include <QAbstractButton>

// The remember-me switch of the login screen: an on/off switch drawn from the skin's two switch
// images at 42 x 27, centred in its frame. A click does not flip it: the owner flips isOn in
// its click handler.
class LoginSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit LoginSwitch(QWidget* parent = nullptr);

    bool isOn() const { return isOn_; }
    // Every assignment redraws the switch.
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
