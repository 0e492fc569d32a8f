// Windows opened from the lobby, in the whole client on the local room: the player's first road
// (log in, open three ring tables from the list, see them tile, close them, close the client),
// double clicks that front an open window, tournament windows, the player's active tables opened
// again after event 28, the hand replay's window, and the self-exclusion answer.

#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "app/DialogFactory.h"
#include "app/PokerRootController.h"
#include "app/TableWindowLayout.h"
#include "app/Window.h"
#include "engine/account/UserManager.h"
#include "engine/core/LocalRoomTransport.h"
#include "engine/core/Socket.h"
#include "engine/lobby/LobbyTableList.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/room/Room.h"
#include "engine/room/lobby/TableDirectory.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/TableManager.h"
#include "lobby/GameModeButton.h"
#include "lobby/LobbyViewController.h"
#include "lobby/MACOSLobbyTableView.h"
#include "support/EngineTestState.h"
#include "table/window/GameViewController.h"
#include "tournament/TournamentViewController.h"
#include "widgets/Buttons.h"
#include "widgets/TextFields.h"
#include "widgets/VirtualTableView.h"
#include "widgets/platform/Animations.h"

#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

class TestLobbyOpening : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    int file_ = 0;
    int terminations_ = 0;
    std::unique_ptr<AppDelegate> delegate_;

    LoginViewController* login() const
    {
        return qobject_cast<LoginViewController*>(delegate_->mainWindow()->contentViewController());
    }
    LobbyViewController* lobby() const { return delegate_->rootController()->lobby; }
    VirtualTableView* table() const { return lobby()->tableView()->table(); }
    room::Room* room() const { return static_cast<LocalRoomTransport*>(Socket::shared()->transport())->room(); }

    // Saves a grab of the screen when POKER_GRAB_DIR names a folder (under xvfb-run the whole
    // X screen, otherwise each window).
    void grab(const QString& name) const
    {
        const QString dir = qEnvironmentVariable("POKER_GRAB_DIR");
        if (dir.isEmpty())
            return;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(dir).filePath(name + QStringLiteral(".png")));
            return;
        }
        delegate_->mainWindow()->grab().save(QDir(dir).filePath(name + QStringLiteral("-main.png")));
        int k = 0;
        for (GameViewController* c : delegate_->pokerControllers())
            if (c->isViewLoaded())
                c->view()->window()->grab().save(QDir(dir).filePath(name + QStringLiteral("-table%1.png").arg(++k)));
    }

    // The client started, a demo player logged in with the keyboard and the mouse, the lobby's
    // first list shown.
    void startLoggedIn(const QString& user = QStringLiteral("alice"), const QString& password = QStringLiteral("river-alice-21"))
    {
        delegate_ = std::make_unique<AppDelegate>();
        delegate_->terminate = [this] { ++terminations_; };
        delegate_->loadMainWindow()->show();
        delegate_->applicationDidFinishLaunching();
        QVERIFY(QTest::qWaitForWindowExposed(delegate_->mainWindow()));
        QTRY_VERIFY_WITH_TIMEOUT(Socket::shared()->status() == ConnectionStatus::connected, 10000);
        QTRY_VERIFY(!DialogFactory::shared()->isShowing());
        QVERIFY(login());
        QTest::mouseClick(login()->userTF, Qt::LeftButton);
        QTest::keyClicks(login()->userTF, user);
        QTest::mouseClick(login()->passTF, Qt::LeftButton);
        QTest::keyClicks(login()->passTF, password);
        QTest::mouseClick(login()->loginButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(UserManager::shared()->isLoggedIn(), 10000);
        QTRY_VERIFY(qobject_cast<PokerRootController*>(delegate_->mainWindow()->contentViewController()));
        QTRY_VERIFY_WITH_TIMEOUT(table()->rowCount() > 0, 5000); // the list comes without a tab click
    }

    QPoint rowCentre(int row) const
    {
        table()->scrollToRow(row);
        return QPoint(table()->viewport()->width() / 2,
                      row * table()->rowHeight() - table()->visibleRect().top() + table()->rowHeight() / 2);
    }
    void doubleClickRow(int row)
    {
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, rowCentre(row));
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, rowCentre(row));
    }
    Window* windowOf(BaseController* c) const
    {
        return c && c->isViewLoaded() ? qobject_cast<Window*>(c->view()->window()) : nullptr;
    }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // no secret service: the login stays in memory
        qputenv("POKER_KEYCHAIN_SERVICE", "PokerRoom lobby opening test");
        qputenv("POKER_ROOM_DIR", dir_.filePath("room").toLocal8Bit());
        Animations::setSpeedFactor(0);
    }

    void init()
    {
        testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings%1.ini").arg(++file_)));
        terminations_ = 0;
    }

    void cleanup()
    {
        delegate_.reset();
        DialogFactory::shared()->hide();
    }

    // The first road through the client as a player takes it.
    void firstRoad()
    {
        startLoggedIn();
        grab(QStringLiteral("road-1-lobby"));

        // Three public ring tables, opened with a double click each.
        QList<int> picked;
        for (int row = 0; row < table()->rowCount() && picked.size() < 3; ++row)
            if (!lobby()->filteredTables().at(row)->isPrivate)
                picked << row;
        QList<int> ids;
        for (int row : picked) {
            doubleClickRow(row);
            ids << lobby()->filteredTables().tableID(row);
        }
        QTRY_COMPARE(delegate_->pokerControllers().size(), 3);
        const QRect screen = AppDelegate::screenFrame();
        QList<QPoint> corners;
        for (int k = 0; k < 3; ++k) {
            GameViewController* c = delegate_->pokerControllers().at(k);
            QCOMPARE(c->currentTableID, ids.at(k));
            Window* w = windowOf(c);
            QVERIFY(w);
            QTRY_VERIFY(w->isVisible());
            QCOMPARE(w->size(), QSize(650, 466)); // 650 x 466.25
            // Each in the next cell of the screen.
            const QPointF origin = TableWindowLayout::tableWindowOrigin(k, screen.size());
            QCOMPARE(w->pos(), TableWindowLayout::frameTopLeft(origin, screen, w->frameGeometry().height()));
            corners << w->pos();
        }
        QCOMPARE(QSet<QPoint>(corners.begin(), corners.end()).size(), 3);
        grab(QStringLiteral("road-2-three-tables"));

        // A second double click on an open table brings its window forward, no second one.
        const int modelsBefore = int(TableManager::shared()->activeTables.size());
        doubleClickRow(picked.first());
        QTest::qWait(50);
        QCOMPARE(delegate_->pokerControllers().size(), 3);
        QCOMPARE(int(TableManager::shared()->activeTables.size()), modelsBefore);

        // Closing the table windows leaves the tables.
        for (GameViewController* c : delegate_->pokerControllers())
            windowOf(c)->close();
        QTRY_COMPARE(delegate_->pokerControllers().size(), 0);
        for (int id : ids)
            QTRY_VERIFY(!TableManager::shared()->getActiveTable(id));
        grab(QStringLiteral("road-3-tables-closed"));

        // Closing the last window logs out and ends the client.
        delegate_->mainWindow()->close();
        QCOMPARE(terminations_, 1);
        QVERIFY(!UserManager::shared()->isLoggedIn());
    }

    void tournamentRowsOpenOneTournamentWindow()
    {
        startLoggedIn();
        const int before = int(TableManager::shared()->activeTables.size());
        QTest::mouseClick(lobby()->gameModeButtons().at(1), Qt::LeftButton); // sit & go
        QTRY_VERIFY(table()->rowCount() > 0 && lobby()->filteredTables().at(0)->gameType == 1);
        const int id = lobby()->filteredTables().tableID(0);
        doubleClickRow(0);
        QTRY_COMPARE(delegate_->tournamentControllers().size(), 1);
        QVERIFY(delegate_->tournamentController(id));
        doubleClickRow(0);
        QTest::qWait(50);
        QCOMPARE(delegate_->tournamentControllers().size(), 1); // fronted, not opened again
        QCOMPARE(delegate_->pokerControllers().size(), 0);
        QCOMPARE(int(TableManager::shared()->activeTables.size()), before);
    }

    // Event 28: each active table without a window opens half a second later (through 37); a
    // table that has a window is left alone.
    void activeTablesOpenAgain()
    {
        startLoggedIn();
        doubleClickRow(0);
        QTRY_COMPARE(delegate_->pokerControllers().size(), 1);
        const int open = delegate_->pokerControllers().first()->currentTableID;
        // The room tells the player's tables (as after a resumed session): the open one and two
        // more that have no window.
        QJsonArray tables{room()->tableDirectory().ringWire(open), room()->tableDirectory().ringWire(1001),
                          room()->tableDirectory().ringWire(1003)};
        if (open == 1001 || open == 1003)
            tables = {room()->tableDirectory().ringWire(open), room()->tableDirectory().ringWire(1002),
                      room()->tableDirectory().ringWire(1004)};
        QElapsedTimer clock;
        clock.start();
        room()->post({{"type", "activeTables"}, {"tables", tables}});
        QTRY_COMPARE(delegate_->pokerControllers().size(), 3);
        QVERIFY(clock.elapsed() >= 450);
        // Told again: every table has its window; nothing more opens.
        room()->post({{"type", "activeTables"}, {"tables", tables}});
        QTest::qWait(700);
        QCOMPARE(delegate_->pokerControllers().size(), 3);
    }

    void handReplayOpensTheReplayTable()
    {
        startLoggedIn();
        postNotification(NotificationNames::replayerDataReceived, std::make_shared<HandReplayData>());
        QTest::qWait(20);
        QCOMPARE(delegate_->pokerControllers().size(), 0); // an empty replay opens nothing
        auto replay = std::make_shared<HandReplayData>();
        replay->maxPlayers = 6;
        replay->tableInfo = {{"name", "Aurora"}, {"variant", 0}, {"currencyID", 18}};
        replay->hands = {QJsonObject{{"type", "tableReset"}}};
        TableManager::shared()->loadReplay(replay); // registers the replay table, then event 26
        QTRY_VERIFY(delegate_->pokerController(TableIDs::replay));
    }

    void selfExclusionLogsOut_data()
    {
        QTest::addColumn<bool>("excluded");
        QTest::newRow("excluded") << true;
        QTest::newRow("refused") << false;
    }

    void selfExclusionLogsOut()
    {
        QFETCH(bool, excluded);
        startLoggedIn();
        postNotification(NotificationNames::selfExclusionResponse, excluded);
        QCOMPARE(UserManager::shared()->isLoggedIn(), !excluded);
        QTRY_COMPARE(bool(login()), excluded);
        postNotification(NotificationNames::selfExclusionResponse, 1); // not a Bool: ignored
        QCOMPARE(bool(login()), excluded);
    }
};

QTEST_MAIN(TestLobbyOpening)
#include "tst_lobbyopening.moc"
