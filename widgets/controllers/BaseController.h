#pragma once

#include "engine/core/ConnectionStatus.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/WarningMessage.h"
#include "widgets/popups/AlertManager.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

// The base of the client's screen controllers (lobby root, casino window, login, lobby,
// tournament and table windows). A controller is a QObject that owns one view, made on first
// use of view(): loadView() makes it (a plain widget here), then viewDidLoad() starts listening
// to the language event and calls setupController(), where subclasses build their screen.
//
// The controller owns its view: deleting the controller deletes the view, wherever it has been put.
// A view deleted by its window first is let go; the next view() makes a new one. Server warnings
// (warningMessage, registered by the screens that want them) and the engine's alert requests are
// shown as alerts in the view and kept alive by alertManager() until dismissed.
//
// A controller shown as the content of a window hears what happens to that window through the
// window* hooks below and says it is done with closed(); the owner of the window (the shell)
// closes it. Screens never reach up to their owner.
class BaseController : public QObject, public ObservableClass {
    Q_OBJECT
public:
    explicit BaseController(QObject* parent = nullptr);
    ~BaseController() override;

    // The controller's view, loaded on first use.
    QWidget* view();
    bool isViewLoaded() const { return !view_.isNull(); }
    void loadViewIfNeeded() { view(); }

    const std::shared_ptr<AlertManager>& alertManager() const { return alertManager_; }

    // Re-reads the screen's texts; runs on the language event once the view has loaded.
    virtual void localize() {}

    // warningMessage: shows the WarningMessage as an alert; any other object shows nothing.
    virtual void showWarningNotification(const Notification& notification);

    // The engine's alert request: an alert whose OK runs `completion` before it closes.
    void showAlert(const QString& title, const QString& description, std::function<void()> completion);

    // The connection overlay over the view (see OverlayManager).
    void showOverlay(const QString& text, bool autoHide);
    void hideOverlay(bool animated);

    // The state of the link in the connection overlay over the view, hidden again 0.5 s later
    // once the link is up (isConnectedStatus). The screens that follow the link (login, lobby
    // root, table windows) call it from their connectionStatusChanged.
    void showConnectionStatus(ConnectionStatus status);
    // True for the state that counts as "up": connected, or logged in while a login is in force.
    static bool isConnectedStatus(ConnectionStatus status);

    // How the first drawing waits for the display to have the frame (the platform's sync, which
    // runs the event loop); a test may put another wait in its place, null restores the sync.
    static void setDisplaySync(std::function<void()> sync);

    // The loading indicator over the view while the screen waits for the server (see
    // DialogFactory: one indicator for the application, ignored while it covers another view).
    void showLoader();
    void hideLoader();

    // The window showing this controller asks whether it may close (the player's close button);
    // yes here.
    virtual bool windowShouldClose() { return true; }
    // The window showing this controller is closing.
    virtual void windowWillClose() {}
    // The window showing this controller has this frame size now (after a resize, or when it is
    // shown or becomes the active window).
    virtual void windowDidResize(const QSize& frameSize) { Q_UNUSED(frameSize); }
    // Asked to go without asking the player (on the way back to the login screen): the screen
    // ends what it is doing, then emits closed(). Here: closed() at once.
    virtual void closeWithoutAsking() { emit closed(); }
    // The link came back and the room took up the session: a screen that shows the room's state
    // joins again what it follows and asks for that state afresh (what was sent while the link
    // was down is lost). Nothing here.
    virtual void sessionResumed() {}

signals:
    // The screen is done; its owner closes the window showing it.
    void closed();
    // The view has been drawn on the screen for the first time. Work the screen can be shown
    // without (a large picture, reading the secret service) waits for this, so it appears sooner.
    void viewDrawn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Makes the view; a plain widget here.
    virtual QWidget* loadView();
    // Runs once the view exists: listens to languageChanged, then setupController().
    virtual void viewDidLoad();
    // Builds the screen; empty here.
    virtual void setupController() {}

private:
    static std::function<void()>& displaySync();

    QPointer<QWidget> view_;
    std::shared_ptr<AlertManager> alertManager_;
    bool drawn_ = false;
};
