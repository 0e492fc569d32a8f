#include "settings/SettingsController.h"

#include "app/ScreenPlaceholderView.h"
#include "engine/core/Strings.h"

SettingsController::SettingsController(QObject* parent) : BaseController(parent) {}

QWidget* SettingsController::loadView()
{
    return BaseView::make<ScreenPlaceholderView>([] { return String::settings(); });
}
