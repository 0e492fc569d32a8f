#pragma once

#include <QObject>
#include <QPointer>

class BaseController;
class Window;

// The delegate of the main window and of every table and tournament window. It knows no kind
// of window: it hands the window's events to the controller the window shows (may it close,
// it is closing, its frame size) and says when the window is closing, so the window's owner
// can forget it. The main window's controller also switches its content between the login
// screen and the lobby root.
class WindowController : public QObject {
    Q_OBJECT
public:
    explicit WindowController(Window* window, QObject* parent = nullptr);
    ~WindowController() override;

    Window* window() const;
    BaseController* contentViewController() const;

    // For the main window: becomes its delegate and stops the user from resizing it.
    void windowDidLoad();
    // Shows the window, then lays it out.
    void showWindow();
    // Tells the content of its own window the window's frame size.
    void layoutWindows(Window* window);

    // Window delegate.
    bool windowShouldClose(Window* window);
    void windowWillClose(Window* window);
    void windowDidResize(Window* window);
    void windowDidBecomeKey(Window* window);
    void windowDidMove(Window*) {}

    // Main window content.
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

signals:
    // The window is closing; its content has been told.
    void willClose(WindowController* controller);
    // The main window is about to show the login screen: the game windows go first.
    void loginWillShow();
    // A login made on the main window's login screen was accepted; the lobby root shows next.
    void loggedIn();

private:
    // Gives the window a content size of w x h around the centre it has now.
    void recentre(int width, int height);

    QPointer<Window> window_;
    QPointer<BaseController> lobbyRoot_;
};
