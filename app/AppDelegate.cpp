#include "app/AppDelegate.h"

#include "app/CrashReporter.h"
#include "app/DialogFactory.h"
#include "app/PokerRootController.h"
#include "app/StatusItem.h"
#include "app/TableWindowLayout.h"
#include "app/WakeObserver.h"
#include "app/Window.h"
#include "app/WindowController.h"
#include "account/LoginViewController.h"
#include "cashier/RakeBackDialogueView.h"
#include "engine/core/ReachabilityManager.h"
#include "engine/skin/Skin.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/table/TableManager.h"
#include "engine/core/UserDefaults.h"
#include "engine/account/UserManager.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/lobby/LobbyTable.h"
#include "settings/PreferencesController.h"
#include "settings/PreferencesWindowController.h"
#include "settings/SkinControllerDataSource.h"
#include "table/window/GameViewController.h"
#include "table/window/HandHistoryView.h"
#include "tournament/TournamentViewController.h"
#include "widgets/ImageLoader.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QPalette>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>

namespace {
AppDelegate*& current()
{
    static AppDelegate* d = nullptr;
    return d;
}

template <class T>
void prune(QList<QPointer<T>>& list)
{
    list.removeAll(QPointer<T>());
}
} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent),
      terminate(&AppDelegate::endApplication),
      handHistoryView_(BaseView::make<HandHistoryView>(QSizeF(234, 400))),
      rakeBackView_(BaseView::make<RakeBackDialogueView>(QSizeF(340, 280)))
{
    current() = this;
}

AppDelegate::~AppDelegate()
{
    if (current() == this)
        current() = nullptr;
    if (UserManager::shared()->onUserStateChanged)
        UserManager::shared()->onUserStateChanged = nullptr;
    delete handHistoryView_;
    delete rakeBackView_;
    for (auto* wc : pokerWindowControllers + tournamentWindowControllers) {
        delete wc->window();
        delete wc;
    }
    delete preferencesWindow_;
    delete statusItem_;
    if (mainWindow_)
        delete mainWindow_;
    delete rootController;
}

AppDelegate* AppDelegate::shared() { return current(); }

Window* AppDelegate::loadMainWindow()
{
    if (mainWindow_)
        return mainWindow_;
    mainWindow_ = new Window;
    mainWindow_->setWindowTitle(String::capitalizingFirstLetter(Skin::current().name));
    mainWindow_->resize(WindowController::loginWidth(), WindowController::loginHeight);
    // The main window opens in the middle of the screen.
    if (const QScreen* screen = mainWindow_->screen())
        mainWindow_->move(screen->availableGeometry().center() - mainWindow_->rect().center());
    mainWindowController_ = new WindowController(mainWindow_, this);
    mainWindowController_->windowDidLoad();
    watch(mainWindow_);

    // The preferences entry of the application (Ctrl+,).
    auto* preferences = new QAction(mainWindow_);
    preferences->setShortcut(QKeySequence::Preferences);
    preferences->setShortcutContext(Qt::ApplicationShortcut);
    connect(preferences, &QAction::triggered, this, &AppDelegate::showPreferences);
    mainWindow_->addAction(preferences);
    return mainWindow_;
}

void AppDelegate::watch(Window* window)
{
    connect(window, &Window::windowClosed, this, &AppDelegate::windowClosed, Qt::UniqueConnection);
}

