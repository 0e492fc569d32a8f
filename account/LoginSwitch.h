#pragma once

#include "widgets/SwitchControl.h"

// The remember-me switch of the login screen: the kit's switch.
class LoginSwitch : public SwitchControl {
    Q_OBJECT
public:
    using SwitchControl::SwitchControl;
};
