#pragma once

#include "widgets/controllers/WindowDelegate.h"

#include <QObject>
#include <QPointer>

class BaseController;
class Window;

// The delegate of every window. It knows no kind of window: it hands the window's events to the
// controller the window shows (may it close, it is closing, its frame size) and says when the
// window is closing, so the window's owner can forget it. The main window's controller
// (MainWindowController) adds the switch between the login screen and the lobby root.
class WindowController : public WindowDelegate {
    Q_OBJECT
public:
    explicit WindowController(Window* window, QObject* parent = nullptr);
    ~WindowController() override;

    Window* window() const;
    BaseController* contentViewController() const;

    // Shows the window, then lays it out.
    void showWindow();
    // Tells the content of its own window the window's frame size.
    void layoutWindows(Window* window);

    // Window delegate.
    bool windowShouldClose(Window* window) override;
    void windowWillClose(Window* window) override;
    void windowDidResize(Window* window) override;
    void windowDidBecomeKey(Window* window) override;
    void windowDidMove(Window*) override {}

signals:
    // The window is closing; its content has been told.
    void willClose(WindowController* controller);

protected:
    QPointer<Window> window_;
};
