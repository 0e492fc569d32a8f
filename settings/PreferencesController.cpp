#include "settings/PreferencesController.h"

#include "engine/core/Strings.h"

PreferencesController::PreferencesController(QObject* parent) : BaseController(parent) {}

QWidget* PreferencesController::loadView()
{
    return placeholderView([] { return String::gameSettings(); });
}
