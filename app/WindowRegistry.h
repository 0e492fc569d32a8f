#pragma once

#include "widgets/controllers/BaseController.h"

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QString>

#include <functional>

class QAction;
class Window;
class WindowController;

// The application's windows other than the main window: table, tournament, casino and
// preferences windows. The one place that opens them, lists them, brings one to the front,
// tiles them and forgets them when they close.
//
// A window shows one controller; the registry gives it a WindowController as delegate, which
// hands the window's events to the controller (BaseController's window hooks). The registry
// knows no kind of screen: a kind is only a list to look windows up in. A controller that is
// done emits closed(); the registry takes it off its list and closes its window.
//
// Two lists per kind, as the application shows them: the controllers of open windows (a
// controller leaves it when it says it is done, when its window closes, or at once on
// closeAll) and the window controllers, in opening order (a window's index there is its slot
// for placing and tiling; it leaves when its window closes).
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    enum class Kind { table, tournament, casino, preferences };

    // How a window is made.
    struct Spec {
        QString title;
        QSizeF contentSize;
        QSizeF minimumContentSize; // empty: no minimum
        bool resizable = true;     // false: fixed at contentSize
        // Places a new window after it is shown; `slot` is its index among the windows of its
        // kind. Empty: where the desktop puts it.
        std::function<void(Window& window, int slot)> place;
        // Makes the window's delegate. Empty: a plain WindowController.
        std::function<WindowController*(Window* window, QObject* parent)> makeWindowController;
    };

    explicit WindowRegistry(QObject* parent = nullptr);
    // Deletes the windows still open (and the controllers they show).
    ~WindowRegistry() override;

    // Opens a window showing `controller` (the window owns it from now on), lists both under
    // the kind, shows the window in front and places it. `key` identifies the window within its
    // kind (a table id, a tournament id).
    Window* open(Kind kind, qint64 key, BaseController* controller, const Spec& spec);

    // The first listed controller of the kind with that key, or null.
    BaseController* controller(Kind kind, qint64 key) const;
    // The listed controllers of the kind, in opening order.
    QList<BaseController*> controllers(Kind kind) const;
    template <class T>
    QList<T*> controllers(Kind kind) const
    {
        QList<T*> out;
        for (BaseController* c : controllers(kind))
            if (auto* t = qobject_cast<T*>(c))
                out.append(t);
        return out;
    }
    // The window controllers of the kind, in opening order.
    QList<WindowController*> windowControllers(Kind kind) const;
    // The window showing the controller, or null.
    Window* windowOf(const BaseController* controller) const;

    // Brings the window of the listed controller with that key to the front. A controller
    // whose window was lost gets a new one (its size and a window controller; no title or
    // placement). False when no controller of the kind has that key.
    bool front(Kind kind, qint64 key);
    // Actions every window the registry opens carries (the application's shortcuts, which
    // work only from a window that shows an action of theirs).
    void setSharedActions(const QList<QAction*>& actions);

    // Puts every window of the kind into the half-screen cell of its slot, its frame a cell's
    // size (the window's content is the cell less the frame).
    void tile(Kind kind, const QRect& screen);
    // The frame the window manager draws around the window, on each side; for a window it has
    // not framed yet, the frame of another of the client's windows (none when no window is
    // framed).
    static QMargins frameMargins(const Window& window);
    // Asks every listed controller of the kind to go without asking the player
    // (closeWithoutAsking) and empties the kind's controller list at once; each window closes
    // when its controller says it is done.
    void closeAll(Kind kind);

signals:
    // A window of the registry closed (its delegate has been told).
    void windowClosed(Window* window);

private:
    struct Listed {
        Kind kind;
        qint64 key;
        QPointer<BaseController> controller;
        Spec spec;
    };
    struct Framed {
        Kind kind;
        QPointer<WindowController> controller;
    };

    WindowController* frame(Kind kind, Window* window, const Spec& spec);
    Window* makeWindow(BaseController* controller, const Spec& spec);
    void forget(const BaseController* controller);
    void controllerClosed(BaseController* controller);
    void windowControllerClosing(WindowController* controller);
    void prune();

    QList<Listed> listed_;
    QList<Framed> framed_;
    QList<QPointer<QAction>> sharedActions_;
};
