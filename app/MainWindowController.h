#pragma once

#include "widgets/controllers/WindowController.h"

#include <QPointer>

#include <functional>

class BaseController;

// The main window's delegate: besides what every window controller does, it switches the
// window's content between the login screen and the lobby root, keeping the window's centre.
class MainWindowController : public WindowController {
    Q_OBJECT
public:
    explicit MainWindowController(Window* window, QObject* parent = nullptr);

    // Becomes the window's delegate and stops the user from resizing it.
    void windowDidLoad();

    static constexpr int lobbyRootWidth = 1024;
    static constexpr int lobbyRootHeight = 800;
    static constexpr int loginHeight = 600;
    // 600, or 800 for the skin with the two-column login.
    static int loginWidth();
    // The lobby root the main window shows after a login (owned by the application).
    void setLobbyRoot(BaseController* root);
    // Shows the lobby root (after a successful login).
    void showLobbyRoot();
    // Closes every table and tournament window (loginWillShow), then shows a fresh login screen.
    void showLogin();

    // When the player's close is to minimize the window instead (the application says: no
    // status area leads back to a hidden lobby while other windows keep it running).
    void setCloseMinimizes(std::function<bool()> when) { closeMinimizes_ = std::move(when); }
    bool windowShouldClose(Window* window) override;

signals:
    // The main window is about to show the login screen: the game windows go first.
    void loginWillShow();
    // A login made on the main window's login screen was accepted; the lobby root shows next.
    void loggedIn();

private:
    // Gives the window a content size of w x h around the centre it has now.
    void recentre(int width, int height);

    QPointer<BaseController> lobbyRoot_;
    std::function<bool()> closeMinimizes_;
};
