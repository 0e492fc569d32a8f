#include "app/AppDelegate.h"

#include "account/LoginViewController.h"
#include "app/CasinoWebController.h"
#include "app/CrashReporter.h"
#include "app/FreedMemory.h"
#include "app/LobbyWindows.h"
#include "app/MainWindowController.h"
#include "app/PokerRootController.h"
#include "app/StatusItem.h"
#include "app/TableWindowLayout.h"
#include "app/WakeObserver.h"
#include "app/WindowRegistry.h"
#include "cashier/RakeBackDialogueView.h"
#include "engine/account/UserManager.h"
#include "engine/core/CredentialStore.h"
#include "engine/core/ReachabilityManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/MTTTableAssigned.h"
#include "engine/table/TableManager.h"
#include "lobby/LobbyViewController.h"
#include "settings/PreferencesController.h"
#include "settings/PreferencesWindowController.h"
#include "table/window/GameViewController.h"
#include "table/window/HandHistoryView.h"
#include "tournament/TournamentViewController.h"
#include "widgets/controllers/DialogFactory.h"
#include "widgets/controllers/Window.h"
#include "widgets/ImageLoader.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>

#include <utility>

namespace {
AppDelegate*& current()
{
    static AppDelegate* d = nullptr;
    return d;
}

using Kind = WindowRegistry::Kind;
} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent),
      terminate(&AppDelegate::endApplication)
{
    current() = this;
    windows_ = new WindowRegistry(this);
    connect(windows_, &WindowRegistry::windowClosed, this, &AppDelegate::windowClosed);
}

AppDelegate::~AppDelegate()
{
    if (current() == this)
        current() = nullptr;
    if (UserManager::shared()->onUserStateChanged)
        UserManager::shared()->onUserStateChanged = nullptr;
    delete handHistoryView_;
    delete rakeBackView_;
    delete windows_;
    delete statusItem_;
    if (mainWindow_)
        delete mainWindow_;
    delete rootController_;
}

AppDelegate* AppDelegate::shared() { return current(); }

PokerRootController* AppDelegate::rootController() const { return rootController_; }

Window* AppDelegate::loadMainWindow()
{
    if (mainWindow_)
        return mainWindow_;
    String::loadStoredLanguage(); // the chosen language's catalogues, also for Qt's own dialogs
    mainWindow_ = new Window;
    mainWindow_->setWindowTitle(String::capitalizingFirstLetter(Skin::current().name));
    mainWindow_->resize(MainWindowController::loginWidth(), MainWindowController::loginHeight);
    // The main window opens in the middle of the screen.
    if (const QScreen* screen = mainWindow_->screen())
        mainWindow_->move(screen->availableGeometry().center() - mainWindow_->rect().center());
    mainWindowController_ = new MainWindowController(mainWindow_, this);
    mainWindowController_->windowDidLoad();
    connect(mainWindow_, &Window::windowClosed, this, &AppDelegate::windowClosed);
    connect(mainWindowController_, &MainWindowController::loginWillShow, this, &AppDelegate::closeAllGameWindows);
    connect(mainWindowController_, &MainWindowController::loggedIn, this,
            [] { SkinControllerDataSource::shared().loadSelections(); });
    // Closing the lobby while other windows keep the application running hides it when the
    // status area's menu can show it again; on a desktop with no status area nothing could, so
    // it is minimized instead.
    mainWindowController_->setCloseMinimizes([this] {
        if (statusItem_ && statusItem_->isInTray())
            return false;
        for (Window* w : Window::allWindows())
            if (w != mainWindow_ && w->isVisible() && !w->isClosing())
                return true;
        return false;
    });

    // The preferences entry of the application: the desktop's own key where it has one, and
    // Ctrl+, everywhere (most Linux desktops define no preferences key, which left the window
    // out of reach). Every window of the application carries it, so the key works from a table
    // window too while the lobby is hidden.
    auto* preferences = new QAction(mainWindow_);
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Preferences);
    if (const QKeySequence ctrlComma(Qt::CTRL | Qt::Key_Comma); !keys.contains(ctrlComma))
        keys.append(ctrlComma);
    preferences->setShortcuts(keys);
    preferences->setShortcutContext(Qt::ApplicationShortcut);
    connect(preferences, &QAction::triggered, this, &AppDelegate::showPreferences);
    mainWindow_->addAction(preferences);
    windows_->setSharedActions({preferences});
    return mainWindow_;
}

