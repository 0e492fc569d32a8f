#include "app/WindowController.h"

#include <QScreen>

#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "app/PokerRootController.h"
#include "app/Window.h"
#include "engine/skin/Skin.h"
#include "engine/table/TableManager.h"
#include "engine/table/ActiveTableModel.h"
#include "table/window/GameViewController.h"
#include "tournament/TournamentViewController.h"

#include <QDebug>

Window* WindowController::window() const
{
    return window_.data();
}

WindowController::WindowController(Window* window, QObject* parent) : QObject(parent), window_(window)
{
    if (window)
        window->setWindowController(this);
}

WindowController::~WindowController() { qDebug().noquote() << "Window controller deinit"; }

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
    window_->show();
    layoutWindows(window_);
}

void WindowController::layoutWindows(Window* window)
{
    qDebug().noquote() << "layoutWindows";
    auto* game = qobject_cast<GameViewController*>(contentViewController());
    if (!game || !window || window != window_)
        return;
    const QRect frame = window->frameGeometry();
    game->setGameSize(GameViewController::gameSize(frame.width(), frame.height()));
}

void WindowController::windowDidResize(Window* window) { layoutWindows(window); }
void WindowController::windowDidBecomeKey(Window* window) { layoutWindows(window); }

bool WindowController::windowShouldClose(Window* window)
{
    qDebug().noquote() << "windowShouldClose";
    auto* game = qobject_cast<GameViewController*>(window ? window->contentViewController() : nullptr);
    if (!game || window != window_)
        return true;
    auto table = TableManager::shared()->getActiveTable(game->currentTableID);
    if (table && table->imPlaying()) {
        game->leaveTapped();
        return false;
    }
    return true;
}

void WindowController::windowWillClose(Window* window)
{
    qDebug().noquote() << "windowWillClose";
    AppDelegate* delegate = AppDelegate::shared();
    BaseController* content = window ? window->contentViewController() : nullptr;
    if (auto* tournament = qobject_cast<TournamentViewController*>(content)) {
        tournament->unsubscribeIfNotWatching();
        tournament->invalidateTimer();
        tournament->removeAddedListeners();
        if (delegate) {
            delegate->removeTournamentController(tournament);
            delegate->removeTournamentWindowController(this);
        }
    } else if (auto* game = qobject_cast<GameViewController*>(content)) {
        if (TableManager::shared()->getActiveTable(game->currentTableID)) {
            game->leaveTapped();
            TableManager::shared()->removeActiveTable(game->currentTableID);
        }
        if (delegate) {
            delegate->removePokerController(game);
            qDebug().noquote() << "removePokerWindowController";
            delegate->removePokerWindowController(this);
        }
    }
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

void WindowController::showLobbyRoot()
{
    if (!window_)
        return;
    AppDelegate* delegate = AppDelegate::shared();
    if (delegate && !delegate->rootController)
        delegate->rootController = new PokerRootController(delegate);
    if (delegate)
        window_->setContentViewController(delegate->rootController);
    recentre(lobbyRootWidth, lobbyRootHeight);
}

void WindowController::showLogin()
{
    if (!window_)
        return;
    if (auto* delegate = AppDelegate::shared())
        delegate->closeAllGameWindows();
    window_->setContentViewController(new LoginViewController);
    recentre(loginWidth(), loginHeight);
}
