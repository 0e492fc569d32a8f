// Tournaments played in the whole client on the local room: a six-player sit & go (the player and
// five computer players) from the lobby's double click and the register button to its winner,
// with the table window's strip and break veil, the tournament window's standings following the
// bust-outs, every chip accounted for while it plays and the prizes paid by the payout table to
// the unit; a player moved to another table, whose window follows him with his chips; and a
// watched table broken up, whose window goes on at the table that took its players.

#include "engine/account/UserManager.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/room/Room.h"
#include "engine/room/table/TableService.h"
#include "engine/room/tournament/Tournament.h"
#include "engine/room/tournament/TournamentPlay.h"
#include "engine/room/tournament/TournamentService.h"
#include "engine/room/tournament/TournamentTableDealer.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/LobbyTableList.h"
#include "engine/table/Player.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "engine/tournament/TournamentInfo.h"
#include "lobby/LobbyWindowOpener.h"
#include "lobby/LobbyViewController.h"
#include "support/EngineTestState.h"
#include "support/RunningClient.h"
#include "support/ScreenGrab.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/PauseView.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/TableExtraDetailView.h"
#include "table/window/GameViewController.h"
#include "table/window/TableContainerView.h"
#include "tournament/TournamentSecondContainer.h"
#include "tournament/TournamentViewController.h"
#include "tournament/TourneyRegisterConfirmPopup.h"
#include "widgets/BetButton.h"
#include "widgets/GameModeButton.h"
#include "widgets/Labels.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/AlertManager.h"
#include "widgets/popups/PasswordPrompt.h"
#include "widgets/popups/QivAlertView.h"

#include <QTemporaryDir>

#include <algorithm>

using namespace room::tournament;

namespace {
constexpr int kSixMax = 2001; // 500 + 50, six players, 1,500 chips, turbo levels, standard payouts
constexpr int kDollar = 16;
constexpr int kAlice = 101;
constexpr int kClub = 3006; // private: "club-2026"

// The room's money in a currency: wallets and what tournaments hold, less what the house paid in
// from outside the books.
qint64 moneyOf(room::Room& r, int currency)
{
    return r.wallet().total(currency) + TournamentService::of(r)->heldMoney(currency) - r.wallet().netInflow(currency);
}

// The room's clock, moved by the test.
struct Clock {
    QDateTime now = QDateTime::currentDateTimeUtc();
};

void useClock(TournamentService& s, const std::shared_ptr<Clock>& clock)
{
    TournamentOptions o = s.options();
    o.now = [clock] { return clock->now; };
    o.tickMs = 0;
    o.computerJoinMs = 0;
    o.infoIntervalMs = 0;
    s.setOptions(o);
}

// A six-max tournament `id` for seven (tables of four and three) on a still clock, whose hands the
// test ends itself; `startingChips` (when given) below the first blinds makes every hand all in.
bool addSevenAtTwoTables(TournamentService& s, int id, qint64 startingChips = 0)
{
    useClock(s, std::make_shared<Clock>());
    TournamentOptions o = s.options();
    o.livePlay = false;
    o.computerJoinMs = -1;
    s.setOptions(o);
    TournamentDef d = s.tournament(kSixMax)->def();
    d.id = id;
    d.maxEntries = 7;
    d.seatsPerTable = 6;
    d.computerPlayers = 0;
    if (startingChips > 0)
        d.startingChips = startingChips;
    return s.addTournament(d);
}

// Remembers the player's chips in the first table info a table sends (its model may come later).
struct FirstInfoWatcher : QObject {
    int tableID = 0;
    int playerID = 0;
    qint64 chips = -1;
    void watch()
    {
        listenTo(TableManager::shared()->getActiveTable(tableID));
        connect(TableManager::shared(), &TableManager::tableOpened, this,
                [this](const std::shared_ptr<const ActiveTableModel>& t) { listenTo(t); });
    }
    void listenTo(const std::shared_ptr<const ActiveTableModel>& table)
    {
        if (!table || table->tableID != tableID)
            return;
        const ActiveTableModel* t = table.get();
        connect(t, &ActiveTableModel::tableReceived, this, [this, t] {
            if (chips >= 0 || !t->info)
                return;
            if (const auto seat = t->info->seatIndex(playerID))
                chips = t->info->players.at(*seat)->chips;
        });
    }
};

qint64 chipsIn(const TournamentInfo& info)
{
    qint64 sum = 0;
    for (const TournamentPlayer& p : info.players)
        sum += p.chips;
    return sum;
}
} // namespace

