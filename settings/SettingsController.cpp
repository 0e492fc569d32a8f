#include "settings/SettingsController.h"

#include "engine/skin/Skin.h"
#include "settings/SettingView.h"

#include <QEvent>

SettingsController::SettingsController(QObject* parent) : BaseController(parent)
{
    // The room's answers to the account pages (a code sent, a wrong code, a promo code taken)
    // are shown by the lobby, over the whole root while this tab is in front.
}

SettingView* SettingsController::setting()
{
    return qobject_cast<SettingView*>(view());
}

QWidget* SettingsController::loadView()
{
    auto* page = BaseView::make<SettingView>();
    page->setBackgroundColor(Colors::navigationSolid());
    page->installEventFilter(this);
    connect(page, &SettingView::preferencesRequested, this, &SettingsController::preferencesRequested);
    return page;
}

bool SettingsController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && isViewLoaded() && watched == view())
        setting()->refreshTexts();
    return BaseController::eventFilter(watched, event);
}
