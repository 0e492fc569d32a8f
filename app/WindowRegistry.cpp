#include "app/WindowRegistry.h"

#include "app/AppLogging.h"
#include "app/TableWindowLayout.h"
#include "widgets/controllers/BaseController.h"
#include "widgets/controllers/Window.h"
#include "widgets/controllers/WindowController.h"

#include <algorithm>

WindowRegistry::WindowRegistry(QObject* parent) : QObject(parent) {}

WindowRegistry::~WindowRegistry()
{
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

Window* WindowRegistry::open(Kind kind, qint64 key, BaseController* controller, const Spec& spec)
{
    prune();
    listed_.append({kind, key, controller, spec});
    connect(controller, &BaseController::closed, this, [this, controller] { controllerClosed(controller); });

    auto* window = new Window(controller);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(spec.title);
    if (!spec.minimumContentSize.isEmpty())
        window->setContentMinSize(spec.minimumContentSize);
    window->setContentSize(spec.contentSize);
    if (!spec.resizable)
        window->setResizable(false);
    window->makeKeyAndOrderFront();

    WindowController* windowController = frame(kind, window, spec);
    window->setDelegate(windowController);
    windowController->showWindow();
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
        if (window)
            window->releaseContentViewController();
        window = new Window(controller);
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (!it->spec.minimumContentSize.isEmpty())
            window->setContentMinSize(it->spec.minimumContentSize);
        window->setContentSize(it->spec.contentSize);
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
        // The cell's size wins over the window's minimum (a small screen's cell is smaller).
        window->setMinimumSize(window->minimumSize().boundedTo(cell.toSize()));
        window->setContentSize(cell);
        const QPointF origin = TableWindowLayout::cellOrigin(place, screen.size());
        const int frameHeight = window->height() + window->frameExtraHeight();
        window->move(TableWindowLayout::frameTopLeft(origin, screen, frameHeight));
        window->makeKeyAndOrderFront();
    }
}

void WindowRegistry::closeAll(Kind kind)
{
    prune();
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
    if (framed_.size() != before) {
        qCDebug(lcApp) << "window forgotten";
        controller->deleteLater();
    }
}