class TestTournamentPlay : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    int file_ = 0;
    testsupport::RunningClient client_;

    AppDelegate* app() const { return client_.delegate.get(); }
    TournamentService& service() const { return *TournamentService::of(*client_.room()); }

    // The player plays his turns through the betting bar: check or call, every time.
    static void playTurns(QTimer& timer, const QPointer<GameViewController>& window)
    {
        QObject::connect(&timer, &QTimer::timeout, &timer, [window] {
            if (!window || !window->isViewLoaded())
                return;
            const auto table = TableManager::shared()->getActiveTable(window->currentTableID());
            auto* bar = window->view()->findChild<BettingView*>();
            if (table && table->isMyTurn() && bar && bar->isActive() && bar->callButton()->isVisible()
                && bar->callButton()->isEnabled())
                QTest::mouseClick(bar->callButton(), Qt::LeftButton);
        });
        timer.start(5);
    }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // no secret service: the login stays in memory
        qputenv("POKER_KEYCHAIN_SERVICE", "PokerRoom tournament play test");
        qputenv("POKER_ROOM_DIR", dir_.filePath("room").toLocal8Bit());
        Animations::setSpeedFactor(0);
    }

    void init() { testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings%1.ini").arg(++file_))); }

    void cleanup()
    {
        client_.delegate.reset();
        DialogFactory::shared()->hide();
    }

    void sitAndGoToTheEnd()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        room::Room& room = *client_.room();
        TournamentService& s = service();
        auto clock = std::make_shared<Clock>();
        useClock(s, clock);
        const qint64 money = moneyOf(room, kDollar);
        const qint64 before = room.wallet().balance(kAlice, kDollar);

        // The lobby's sit & go tab, a double click on the row: the tournament's window.
        QTest::mouseClick(client_.lobby()->gameModeButtons().at(1), Qt::LeftButton);
        QTRY_VERIFY(client_.lobby()->filteredTables().indexOf(kSixMax) >= 0);
        client_.doubleClickRow(int(client_.lobby()->filteredTables().indexOf(kSixMax)));
        QTRY_COMPARE(app()->tournamentControllers().size(), 1);
        TournamentViewController* lobbyWindow = app()->tournamentControllers().first();
        QTRY_VERIFY(lobbyWindow->subbed() && lobbyWindow->registerButton()->isEnabled());
        testsupport::grabScreen(lobbyWindow->view(), QStringLiteral("registration-open"));

        // Register: the confirmation, then the computer players fill the seats and it starts.
        QTest::mouseClick(lobbyWindow->registerButton(), Qt::LeftButton);
        QVERIFY(lobbyWindow->popup() && lobbyWindow->popup()->isShowing());
        QTest::mouseClick(lobbyWindow->popup()->registerButton(), Qt::LeftButton);
        QTRY_VERIFY(s.tournament(kSixMax)->isRegistered(kAlice));
        QCOMPARE(room.wallet().balance(kAlice, kDollar), before - 550);
        Tournament* t = s.tournament(kSixMax);
        QTRY_COMPARE(t->status, 4);
        TournamentPlay* play = s.play(kSixMax);
        QVERIFY(play);
        const qint64 handedOut = 6 * t->def().startingChips;
        const QList<Prize> prizes = t->prizes();
        QCOMPARE(prizes.size(), 2); // six entrants: 65 % and 35 % of 3,000
        QCOMPARE(prizes.at(0).amount + prizes.at(1).amount, qint64(6 * 500));

        // The table window opens with the strip.
        QTRY_COMPARE(app()->pokerControllers().size(), 1);
        QPointer<GameViewController> window = app()->pokerControllers().first();
        QCOMPARE(window->currentTableID(), play->tableOf(kAlice)->tableID());
        QTRY_VERIFY(window->isViewLoaded());
        auto* strip = window->view()->findChild<TableExtraDetailView*>();
        auto* veil = window->view()->findChild<PauseView*>();
        QVERIFY(strip && veil);
        QTRY_VERIFY(strip->isVisible());
        QTRY_COMPARE(strip->playersInLabel()->text(), QStringLiteral("Players still in:6/6"));
        QVERIFY(strip->myPositionLabel()->text().startsWith(QStringLiteral("My position: ")));
        QVERIFY(strip->blindIncreaseLabel()->text().startsWith(QStringLiteral("Blinds increase: ")));
        QVERIFY(strip->firstPrizeLabel()->text().startsWith(QStringLiteral("First Prize: ")));
        QVERIFY(!veil->isVisible());
        // The six players sit round the table with their stacks in chips, not in the buy-in's money.
        const auto seatedCells = [&] {
            QList<PokerPlayerCell*> cells;
            for (auto* cell : window->view()->findChildren<PokerPlayerCell*>())
                if (cell->isVisible() && !cell->isEmptySeat())
                    cells << cell;
            return cells;
        };
        QTRY_COMPARE(seatedCells().size(), 6);
        for (PokerPlayerCell* cell : seatedCells())
            QVERIFY2(cell->look().detail.isEmpty() || !cell->look().detail.contains(QLatin1Char('$')), qPrintable(cell->look().detail));
        QTRY_VERIFY(!window->gameContainerView()->potAmountText()->text().isEmpty());
        QVERIFY2(!window->gameContainerView()->potAmountText()->text().contains(QLatin1Char('$')),
                 qPrintable(window->gameContainerView()->potAmountText()->text()));
        testsupport::grabScreen(window->view(), QStringLiteral("table-strip"));
        testsupport::grabScreen(lobbyWindow->view(), QStringLiteral("running"));

        // Every step: the chips at the tables are what was handed out, in the room and in what the
        // table window was told.
        QString fault;
        QTimer audit;
        connect(&audit, &QTimer::timeout, this, [&] {
            if (!fault.isEmpty() || play != s.play(kSixMax) || play->isFinished())
                return;
            if (play->chipsInPlay() != handedOut)
                fault = QStringLiteral("%1 chips in play, %2 handed out").arg(play->chipsInPlay()).arg(handedOut);
            const auto table = window ? TableManager::shared()->getActiveTable(window->currentTableID()) : nullptr;
            if (table && table->tourneyInfo && chipsIn(*table->tourneyInfo) != handedOut)
                fault = QStringLiteral("the table window was told of %1 chips").arg(chipsIn(*table->tourneyInfo));
        });
        audit.start(2);
        QTimer turns;
        playTurns(turns, window);

        // The first break comes: the veil shows its countdown over the table until it is over.
        const BlindStructure& structure = t->def().structure;
        const int breakLevel = structure.breakEvery; // the break ends where this level begins
        const qint64 breakEnds = structure.secondsBefore(breakLevel);
        clock->now = t->startTime.addSecs(breakEnds - 2);
        QTRY_VERIFY_WITH_TIMEOUT(veil->isVisible(), 20000);
        QVERIFY2(veil->timeLabel()->text().startsWith(QStringLiteral("Tournament break\n00:0")), qPrintable(veil->timeLabel()->text()));
        QCOMPARE(strip->gameBreakLabel()->text(), QStringLiteral("Game Break: Currently"));
        testsupport::grabScreen(window->view(), QStringLiteral("break-veil"));
        clock->now = t->startTime.addSecs(breakEnds);
        QTRY_VERIFY_WITH_TIMEOUT(!veil->isVisible(), 10000);

        // The first bust-out: the tournament window shows him out, in his place.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(t->entrants().begin(), t->entrants().end(), [](const Entrant& e) { return e.place > 0; }),
                                 30000);
        const auto firstOut = std::find_if(t->entrants().begin(), t->entrants().end(), [](const Entrant& e) { return e.place > 0; });
        const int outID = firstOut->playerID;
        const int outPlace = firstOut->place;
        const auto rankShown = [&](int playerID) {
            const auto entry = lobbyWindow->view2()->tournament();
            if (!entry || !entry->details)
                return -1;
            for (const TournamentPlayer& p : entry->details->players)
                if (p.playerID == playerID)
                    return p.chips == 0 || t->status == 5 ? p.rank : 0; // the winner keeps his chips
            return -1;
        };
        QTRY_COMPARE(rankShown(outID), outPlace);
        QTRY_COMPARE(lobbyWindow->view2()->leftTable()->rowCount(), 7);

        // To the end: every place once; the window's standings are the room's places.
        QTRY_COMPARE_WITH_TIMEOUT(t->status, 5, 60000);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QList<int> places;
        for (const Entrant& e : t->entrants()) {
            places << e.place;
            QTRY_COMPARE(rankShown(e.playerID), e.place);
        }
        std::sort(places.begin(), places.end());
        QCOMPARE(places, (QList<int>{1, 2, 3, 4, 5, 6}));
        testsupport::grabScreen(lobbyWindow->view(), QStringLiteral("finished"));

        // The prizes: the player's by his place, to the unit, in the room and in the client; the
        // room's money unchanged (the computer players' prizes go back to the house).
        const int place = t->entrant(kAlice)->place;
        const qint64 prize = place <= prizes.size() ? prizes.at(place - 1).amount : 0;

        // He is told how he finished, in his table's window: his place and its prize; the strip
        // says where he finished, who is left, and runs no clock any more.
        const auto endedAlert = [&]() -> std::shared_ptr<QivAlertView> {
            if (!window)
                return nullptr;
            for (const auto& a : window->alertManager()->alerts)
                if (a->descriptionText.value_or(QString()).startsWith(String::tournamentEnded()))
                    return a;
            return nullptr;
        };
        QTRY_VERIFY(endedAlert());
        QTest::qWait(200);
        QCOMPARE(window->alertManager()->alerts.size(), 1); // told once
        const QString told = endedAlert()->descriptionText.value_or(QString());
        QVERIFY2(told.contains(QStringLiteral("Your place: %1").arg(place)), qPrintable(told));
        QCOMPARE(told.contains(QStringLiteral("Your prize: ")), prize > 0);
        if (prize > 0)
            QVERIFY2(told.contains(CurrencyManager::manager()->format(double(prize) / 100, Skin::shared()->currency(kDollar))),
                     qPrintable(told));
        QTRY_COMPARE(strip->myPositionLabel()->text(), QStringLiteral("My position: %1").arg(place));
        QTRY_COMPARE(strip->playersInLabel()->text(), QStringLiteral("Players still in:1/6"));
        QCOMPARE(strip->gameBreakLabel()->text(), QStringLiteral("Game Break: N/A"));
        QVERIFY2(strip->blindIncreaseLabel()->text().endsWith(QStringLiteral(": N/A")), qPrintable(strip->blindIncreaseLabel()->text()));
        testsupport::grabScreen(window->view(), QStringLiteral("told-place"));

        // The finished tournament's prizes and pool as the room posts them: what it paid.
        const auto shownEntry = lobbyWindow->tournament;
        QTRY_VERIFY(shownEntry->details && shownEntry->details->prizes);
        QTRY_COMPARE(shownEntry->details->prizePool, qint64(6 * 500));
        QCOMPARE(shownEntry->details->prizes->size(), prizes.size());
        for (int i = 0; i < prizes.size(); ++i)
            QCOMPARE(shownEntry->details->prizes->at(i).amount, prizes.at(i).amount);
        QTRY_COMPARE(shownEntry->prizePool, qint64(6 * 500));

        // The lobby's row and the window after the end: finished, no registered mark, no
        // "Registered" button.
        QTRY_COMPARE(shownEntry->status, wire::TournamentStatus::finished);
        QVERIFY(!shownEntry->isRegistered);
        QVERIFY(!lobbyWindow->registerButton()->isEnabled());
        QVERIFY(lobbyWindow->registerButton()->attributedTitle().text != String::registered());
        const auto row = TableManager::shared()->lobbyTable(kSixMax);
        QVERIFY(row);
        QTRY_VERIFY(!row->isRegistered && row->status == wire::TournamentStatus::finished);
        QCOMPARE(room.wallet().balance(kAlice, kDollar), before - 550 + prize);
        QTRY_COMPARE(UserManager::shared()->balanceUnits(kDollar), before - 550 + prize);
        QCOMPARE(t->prizePool, 0);
        QCOMPARE(moneyOf(room, kDollar), money);

        // Its one button leaves the finished table: the window closes and the table is no longer
        // active, so a later change of the active tables does not open it again.
        const int finishedTable = window->currentTableID();
        QCOMPARE(endedAlert()->actionButtons.size(), 1);
        QTest::mouseClick(endedAlert()->actionButtons.first(), Qt::LeftButton);
        QTRY_VERIFY(!window);
        QVERIFY(!TableManager::shared()->getActiveTable(finishedTable));
        QTest::qWait(300);
        QVERIFY(app()->pokerControllers().isEmpty());
    }

    // Out of a tournament of two tables while the others play on: his table's window says he is
    // out and where he finished, not that the tournament ended; he watches on, and when it ends
    // the word that it ended, with his place, takes the place of the first.
    void knockedOutWhileOthersPlayOn()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        TournamentService& s = service();
        const auto alertsOf = [](GameViewController* w) {
            QStringList names;
            for (const auto& a : w->alertManager()->alerts)
                names << a->objectName() + QLatin1Char(':') + a->descriptionText.value_or(QString());
            return names;
        };
        QStringList whenOut;
        int place = 0;
        QPointer<GameViewController> window;
        // Everybody is all in every hand: he may win or be the last one out; then again.
        const auto windowAt = [this](int tableID) -> GameViewController* {
            for (GameViewController* w : app()->pokerControllers())
                if (w->currentTableID() == tableID)
                    return w;
            return nullptr;
        };
        for (int attempt = 0; attempt < 8 && whenOut.isEmpty(); ++attempt) {
            const int id = 2940 + attempt;
            QVERIFY(addSevenAtTwoTables(s, id, 1));
            QCOMPARE(s.registerPlayer(id, kAlice), QString());
            for (int i = 0; i < 6; ++i)
                QVERIFY(s.registerComputer(id));
            TournamentPlay* play = s.play(id);
            QVERIFY(play && play->tables().size() == 2);
            play->tableOf(kAlice)->setAway(kAlice, true); // his moves are made for him
            const int tableID = play->tableOf(kAlice)->tableID();
            QTRY_VERIFY(windowAt(tableID));
            window = windowAt(tableID);
            QTRY_VERIFY(window->isViewLoaded() && window->model() && window->model()->info);
            Tournament* t = s.tournament(id);
            play->runToEnd([&] {
                if (!whenOut.isEmpty() || !t->entrant(kAlice)->isOut() || play->isFinished())
                    return;
                place = t->entrant(kAlice)->place;
                QVERIFY(t->playersLeft() > 1);
                if (QTest::qWaitFor([&] { return window && !window->alertManager()->alerts.isEmpty(); }, 5000))
                    whenOut = alertsOf(window);
                else
                    whenOut << QStringLiteral("(nothing said)");
            });
            QTRY_VERIFY(play->isFinished());
        }
        QVERIFY2(!whenOut.isEmpty(), "he never went out before the end");
        // (A place that pays says its prize on a further line.)
        const QString out = QStringLiteral("tournamentOutAlert:You are out of the tournament.\nYour place: %1").arg(place);
        QCOMPARE(whenOut.size(), 1);
        QVERIFY2(whenOut.first() == out || whenOut.first().startsWith(out + QStringLiteral("\nYour prize: ")),
                 qPrintable(whenOut.first()));
        testsupport::grabScreen(window->view(), QStringLiteral("knocked-out"));
        // The end, at the table he watches: one word, that it ended, with his place.
        QTRY_VERIFY(window && !alertsOf(window).isEmpty() && alertsOf(window).first().startsWith(QStringLiteral("tournamentEndedAlert:")));
        QTest::qWait(200);
        const QStringList atTheEnd = alertsOf(window);
        QCOMPARE(atTheEnd.size(), 1);
        const QString ended = QStringLiteral("tournamentEndedAlert:Tournament ended.\nYour place: %1").arg(place);
        QVERIFY2(atTheEnd.first() == ended || atTheEnd.first().startsWith(ended + QStringLiteral("\nYour prize: ")),
                 qPrintable(atTheEnd.first()));
    }

    // A private tournament opened from the lobby: a wrong password is answered with the word that
    // it was wrong and the question again, in the same window; the right one opens its details.
    void wrongPrivatePasswordAsksAgain()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(client_.lobby()->gameModeButtons().at(2), Qt::LeftButton);
        QTRY_VERIFY(client_.lobby()->filteredTables().indexOf(kClub) >= 0);
        client_.doubleClickRow(int(client_.lobby()->filteredTables().indexOf(kClub)));
        QTRY_COMPARE(app()->tournamentControllers().size(), 1);
        QPointer<TournamentViewController> window = app()->tournamentControllers().first();
        QTRY_VERIFY(window->passwordPrompt() && window->passwordPrompt()->isShowing());
        QTest::keyClicks(window->passwordPrompt()->passwordField(), QStringLiteral("club-2025"));
        QTest::keyClick(window->passwordPrompt()->passwordField(), Qt::Key_Return);
        QTRY_VERIFY(window && window->passwordPrompt() && window->passwordPrompt()->isShowing());
        QTRY_VERIFY(window->passwordPrompt()->errorLabel()->isVisible());
        QCOMPARE(window->passwordPrompt()->errorLabel()->text(), String::tournamentPasswordWrong());
        QCOMPARE(app()->tournamentControllers().size(), 1);
        QTRY_VERIFY(window->view()->isVisible());
        testsupport::grabScreen(window->view()->window(), QStringLiteral("wrong-password"));
        QTest::keyClicks(window->passwordPrompt()->passwordField(), QStringLiteral("club-2026"));
        QTest::mouseClick(window->passwordPrompt()->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(window && window->tournament->details);
        QVERIFY(window->view()->isVisible());
    }

    // The floor moves the player to the other table: his window follows him there (one window,
    // the old table forgotten) and he sits there with the chips he had.
    void movedPlayersWindowFollows()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        // The computer players think a little: at no think time the two tables may play down to
        // one before the floor moves him.
        client_.room()->setActionDelay(100);
        TournamentService& s = service();
        useClock(s, std::make_shared<Clock>());
        TournamentDef d = s.tournament(kSixMax)->def();
        d.id = 2950;
        d.name = QStringLiteral("Two Tables");
        d.maxEntries = 6;
        d.seatsPerTable = 4; // two tables of three, a free seat at each
        QVERIFY(s.addTournament(d));
        QCOMPARE(s.registerPlayer(2950, kAlice), QString());
        for (int i = 0; i < 5; ++i)
            QVERIFY(s.registerComputer(2950));
        TournamentPlay* play = s.play(2950);
        QVERIFY(play);
        QCOMPARE(int(play->tables().size()), 2);
        const qint64 handedOut = 6 * d.startingChips;

        QTRY_COMPARE(app()->pokerControllers().size(), 1);
        QPointer<GameViewController> window = app()->pokerControllers().first();
        const int from = play->tableOf(kAlice)->tableID();
        QCOMPARE(window->currentTableID(), from);
        int to = 0;
        for (const auto& [id, table] : play->tables())
            if (id != from)
                to = id;
        QTimer turns;
        playTurns(turns, window);

        qint64 movedChips = -1;
        FirstInfoWatcher firstInfo;
        firstInfo.tableID = to;
        firstInfo.playerID = kAlice;
        firstInfo.watch();
        connect(play, &TournamentPlay::playerMoved, this, [&](int playerID, int, int newTableID) {
            if (playerID == kAlice && newTableID == to)
                movedChips = play->table(to)->chipsOf(kAlice);
            QCOMPARE(play->chipsInPlay(), handedOut);
        });
        QCOMPARE(play->movePlayer(kAlice, to), QString()); // at the end of his hand
        QTRY_VERIFY_WITH_TIMEOUT(movedChips > 0, 20000);

        // The window follows him: it shows the new table, and its first word seats him with
        // those chips. The floor may balance the tables right after and move him back; the window
        // follows him there too, and no window is left at a table he left.
        QTRY_COMPARE(firstInfo.chips, movedChips);
        const auto seatedAt = [&] { return play->tableOf(kAlice) ? play->tableOf(kAlice)->tableID() : 0; };
        QTRY_VERIFY(window && window->currentTableID() == seatedAt());
        QTest::qWait(LobbyWindowOpener::reopenDelayMs + 200); // a reopening for the table he left would be here by now
        QTRY_VERIFY(window && window->currentTableID() == seatedAt());
        QCOMPARE(app()->pokerControllers().size(), 1);
        const int here = seatedAt();
        QVERIFY(!TableManager::shared()->getActiveTable(here == to ? from : to));
        QTRY_VERIFY(TableManager::shared()->getActiveTable(here) && TableManager::shared()->getActiveTable(here)->info);
        QVERIFY(TableManager::shared()->getActiveTable(here)->info->seatIndex(kAlice));
        // The lobby opens the windows of the tables the room lists: the window that followed him
        // is his table's window.
        postNotification(NotificationNames::openTableRequested, TableManager::shared()->getActiveTable(here));
        QCOMPARE(app()->pokerControllers().size(), 1);
        QCOMPARE(app()->pokerControllers().first(), window.data());
        QVERIFY(window->view()->isVisible());
        QCOMPARE(play->chipsInPlay(), handedOut);
    }

    // The player watches a tournament table (he does not sit there) when the tournament breaks it
    // up: his window goes on at the table that took its players, the only window, showing it.
    void watchersWindowFollowsABrokenTable()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        TournamentService& s = service();
        QVERIFY(addSevenAtTwoTables(s, 2951));
        for (int i = 0; i < 7; ++i)
            QVERIFY(s.registerComputer(2951));
        TournamentPlay* play = s.play(2951);
        QVERIFY(play && play->tables().size() == 2);
        TournamentTableDealer* small = play->tables().begin()->second.get();
        TournamentTableDealer* big = std::next(play->tables().begin())->second.get();
        if (small->playerCount() > big->playerCount())
            std::swap(small, big);
        const int smallID = small->tableID();
        const int bigID = big->tableID();
        UserManager::shared()->addSpectatingTournamentObject(2951, smallID); // as the tournament window does
        Socket::shared()->joinTable(smallID);
        QTRY_COMPARE(app()->pokerControllers().size(), 1); // the lobby opens the watched table
        QPointer<GameViewController> window = app()->pokerControllers().first();
        QCOMPARE(window->currentTableID(), smallID);

        // One of the other table's players goes; six are left for one table, and the watched
        // one is broken up at its hand's end.
        big->unseat(big->playerIDs().first());
        play->afterHand(*small);
        QVERIFY(!play->table(smallID));
        QTRY_VERIFY(window && window->currentTableID() == bigID);
        QTRY_VERIFY(TableManager::shared()->getActiveTable(bigID) && TableManager::shared()->getActiveTable(bigID)->info);
        const auto& seats = TableManager::shared()->getActiveTable(bigID)->info->players;
        QCOMPARE(std::count_if(seats.begin(), seats.end(), [](const auto& p) { return p && p->playerID != 0; }), 6);
        QVERIFY(!TableManager::shared()->getActiveTable(smallID));
        QTest::qWait(LobbyWindowOpener::reopenDelayMs + 200); // a window for the new table would be here by now
        QCOMPARE(app()->pokerControllers().size(), 1);
        QVERIFY(window && window->view()->isVisible());

        // The table he watches now is the one on record: closing its window ends his watching.
        QVERIFY(UserManager::shared()->containsSpectatingForTournamentID(2951));
        window->closeWithoutAsking();
        QVERIFY(!UserManager::shared()->containsSpectatingForTournamentID(2951));
    }

    // The player watches the other table of his tournament when it is broken up into his own (the
    // final table forms): one window is left, his own, which keeps his table; he watches no table
    // of the tournament any more.
    void watchedTableBrokenIntoHisOwnLeavesHisWindow()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        TournamentService& s = service();
        QVERIFY(addSevenAtTwoTables(s, 2953));
        QCOMPARE(s.registerPlayer(2953, kAlice), QString());
        for (int i = 0; i < 6; ++i)
            QVERIFY(s.registerComputer(2953));
        TournamentPlay* play = s.play(2953);
        QVERIFY(play && play->tables().size() == 2);
        TournamentTableDealer* mine = play->tableOf(kAlice);
        TournamentTableDealer* other = nullptr;
        for (const auto& [id, t] : play->tables())
            if (t.get() != mine)
                other = t.get();
        while (other->playerCount() >= mine->playerCount()) // the watched table is the one to go
            QCOMPARE(play->movePlayer(other->playerIDs().first(), mine->tableID()), QString());
        const int mineID = mine->tableID();
        const int otherID = other->tableID();
        QTRY_COMPARE(app()->pokerControllers().size(), 1);
        QPointer<GameViewController> own = app()->pokerControllers().first();
        QCOMPARE(own->currentTableID(), mineID);
        UserManager::shared()->addSpectatingTournamentObject(2953, otherID); // as the tournament window does
        Socket::shared()->joinTable(otherID);
        QTRY_COMPARE(app()->pokerControllers().size(), 2);
        QPointer<GameViewController> watcher = app()->pokerControllers().last();
        QCOMPARE(watcher->currentTableID(), otherID);

        // One of his table's players goes; six are left for one table: his.
        for (int id : mine->playerIDs())
            if (id != kAlice) {
                mine->unseat(id);
                break;
            }
        play->afterHand(*other);
        QVERIFY(!play->table(otherID));
        QTRY_VERIFY(!watcher);
        QTest::qWait(LobbyWindowOpener::reopenDelayMs + 200); // a window for his table again would be here by now
        QCOMPARE(app()->pokerControllers().size(), 1);
        QCOMPARE(app()->pokerControllers().first(), own.data());
        QVERIFY(own->view()->isVisible());
        const auto table = TableManager::shared()->getActiveTable(mineID);
        QVERIFY(table && table->info && table->info->seatIndex(kAlice));
        QVERIFY(!UserManager::shared()->containsSpectatingForTournamentID(2953));
    }
};

QTEST_MAIN(TestTournamentPlay)
#include "tst_tournamentplay.moc"
