#pragma once

#include <QObject>

class Window;

// What a window tells the object that looks after it: whether it may close (a close by the
// user), that it is closing, and that it was resized, moved or became the active window. The
// window holds it weakly. WindowController is the one every window has.
class WindowDelegate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool windowShouldClose(Window* window) = 0;
    virtual void windowWillClose(Window* window) = 0;
    virtual void windowDidResize(Window* window) = 0;
    virtual void windowDidMove(Window* window) = 0;
    virtual void windowDidBecomeKey(Window* window) = 0;
};
