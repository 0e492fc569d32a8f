/*
 * Passes a window's events to the screen it shows and swaps the main window's content between
 * login and lobby. The window and the lobby root are held by pointers that turn null when their
 * object is destroyed, hence the checks before use. showLogin() leads to showLobbyRoot() once the
 * login succeeds, and both end in recentre().
 */
#include "app/WindowController.h"

#include "account/LoginViewController.h"
#include "app/AppLogging.h"
#include "app/Window.h"
#include "engine/skin/Skin.h"

#include <QScreen>

WindowController::WindowController(Window* window, QObject* parent) : QObject(parent), window_(window)
{
    if (window)
        window->setWindowController(this);
}

WindowController::~WindowController() { qCDebug(lcApp) << "window controller released"; }

Window* WindowController::window() const
{
    return window_.data();
}

BaseController* WindowController::contentViewController() const
{
    return window_ ? window_->contentViewController() : nullptr;
}

void WindowController::windowDidLoad()
{
    if (!window_)
        return;
    window_->setDelegate(this);
    window_->setResizable(false);
}

void WindowController::showWindow()
{
    if (!window_)
        return;
    // Shown first, because the frame size that layoutWindows() reads includes the window manager's
    // frame, which a window does not have before it is shown.
    window_->show();
    layoutWindows(window_);
}

void WindowController::layoutWindows(Window* window)
{
    qCDebug(lcApp) << "layoutWindows" << window;
    BaseController* content = contentViewController();
    if (!content || !window || window != window_)
        return;
    content->windowDidResize(window->frameGeometry().size());
}

void WindowController::windowDidResize(Window* window) { layoutWindows(window); }
void WindowController::windowDidBecomeKey(Window* window) { layoutWindows(window); }

bool WindowController::windowShouldClose(Window* window)
{
    qCDebug(lcApp) << "windowShouldClose" << window;
    BaseController* content = window ? window->contentViewController() : nullptr;
    if (!content || window != window_)
        return true;
    return content->windowShouldClose();
}

void WindowController::windowWillClose(Window* window)
{
    qCDebug(lcApp) << "windowWillClose" << window;
    if (BaseController* content = window ? window->contentViewController() : nullptr)
        content->windowWillClose();
    // Sent last, while the window can still be asked for its content: WindowRegistry uses that to
    // drop the screen from its lists.
    emit willClose(this);
}

int WindowController::loginWidth() { return Skin::current().hasTwoColumnLogin() ? 800 : 600; }

void WindowController::recentre(int width, int height)
{
    if (!window_)
        return;
    // The middle of the window as it is now; QRect::center() would round down by one.
    const QRect g = window_->geometry();
    const int cx = g.x() + g.width() / 2;
    const int cy = g.y() + g.height() / 2;
    // A 600 x 600 window at x 100 has its centre at 400; widened to 1024 its x would be 400 - 512
    // = -112, which the bound below moves to 0 on a screen starting at 0.
    int x = cx - width / 2;
    int y = cy - height / 2;
    // Like any desktop, the window is kept on its screen when it fits there: a growing
    // window near an edge moves inwards rather than hiding its title bar.
    if (const QScreen* screen = window_->screen()) {
        const QRect area = screen->availableGeometry();
        // Without this test the upper bound would fall below the lower one for a window wider than
        // the screen, which qBound() does not allow.
        if (width <= area.width())
            x = qBound(area.left(), x, area.right() + 1 - width);
        if (height <= area.height())
            y = qBound(area.top(), y, area.bottom() + 1 - height);
    }
    window_->setContentSize(QSizeF(width, height));
    window_->setGeometry(x, y, width, height);
}

void WindowController::setLobbyRoot(BaseController* root) { lobbyRoot_ = root; }

void WindowController::showLobbyRoot()
{
    if (!window_ || !lobbyRoot_)
        return;
    window_->setContentViewController(lobbyRoot_);
    recentre(lobbyRootWidth, lobbyRootHeight);
}

void WindowController::showLogin()
{
    if (!window_)
        return;
    emit loginWillShow();
    auto* login = new LoginViewController;
    connect(login, &LoginViewController::loginSucceeded, this, [this] {
        emit loggedIn();
        showLobbyRoot(); // replaces (and deletes) the login screen
    });
    window_->setContentViewController(login);
    recentre(loginWidth(), loginHeight);
}