void AppDelegate::applicationDidFinishLaunching()
{
    UserDefaults::registerDefaults({{QStringLiteral("NSApplicationCrashOnExceptions"), true}});
    CrashReporter::start();
    applyAppearance();
    rootController_ = new PokerRootController(this);
    connect(rootController_, &PokerRootController::toolRequested, this, &AppDelegate::toolRequested);
    connect(rootController_, &PokerRootController::casinoWindowRequested, this, &AppDelegate::presentCasinoWindow);
    connect(rootController_, &PokerRootController::preferencesRequested, this, &AppDelegate::showPreferences);
    LobbyWindows::Operations lobbyWindows;
    lobbyWindows.tableScreen = [this](int tableID) -> BaseController* { return pokerController(tableID); };
    lobbyWindows.openTableWindow = [this](int tableID) { openTableWindow(tableID); };
    lobbyWindows.frontTournamentWindow = [this](int tournamentID) { return frontTournamentWindow(tournamentID); };
    lobbyWindows.openTournamentWindow = [this](const std::shared_ptr<LobbyTable>& tournament) { openTournamentWindow(tournament); };
    lobbyWindows.showLogin = [this] {
        if (MainWindowController* main = mainWindowController())
            main->showLogin();
    };
    rootController_->lobby->setWindowHost(new LobbyWindows(std::move(lobbyWindows), this));
    if (mainWindowController_)
        mainWindowController_->setLobbyRoot(rootController_);
    // Whatever the last run left of its session (it may have ended while logged in), this one
    // starts logged out.
    UserDefaults::resetUserDefaults();
    // A turn the player answers himself brings its table's window forward: each table's model
    // asks for it from when the table is registered.
    connect(TableManager::shared(), &TableManager::tableOpened, this, [this](const std::shared_ptr<const ActiveTableModel>& table) {
        if (!table)
            return;
        const int tableID = table->tableID;
        connect(table.get(), &ActiveTableModel::jumpRequested, this, [this, tableID] { handleJumpToTable(tableID); });
    });
    // The listeners are in place before anything can be posted to them (a jump to a table right
    // after the launch is not lost); they cost nothing to register.
    addListener(&AppDelegate::goToLogin, NotificationNames::returnToLogin);
    addListener(&AppDelegate::handleSocketConnecting, NotificationNames::socketConnecting);
    addListener(&AppDelegate::handleSocketConnected, NotificationNames::socketConnected);
    addListener(&AppDelegate::handleSocketDisonnected, NotificationNames::socketDisconnected);
    addListener(&AppDelegate::handleReconectionFailed, NotificationNames::reconnectionFailed);
    addListener(&AppDelegate::connectResponse, NotificationNames::connectResponseReceived);
    addListener(&AppDelegate::handleTableMove, NotificationNames::tournamentTableAssigned);
    QPointer<AppDelegate> self(this);
    UserManager::shared()->onUserStateChanged = [self](bool) {
        if (self && self->launched_)
            self->updateStatusBarMenu();
    };
    connect(UserManager::shared(), &UserManager::sessionResumed, this, &AppDelegate::sessionResumed);
    // The window goes on the screen first (already at the login screen's size and place), and the
    // login screen is built while the display maps it: the map request leaves with the show, and
    // the first frame is painted only once the event loop runs, with the screen in it.
    activate(mainWindow_);
    if (auto* wc = mainWindowController())
        wc->showLogin();
    // The rest of the launch (none of it shows) waits until the window is drawn, or a second at
    // most.
    if (BaseController* content = mainWindow_ ? mainWindow_->contentViewController() : nullptr)
        connect(content, &BaseController::viewDrawn, this, &AppDelegate::finishLaunching, Qt::SingleShotConnection);
    else
        QTimer::singleShot(0, this, &AppDelegate::finishLaunching);
    QTimer::singleShot(finishLaunchingLatestMs, this, &AppDelegate::finishLaunching);
}

