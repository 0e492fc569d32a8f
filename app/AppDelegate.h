#pragma once

#include "app/Window.h"
#include "cashier/RakeBackDialogueView.h"
#include "engine/core/ObservableClass.h"
#include "table/window/HandHistoryView.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>

class GameViewController;
class PokerRootController;
class StatusItem;
class TournamentViewController;
class WakeObserver;
class WindowController;
struct LobbyTable;

// The application's delegate: starts the engine, shows the login screen in the main window,
// builds the status-area menu, follows the connection and the computer waking from sleep, and
// keeps the windows of open tables and tournaments. One lives for the whole run.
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

    // The launch sequence.
    void applicationDidFinishLaunching();
    // The last window closed: logs out and ends the application.
    bool applicationShouldTerminateAfterLastWindowClosed();
    // Ends the application (status-area menu).
    void quitApplication();
    // What ending the application does: endApplication; tests replace it.
    std::function<void()> terminate;
    static void endApplication();

    StatusItem* statusItem() const { return statusItem_; }
    QPointer<PokerRootController> rootController;
    QPointer<QObject> preferencesWindowController;
    QList<WindowController*> pokerWindowControllers;
    QList<QPointer<GameViewController>> pokerControllers;
    QList<WindowController*> tournamentWindowControllers;
    QList<QPointer<TournamentViewController>> tournamentControllers;
    HandHistoryView* handHistoryView() const { return handHistoryView_; }
    RakeBackDialogueView* rakeBackView() const { return rakeBackView_; }

    // The window controller of the main window: the first window showing the lobby root, else
    // the first showing the login screen, else none.
    WindowController* mainWindowController() const;

    // Table and tournament windows.
    void openTableWindow(int tableID);
    void addPokerWindowController(WindowController* controller);
    void openTournamentWindow(const std::shared_ptr<LobbyTable>& tournament);
    TournamentViewController* tournamentController(int tournamentID) const;
    void closeAllGameWindows();
    void resizeWindowsToFit();
    // The controller of an open table window, if any.
    GameViewController* pokerController(int tableID) const;
    // Takes a controller or window controller out of the lists (a window that closed).
    void removePokerController(GameViewController* controller);
    void removePokerWindowController(WindowController* controller);
    void removeTournamentController(TournamentViewController* controller);
    void removeTournamentWindowController(WindowController* controller);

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
    void handleJumpToTable(const Notification& notification);
    void hideLoader();
    // The computer woke from sleep.
    void didWake();

    WakeObserver* wakeObserver() const { return wakeObserver_; }

private:
    void applyAppearance();
    void windowClosed(Window* window);
    void watch(Window* window);
    void activate(Window* window);

    QPointer<Window> mainWindow_;
    WindowController* mainWindowController_ = nullptr;
    StatusItem* statusItem_ = nullptr;
    QPointer<HandHistoryView> handHistoryView_;
    QPointer<RakeBackDialogueView> rakeBackView_;
    WakeObserver* wakeObserver_ = nullptr;
    // The view the loading indicator covers while a connection is being made: it belongs to
    // no window, so nothing shows, but the indicator counts as shown until the connection is
    // answered.
    std::unique_ptr<QWidget> connectingLoaderHost_;
    QPointer<QWidget> preferencesWindow_;
};