void AppDelegate::applicationDidFinishLaunching()
{
    UserDefaults::registerDefaults({{QStringLiteral("NSApplicationCrashOnExceptions"), true}});
    CrashReporter::start();
    applyAppearance();
    rootController = new PokerRootController(this);
    if (auto* wc = mainWindowController())
        wc->showLogin();
    updateStatusBarMenu();
    ImageLoader::shared()->clearMemory();
    QTimer::singleShot(500, this, [] { ReachabilityManager::shared()->start(); });
    Socket::shared();
    SkinControllerDataSource::shared();
    wakeObserver_ = new WakeObserver(this);
    connect(wakeObserver_, &WakeObserver::didWake, this, &AppDelegate::didWake);
    UserDefaults::appLaunched();

    addListener(&AppDelegate::goToLogin, NotificationNames::returnToLogin);
    addListener(&AppDelegate::handleJumpToTable, NotificationNames::jumpToTable);
    addListener(&AppDelegate::handleSocketConnecting, NotificationNames::socketConnecting);
    addListener(&AppDelegate::handleSocketConnected, NotificationNames::socketConnected);
    addListener(&AppDelegate::handleSocketDisonnected, NotificationNames::socketDisconnected);
    addListener(&AppDelegate::handleReconectionFailed, NotificationNames::reconnectionFailed);
    addListener(&AppDelegate::connectResponse, NotificationNames::connectResponseReceived);

    QPointer<AppDelegate> self(this);
    UserManager::shared()->onUserStateChanged = [self](bool) {
        if (self)
            self->updateStatusBarMenu();
    };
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
        activate(mainWindow_);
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

WindowController* AppDelegate::mainWindowController() const
{
    const auto windows = Window::allWindows();
    for (Window* w : windows)
        if (w->windowController() && qobject_cast<PokerRootController*>(w->contentViewController()))
            return w->windowController();
    for (Window* w : windows)
        if (w->windowController() && qobject_cast<LoginViewController*>(w->contentViewController()))
            return w->windowController();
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

GameViewController* AppDelegate::pokerController(int tableID) const
{
    for (const auto& c : pokerControllers)
        if (c && c->currentTableID == tableID)
            return c;
    return nullptr;
}

void AppDelegate::openTableWindow(int tableID)
{
    prune(pokerControllers);
    if (GameViewController* existing = pokerController(tableID)) {
        auto* window = existing->isViewLoaded() ? qobject_cast<Window*>(existing->view()->window()) : nullptr;
        if (!window || window->isClosing()) {
            // The window was lost: give the controller a new one.
            window = new Window(nullptr);
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setContentViewController(existing);
            window->setContentMinSize({TableWindowLayout::tableWidth, TableWindowLayout::tableHeight});
            window->setContentSize({TableWindowLayout::tableWidth, TableWindowLayout::tableHeight});
            activate(window);
            watch(window);
            addPokerWindowController(new WindowController(window, this));
            qDebug().noquote() << "I am recreating the window manually 2";
        }
        activate(window);
        return;
    }

    auto* controller = new GameViewController(tableID);
    pokerControllers.append(controller);
    auto* window = new Window(controller);
    window->setAttribute(Qt::WA_DeleteOnClose);
    watch(window);

    auto table = TableManager::shared()->getActiveTable(tableID);
    QString title = String::game(); // a table the engine does not hold gets a neutral title
    if (table && table->isTournament())
        title = String::tournament();
    else if (table && table->summary)
        title = table->summary->variant.getStringName();
    else if (table)
        title = Variant2(table->currentVariant()).getStringName();
    window->setWindowTitle(title);

    window->setContentMinSize({TableWindowLayout::tableWidth, TableWindowLayout::tableHeight});
    window->setContentSize({TableWindowLayout::tableWidth, TableWindowLayout::tableHeight});
    activate(window);
    auto* windowController = new WindowController(window, this);
    addPokerWindowController(windowController);
    windowController->showWindow();

    const QRect screen = screenFrame();
    const int k = int(pokerWindowControllers.size()) - 1;
    const QPointF origin = TableWindowLayout::tableWindowOrigin(k, screen.size());
    window->move(TableWindowLayout::frameTopLeft(origin, screen, window->frameGeometry().height()));
    window->setDelegate(windowController);
}

void AppDelegate::addPokerWindowController(WindowController* controller)
{
    pokerWindowControllers.append(controller);
    qDebug().noquote() << "addPokerWindowController";
}

void AppDelegate::removePokerController(GameViewController* controller)
{
    pokerControllers.removeAll(QPointer<GameViewController>(controller));
    prune(pokerControllers);
}

void AppDelegate::removePokerWindowController(WindowController* controller)
{
    if (pokerWindowControllers.removeAll(controller) > 0)
        controller->deleteLater();
}

void AppDelegate::removeTournamentController(TournamentViewController* controller)
{
    tournamentControllers.removeAll(QPointer<TournamentViewController>(controller));
    prune(tournamentControllers);
}

void AppDelegate::removeTournamentWindowController(WindowController* controller)
{
    if (tournamentWindowControllers.removeAll(controller) > 0)
        controller->deleteLater();
}

void AppDelegate::resizeWindowsToFit()
{
    if (pokerWindowControllers.isEmpty()) {
        if (rootController)
            showMessage(String::cantResize(), String::dontHaveAnyTables(), rootController->view());
        return;
    }
    const QRect screen = screenFrame();
    const QSizeF cell = TableWindowLayout::tileSize(screen.size());
    for (int i = 0; i < pokerWindowControllers.size(); ++i) {
        const auto place = TableWindowLayout::tilingCell(i);
        qDebug().noquote() << QStringLiteral("Setting new frame for: %1, and isBottom: %2, index: %3")
                                  .arg(i % 2 == 0 ? QStringLiteral("true") : QStringLiteral("false"),
                                       place.bottom ? QStringLiteral("true") : QStringLiteral("false"))
                                  .arg(i);
        Window* window = pokerWindowControllers[i]->window();
        if (!window)
            continue;
        // The cell's size wins over the window's minimum (a small screen's cell is smaller).
        window->setMinimumSize(window->minimumSize().boundedTo(cell.toSize()));
        window->setContentSize(cell);
        const QPointF origin = TableWindowLayout::cellOrigin(place, screen.size());
        const int frameHeight = window->height() + window->frameExtraHeight();
        window->move(TableWindowLayout::frameTopLeft(origin, screen, frameHeight));
        activate(window);
    }
}

void AppDelegate::handleJumpToTable(const Notification& notification)
{
    const auto tableID = notification.value<int>();
    if (!tableID)
        return;
    prune(pokerControllers);
    GameViewController* controller = pokerController(*tableID);
    if (!controller || !controller->isViewLoaded())
        return;
    if (auto* window = qobject_cast<Window*>(controller->view()->window()))
        activate(window);
}

void AppDelegate::closeAllGameWindows()
{
    prune(pokerControllers);
    const auto games = pokerControllers;
    for (const auto& game : games)
        if (game)
            game->leaveTable();
    pokerControllers.clear();

    prune(tournamentControllers);
    const auto tournaments = tournamentControllers;
    for (const auto& tournament : tournaments) {
        if (!tournament)
            continue;
        tournament->unsubscribeIfNotWatching();
        tournament->invalidateTimer();
        tournament->removeAddedListeners();
        if (tournament && tournament->isViewLoaded())
            if (auto* window = qobject_cast<Window*>(tournament->view()->window()))
                window->closeWindow();
    }
}

// MARK: - Tournament windows

void AppDelegate::openTournamentWindow(const std::shared_ptr<LobbyTable>& tournament)
{
    auto* controller = new TournamentViewController(tournament);
    tournamentControllers.append(controller);
    auto* window = new Window(controller);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (tournament)
        window->setWindowTitle(tournament->name);
    watch(window);
    window->setContentSize(QSizeF(TableWindowLayout::tournamentWidth, TableWindowLayout::tournamentHeight));
    activate(window);
    window->setContentMinSize(QSizeF(TableWindowLayout::tournamentWidth, TableWindowLayout::tournamentHeight));
    auto* windowController = new WindowController(window, this);
    window->setDelegate(windowController);
    tournamentWindowControllers.append(windowController);
    windowController->showWindow();
}

TournamentViewController* AppDelegate::tournamentController(int tournamentID) const
{
    for (const auto& c : tournamentControllers)
        if (c && c->tournament && c->tournament->tableID == tournamentID)
            return c;
    return nullptr;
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
        {String::quit(), act(&AppDelegate::quitApplication)},
    };
    delete statusItem_;
    statusItem_ = new StatusItem(String::capitalizingFirstLetter(Skin::current().name), entries, this);
}

void AppDelegate::lobby()
{
    if (!rootController)
        return;
    rootController->setSelectedIndex(0);
    rootController->switchToSelectedTab();
    if (auto* window = qobject_cast<Window*>(rootController->view()->window()))
        activate(window);
}

void AppDelegate::toggleHandHistory()
{
    if (!handHistoryView_ || !rootController)
        return;
    if (!handHistoryView_->isShowing()) {
        handHistoryView_->show(rootController->view());
        Socket::shared()->getHandHistory();
    } else {
        handHistoryView_->hide();
    }
}

void AppDelegate::togglePopupTicketBonusView()
{
    if (!rakeBackView_ || !rootController)
        return;
    if (!rakeBackView_->isShowing())
        rakeBackView_->show(rootController->view());
    else
        rakeBackView_->hide();
}

void AppDelegate::toggleRakeback()
{
    if (!rakeBackView_)
        return;
    rakeBackView_->type = 0;
    rakeBackView_->refreshContent();
    togglePopupTicketBonusView();
}

void AppDelegate::toggleTickets()
{
    if (!rakeBackView_)
        return;
    rakeBackView_->type = 1;
    rakeBackView_->refreshContent();
    togglePopupTicketBonusView();
}

void AppDelegate::showPreferences()
{
    if (!UserManager::shared()->currentUser) {
        auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Error"),
                                    QStringLiteral("Must be logged in to view preferences."), QMessageBox::Ok,
                                    mainWindow_);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    // One preferences window at a time: a second request brings the open one forward.
    if (preferencesWindow_) {
        activate(qobject_cast<Window*>(preferencesWindow_.data()));
        return;
    }
    auto* window = new Window(new PreferencesController);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(String::gameSettings());
    window->resize(480, 360);
    auto* controller = new PreferencesWindowController(window, window);
    window->setDelegate(controller);
    controller->showWindow();
    activate(window);
    const QRect screen = screenFrame();
    // The window's lower-left corner at the screen's centre.
    window->move(screen.left() + screen.width() / 2,
                 screen.top() + screen.height() / 2 - window->frameGeometry().height());
    preferencesWindow_ = window;
    preferencesWindowController = controller;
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
