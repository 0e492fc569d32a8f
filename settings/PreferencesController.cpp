#include "settings/PreferencesController.h"

#include "app/ScreenPlaceholderView.h"
#include "engine/core/Strings.h"

PreferencesController::PreferencesController(QObject* parent) : BaseController(parent) {}

QWidget* PreferencesController::loadView()
{
    return BaseView::make<ScreenPlaceholderView>([] { return String::gameSettings(); });
}
