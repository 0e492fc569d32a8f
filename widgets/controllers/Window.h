#pragma once

#include "widgets/controllers/BaseController.h"
#include "widgets/controllers/WindowDelegate.h"

#include <QPointer>
#include <QSizeF>
#include <QWidget>


// A top-level window of the client: the main window, a table window or a tournament window.
// It shows the view of its content controller and tells its window controller (its delegate)
// about closing, resizing, moving and becoming the active window.
//
// The window owns a content controller that has no parent of its own; one with a parent (the
// lobby root, owned by the application delegate) only lends its view. A replaced content
// controller that the window owns is deleted; a lent view is handed back, hidden and unparented.
//
// A close by the user (the window manager's close button) asks the delegate first
// (windowShouldClose); close() from code does not ask. Either way the delegate hears
// windowWillClose before the window goes.
//
// The windows share one budget for drawing in each pass of the event loop: with many windows
// open (a dozen tables whose hands end together), the ones asking to be drawn after the budget
// is spent are drawn in the next pass, so input that came meanwhile does not wait for them all.
// A pass always draws the first window that asks, and the windows put off go first in the
// next. Only a running event loop is paced: code that sends the posted events itself (a test
// that draws and then looks) has every window drawn at once.
class Window : public QWidget {
    Q_OBJECT
public:
    // The drawing time the windows share in one pass of the event loop.
    static constexpr int kDrawingBudgetMs = 8;

    explicit Window(BaseController* content = nullptr, QWidget* parent = nullptr);
    ~Window() override;

    // Every live window, oldest first.
    static QList<Window*> allWindows();

    BaseController* contentViewController() const { return content_; }
    void setContentViewController(BaseController* controller);
    // Hands the content controller back with its view, without deleting them (another window
    // takes them over).
    BaseController* releaseContentViewController();

    // The window controller watching this window, if any.
    WindowDelegate* windowController() const { return windowController_; }
    void setWindowController(WindowDelegate* controller) { windowController_ = controller; }
    // The window controller that is told about this window's life; none for a recreated window.
    WindowDelegate* delegate() const { return delegate_; }
    void setDelegate(WindowDelegate* delegate) { delegate_ = delegate; }

    // Content size in points (the size of the view area, without the window manager's frame).
    void setContentSize(const QSizeF& size);
    void setContentMinSize(const QSizeF& size);
    QSize contentSize() const { return size(); }
    bool isResizable() const { return resizable_; }
    void setResizable(bool resizable);

    // Shows the window over the others and gives it the keyboard.
    void makeKeyAndOrderFront();
    // The height of the window manager's frame above and below the content.
    int frameExtraHeight() const;

    // Closes from code without asking the delegate.
    bool closeWindow();
    bool isClosing() const { return closing_; }

signals:
    void windowClosed(Window* window);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void takeContentView();

    QPointer<BaseController> content_;
    QPointer<WindowDelegate> windowController_;
    QPointer<WindowDelegate> delegate_;
    bool forceClose_ = false;
    bool closing_ = false;
    bool resizable_ = true;
};