void AppDelegate::finishLaunching()
{
    if (launched_)
        return;
    launched_ = true;
    updateStatusBarMenu();
    // A new process's image cache is empty; clearing it starts the image loader (its network
    // access waits for the first download), which could wait until now.
    ImageLoader::shared()->clearMemory();
    QTimer::singleShot(500, this, [] { ReachabilityManager::shared()->start(); });
    Socket::shared();
    SkinControllerDataSource::shared();
    wakeObserver_ = new WakeObserver(this);
    connect(wakeObserver_, &WakeObserver::didWake, this, &AppDelegate::didWake);
    connect(&CredentialStore::shared(), &CredentialStore::credentialsNotSaved, this, &AppDelegate::passwordNotRemembered);
    UserDefaults::appLaunched();
    // By then the start's work is done (the room's data read, the connection made, the login
    // screen's pictures in): the memory it freed goes back to the system.
    QTimer::singleShot(startSettledMs, this, &FreedMemory::giveBack);

    emit launchFinished();
}

namespace {
// The desktop look with the small bullet of secure fields in place of the large disc.
class AppStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return 0x2022;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};
} // namespace

void AppDelegate::applyAppearance()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        if (auto* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(new AppStyle(fusion));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(22, 22, 22));
        dark.setColor(QPalette::AlternateBase, QColor(40, 40, 40));
        dark.setColor(QPalette::ToolTipBase, QColor(50, 50, 50));
        dark.setColor(QPalette::ToolTipText, Qt::white);
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
        dark.setColor(QPalette::Button, QColor(45, 45, 45));
        dark.setColor(QPalette::ButtonText, Qt::white);
        dark.setColor(QPalette::BrightText, Qt::red);
        dark.setColor(QPalette::Highlight, QColor(60, 120, 200));
        dark.setColor(QPalette::HighlightedText, Qt::white);
        dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
        dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
        QApplication::setPalette(dark);
        Q_UNUSED(app);
    }
    if (mainWindow_) {
        QPalette pal = mainWindow_->palette();
        pal.setColor(QPalette::Window, Qt::black);
        mainWindow_->setPalette(pal);
        mainWindow_->setAutoFillBackground(true);
    }
}

void AppDelegate::activate(Window* window)
{
    if (!window)
        return;
    window->makeKeyAndOrderFront();
}

// MARK: - Termination

void AppDelegate::windowClosed(Window* closed)
{
    for (Window* w : Window::allWindows())
        if (w != closed && w->isVisible() && !w->isClosing())
            return;
    applicationShouldTerminateAfterLastWindowClosed();
}

bool AppDelegate::applicationShouldTerminateAfterLastWindowClosed()
{
    Socket::shared()->logout();
    quitApplication();
    return true;
}

void AppDelegate::endApplication()
{
    // Ends the event loop without asking the windows to close first (which quit() would do,
    // letting a table in play refuse and keep the application running).
    QCoreApplication::exit(0);
}

void AppDelegate::quitApplication()
{
    if (terminate)
        terminate();
}

// MARK: - Main window

MainWindowController* AppDelegate::mainWindowController() const
{
    const auto windows = Window::allWindows();
    for (Window* w : windows)
        if (w->windowController() && qobject_cast<PokerRootController*>(w->contentViewController()))
            return qobject_cast<MainWindowController*>(w->windowController());
    for (Window* w : windows)
        if (w->windowController() && qobject_cast<LoginViewController*>(w->contentViewController()))
            return qobject_cast<MainWindowController*>(w->windowController());
    // At launch the main window shows nothing yet; it is the window made for the main window.
    if (mainWindow_ && !mainWindow_->contentViewController())
        return mainWindowController_;
    return nullptr;
}

// MARK: - Table windows

QRect AppDelegate::screenFrame()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry();
    return QRect(0, 0, 1920, 1080);
}

