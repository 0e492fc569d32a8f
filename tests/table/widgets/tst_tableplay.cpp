// Playing at a table of the local room through the acting widgets: choices made in advance on
// the pre-action bar, and a whole visit (sit, buy in, ten hands, a tip, leave) with the room's
// money checked at the end.

#include "engine/account/UserManager.h"
#include "engine/room/tst_room_table_support.h"
#include "engine/protocol/Wire.h"
#include "engine/skin/Skin.h"
#include "support/EngineTestState.h"
#include "table/widgets/DealerOptionView.h"
#include "table/widgets/PreBetButton.h"
#include "tst_tableplay_window.h"
#include "widgets/BetButton.h"
#include "widgets/platform/Animations.h"
#include "widgets/TextFields.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSet>
#include <QTest>

using room::table::TableDealer;

namespace {
constexpr wire::Action kFold = wire::Action::fold, kCheck = wire::Action::check, kCall = wire::Action::call,
                       kBet = wire::Action::bet, kRaise = wire::Action::raise;

void seat(RoomFixture& f, TableDealer* t, int id, int seat, qint64 chips)
{
    if (id != RoomFixture::me)
        f.room->wallet().setBalance(id, RoomFixture::currency, 100'000);
    QVERIFY(t->takeSeat(id, seat));
    QVERIFY(t->buyChips(id, chips));
}

// Clicks a widget of the window as the player would; the window's layout is settled first.
void click(QWidget* w)
{
    Anchors::layoutSubtree(w->window());
    QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

PreBetButton* boxNamed(PlayWindow& w, const QString& name)
{
    if (name == QLatin1String("checkCall"))
        return w.preBar->checkCallBox();
    if (name == QLatin1String("fold"))
        return w.preBar->foldBox();
    return w.preBar->callAnyBox();
}
} // namespace

class TestTablePlay : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qputenv("POKER_ROOM_DIR", dir_.filePath(QStringLiteral("room")).toUtf8());
        Animations::setSpeedFactor(0);
    }
    void init()
    {
        testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings.ini")));
        Skin::shared()->setSkinID(SkinIDs::blueFelt); // a skin that offers call any
    }
    void cleanup() { Skin::shared()->setSkinID(SkinIDs::house); }

