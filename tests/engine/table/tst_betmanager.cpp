/*
 * Checks how a player's bet amount and buy-in amount are worked out and which message each action
 * sends. Each case first gets a fresh recording connection from init(), then builds a Table, which
 * puts user 7, table 500 and a turn into the shared managers. BetManager is given only the table
 * id, so it depends on that shared state and must be refreshed before its amounts are read.
 * BuyChipsManager takes the model itself. What leaves the client is read back from the recording
 * transport.
 */
#include "engine/table/BetManager.h"
#include "engine/table/BuyChipsManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/table/TableManager.h"
#include "support/TableManagerTestAccess.h"
#include "support/RecordingTransport.h"
#include "engine/account/UserManager.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/account/User.h"
#include "support/EngineTestState.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// A table with the user seated at seat 0 and his turn set up from the given limits.
struct Table {
    // Shared with TableManager and the managers under test, so a case can alter the table or the
    // turn after construction and they see the change.
    std::shared_ptr<ActiveTableModel> model;
    std::shared_ptr<PlayerTurnChange> turn;

    Table(int limit, qint64 minBet, qint64 maxRaise, qint64 potTo, qint64 allInTo, qint64 betToMatch, qint64 pot, bool canCheck)
    {
        auto user = std::make_shared<User>();
        user->id = 7;
        UserManager::shared()->currentUser = user;
        model = std::make_shared<ActiveTableModel>(500);
        model->limitType = limit;
        model->currencyID = 1; // multiplier 100
        // Buy-in limits are in units: at multiplier 100, 2000 is 20.00 and 10000 is 100.00.
        model->minBuyInUnits = 2000;
        model->maxBuyInUnits = 10000;
        model->info = std::make_shared<TableInfo>();
        model->info->limitType = limit;
        model->info->bigBlind = 20;
        model->info->players = Player::generate(6);
        model->info->players[0]->playerID = 7;
        model->info->players[0]->chips = 3000;
        turn = std::make_shared<PlayerTurnChange>();
        turn->tableID = 500;
        turn->playerID = 7;
        turn->isMyTurn = true;
        turn->canRaise = true;
        turn->canCheck = canCheck;
        turn->minBet = minBet;
        turn->maxRaise = maxRaise;
        turn->maxPotBet = potTo;
        turn->allInTo = allInTo;
        turn->betToMatch = betToMatch;
        // With nothing to match, checking is free, so the call amount is 0 and isBet below marks
        // an opening bet instead of a raise.
        turn->callAmount = canCheck ? 0 : betToMatch;
        turn->pot = pot;
        turn->betUnit = 20;
        turn->isBet = canCheck;
        model->playerTurn = turn;
        // The table manager outlives each case; clearing it first leaves this model as the one
        // table with id 500.
        TableManager::shared()->clear();
        TableManagerTestAccess::add(model);
    }
};
} // namespace

class TestBetManager : public QObject {
    Q_OBJECT
    RecordingTransport* rec = nullptr;
    QTemporaryDir dir_;
    int case_ = 0;

private slots:
    void initTestCase() { testsupport::EngineTestState::initTestCase(); }
    void init()
    {
        // QtTest runs init() before each data row too, so the counter gives every run its own
        // settings file and no saved setting carries over.
        testsupport::EngineTestState::resetWithTransport(dir_.filePath(QStringLiteral("settings%1.ini").arg(++case_)), [this] {
            auto t = std::make_unique<RecordingTransport>();
            // Ownership passes to the caller on return; rec is a borrowed pointer, replaced when
            // the next transport is made.
            rec = t.get();
            return t;
        });
        Socket::shared()->connectToRoom();
        // The connection may complete through the event loop, so this waits before a case sends
        // anything.
        QTRY_VERIFY(Socket::shared()->isConnected());
    }
    // The factory captures this test object, so it is dropped after each case.
    void cleanup() { Socket::setTransportFactory({}); }

    void stepsPresetsAndSlider()
    {
        // No limit, facing 20 with 60 in the pot: raise from 40 up to the whole stack.
        Table t(0, 40, 3000, 120, 3000, 20, 60, false);
        BetManager m(500);
        int changes = 0;
        QObject::connect(&m, &BetManager::changed, [&changes] { ++changes; });
        m.refresh();
        QCOMPARE(changes, 1);
        QCOMPARE(m.turn(), t.turn);
        QCOMPARE(m.amount(), 40);
        QCOMPARE(m.sliderValue(), 0.0);
        QVERIFY(m.callTitle().startsWith(String::call()));
        m.increase();
        QCOMPARE(m.amount(), 60); // one big blind
        m.decrease();
        m.decrease();
        QCOMPARE(m.amount(), 40); // never under the minimum
        m.pot();
        QCOMPARE(m.amount(), 20 + 80); // call 20, then the pot of 80
        QVERIFY(m.canPot() && m.canHalfPot() && m.canTwoBigBlinds());
        m.max();
        QCOMPARE(m.amount(), 3000);
        QCOMPARE(m.sliderValue(), 100.0);
        m.setSliderValue(50);
        // The slider covers the range above the minimum: half of 3000 - 40 is 1480, already a
        // multiple of 20, which gives 1520.
        QCOMPARE(m.amount(), 40 + (2960 / 2) / 20 * 20);
        m.setTypedAmount(999999);
        QCOMPARE(m.amount(), 3000);
        // Eight calls have been made by now, refresh() and the decrease() that stayed at 40
        // included; extra signals are allowed.
        QVERIFY(changes >= 8);
    }

