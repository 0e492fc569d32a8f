#pragma once

#include "widgets/BaseView.h"

class LabelText;
class SwitchControl;

// A settings row: a label on the left and an on/off switch at the right, on the dark band
// colour with rounded corners where the skin rounds them. The owner sets the label's text and
// wires the switch (which does not flip by itself).
class ToggleView : public BaseView {
    Q_OBJECT
public:
    static constexpr QSize switchSize{58, 31};

    explicit ToggleView(QWidget* parent = nullptr);

    LabelText* label() const { return label_; }
    SwitchControl* onSwitch() const { return onSwitch_; }

protected:
    void setupView() override;

private:
    LabelText* label_;
    SwitchControl* onSwitch_;
};
