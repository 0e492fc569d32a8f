// Table and tournament windows of the application delegate: opening, fronting, placement,
// re-tiling, the close rules and closing everything on the way back to the login screen.
#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "app/MainWindowController.h"
#include "app/PokerRootController.h"
#include "app/TableWindowLayout.h"
#include "engine/core/Socket.h"
#include "support/RecordingTransport.h"
#include "engine/core/UserDefaults.h"
#include "engine/table/TableManager.h"
#include "support/TableManagerTestAccess.h"
#include "widgets/controllers/Window.h"
#include "widgets/controllers/WindowController.h"

#include <QLabel>
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/Player.h"
#include "engine/table/TableInfo.h"
#include "engine/tournament/TournamentInfo.h"
#include "support/EngineTestState.h"
#include "table/window/GameViewController.h"
#include "tournament/TournamentViewController.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QtTest>

namespace {
RecordingTransport* gTransport = nullptr;

std::shared_ptr<ActiveTableModel> registerTable(int id, Variant2 variant = Variant2::omaha, std::optional<int> tournament = {})
{
    auto summary = std::make_shared<LobbyTable>();
    summary->tableID = id;
    summary->variant = variant;
    auto table = std::make_shared<ActiveTableModel>(id);
    table->summary = summary;
    table->tournamentID = tournament;
    TableManagerTestAccess::add(table);
    return table;
}

// The player sits at the table with cards in a running hand.
void seatMe(const std::shared_ptr<ActiveTableModel>& table)
{
    auto user = std::make_shared<User>();
    user->id = 7;
    UserManager::shared()->currentUser = user;
    auto me = std::make_shared<Player>();
    me->playerID = 7;
    me->showsCardBacks = true;
    table->info = std::make_shared<TableInfo>();
    table->info->handNumber = 12;
    table->info->players = {me};
    table->gameStatus = std::make_shared<GameStatusChange>();
    table->gameStatus->status = GameStatusType::flop;
}

Window* windowOf(BaseController* c) { return c ? qobject_cast<Window*>(c->view()->window()) : nullptr; }
} // namespace

