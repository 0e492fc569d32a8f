// Windows opened from the lobby, in the whole client on the local room: a double click opens a
// ring table's or a tournament's window, fronts one already open and makes a lost one again; the
// player's active tables open again half a second after the room lists them; the hand replay's
// window; the self-exclusion answer.

#include "account/LobbyProfileView.h"
#include "app/TableWindowLayout.h"
#include "engine/core/Strings.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/room/lobby/TableDirectory.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/LobbyTableList.h"
#include "engine/table/Player.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "support/TableManagerTestAccess.h"
#include "lobby/CurrencyButton.h"
#include "lobby/LobbyCurrencyView.h"
#include "lobby/LobbyPreviewTableView.h"
#include "lobby/LobbySectionContainerView.h"
#include "lobby/LobbyWindowOpener.h"
#include "support/EngineTestState.h"
#include "support/RunningClient.h"
#include "table/window/GameViewController.h"
#include "tournament/TournamentViewController.h"
#include "widgets/Buttons.h"
#include "widgets/GameModeButton.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/TextFields.h"
#include "widgets/platform/Animations.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>

class TestLobbyOpening : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    int file_ = 0;
    testsupport::RunningClient client_;

    LobbyViewController* lobby() const { return client_.lobby(); }
    AppDelegate* app() const { return client_.delegate.get(); }

