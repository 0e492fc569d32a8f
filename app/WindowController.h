#pragma once

#include <QObject>
#include <QPointer>

class BaseController;
class Window;

// The delegate of the main window and of every table and tournament window: keeps a table
// window's layout in step with its size, refuses to close a table window while the player
// plays there, and takes a closed window's controllers out of the application delegate's
// lists. The main window's controller also switches its content between the login screen and
// the lobby root.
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
    // Applies the size class of a table window's frame to its table.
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
    // Shows the lobby root (after a successful login).
    void showLobbyRoot();
    // Closes every table and tournament window, then shows a fresh login screen.
    void showLogin();

private:
    // Gives the window a content size of w x h around the centre it has now.
    void recentre(int width, int height);

    QPointer<Window> window_;
};
