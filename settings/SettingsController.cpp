#include "settings/SettingsController.h"

#include "engine/core/Strings.h"

SettingsController::SettingsController(QObject* parent) : BaseController(parent) {}

QWidget* SettingsController::loadView()
{
    return placeholderView([] { return String::settings(); });
}