class TestTableWindows : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<AppDelegate> delegate_;

    int count(const QString& command) const { return int(gTransport->sentCommands().count(command)); }
    // Unsubscriptions from tournaments (the window subscribes when it opens).
    int unsubscribeCount() const
    {
        const auto sent = gTransport->sent();
        return int(std::count_if(sent.begin(), sent.end(), [](const QJsonObject& c) {
            return c.value("cmd").toString() == "subscribeTournament" && !c.value("subscribe").toBool();
        }));
    }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        Animations::setSpeedFactor(0);
        Socket::setTransportFactory([] {
            auto t = std::make_unique<RecordingTransport>();
            gTransport = t.get();
            return t;
        });
    }

    void init()
    {
        testsupport::EngineTestState::reset(dir_.filePath("settings.ini"));
        delegate_ = std::make_unique<AppDelegate>();
        delegate_->terminate = [] {};
        delegate_->loadMainWindow()->show();
        delegate_->applicationDidFinishLaunching();
        QTRY_VERIFY(delegate_->isLaunched());
        gTransport->clear();
    }

    void cleanup() { delegate_.reset(); }

    void openingTheSameTableTwiceFrontsOneWindow()
    {
        registerTable(5);
        delegate_->openTableWindow(5);
        delegate_->openTableWindow(5);
        QCOMPARE(delegate_->pokerControllers().size(), 1);
        QCOMPARE(delegate_->pokerWindowControllers().size(), 1);
        Window* window = windowOf(delegate_->pokerControllers().first());
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Omaha"));
        QCOMPARE(window->size(), QSize(650, 467)); // 466.25 rounded up to whole points
        QCOMPARE(window->minimumSize(), QSize(650, 467));
        QCOMPARE(window->delegate(), delegate_->pokerWindowControllers().first());
    }

    void titles_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("tournament");
        QTest::addColumn<QString>("title");
        QTest::newRow("ring table") << true << false << "Omaha";
        QTest::newRow("tournament table") << true << true << "Tournament";
        QTest::newRow("table the engine does not hold") << false << false << "Game";
    }
    void titles()
    {
        QFETCH(bool, registered);
        QFETCH(bool, tournament);
        QFETCH(QString, title);
        if (registered)
            registerTable(8, Variant2::omaha, tournament ? std::optional<int>(80) : std::nullopt);
        delegate_->openTableWindow(8);
        QCOMPARE(windowOf(delegate_->pokerController(8))->windowTitle(), title);
    }

    void placementAndRetiling()
    {
        const QRect screen = AppDelegate::screenFrame();
        const int W = screen.width(), H = screen.height();
        struct Expect {
            bool right, bottom;
        };
        const QList<Expect> cells{{false, false}, {true, false}, {false, true}, {true, true}, {false, false},
                                  {true, false}, {false, true}, {true, true}, {false, false}, {true, false}};
        for (int k = 0; k < 10; ++k) {
            registerTable(100 + k);
            delegate_->openTableWindow(100 + k);
            const QRect frame = windowOf(delegate_->pokerController(100 + k))->frameGeometry();
            // the frame's bottom-left corner is the cell's
            QCOMPARE(frame.left() - screen.left(), cells[k].right ? W / 2 : 0);
            const int bottomFromScreenTop = frame.top() - screen.top() + frame.height();
            QCOMPARE(bottomFromScreenTop, cells[k].bottom ? H : H - (H / 2 - 15));
        }
        // re-tiling: every window's frame, the window manager's part included, fills a cell,
        // whatever size the window had before; the four frames of a screen overlap nowhere (a
        // lower window's title bar never covers the bottom of the one above)
        windowOf(delegate_->pokerController(103))->resize(900, 700);
        delegate_->resizeWindowsToFit();
        QList<QRect> tiled;
        for (int i = 0; i < 10; ++i) {
            Window* window = delegate_->pokerWindowControllers()[i]->window();
            const QRect frame = window->frameGeometry();
            QVERIFY2(frame.height() > window->height(), "the platform draws no frame to tile by");
            QCOMPARE(frame.size(), QSize(W / 2, H / 2 - 15));
            QCOMPARE(frame.left() - screen.left(), i % 2 ? W / 2 : 0);
            const bool bottom = i == 2 || i == 3 || i == 6 || i == 7;
            QCOMPARE(frame.top() - screen.top() + frame.height(), bottom ? H : H - (H / 2 - 15));
            if (i < 4) {
                for (const QRect& other : std::as_const(tiled))
                    QVERIFY2(!frame.intersects(other), qPrintable(QStringLiteral("window %1 covers another").arg(i)));
                tiled.append(frame);
            }
        }
    }

    void resizeWithoutTablesShowsAMessage()
    {
        delegate_->rootController()->view(); // the lobby root has its view
        delegate_->resizeWindowsToFit();
        auto* popup = delegate_->rootController()->view()->findChild<QivMessagePopup*>();
        QVERIFY(popup);
        QVERIFY(popup->mainLabel()->text().contains(QStringLiteral("You don't have any open tables")));
    }

    void closeIsRefusedWhilePlaying()
    {
        auto table = registerTable(9);
        seatMe(table);
        QVERIFY(table->imPlaying());
        delegate_->openTableWindow(9);
        GameViewController* game = delegate_->pokerController(9);
        Window* window = windowOf(game);
        QVERIFY(!window->close()); // the user's close
        QVERIFY(window->isVisible());
        QVERIFY(game->isLeaveQuestionShowing());
        QCOMPARE(delegate_->pokerControllers().size(), 1);
        QCOMPARE(count("leaveTable"), 0);

        // not playing any more: the window closes, leaves the table and drops its controllers
        table->gameStatus->status = GameStatusType::handOver;
        QPointer<Window> watched(window);
        QVERIFY(window->close());
        QCOMPARE(count("leaveTable"), 1);
        QVERIFY(!TableManager::shared()->getActiveTable(9));
        QCOMPARE(delegate_->pokerControllers().size(), 0);
        QCOMPARE(delegate_->pokerWindowControllers().size(), 0);
        QTRY_VERIFY(!watched);
    }

    // Quit ends the application at once: no window is asked to close, so a table in play
    // neither asks to be left nor holds the application open, and nothing is sent.
    void quitEndsWithoutClosingWindows()
    {
        delegate_->terminate = &AppDelegate::endApplication;
        auto playing = registerTable(5);
        seatMe(playing);
        registerTable(6);
        delegate_->openTableWindow(5);
        delegate_->openTableWindow(6);
        QPointer<Window> window = windowOf(delegate_->pokerController(5));
        QTRY_COMPARE(count(QStringLiteral("joinTable")), 1); // the watched table joins on appearing
        const QStringList before = gTransport->sentCommands();
        QEventLoop loop;
        QTimer::singleShot(0, delegate_.get(), [this] { delegate_->quitApplication(); });
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); }); // the application did not end
        QCOMPARE(loop.exec(), 0);
        QCOMPARE(gTransport->sentCommands(), before);
        QVERIFY(window && window->isVisible());
        QCOMPARE(delegate_->pokerControllers().size(), 2);
    }

    void jumpToTableFrontsItsWindow()
    {
        const auto three = registerTable(3);
        registerTable(4);
        const auto windowless = registerTable(77);
        delegate_->openTableWindow(3);
        delegate_->openTableWindow(4);
        emit windowless->jumpRequested(); // no window: nothing
        emit three->jumpRequested();
        QCOMPARE(delegate_->pokerControllers().size(), 2);
    }

    // Closing the lobby while a table is open keeps a way back to it: on a desktop with no
    // status area (the offscreen platform has none) the lobby is minimized, not hidden, and the
    // application goes on; with no other window open the close ends the application.
    void closingTheLobbyLeavesAWayBack_data()
    {
        QTest::addColumn<bool>("tableOpen");
        QTest::newRow("a table open") << true;
        QTest::newRow("nothing else open") << false;
    }
    void closingTheLobbyLeavesAWayBack()
    {
        QFETCH(bool, tableOpen);
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        int terminations = 0;
        delegate_->terminate = [&terminations] { ++terminations; };
        delegate_->mainWindowController()->showLobbyRoot();
        if (tableOpen) {
            registerTable(11);
            delegate_->openTableWindow(11);
        }
        Window* lobby = delegate_->mainWindow();
        lobby->close(); // the player's close
        if (!tableOpen) {
            QCOMPARE(terminations, 1);
            return;
        }
        QTRY_VERIFY(lobby->isMinimized());
        QVERIFY(lobby->isVisible());
        QVERIFY(!lobby->isClosing());
        QCOMPARE(terminations, 0);
        QCOMPARE(lobby->contentViewController(), delegate_->rootController());
        // the lobby comes back as it was
        lobby->makeKeyAndOrderFront();
        QVERIFY(!lobby->isMinimized() && lobby->isVisible());
    }

    // The application's preferences key works from a table window, also while the lobby is
    // hidden (where a status area brings it back).
    void preferencesKeyWorksFromATableWindow()
    {
        auto user = std::make_shared<User>();
        user->id = 7;
        UserManager::shared()->currentUser = user;
        delegate_->mainWindowController()->showLobbyRoot();
        registerTable(12);
        delegate_->openTableWindow(12);
        delegate_->mainWindow()->hide();
        Window* table = windowOf(delegate_->pokerController(12));
        table->makeKeyAndOrderFront();
        QVERIFY(QTest::qWaitForWindowActive(table));
        QVERIFY(!delegate_->preferencesWindowController());
        QTest::keyClick(table, Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(delegate_->preferencesWindowController());
        UserManager::shared()->currentUser = nullptr;
    }

    // Both ways back to the login screen close every window. On returnToLogin the engine's table
    // manager is cleared first, so the tables are gone and no leave command is sent; showing the
    // login screen while the tables are still known (after logout) leaves each of them.
    void returnToLoginClosesEverything_data()
    {
        QTest::addColumn<bool>("byEvent");
        QTest::addColumn<int>("leaves");
        QTest::newRow("returnToLogin") << true << 0;
        QTest::newRow("show login") << false << 2;
    }

    void returnToLoginClosesEverything()
    {
        QFETCH(bool, byEvent);
        QFETCH(int, leaves);
        registerTable(1);
        registerTable(2);
        delegate_->openTableWindow(1);
        delegate_->openTableWindow(2);
        auto tournament = std::make_shared<LobbyTable>();
        tournament->tableID = 900;
        tournament->name = "Sunday";
        delegate_->openTournamentWindow(tournament);
        QCOMPARE(delegate_->tournamentController(900)->tournament, tournament);
        QCOMPARE(windowOf(delegate_->tournamentController(900))->size(), QSize(1250, 750));
        QPointer<Window> table1 = windowOf(delegate_->pokerController(1));
        QPointer<Window> table2 = windowOf(delegate_->pokerController(2));

        delegate_->mainWindowController()->showLobbyRoot();
        if (byEvent)
            postNotification(NotificationNames::returnToLogin);
        else
            delegate_->mainWindowController()->showLogin();

        QCOMPARE(delegate_->pokerControllers().size(), 0); // at once
        QCOMPARE(count("leaveTable"), leaves);
        QVERIFY(TableManager::shared()->activeTables().isEmpty());
        // an unwatched tournament hears two unsubscribes: one of its own, one from its window
        QCOMPARE(unsubscribeCount(), 2);
        QCOMPARE(delegate_->tournamentControllers().size(), 0);
        QVERIFY(qobject_cast<LoginViewController*>(delegate_->mainWindow()->contentViewController()));
        // the table windows close 0.33 s later, and their window controllers go with them
        QVERIFY(table1 && table2);
        QTRY_VERIFY(!table1 && !table2);
        QCOMPARE(delegate_->pokerWindowControllers().size(), 0);
        QCOMPARE(count("leaveTable"), leaves);
    }

    // Back at the login screen the old window still takes 0.33 s to close. A window opened for the
    // same table in the meantime keeps its table: the closing one no longer speaks for it.
    void reopeningATableWhileItsOldWindowCloses()
    {
        registerTable(1);
        delegate_->openTableWindow(1);
        QPointer<Window> old = windowOf(delegate_->pokerController(1));
        delegate_->mainWindowController()->showLobbyRoot();
        delegate_->mainWindowController()->showLogin();
        QVERIFY(!delegate_->pokerController(1));
        QVERIFY(old);

        const auto again = registerTable(1);
        delegate_->mainWindowController()->showLobbyRoot();
        delegate_->openTableWindow(1);
        GameViewController* game = delegate_->pokerController(1);
        QVERIFY(game);
        const int leaves = count("leaveTable");
        QTRY_VERIFY(!old);
        QCOMPARE(TableManager::shared()->getActiveTable(1), again);
        QCOMPARE(count("leaveTable"), leaves);
        QVERIFY(windowOf(game)->isVisible());
    }

    // Closing a tournament window unsubscribes unless the tournament's details are loaded and
    // the player watches one of its tables or has a table in it.
    void closingATournamentWindowUnsubscribes_data()
    {
        QTest::addColumn<bool>("details");
        QTest::addColumn<bool>("watching");
        QTest::addColumn<bool>("ownTable");
        QTest::addColumn<int>("unsubscribes");
        QTest::newRow("no details") << false << true << true << 1;
        QTest::newRow("details only") << true << false << false << 1;
        QTest::newRow("watching a table") << true << true << false << 0;
        QTest::newRow("own table") << true << false << true << 0;
    }
    void closingATournamentWindowUnsubscribes()
    {
        QFETCH(bool, details);
        QFETCH(bool, watching);
        QFETCH(bool, ownTable);
        QFETCH(int, unsubscribes);
        auto tournament = std::make_shared<LobbyTable>();
        tournament->tableID = 901;
        tournament->gameType = wire::LobbyMode::tournaments; // a scheduled one: its window counts down
        if (details)
            tournament->details = std::make_shared<TournamentInfo>();
        if (ownTable)
            tournament->myTable = 77;
        if (watching)
            UserManager::shared()->addSpectatingTournamentObject(901, 77);
        delegate_->openTournamentWindow(tournament);
        TournamentViewController* controller = delegate_->tournamentController(901);
        QVERIFY(controller->timer && controller->timer->isActive());
        Window* window = windowOf(controller);
        QVERIFY(window->close());
        UserManager::shared()->removeSpectatingTournamentObject(901);
        QCOMPARE(unsubscribeCount(), unsubscribes);
        if (unsubscribes)
            QCOMPARE(gTransport->sent().last().value("subscribe").toBool(), false);
        QCOMPARE(delegate_->tournamentWindowControllers().size(), 0);
        QVERIFY(!delegate_->tournamentController(901));
    }

    void sizeClasses_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("size");
        QTest::newRow("smallest window") << 650.0 << 466.25 << int(TableSizeClass::verySmall);
        QTest::newRow("narrow") << 710.0 << 900.0 << int(TableSizeClass::verySmall);
        QTest::newRow("small") << 800.0 << 600.0 << int(TableSizeClass::small);
        QTest::newRow("medium") << 1000.0 << 700.0 << int(TableSizeClass::medium);
        QTest::newRow("wide but not tall enough") << 1400.0 << 930.0 << int(TableSizeClass::medium);
        QTest::newRow("big") << 1341.0 << 931.0 << int(TableSizeClass::big);
    }
    void sizeClasses()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, size);
        QCOMPARE(int(GameViewController::gameSize(width, height)), size);
    }
};

QTEST_MAIN(TestTableWindows)
#include "tst_tablewindows.moc"
