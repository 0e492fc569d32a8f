#pragma once

#include "widgets/controllers/WindowController.h"

// The window controller of the preferences window: shows the window, is its delegate and
// always lets it close.
class PreferencesWindowController : public WindowController {
    Q_OBJECT
public:
    explicit PreferencesWindowController(Window* window, QObject* parent = nullptr);
};
