/*
 * Relays a window's events to the content controller, looked up afresh on each call so that a
 * replaced one is never used. Resizing and activation both end in layoutWindows(), while closing
 * first asks the content and then tells it. The constructor registers this object only as the
 * window's windowController(); events arrive once setDelegate() names it too.
 */
#include "widgets/controllers/WindowController.h"

#include "widgets/controllers/Window.h"
#include "widgets/WidgetsLogging.h"

WindowController::WindowController(Window* window, QObject* parent) : WindowDelegate(parent), window_(window)
{
    if (window)
        window->setWindowController(this);
}

WindowController::~WindowController() { qCDebug(lcWidgets) << "window controller released"; }

Window* WindowController::window() const
{
    return window_.data();
}

BaseController* WindowController::contentViewController() const
{
    return window_ ? window_->contentViewController() : nullptr;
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
    qCDebug(lcWidgets) << "layoutWindows" << window;
    BaseController* content = contentViewController();
    if (!content || !window || window != window_)
        return;
    // The size passed on includes the window manager's frame, unlike Window::contentSize().
    content->windowDidResize(window->frameGeometry().size());
}

void WindowController::windowDidResize(Window* window) { layoutWindows(window); }
void WindowController::windowDidBecomeKey(Window* window) { layoutWindows(window); }

bool WindowController::windowShouldClose(Window* window)
{
    qCDebug(lcWidgets) << "windowShouldClose" << window;
    BaseController* content = window ? window->contentViewController() : nullptr;
    // With no content to ask, or for a window other than its own, closing is allowed.
    if (!content || window != window_)
        return true;
    return content->windowShouldClose();
}

void WindowController::windowWillClose(Window* window)
{
    qCDebug(lcWidgets) << "windowWillClose" << window;
    if (BaseController* content = window ? window->contentViewController() : nullptr)
        content->windowWillClose();
    // Sent even when the window has no content.
    emit willClose(this);
}
