#include "lobby/LobbyViewController.h"

#include "engine/core/Strings.h"

LobbyViewController::LobbyViewController(QObject* parent) : BaseController(parent) {}

QWidget* LobbyViewController::loadView()
{
    return placeholderView([] { return String::lobby(); });
}