// The window showing that table now: a tournament table's window follows its player when he is
// moved to another table, so it is not always the table it was opened for.
GameViewController* AppDelegate::pokerController(int tableID) const
{
    for (GameViewController* c : pokerControllers())
        if (c->currentTableID() == tableID)
            return c;
    return nullptr;
}

QList<GameViewController*> AppDelegate::pokerControllers() const
{
    return windows_->controllers<GameViewController>(Kind::table);
}

QList<WindowController*> AppDelegate::pokerWindowControllers() const { return windows_->windowControllers(Kind::table); }

QList<TournamentViewController*> AppDelegate::tournamentControllers() const
{
    return windows_->controllers<TournamentViewController>(Kind::tournament);
}

QList<WindowController*> AppDelegate::tournamentWindowControllers() const
{
    return windows_->windowControllers(Kind::tournament);
}

QPointF AppDelegate::tableWindowOrigin() const
{
    const int k = int(pokerWindowControllers().size()) - 1;
    return TableWindowLayout::tableWindowOrigin(k, screenFrame().size());
}

void AppDelegate::openTableWindow(int tableID)
{
    if (Window* shown = windows_->windowOf(pokerController(tableID))) {
        activate(shown);
        return;
    }
    // A controller whose window was lost gets a new one; not one that followed its player away.
    const auto* keyed = qobject_cast<GameViewController*>(windows_->controller(Kind::table, tableID));
    if ((!keyed || keyed->currentTableID() == tableID) && windows_->front(Kind::table, tableID))
        return;

    WindowRegistry::Spec spec;
    auto table = TableManager::shared()->getActiveTable(tableID);
    spec.title = String::game(); // a table the engine does not hold gets a neutral title
    if (table && table->isTournament())
        spec.title = String::tournament();
    else if (table && table->summary)
        spec.title = table->summary->variant.getStringName();
    else if (table)
        spec.title = Variant2(table->currentVariant()).getStringName();
    spec.contentSize = spec.minimumContentSize = {TableWindowLayout::tableWidth, TableWindowLayout::tableHeight};
    spec.place = [](Window& window, int slot) {
        const QRect screen = screenFrame();
        const QPointF origin = TableWindowLayout::tableWindowOrigin(slot, screen.size());
        const QMargins frame = WindowRegistry::frameMargins(window);
        window.move(TableWindowLayout::frameTopLeft(origin, screen, window.height() + frame.top() + frame.bottom()));
    };
    windows_->open(Kind::table, tableID, new GameViewController(tableID), spec);
}

void AppDelegate::resizeWindowsToFit()
{
    if (pokerWindowControllers().isEmpty()) {
        if (rootController_)
            showMessage(String::cantResize(), String::dontHaveAnyTables(), rootController_->view());
        return;
    }
    windows_->tile(Kind::table, screenFrame());
}

void AppDelegate::handleJumpToTable(int tableID)
{
    activate(windows_->windowOf(pokerController(tableID)));
}

// Heard before the table windows hear it. A tournament table the player watched was broken up
// into a table whose window stands already (his own seat there, as when the final table forms):
// the watched table's window would show that table a second time, and closing it would leave the
// table under the other. It closes without leaving, and the other comes forward.
void AppDelegate::handleTableMove(const Notification& notification)
{
    const auto move = notification.model<MTTTableAssigned>();
    if (!move || move->oldTableID == move->newTableID || !UserManager::shared()->isMyid(move->playerID))
        return;
    GameViewController* from = pokerController(move->oldTableID);
    GameViewController* to = pokerController(move->newTableID);
    if (!from || !to)
        return;
    // The table he followed to is one he sits at: he watches no table of the tournament there.
    if (const auto table = TableManager::shared()->getActiveTable(move->newTableID); table && table->info && table->info->myPlayer())
        UserManager::shared()->removeSpectatingTournamentObject(move->tournamentID, move->newTableID);
    from->closeTableWindow();
    activate(windows_->windowOf(to));
}

void AppDelegate::closeAllGameWindows()
{
    windows_->closeAll(Kind::table);
    windows_->closeAll(Kind::tournament);
    windows_->closeAll(Kind::casino); // a game page of a player who is no longer logged in
}