    // A choice ticked on another player's turn is kept while the bet it was made for holds,
    // dropped when a call or check no longer fits, and played by the engine when the player's
    // turn comes. Four seats: the player on the button acts last after the flop.
    void preActionsAtTheRoom_data()
    {
        QTest::addColumn<QString>("box");       // the box ticked
        QTest::addColumn<int>("tickOn");        // on the turn of seat 1, 2 or 3 after the flop
        QTest::addColumn<QStringList>("others"); // what seats 1, 2, 3 do after the flop
        QTest::addColumn<QString>("kept");      // the box at the later turns before the player's
        QTest::addColumn<QString>("result");    // what the player's flop turn became
        QTest::newRow("check kept and played") << "checkCall" << 1 << QStringList{"check", "check", "check"} << "yes yes" << "check";
        QTest::newRow("check dropped by a bet") << "checkCall" << 1 << QStringList{"check", "bet", "call"} << "yes no" << "turn";
        QTest::newRow("call kept and played") << "checkCall" << 2 << QStringList{"bet", "call", "call"} << "yes" << "call 20";
        QTest::newRow("call dropped by a raise") << "checkCall" << 2 << QStringList{"bet", "raise", "call"} << "no" << "turn";
        QTest::newRow("call any played after a raise") << "callAny" << 1 << QStringList{"bet", "raise", "call"} << "yes yes" << "call 60";
        QTest::newRow("fold played") << "fold" << 2 << QStringList{"bet", "call", "call"} << "yes" << "fold";
        QTest::newRow("check or fold folds after a bet") << "fold" << 1 << QStringList{"bet", "fold", "fold"} << "yes yes" << "fold";
        QTest::newRow("check or fold checks") << "fold" << 1 << QStringList{"check", "check", "check"} << "yes yes" << "check";
        QTest::newRow("unticked again: nothing played") << "untick" << 1 << QStringList{"check", "check", "check"} << "no no" << "turn";
    }
    void preActionsAtTheRoom()
    {
        QFETCH(QString, box);
        QFETCH(int, tickOn);
        QFETCH(QStringList, others);
        QFETCH(QString, kept);
        QFETCH(QString, result);
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 940;
        WatchedTable table(f, f.def(id, 4, 0));
        QVERIFY(table.ready());
        TableDealer* t = table.dealer;
        seat(f, t, RoomFixture::me, 0, 1000);
        seat(f, t, 11, 1, 1000);
        seat(f, t, 12, 2, 1000);
        seat(f, t, 13, 3, 1000);
        PlayWindow w(id);
        w.show();

        const auto model = table.model;
        auto street = [&] { return model->gameStatus ? model->gameStatus->status.rawValue : -1; };
        QStringList seenKept;
        QString outcome;
        bool ticked = false;
        QSet<int> scripted; // seats that made their scripted flop move
        w.onActed = [&](std::optional<int> playerID, qint64 added) {
            if (playerID == RoomFixture::me && street() == GameStatusType::flop && outcome.isEmpty()) {
                const auto me = model->info->myPlayer();
                outcome = me->isFolded ? QStringLiteral("fold")
                        : added == 0    ? QStringLiteral("check")
                                        : QStringLiteral("call %1").arg(added);
            }
        };
        w.onTurn = [&](const std::shared_ptr<PlayerTurnChange>& turn) {
            if (model->playerTurn != turn)
                return; // already played
            const bool flop = street() == GameStatusType::flop;
            if (turn->isMyTurn) {
                if (flop && outcome.isEmpty())
                    outcome = QStringLiteral("turn"); // nothing was played for the player
                QVERIFY(w.bar->isVisible());
                click(w.bar->callButton());
                return;
            }
            const int seatNo = *model->info->seatIndex(turn->playerID);
            wire::Action action = turn->canCheck ? kCheck : kCall;
            qint64 amount = 0;
            if (flop && !scripted.contains(seatNo)) {
                scripted.insert(seatNo);
                if (ticked)
                    seenKept << (boxNamed(w, box == "untick" ? "checkCall" : box)->isChecked() ? "yes" : "no");
                if (seatNo == tickOn && !ticked) {
                    QVERIFY(w.preBar->isVisible());
                    if (box == QLatin1String("untick")) {
                        click(w.preBar->checkCallBox());
                        click(w.preBar->checkCallBox());
                    } else {
                        click(boxNamed(w, box));
                    }
                    ticked = true;
                }
                const QString what = others.value(seatNo - 1);
                if (what == QLatin1String("bet")) {
                    action = kBet;
                    amount = 20;
                } else if (what == QLatin1String("raise")) {
                    action = kRaise;
                    amount = 60;
                } else if (what == QLatin1String("fold")) {
                    action = kFold;
                } else if (what == QLatin1String("call")) {
                    action = kCall;
                } else {
                    action = kCheck;
                }
            }
            QVERIFY2(t->act(turn->playerID, action, amount), qPrintable(QStringLiteral("seat %1").arg(seatNo)));
        };
        bool ended = false;
        w.onHandEnded = [&] {
            t->setPaused(true);
            ended = true;
        };
        t->setPaused(false);
        QTRY_VERIFY_WITH_TIMEOUT(ended, 20000);
        QCOMPARE(model->info->buttonSeat, 0);
        QVERIFY(ticked);
        QCOMPARE(seenKept.join(' '), kept);
        QCOMPARE(outcome, result);
        QVERIFY2(table.window.faults.isEmpty(), qPrintable(table.window.faults.join("; ")));
    }

    // A whole visit at a table of computer players, every move made on the widgets: the
    // player sits, buys in through the buy-chips popup, plays ten hands with the betting bar and
    // the pre-action bar, tips the dealer once between hands and leaves through the leave
    // question. No unit of money is made or lost on the way.
    void tenHandsThroughTheWidgets()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 950;
        auto def = f.def(id, 6, 5);
        def.smallBlind = 50;
        def.bigBlind = 100;
        def.minBuyIn = 1000;
        def.maxBuyIn = 10000;
        f.service->addDefinition(def);
        TableDealer* t = f.service->table(id); // opens the table with its five computer players
        QVERIFY(t);
        const qint64 wallet = f.room->wallet().balance(RoomFixture::me, RoomFixture::currency);
        UserManager::shared()->setBalance(RoomFixture::currency, wallet);
        const qint64 before = f.money();

        auto model = f.openModel(id);
        PlayWindow w(id);
        w.show();
        Socket::shared()->joinTable(id);
        QTRY_VERIFY(model->info);
        const int mySeat = model->firstEmptySeat();
        QVERIFY(mySeat >= 0);
        Socket::shared()->takeSeat(id, mySeat);