    void potLimitStopsAtThePot()
    {
        // Same figures as the no limit case except the limit type, so the 3000 stack gives way to
        // the pot maximum of 120.
        Table t(1, 40, 3000, 120, 3000, 20, 60, false);
        BetManager m(500);
        m.refresh();
        m.max();
        QCOMPARE(m.amount(), 120);
        QVERIFY(m.canPot());
        m.setTypedAmount(500);
        QCOMPARE(m.amount(), 120);
    }

    void betSendsTheActionAndClearsTheTurn_data()
    {
        QTest::addColumn<bool>("canCheck");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("action");
        QTest::addColumn<qint64>("amount");
        // The bet rows never touch the amount, so they send the minimum of 40 that refresh() set.
        QTest::newRow("raise") << false << "bet" << 4 << qint64(40);
        QTest::newRow("bet") << true << "bet" << 3 << qint64(40);
        // Reaching the whole stack of 3000 turns the raise into action 5.
        QTest::newRow("all in") << false << "max" << 5 << qint64(3000);
        // A call carries amount 0 even though 20 is owed.
        QTest::newRow("call") << false << "call" << 2 << qint64(0);
        // call() also serves as check: with nothing to match it sends action 1 instead of 2.
        QTest::newRow("check") << true << "call" << 1 << qint64(0);
        QTest::newRow("fold") << false << "fold" << 0 << qint64(0);
    }
    void betSendsTheActionAndClearsTheTurn()
    {
        QFETCH(bool, canCheck);
        QFETCH(QString, how);
        QFETCH(int, action);
        QFETCH(qint64, amount);
        Table t(0, 40, 3000, 120, 3000, canCheck ? 0 : 20, 60, canCheck);
        BetManager m(500);
        m.refresh();
        // Drops whatever was recorded earlier, so the count below covers the player's action
        // alone.
        rec->clear();
        if (how == "bet")
            m.bet();
        else if (how == "max") {
            m.max();
            m.bet();
        } else if (how == "call")
            m.call();
        else
            m.fold();
        QCOMPARE(rec->sentCommands(), QStringList{"playerAction"});
        QCOMPARE(rec->sent().first().value("action").toInt(), action);
        QCOMPARE(rec->sent().first().value("amount").toInteger(), amount);
        // Acting takes the turn off the model at once, without a reply from the room, which is
        // what stops the repeated bet below.
        QVERIFY(!t.model->playerTurn);
        m.bet(); // a second click sends nothing
        QCOMPARE(rec->sent().size(), 1);
    }

    void notMyTurnDoesNothing()
    {
        Table t(0, 40, 3000, 120, 3000, 20, 60, false);
        // The model holds this same turn object, so the change reaches refresh(), which then
        // leaves turn() null.
        t.turn->isMyTurn = false;
        BetManager m(500);
        m.refresh();
        QVERIFY(!m.turn());
        m.bet();
        m.max();
        QVERIFY(rec->sent().isEmpty());
    }

    void buyChipsLimitsAndTypedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        QTest::newRow("minimum") << "20" << true << qint64(2000);
        QTest::newRow("decimal") << "20.30" << true << qint64(2030);
        // A well-formed amount outside the limits still reports its units, 19.99 as 1999, and is
        // only refused; text that can't be read as an amount reports 0.
        QTest::newRow("under the minimum") << "19.99" << false << qint64(1999);
        QTest::newRow("over the balance") << "60" << false << qint64(6000);
        QTest::newRow("negative") << "-20" << false << qint64(0);
        QTest::newRow("letters") << "2x0" << false << qint64(0);
        QTest::newRow("too many decimals") << "20.005" << false << qint64(0);
        // Twenty digits exceed a qint64, so the amount is refused with 0 units instead of wrapping
        // round.
        QTest::newRow("huge") << "99999999999999999999" << false << qint64(0);
    }
    void buyChipsLimitsAndTypedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        Table t(0, 40, 3000, 120, 3000, 20, 60, false);
        t.model->info->players[0]->playerID = 0; // not seated yet: a first buy-in
        UserManager::shared()->setBalance(1, 5000);
        BuyChipsManager b(t.model);
        // Limits are in whole currency, not units: 2000 / 100 is 20.0, and the balance of 5000
        // gives 50.0.
        QCOMPARE(b.limits.min, 20.0);
        QCOMPARE(b.limits.max, 50.0); // the balance, under the table's 100
        QVERIFY(b.maxLocked);
        QCOMPARE(b.amount(1), 50.0);
        b.setTypedAmount(typed);
        QCOMPARE(b.canConfirm, ok);
        QCOMPARE(b.typedUnits(), units);
        rec->clear();
        // confirm() applies the same check as canConfirm, so a refused amount sends no message.
        QCOMPARE(b.confirm(), ok);
        QCOMPARE(rec->sent().size(), ok ? 1 : 0);
        if (ok)
            QCOMPARE(rec->sent().first().value("amount").toInteger(), units);
    }
};

QTEST_MAIN(TestBetManager)
#include "tst_betmanager.moc"