// MARK: - Casino windows

void AppDelegate::presentCasinoWindow(CasinoWebController* controller, const QString& title)
{
    // Several casino windows may be open at once, each under a key of its own.
    static qint64 nextKey = 0;
    WindowRegistry::Spec spec;
    spec.title = title;
    spec.contentSize = QSizeF(CasinoWebController::windowSize);
    spec.minimumContentSize = spec.contentSize;
    spec.resizable = false;
    windows_->open(Kind::casino, ++nextKey, controller, spec);
}

QList<CasinoWebController*> AppDelegate::casinoControllers() const
{
    return windows_->controllers<CasinoWebController>(Kind::casino);
}

// MARK: - Tournament windows

void AppDelegate::openTournamentWindow(const std::shared_ptr<LobbyTable>& tournament)
{
    WindowRegistry::Spec spec;
    if (tournament)
        spec.title = tournament->name;
    spec.contentSize = spec.minimumContentSize = {TableWindowLayout::tournamentWidth, TableWindowLayout::tournamentHeight};
    auto* controller = new TournamentViewController(tournament);
    // A table of the tournament the client already has open comes forward.
    connect(controller, &TournamentViewController::frontTableWindowRequested, this,
            [this](int tableID) { windows_->front(Kind::table, tableID); });
    windows_->open(Kind::tournament, tournament ? tournament->tableID : -1, controller, spec);
}

bool AppDelegate::frontTournamentWindow(int tournamentID) { return windows_->front(Kind::tournament, tournamentID); }

TournamentViewController* AppDelegate::tournamentController(int tournamentID) const
{
    return qobject_cast<TournamentViewController*>(windows_->controller(Kind::tournament, tournamentID));
}

// MARK: - Status-area menu

void AppDelegate::updateStatusBarMenu()
{
    const bool loggedIn = UserManager::shared()->isLoggedIn();
    QPointer<AppDelegate> self(this);
    auto act = [self](void (AppDelegate::*fn)()) {
        return std::function<void()>([self, fn] {
            if (self)
                (self->*fn)();
        });
    };
    const QList<StatusItem::Entry> entries{
        {String::resize().simplified(), loggedIn ? act(&AppDelegate::resizeWindowsToFit) : std::function<void()>()},
        {String::showLobby(), loggedIn ? act(&AppDelegate::lobby) : std::function<void()>()},
        {String::preferences() + QStringLiteral("\u2026"), loggedIn ? act(&AppDelegate::showPreferences) : std::function<void()>()},
        {String::quit(), act(&AppDelegate::quitApplication)},
    };
    delete statusItem_;
    statusItem_ = new StatusItem(String::capitalizingFirstLetter(Skin::current().name), entries, this);
}

void AppDelegate::lobby()
{
    if (!rootController_)
        return;
    rootController_->setSelectedIndex(0);
    rootController_->switchToSelectedTab();
    if (mainWindow_ && mainWindow_->contentViewController() == rootController_)
        activate(mainWindow_);
}

void AppDelegate::toolRequested(LobbyTopHeader::Tool tool)
{
    switch (tool) {
    case LobbyTopHeader::Tool::resizeWindows: resizeWindowsToFit(); break;
    case LobbyTopHeader::Tool::handHistory: toggleHandHistory(); break;
    case LobbyTopHeader::Tool::rakeback: toggleRakeback(); break;
    case LobbyTopHeader::Tool::tickets: toggleTickets(); break;
    }
}

HandHistoryView* AppDelegate::handHistoryView()
{
    // Made when first wanted, not at launch: nobody sees it before.
    if (!handHistoryView_) {
        handHistoryView_ = BaseView::make<HandHistoryView>(HandHistoryView::defaultSize());
        // Opening a hand puts the list away.
        connect(handHistoryView_, &HandHistoryView::replayRequested, this, [this] { toggleHandHistory(); });
    }
    return handHistoryView_;
}

