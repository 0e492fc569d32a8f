#pragma once

#include "cashier/RakeBackDialogueView.h"
#include "engine/core/ObservableClass.h"
#include "lobby/LobbyTopHeader.h"
#include "table/window/HandHistoryView.h"
#include "widgets/controllers/Window.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>

class CasinoWebController;
class GameViewController;
class PokerRootController;
class StatusItem;
class TournamentViewController;
class WakeObserver;
class MainWindowController;
class WindowController;
class WindowRegistry;
struct LobbyTable;

// The application's delegate: starts the engine, shows the login screen in the main window,
// builds the status-area menu, follows the connection and the computer waking from sleep, and
// opens the windows of tables and tournaments (kept by its WindowRegistry; the operations here
// are the application's names for the registry's). One lives for the whole run.
class AppDelegate : public QObject, public ObservableClass {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The application's delegate (the one made last), or null.
    static AppDelegate* shared();

    // The main window and its window controller, as the application's main window is set up
    // before launching finishes.
    Window* loadMainWindow();
    Window* mainWindow() const { return mainWindow_; }

    // The launch sequence. The main window shows the login screen at once; the rest (status-area
    // menu, the connection, wake, the event listeners: nothing that shows) runs once the window
    // has been drawn, so it appears sooner; launchFinished() tells when.
    void applicationDidFinishLaunching();
    bool isLaunched() const { return launched_; }
    static constexpr int finishLaunchingLatestMs = 1000;
    // How long after the launch's deferred work began the start's freed memory goes back.
    static constexpr int startSettledMs = 1500;
    // The last window closed: logs out and ends the application.
    bool applicationShouldTerminateAfterLastWindowClosed();
    // Ends the application (status-area menu).
    void quitApplication();
    // What ending the application does: endApplication; tests replace it.
    std::function<void()> terminate;
    static void endApplication();

    StatusItem* statusItem() const { return statusItem_; }
    // The lobby root of the main window (made at launch, kept for the whole run).
    PokerRootController* rootController() const;
    // The window controller of the open preferences window, if any.
    WindowController* preferencesWindowController() const;
    // The hand-history and bonus popups shown over the lobby root (made on first use).
    HandHistoryView* handHistoryView();
    RakeBackDialogueView* rakeBackView();

    // The window controller of the main window: the first window showing the lobby root, else
    // the first showing the login screen, else none.
    MainWindowController* mainWindowController() const;

    // Table and tournament windows; the window registry keeps them.
    void openTableWindow(int tableID);
    // Where the newest table window goes (its bottom-left corner, y counted upwards).
    QPointF tableWindowOrigin() const;
    void openTournamentWindow(const std::shared_ptr<LobbyTable>& tournament);
    TournamentViewController* tournamentController(int tournamentID) const;
    // Brings the tournament's window forward (a lost one is made again); false when none is open.
    bool frontTournamentWindow(int tournamentID);
    void closeAllGameWindows();
    void resizeWindowsToFit();
    // The controller of an open table window, if any.
    GameViewController* pokerController(int tableID) const;
    // The open windows' controllers and window controllers, in opening order.
    QList<GameViewController*> pokerControllers() const;
    QList<WindowController*> pokerWindowControllers() const;
    QList<TournamentViewController*> tournamentControllers() const;
    QList<WindowController*> tournamentWindowControllers() const;

    // Casino windows: a game's page in a window of its own (1080 x 620, fixed).
    void presentCasinoWindow(CasinoWebController* controller, const QString& title);
    QList<CasinoWebController*> casinoControllers() const;

    // The main screen's frame (the screen table windows are placed on).
    static QRect screenFrame();

    // Status-area menu and its actions.
    void updateStatusBarMenu();
    void lobby();
    void toggleHandHistory();
    void togglePopupTicketBonusView();
    void toggleRakeback();
    void toggleTickets();
    void showPreferences();

    // Connection events.
    void handleSocketConnecting();
    void handleSocketConnected();
    void handleSocketDisonnected();
    void connectResponse();
    void handleReconectionFailed();
    void goToLogin();
    void handleJumpToTable(int tableID);
    void handleTableMove(const Notification& notification);
    void hideLoader();
    // The computer woke from sleep.
    void didWake();
    // The session went on over a new link: every screen that follows the room refreshes.
    void sessionResumed();
    // The secret service did not keep the login the player asked to be remembered.
    void passwordNotRemembered();

    WakeObserver* wakeObserver() const { return wakeObserver_; }

signals:
    // The launch sequence has run to its end (the main window has been drawn).
    void launchFinished();

private:
    void finishLaunching();
    void applyAppearance();
    void windowClosed(Window* window);
    void activate(Window* window);
    void toolRequested(LobbyTopHeader::Tool tool);

    WindowRegistry* windows_ = nullptr;
    QPointer<PokerRootController> rootController_;
    QPointer<Window> mainWindow_;
    MainWindowController* mainWindowController_ = nullptr;
    StatusItem* statusItem_ = nullptr;
    QPointer<HandHistoryView> handHistoryView_;
    QPointer<RakeBackDialogueView> rakeBackView_;
    WakeObserver* wakeObserver_ = nullptr;
    bool launched_ = false;
    // The view the loading indicator covers while a connection is being made: it belongs to
    // no window, so nothing shows, but the indicator counts as shown until the connection is
    // answered.
    std::unique_ptr<QWidget> connectingLoaderHost_;
};