        // The buy-in: typed with the keys (a stray letter is dropped at once), then confirmed.
        QTRY_VERIFY(w.buyChips->isShowing());
        QCOMPARE(w.buyChips->time(), 60);
        QLineEdit* field = w.buyChips->amountTF();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("75.x5"));
        QCOMPARE(field->text(), QStringLiteral("75.5"));
        QVERIFY(w.buyChips->confirmButton()->isEnabled());
        click(w.buyChips->confirmButton());
        QTRY_COMPARE(t->stackOf(mySeat) + 0, qint64(7550));
        QTRY_VERIFY(!w.buyChips->isShowing());

        // Playing: the bar on the player's turns, a choice in advance on some turns of others.
        int moves = 0, typedBets = 0, presetBets = 0, preTicks = 0, busts = 0;
        bool leaving = false;
        std::shared_ptr<PlayerTurnChange> decided;
        w.onTurn = [&](const std::shared_ptr<PlayerTurnChange>& turn) {
            if (leaving || model->playerTurn != turn)
                return;
            if (!turn->isMyTurn) {
                if (turn == decided || !w.preBar->isVisible() || (w.turnsSeen % 4) != 0)
                    return;
                decided = turn;
                PreBetButton* boxes[] = {w.preBar->checkCallBox(), w.preBar->callAnyBox(), w.preBar->foldBox()};
                PreBetButton* box = boxes[preTicks % 3];
                if (!box->isChecked()) {
                    click(box);
                    ++preTicks;
                }
                return;
            }
            QVERIFY(w.bar->isVisible() && w.bar->isActive());
            BettingView* bar = w.bar;
            switch (moves++ % 5) {
            case 1:
                if (bar->betButtonA()->isVisible() && bar->betButtonA()->isEnabled()) {
                    click(bar->betButtonA());
                    click(bar->betButton());
                    ++presetBets;
                    return;
                }
                break;
            case 2:
                if (bar->amountTextField()->isVisible()) {
                    QLineEdit* amount = bar->amountTextField()->textField();
                    amount->setFocus();
                    amount->selectAll();
                    QTest::keyClicks(amount, QString::number(double(turn->minBet) / 100.0, 'f', 2));
                    QVERIFY2(bar->betButton()->isEnabled(), qPrintable(bar->amountMessage()));
                    click(bar->betButton());
                    ++typedBets;
                    return;
                }
                break;
            case 3:
                if (bar->foldButton()->isVisible()) {
                    click(bar->foldButton());
                    return;
                }
                break;
            case 4:
                if (bar->plusButton()->isVisible()) {
                    click(bar->plusButton());
                    click(bar->betButton());
                    return;
                }
                break;
            default:
                break;
            }
            click(bar->callButton());
        };
        // Out of chips: buy again with the max button.
        auto serviceBuyIn = [&] {
            if (w.buyChips->isShowing() && w.buyChips->maxButton()->isEnabled()) {
                ++busts;
                click(w.buyChips->maxButton());
                click(w.buyChips->confirmButton());
            }
        };
        auto waitFor = [&](const std::function<bool()>& done, int ms) {
            QElapsedTimer clock;
            clock.start();
            while (!done() && clock.elapsed() < ms) {
                serviceBuyIn();
                QTest::qWait(5);
            }
            return done();
        };

        // A few hands, then the dealer's tip between two hands, after one that left him chips
        // enough to pay it.
        bool tipTime = false;
        w.onHandEnded = [&] {
            if (!tipTime && w.myHands >= 4 && t->stackOf(mySeat) >= def.bigBlind) {
                tipTime = true;
                t->setPaused(true);
            }
        };
        QVERIFY(waitFor([&] { return tipTime && !t->handInProgress(); }, 120000));
        QVERIFY(model->dealerStatus);
        const qint64 tip = model->dealerStatus->upgradeTip.value_or(0);
        QCOMPARE(tip, qint64(100)); // a big blind
        const qint64 stackBeforeTip = t->stackOf(mySeat);
        click(w.dealerButton);
        QTRY_VERIFY(w.dealerPopup->isShowing());
        QCOMPARE(w.dealerPopup->option1()->title(), QStringLiteral("Tip $1 To\nStrip Dealer "));
        QCOMPARE(w.dealerPopup->option2()->title(), QStringLiteral("Tip $2 To\nReplace Dealer "));
        click(w.dealerPopup->option1()->button());
        QTRY_COMPARE(t->stackOf(mySeat), stackBeforeTip - tip);
        QTRY_VERIFY(!w.dealerPopup->isShowing());
        t->setPaused(false);

        QVERIFY2(waitFor([&] { return w.myHands >= 10; }, 240000), qPrintable(QString::number(w.myHands)));
        QVERIFY(moves >= 5);
        QVERIFY(preTicks >= 1);

        // Leaving while dealt into a hand asks first; yes leaves after the hand.
        QVERIFY(waitFor([&] { return model->imPlaying() && !model->isMyTurn(); }, 60000));
        leaving = true;
        click(w.leaveButton);
        QTRY_VERIFY(w.question->isShowing());
        QCOMPARE(w.question->type(), TableQuestionType::leaveTable);
        click(w.question->buttonTwo());
        QVERIFY(waitFor([&] { return t->seatOf(RoomFixture::me) < 0; }, 60000));

        QCOMPARE(f.money(), before);
        qInfo("moves %d, typed bets %d, preset bets %d, pre-actions %d, buy-ins again %d, hands %d", moves, typedBets,
              presetBets, preTicks, busts, w.myHands);
    }
};

QTEST_MAIN(TestTablePlay)
#include "tst_tableplay.moc"