RakeBackDialogueView* AppDelegate::rakeBackView()
{
    if (!rakeBackView_)
        rakeBackView_ = BaseView::make<RakeBackDialogueView>(QSizeF(340, 280));
    return rakeBackView_;
}

void AppDelegate::toggleHandHistory()
{
    if (!rootController_)
        return;
    HandHistoryView* popup = handHistoryView();
    if (!popup->isShowing()) {
        popup->show(rootController_->view());
        Socket::shared()->getHandHistory();
    } else {
        popup->hide();
    }
}

void AppDelegate::togglePopupTicketBonusView()
{
    if (!rootController_)
        return;
    RakeBackDialogueView* popup = rakeBackView();
    if (!popup->isShowing())
        popup->show(rootController_->view());
    else
        popup->hide();
}

void AppDelegate::toggleRakeback()
{
    rakeBackView()->type = 0;
    rakeBackView()->refreshContent();
    togglePopupTicketBonusView();
}

void AppDelegate::toggleTickets()
{
    rakeBackView()->type = 1;
    rakeBackView()->refreshContent();
    togglePopupTicketBonusView();
}

void AppDelegate::showPreferences()
{
    if (!UserManager::shared()->currentUser) {
        auto* box = new QMessageBox(QMessageBox::NoIcon, String::error(), String::mustBeLoggedInForPreferences(), QMessageBox::Ok,
                                    mainWindow_);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    // One preferences window at a time: a second request brings the open one forward.
    if (windows_->front(Kind::preferences, 0))
        return;
    WindowRegistry::Spec spec;
    spec.title = String::preferences();
    spec.contentSize = QSizeF(PreferencesController::contentSize);
    spec.makeWindowController = [](Window* window, QObject* parent) -> WindowController* {
        return new PreferencesWindowController(window, parent);
    };
    spec.place = [](Window& window, int) {
        // The window's lower-left corner at the screen's centre.
        const QRect screen = screenFrame();
        window.move(screen.left() + screen.width() / 2,
                    screen.top() + screen.height() / 2 - window.frameGeometry().height());
    };
    windows_->open(Kind::preferences, 0, new PreferencesController, spec);
}

WindowController* AppDelegate::preferencesWindowController() const
{
    return windows_->windowControllers(Kind::preferences).value(0);
}

// MARK: - Connection

void AppDelegate::handleSocketConnecting()
{
    if (!connectingLoaderHost_)
        connectingLoaderHost_ = std::make_unique<QWidget>();
    DialogFactory::shared()->show(connectingLoaderHost_.get());
}

void AppDelegate::handleSocketConnected()
{
    if (UserDefaults::credentials())
        return;
    hideLoader();
}

void AppDelegate::handleSocketDisonnected() { hideLoader(); }
void AppDelegate::connectResponse() { hideLoader(); }
void AppDelegate::hideLoader() { DialogFactory::shared()->hide(); }
void AppDelegate::handleReconectionFailed() { ReachabilityManager::shared()->reconnectionFailed(); }

void AppDelegate::goToLogin()
{
    UserManager::shared()->currentUser = nullptr;
    UserDefaults::resetUserDefaults();
    TableManager::shared()->clear();
    if (auto* wc = mainWindowController())
        wc->showLogin();
}

void AppDelegate::didWake() { Socket::shared()->reconnect(); }

void AppDelegate::passwordNotRemembered()
{
    // The player asked for it: he is told it did not happen (the secret service refused, its
    // prompt was cancelled, or there is none), over whatever the main window shows.
    BaseController* content = mainWindow_ ? mainWindow_->contentViewController() : nullptr;
    if (content)
        showMessage(String::passwordNotRemembered(), String::passwordNotRememberedText(), content->view());
}

void AppDelegate::sessionResumed()
{
    // Every screen that follows the room (the lobby, each table and tournament window) joins
    // again and asks for what it shows.
    if (rootController_ && rootController_->lobby)
        rootController_->lobby->sessionResumed();
    for (GameViewController* table : pokerControllers())
        table->sessionResumed();
    for (TournamentViewController* tournament : tournamentControllers())
        tournament->sessionResumed();
}
