/*
 * Keeps two lists: the open screens with their kind, key and spec, and the window controllers of
 * the windows that show them. open() fills both, and front() finds a screen by kind and key,
 * giving it a new window when its own is gone. Closing can start at either end: a screen that
 * reports closed has its window closed, and a window that closes drops its screen and then its
 * controller. windowOf() links the lists by comparing a window's content.
 */
#include "app/WindowRegistry.h"

#include "app/AppLogging.h"
#include "app/TableWindowLayout.h"
#include "widgets/controllers/BaseController.h"
#include "widgets/controllers/Window.h"
#include "widgets/controllers/WindowController.h"

#include <QAction>

#include <algorithm>

WindowRegistry::WindowRegistry(QObject* parent) : QObject(parent) {}

WindowRegistry::~WindowRegistry()
{
    // The lists are emptied before anything is deleted, so a close signal sent during the deletes
    // finds no entry and schedules no second delete; the copy keeps the pointers for the loop.
    const auto framed = framed_;
    framed_.clear();
    listed_.clear();
    for (const Framed& f : framed) {
        if (!f.controller)
            continue;
        delete f.controller->window();
        delete f.controller;
    }
}

void WindowRegistry::prune()
{
    listed_.removeIf([](const Listed& l) { return l.controller.isNull(); });
}

WindowController* WindowRegistry::frame(Kind kind, Window* window, const Spec& spec)
{
    WindowController* controller = spec.makeWindowController ? spec.makeWindowController(window, this)
                                                              : new WindowController(window, this);
    framed_.append({kind, controller});
    connect(controller, &WindowController::willClose, this, &WindowRegistry::windowControllerClosing);
    connect(window, &Window::windowClosed, this, &WindowRegistry::windowClosed);
    qCDebug(lcApp) << "window listed, slot" << windowControllers(kind).size() - 1;
    return controller;
}

Window* WindowRegistry::makeWindow(BaseController* controller, const Spec& spec)
{
    auto* window = new Window(controller);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!spec.minimumContentSize.isEmpty())
        window->setContentMinSize(spec.minimumContentSize);
    window->setContentSize(spec.contentSize);
    // The actions are added to each new window so that their shortcuts work there; windows made
    // before a call of setSharedActions() keep the set they were made with.
    for (QAction* action : std::as_const(sharedActions_))
        if (action)
            window->addAction(action);
    return window;
}

void WindowRegistry::setSharedActions(const QList<QAction*>& actions)
{
    sharedActions_.clear();
    for (QAction* action : actions)
        sharedActions_.append(action);
}

Window* WindowRegistry::open(Kind kind, qint64 key, BaseController* controller, const Spec& spec)
{
    prune();
    // Listed before the window is built, so a lookup made while it opens already finds the screen.
    // A key already in use is not refused: controller() and front() then take the older entry.
    listed_.append({kind, key, controller, spec});
    connect(controller, &BaseController::closed, this, [this, controller] { controllerClosed(controller); });

    Window* window = makeWindow(controller, spec);
    window->setWindowTitle(spec.title);
    if (!spec.resizable)
        window->setResizable(false);
    window->makeKeyAndOrderFront();

    WindowController* windowController = frame(kind, window, spec);
    window->setDelegate(windowController);
    windowController->showWindow();
    // The number counts the windows of this kind now open, the new one included, less one: the
    // first gets 0, and when three are open and one closes the next gets 2 again.
    if (spec.place)
        spec.place(*window, int(windowControllers(kind).size()) - 1);
    return window;
}

BaseController* WindowRegistry::controller(Kind kind, qint64 key) const
{
    for (const Listed& l : listed_)
        if (l.kind == kind && l.key == key && l.controller)
            return l.controller;
    return nullptr;
}

QList<BaseController*> WindowRegistry::controllers(Kind kind) const
{
    QList<BaseController*> out;
    for (const Listed& l : listed_)
        if (l.kind == kind && l.controller)
            out.append(l.controller);
    return out;
}

QList<WindowController*> WindowRegistry::windowControllers(Kind kind) const
{
    QList<WindowController*> out;
    for (const Framed& f : framed_)
        if (f.kind == kind && f.controller)
            out.append(f.controller);
    return out;
}

Window* WindowRegistry::windowOf(const BaseController* controller) const
{
    // Without this, a null argument would match a window that has no content.
    if (!controller)
        return nullptr;
    for (const Framed& f : framed_)
        if (f.controller && f.controller->window() && f.controller->window()->contentViewController() == controller)
            return f.controller->window();
    return nullptr;
}

