#include "lobby/LobbyViewController.h"

#include "app/ScreenPlaceholderView.h"
#include "engine/core/Strings.h"

LobbyViewController::LobbyViewController(QObject* parent) : BaseController(parent) {}

QWidget* LobbyViewController::loadView()
{
    return BaseView::make<ScreenPlaceholderView>([] { return String::lobby(); });
}
