/*
 * Hands the window and the parent on to WindowController, unchanged.
 */
#include "settings/PreferencesWindowController.h"

PreferencesWindowController::PreferencesWindowController(Window* window, QObject* parent)
    : WindowController(window, parent)
{
}
