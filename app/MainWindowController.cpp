#include "app/MainWindowController.h"

#include "account/LoginViewController.h"
#include "app/FreedMemory.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/controllers/Window.h"

#include <QScreen>

MainWindowController::MainWindowController(Window* window, QObject* parent) : WindowController(window, parent) {}

void MainWindowController::windowDidLoad()
{
    if (!window_)
        return;
    window_->setDelegate(this);
    window_->setResizable(false);
}

int MainWindowController::loginWidth() { return Skin::current().hasTwoColumnLogin() ? 800 : 600; }

void MainWindowController::recentre(int width, int height)
{
    if (!window_)
        return;
    // The middle of the window as it is now; QRect::center() would round down by one.
    const QRect g = window_->geometry();
    const int cx = g.x() + g.width() / 2;
    const int cy = g.y() + g.height() / 2;
    int x = cx - width / 2;
    int y = cy - height / 2;
    // Like any desktop, the window is kept on its screen when it fits there: a growing
    // window near an edge moves inwards rather than hiding its title bar.
    if (const QScreen* screen = window_->screen()) {
        const QRect area = screen->availableGeometry();
        if (width <= area.width())
            x = qBound(area.left(), x, area.right() + 1 - width);
        if (height <= area.height())
            y = qBound(area.top(), y, area.bottom() + 1 - height);
    }
    window_->setContentSize(QSizeF(width, height));
    window_->setGeometry(x, y, width, height);
}

bool MainWindowController::windowShouldClose(Window* window)
{
    if (window && window == window_ && closeMinimizes_ && closeMinimizes_()) {
        window->showMinimized();
        return false;
    }
    return WindowController::windowShouldClose(window);
}

void MainWindowController::setLobbyRoot(BaseController* root) { lobbyRoot_ = root; }

void MainWindowController::showLobbyRoot()
{
    if (!window_ || !lobbyRoot_)
        return;
    // The window takes the lobby's size first: the lobby appears at it, and whatever it shows on
    // appearing (the announcement) is laid out over the whole lobby.
    recentre(lobbyRootWidth, lobbyRootHeight);
    window_->setContentViewController(lobbyRoot_);
}

void MainWindowController::showLogin()
{
    if (!window_)
        return;
    emit loginWillShow();
    auto* login = new LoginViewController;
    // The login screen's pictures are let go with it (the next login screen paints them again).
    connect(login, &QObject::destroyed, this, [] {
        SkinImages::release(LoginViewController::pictureNames());
        FreedMemory::giveBack();
    });
    connect(login, &LoginViewController::loginSucceeded, this, [this] {
        emit loggedIn();
        showLobbyRoot(); // replaces (and deletes) the login screen
    });
    window_->setContentViewController(login);
    recentre(loginWidth(), loginHeight);
}
