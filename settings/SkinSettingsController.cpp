#include "settings/SkinSettingsController.h"

#include "app/ScreenPlaceholderView.h"
#include "engine/core/Strings.h"

SkinSettingsController::SkinSettingsController(QObject* parent) : BaseController(parent) {}

QWidget* SkinSettingsController::loadView()
{
    return BaseView::make<ScreenPlaceholderView>([] { return String::skinSettings(); });
}