public:
    enum Before { nothing, opened, openedThenLost };
    Q_ENUM(Before)

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // no secret service: the login stays in memory
        qputenv("POKER_KEYCHAIN_SERVICE", "PokerRoom lobby opening test");
        qputenv("POKER_ROOM_DIR", dir_.filePath("room").toLocal8Bit());
        Animations::setSpeedFactor(0);
    }

    void init() { testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings%1.ini").arg(++file_))); }

    void cleanup()
    {
        client_.delegate.reset();
        Skin::shared()->setSkinID(SkinIDs::house);
        DialogFactory::shared()->hide();
    }

    // A double click on a row, in the mode of that tab, when the row's window is not open, is
    // open, or was lost (its controller kept, its window gone).
    void doubleClickOpensOrFronts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<Before>("before");
        QTest::newRow("ring table") << 0 << nothing;
        QTest::newRow("ring table already open: fronted") << 0 << opened;
        QTest::newRow("ring table's window lost: made again") << 0 << openedThenLost;
        QTest::newRow("sit & go") << 1 << nothing;
        QTest::newRow("sit & go already open: fronted") << 1 << opened;
        QTest::newRow("tournament's window lost: made again") << 2 << openedThenLost;
    }

    void doubleClickOpensOrFronts()
    {
        QFETCH(int, mode);
        QFETCH(Before, before);
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        if (wire::LobbyMode(mode) != PokerFilters::shared()->mode) {
            QTest::mouseClick(lobby()->gameModeButtons().at(mode), Qt::LeftButton);
            QTRY_VERIFY(client_.list()->rowCount() > 0 && lobby()->filteredTables().at(0)->isTournament());
        }
        const bool ring = mode == 0;
        auto listed = [&]() -> QList<BaseController*> {
            QList<BaseController*> out;
            if (ring)
                for (auto* c : app()->pokerControllers())
                    out << c;
            else
                for (auto* c : app()->tournamentControllers())
                    out << c;
            return out;
        };
        auto windowControllers = [&] { return ring ? app()->pokerWindowControllers() : app()->tournamentWindowControllers(); };

        const int row = 0;
        const int id = lobby()->filteredTables().tableID(row);
        BaseController* first = nullptr;
        Window* firstWindow = nullptr;
        if (before != nothing) {
            client_.doubleClickRow(row);
            QTRY_COMPARE(listed().size(), 1);
            first = listed().first();
            firstWindow = client_.windowOf(first);
            QVERIFY(firstWindow);
        }
        if (before == openedThenLost) {
            // The window lets its controller go and closes; the controller stays listed.
            firstWindow->releaseContentViewController();
            firstWindow->close();
            QTRY_COMPARE(windowControllers().size(), 0);
            QCOMPARE(listed().size(), 1);
        }
        const int models = int(TableManager::shared()->activeTables().size());

        client_.doubleClickRow(row);
        QTRY_COMPARE(listed().size(), 1);
        QTRY_COMPARE(windowControllers().size(), 1);
        BaseController* c = listed().first();
        Window* w = client_.windowOf(c);
        QVERIFY(w);
        QTRY_VERIFY(w->isVisible());
        if (before != nothing)
            QCOMPARE(c, first); // the same screen, never a second one
        if (before == opened)
            QCOMPARE(w, firstWindow);
        if (ring) {
            QCOMPARE(static_cast<GameViewController*>(c)->currentTableID(), id);
            QCOMPARE(w->size(), QSize(650, 467)); // 650 x 466.25, the minimum rounded up
            QVERIFY(TableManager::shared()->getActiveTable(id));
            // The model is registered once, by the first opening.
            QCOMPARE(int(TableManager::shared()->activeTables().size()), models + (before == nothing ? 1 : 0));
        } else {
            QVERIFY(app()->tournamentController(id));
            QCOMPARE(app()->pokerControllers().size(), 0);
        }

        // Closing the window, first or made again, lets its screen go: a table is left.
        QPointer<BaseController> screen(c);
        w->close();
        QTRY_VERIFY(!screen);
        QCOMPARE(listed().size(), 0);
        QCOMPARE(windowControllers().size(), 0);
        if (ring)
            QTRY_VERIFY(!TableManager::shared()->getActiveTable(id));
    }

    // The preview's join: the table's window opens and the player takes its first empty seat;
    // a second join takes no second seat.
    void joinOpensTheTableAndTakesASeat()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        constexpr int id = 1001; // a dollar table with free seats
        QVERIFY(lobby()->filteredTables().find(id));
        lobby()->windowOpener()->joinTable(id);
        QTRY_VERIFY(app()->pokerController(id));
        auto mySeat = []() -> std::optional<int> {
            const auto table = TableManager::shared()->getActiveTable(id);
            const auto me = table && table->info ? table->info->myPlayer() : nullptr;
            return me ? std::optional<int>(me->seatNumber) : std::nullopt;
        };
        QTRY_VERIFY_WITH_TIMEOUT(mySeat(), 10000);
        const int seat = *mySeat();
        lobby()->windowOpener()->joinTable(id);
        QTest::qWait(200);
        QCOMPARE(mySeat(), std::optional<int>(seat));
        QCOMPARE(app()->pokerControllers().size(), 1);
        lobby()->windowOpener()->joinTable(-5); // not in the list: nothing
        QCOMPARE(app()->pokerControllers().size(), 1);
    }

    // The mini table's Open and Join act on the table the side panel shows.
    void thePanelsButtonsActOnTheTableItShows_data()
    {
        QTest::addColumn<bool>("join");
        QTest::newRow("open") << false;
        QTest::newRow("join") << true;
    }

    void thePanelsButtonsActOnTheTableItShows()
    {
        QFETCH(bool, join);
        Skin::shared()->setSkinID(SkinIDs::royalFlushClub);
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        constexpr int id = 1001; // a table with free seats, named "Aurora"
        QTest::mouseClick(client_.list()->viewport(), Qt::LeftButton, {},
                          client_.rowCentre(int(lobby()->filteredTables().indexOf(id))));
        LobbyPreviewTableView* preview = lobby()->segmentContainerView()->previewRing();
        QVERIFY(preview->showsMiniTable());
        QTRY_VERIFY(lobby()->segmentContainerView()->table()->selectedDetails);
        QCOMPARE(lobby()->segmentContainerView()->table()->tableID, id);

        ZeltaButton* button = join ? preview->joinButton() : preview->openButton();
        QTRY_VERIFY(button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(app()->pokerController(id));
        if (join)
            QTRY_VERIFY_WITH_TIMEOUT(TableManager::shared()->getActiveTable(id)->info
                                         && TableManager::shared()->getActiveTable(id)->info->myPlayer(),
                                     10000);
    }

    // A player logs out with an entry selected, a search typed and another tab chosen; the next
    // player on the client finds the lobby as a fresh login does: the first tab, no search, no
    // selection, the side panel empty, and a list of his own. A currency switch keeps showing
    // its currency, and the list stays in it.
    void theNextPlayerStartsClean_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("skin");
        QTest::newRow("ring table selected") << 0 << SkinIDs::house;
        QTest::newRow("tournament selected") << 2 << SkinIDs::house;
        QTest::newRow("currency switch") << 2 << SkinIDs::royalFlushClub;
    }

    void theNextPlayerStartsClean()
    {
        QFETCH(int, tab);
        QFETCH(int, skin);
        Skin::shared()->setSkinID(skin);
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        LobbySectionContainerView* panel = lobby()->segmentContainerView();
        if (tab != 0) {
            auto* tabButton = lobby()->view()->findChild<GameModeButton*>(QStringLiteral("gameModeButton%1").arg(tab));
            QTest::mouseClick(tabButton, Qt::LeftButton);
            QTRY_VERIFY(client_.list()->rowCount() > 0);
            QVERIFY(lobby()->filteredTables().at(0)->isTournament());
        }
        auto* currencySwitch = lobby()->view()->findChild<LobbyCurrencyView*>(QStringLiteral("currencyView"));
        if (currencySwitch) {
            QTest::mouseClick(currencySwitch->findChild<CurrencyButton*>(QStringLiteral("secondCurrencyButton"))->image(), Qt::LeftButton);
            QTRY_VERIFY(client_.list()->rowCount() > 0);
        }
        const QString currency = PokerFilters::shared()->filter(QStringLiteral("Currency"));
        QCOMPARE(!currency.isEmpty(), bool(currencySwitch));
        const auto first = lobby()->filteredTables().at(0);
        QTest::mouseClick(client_.list()->viewport(), Qt::LeftButton, {}, client_.rowCentre(0));
        QTRY_VERIFY(panel->table() && panel->table()->tableID == first->tableID);
        QTest::mouseClick(lobby()->searchTextField()->textField(), Qt::LeftButton);
        QTest::keyClicks(lobby()->searchTextField()->textField(), first->name.left(3));
        QVERIFY(lobby()->filteredTables().find(first->tableID));
        QCOMPARE(lobby()->selectedLobbyID(), std::optional<int>(first->tableID));

        auto* profile = app()->mainWindow()->findChild<LobbyProfileView*>();
        QVERIFY(profile);
        QTest::mouseClick(profile->logoutButton(), Qt::LeftButton);
        QTRY_VERIFY(profile->logoutPopup()->isShowing());
        QTest::mouseClick(profile->logoutPopup()->logoutButton(), Qt::LeftButton);
        QTRY_VERIFY(client_.login());
        client_.typeLogin(QStringLiteral("bob"), QStringLiteral("turn-bob-34"));
        QTRY_VERIFY(!client_.login());
        QTRY_VERIFY(client_.list()->rowCount() > 0);

        QCOMPARE(lobby()->selectedLobbyID(), std::nullopt);
        QVERIFY(!panel->table());
        QCOMPARE(panel->previewRing()->findChild<LabelText*>(QStringLiteral("centerLabel"))->text(), String::noTableSelected());
        QCOMPARE(PokerFilters::shared()->mode, Skin::current().defaultLobbyMode);
        for (GameModeButton* button : lobby()->gameModeButtons())
            QCOMPARE(button->isSelected(), button->tag() == 0);
        QVERIFY(!lobby()->filteredTables().at(0)->isTournament());
        QVERIFY(lobby()->searchTextField()->textField()->text().isEmpty());
        QVERIFY(PokerFilters::shared()->search.isEmpty());
        QCOMPARE(PokerFilters::shared()->filter(QStringLiteral("Currency")), currency);
    }

    // activeTablesChanged: each active table without a window opens half a second later (through
    // openTableRequested); a table that has a window is left alone. Told again, nothing more opens.
    void activeTablesOpenHalfASecondLater()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        client_.doubleClickRow(0);
        QTRY_COMPARE(app()->pokerControllers().size(), 1);
        const int open = app()->pokerControllers().first()->currentTableID();
        QList<int> others;
        for (int row = 1; row < lobby()->filteredTables().size() && others.size() < 2; ++row)
            others << lobby()->filteredTables().tableID(row);
        QCOMPARE(others.size(), 2);
        const auto& directory = client_.room()->tableDirectory();
        const QJsonArray tables{directory.ringWire(open), directory.ringWire(others[0]), directory.ringWire(others[1])};

        QElapsedTimer clock;
        clock.start();
        client_.room()->post({{"type", "activeTables"}, {"tables", tables}});
        QTRY_COMPARE(app()->pokerControllers().size(), 3);
        QVERIFY(clock.elapsed() >= LobbyWindowOpener::reopenDelayMs - 50);
        for (int id : others)
            QVERIFY(app()->pokerController(id));

        client_.room()->post({{"type", "activeTables"}, {"tables", tables}});
        QTest::qWait(LobbyWindowOpener::reopenDelayMs + 200);
        QCOMPARE(app()->pokerControllers().size(), 3);
        QCOMPARE(app()->pokerWindowControllers().size(), 3);
    }

    // The link drops just as a table window opens (its join is lost with the link) while another
    // window shows its table: once the session goes on over a new link, both join again and
    // show the room's fresh state, buy-in limits included.
    void windowsJoinAgainWhenTheLinkComesBack()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        Socket::shared()->setReconnectPolicy(5, 20);
        const int first = lobby()->filteredTables().tableID(0);
        const int second = lobby()->filteredTables().tableID(1);
        const auto model = [](int id) { return TableManagerTestAccess::writable(id); };
        client_.doubleClickRow(0);
        QTRY_VERIFY(model(first) && model(first)->info && model(first)->maxBuyInUnits > 0);
        model(first)->maxBuyInUnits = 0; // what the window shows goes stale while the link is down

        QSignalSpy resumed(UserManager::shared(), &UserManager::sessionResumed);
        client_.doubleClickRow(1); // the window shows; its join would leave on the loop's next turn
        static_cast<LocalRoomTransport*>(Socket::shared()->transport())->close();
        QTRY_COMPARE(app()->pokerControllers().size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(resumed.size(), 1, 10000);
        for (int id : {first, second}) {
            QTRY_VERIFY(model(id) && model(id)->info);
            QTRY_VERIFY(model(id)->maxBuyInUnits > 0);
        }
        QTRY_VERIFY(!DialogFactory::shared()->isShowing());
    }

    void handReplayOpensTheReplayTable()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        postNotification(NotificationNames::replayerDataReceived, std::make_shared<HandReplayData>());
        QTest::qWait(20);
        QCOMPARE(app()->pokerControllers().size(), 0); // an empty replay opens nothing
        auto replay = std::make_shared<HandReplayData>();
        replay->maxPlayers = 6;
        replay->tableInfo = {{"name", "Aurora"}, {"variant", 0}, {"currencyID", 18}};
        replay->hands = {QJsonObject{{"type", "tableReset"}}};
        // Registers the replay table, then posts replayerDataReceived.
        TableManager::shared()->loadReplay(replay);
        QTRY_VERIFY(app()->pokerController(TableIDs::replay));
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
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        client_.doubleClickRow(0);
        QTRY_COMPARE(app()->pokerControllers().size(), 1);
        postNotification(NotificationNames::selfExclusionResponse, excluded);
        QCOMPARE(UserManager::shared()->isLoggedIn(), !excluded);
        QTRY_COMPARE(bool(client_.login()), excluded);
        // Back at the login screen, the table windows are gone.
        QTRY_COMPARE(app()->pokerControllers().size(), excluded ? 0 : 1);
        postNotification(NotificationNames::selfExclusionResponse, 1); // not a Bool: ignored
        QCOMPARE(bool(client_.login()), excluded);
        if (!excluded)
            return;
        // Logging in again (another player here) after the engine forgot the list (as a lost
        // session does) asks for a fresh one without a tab click.
        TableManager::shared()->lobbyTables = {};
        client_.typeLogin(QStringLiteral("bob"), QStringLiteral("turn-bob-34"));
        QTRY_VERIFY(!TableManager::shared()->lobbyTables.isEmpty());
        QTRY_VERIFY(client_.list()->rowCount() > 0);
    }
};

QTEST_MAIN(TestLobbyOpening)
#include "tst_lobbyopening.moc"
