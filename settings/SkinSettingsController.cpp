/*
 * Creates the table-look page and gives it its background from the current skin.
 */
#include "settings/SkinSettingsController.h"

#include "engine/skin/Skin.h"
#include "settings/SkinSettingView.h"

SkinSettingsController::SkinSettingsController(QObject* parent) : BaseController(parent) {}

SkinSettingView* SkinSettingsController::page()
{
    return qobject_cast<SkinSettingView*>(view());
}

QWidget* SkinSettingsController::loadView()
{
    auto* page = BaseView::make<SkinSettingView>();
    page->setObjectName(QStringLiteral("skinSettingView"));
    const SkinConfig& skin = Skin::current();
    // A skin without a palette leaves the page's own background in place.
    if (skin.palette)
        page->setBackgroundColor(skin.usesCustomColors ? skin.palette->mainBackground : skin.palette->secondaryColor);
    return page;
}