bool WindowRegistry::front(Kind kind, qint64 key)
{
    prune();
    const auto it = std::find_if(listed_.begin(), listed_.end(),
                                 [&](const Listed& l) { return l.kind == kind && l.key == key && l.controller; });
    if (it == listed_.end())
        return false;
    BaseController* controller = it->controller;
    Window* window = windowOf(controller);
    if (!window || window->isClosing()) {
        // The window was lost: the controller gets a new one, with its size only.
        qCDebug(lcApp) << "recreating a lost window";
        // windowOf() returned it, so the closing window still holds the screen and must let go
        // before the new one takes it.
        if (window)
            window->releaseContentViewController();
        window = makeWindow(controller, it->spec);
        window->makeKeyAndOrderFront();
        // Its window controller hears it close, as a first window's does: the screen goes (a
        // table is left) and the window leaves the lists.
        window->setDelegate(frame(kind, window, Spec{}));
    }
    window->makeKeyAndOrderFront();
    return true;
}

void WindowRegistry::tile(Kind kind, const QRect& screen)
{
    const QSizeF cell = TableWindowLayout::tileSize(screen.size());
    const QList<WindowController*> controllers = windowControllers(kind);
    for (int i = 0; i < controllers.size(); ++i) {
        const auto place = TableWindowLayout::tilingCell(i);
        qCDebug(lcApp) << "tiling window" << i << (place.right ? "right" : "left") << (place.bottom ? "bottom" : "top");
        Window* window = controllers[i]->window();
        if (!window)
            continue;
        // The cell holds the whole window: the frame the window manager draws around it too,
        // so a lower window's title bar never covers the bottom of the one above it.
        const QMargins frame = frameMargins(*window);
        // On a 1920 x 1080 screen the cell is 960 x 525; a frame of 1 at the sides and bottom and
        // 30 on top leaves a content of 958 x 494. The lower limit of 1 keeps the size positive in
        // a cell smaller than the frame.
        const QSize content(std::max(1, int(cell.width()) - frame.left() - frame.right()),
                            std::max(1, int(cell.height()) - frame.top() - frame.bottom()));
        // The cell's size wins over the window's minimum (a small screen's cell is smaller).
        window->setMinimumSize(window->minimumSize().boundedTo(content));
        window->setContentSize(QSizeF(content));
        const QPointF origin = TableWindowLayout::cellOrigin(place, screen.size());
        // move() places the frame, not the content, so the height handed over is content plus
        // frame, 525 again in that example.
        window->move(TableWindowLayout::frameTopLeft(origin, screen, content.height() + frame.top() + frame.bottom()));
        window->makeKeyAndOrderFront();
    }
}

QMargins WindowRegistry::frameMargins(const Window& window)
{
    const auto marginsOf = [](const QWidget& w) {
        const QRect frame = w.frameGeometry();
        const QRect inner = w.geometry();
        return QMargins(std::max(0, inner.left() - frame.left()), std::max(0, inner.top() - frame.top()),
                        std::max(0, frame.right() - inner.right()), std::max(0, frame.bottom() - inner.bottom()));
    };
    if (const QMargins own = marginsOf(window); !own.isNull())
        return own;
    // Not framed yet (the window manager frames a window a moment after it is shown): the
    // client's windows all get the same frame, so one already framed tells it.
    QMargins other;
    for (const Window* w : Window::allWindows())
        if (w != &window && w->isVisible() && !w->isMinimized()) {
            const QMargins m = marginsOf(*w);
            if (m.top() + m.bottom() > other.top() + other.bottom())
                other = m;
        }
    // With no framed window to copy from, the margins are zero and tile() gives the content the
    // whole cell.
    return other;
}

void WindowRegistry::closeAll(Kind kind)
{
    prune();
    // controllers() returns a list of its own, so closing a screen may take entries out of listed_
    // during the loop.
    for (BaseController* controller : controllers(kind))
        controller->closeWithoutAsking();
    listed_.removeIf([kind](const Listed& l) { return l.kind == kind; });
}

void WindowRegistry::forget(const BaseController* controller)
{
    listed_.removeIf([controller](const Listed& l) { return l.controller == controller || !l.controller; });
}

void WindowRegistry::controllerClosed(BaseController* controller)
{
    // Forgetting first does not lose the window, since windowOf() searches framed_.
    forget(controller);
    if (Window* window = windowOf(controller))
        window->closeWindow();
}

void WindowRegistry::windowControllerClosing(WindowController* controller)
{
    if (Window* window = controller->window())
        forget(window->contentViewController());
    const auto before = framed_.size();
    framed_.removeIf([controller](const Framed& f) { return f.controller == controller; });
    // Only the call that removed the entry schedules the delete, so a repeated signal does nothing
    // more. deleteLater() is needed because the controller is still in the middle of sending
    // willClose.
    if (framed_.size() != before) {
        qCDebug(lcApp) << "window forgotten";
        controller->deleteLater();
    }
}
