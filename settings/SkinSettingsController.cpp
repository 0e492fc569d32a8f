#include "settings/SkinSettingsController.h"

#include "engine/core/Strings.h"

SkinSettingsController::SkinSettingsController(QObject* parent) : BaseController(parent) {}

QWidget* SkinSettingsController::loadView()
{
    return placeholderView([] { return String::skinSettings(); });
}
