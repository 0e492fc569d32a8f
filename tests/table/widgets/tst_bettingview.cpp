#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Amount.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "engine/table/BetManager.h"
#include "engine/table/GameTypes.h"
#include "support/TableTurnFixture.h"
#include "table/widgets/BettingView.h"
#include "widgets/BetButton.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/Slider.h"
#include "widgets/TextFields.h"

#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

using testsupport::RecordingSocket;
using testsupport::TurnTable;

namespace {
// The bar as the table window places it, in a host of its own.
struct Bar {
    QWidget host;
    BettingView* view;
    explicit Bar(int tableID = TurnTable::tableID)
    {
        host.resize(400, 200);
        view = new BettingView(&host);
        view->setGeometry(20, 12, 360, 176);
        view->setTableID(tableID);
        view->createBetManager();
        host.show();
        // Typing needs the focus, which only an active window gives.
        host.activateWindow();
        if (!QTest::qWaitForWindowActive(&host))
            qWarning("the bar's window did not become active");
    }
    QStringList visible() const
    {
        QStringList names;
        for (auto* w : view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && !w->objectName().isEmpty() && w->objectName() != QLatin1String("amountMessage"))
                names << w->objectName();
        names.sort();
        return names;
    }
    QString title(BetButton* b) const { return b->attributedTitle().text; }
    QLineEdit* field() const { return view->amountTextField()->textField(); }
    void type(const QString& text) const
    {
        field()->setFocus();
        field()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field(), Qt::Key_Backspace);
        else
            QTest::keyClicks(field(), text);
    }
    // The pointer over a child of the bar.
    void hover(QWidget* child)
    {
        Anchors::layoutSubtree(&host);
        QTest::mouseMove(child, child->rect().center());
    }
};

// An amount of dollar cents as the engine shows it.
QString money(qint64 cents)
{
    return CurrencyManager::manager()->format(double(cents) / 100.0, Skin::shared()->currency(TurnTable::dollars));
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}
const QStringList kAll = sorted({"fold", "call", "bet", "presetA", "presetB", "max", "minus", "plus", "slider", "amountTextField"});
} // namespace

class TestBettingView : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        Animations::setSpeedFactor(0);
    }
    void init() { testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings.ini"))); }

    // Which controls a turn shows, and how they are titled, for every turn state and limit.
    void turnStatesByLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("bet");
        QTest::addColumn<QString>("presetA");
        QTest::addColumn<QString>("presetB");
        QTest::addColumn<QString>("max");
        const int pre = GameStatusType::preflop, flop = GameStatusType::flop;
        const QStringList fixed = sorted({"fold", "call", "bet"});
        QTest::newRow("no limit, before the flop") << 0 << pre << 0 << "" << kAll << "Call\n" + money(20) << "Raise\n" + money(40) << "2BB" << "3BB" << "All-in";
        QTest::newRow("no limit, after the flop") << 0 << flop << 0 << "" << kAll << "Call\n" + money(20) << "Raise\n" + money(40) << "1/2" << "Pot" << "All-in";
        QStringList noFold = kAll;
        noFold.removeAll("fold");
        QTest::newRow("no limit, nothing to call") << 0 << flop << 0 << "check" << noFold << "Check" << "Bet\n" + money(20) << "1/2" << "Pot" << "All-in";
        QTest::newRow("pot limit, before the flop") << 1 << pre << 1 << "" << kAll << "Call\n" + money(20) << "Raise\n" + money(40) << "2BB" << "3BB" << "Pot";
        QTest::newRow("pot limit, max") << 1 << flop << 1 << "showsMax" << kAll << "Call\n" + money(20) << "Raise\n" + money(40) << "1/2" << "3/4" << "Max";
        QTest::newRow("pot limit, all in") << 1 << flop << 1 << "showsAllIn" << kAll << "Call\n" + money(20) << "Raise\n" + money(40) << "1/2" << "3/4" << "All-in";
        QTest::newRow("pot limit, max before all in") << 1 << flop << 1 << "showsMax showsAllIn" << kAll << "Call\n" + money(20) << "Raise\n" + money(40) << "1/2" << "3/4" << "Max";
        QTest::newRow("fixed limit") << 2 << flop << 0 << "" << fixed << "Call\n" + money(20) << "Raise\n" + money(40) << "" << "" << "";
        QTest::newRow("fixed limit, triple draw with an extra bet") << 2 << flop << int(Variant2::twoSevenTripleDraw) << "extra" << sorted({"fold", "call", "bet", "max"}) << "Call\n" + money(20) << "Raise\n" + money(40) << "" << "" << "Bet\n" + money(40);
        QTest::newRow("fixed limit, extra bet in another game") << 2 << flop << 0 << "extra" << fixed << "Call\n" + money(20) << "Raise\n" + money(40) << "" << "" << "";
        QTest::newRow("all in only") << 0 << flop << 0 << "allInOnly" << QStringList{"call", "fold"} << "All-in" << "" << "" << "" << "";
        QTest::newRow("call only") << 0 << flop << 0 << "callOnly" << QStringList{"call", "fold"} << "Call\n" + money(20) << "" << "" << "" << "";
        QTest::newRow("call or all in") << 0 << flop << 0 << "callOrAllIn" << sorted({"fold", "call", "bet"}) << "Call\n" + money(20) << "All-in" << "" << "" << "";
        QTest::newRow("all in only, nothing to call") << 2 << flop << 0 << "allInOnly check" << QStringList{"call"} << "All-in" << "" << "" << "" << "";
    }
    void turnStatesByLimit()
    {
        QFETCH(int, limit);
        QFETCH(int, status);
        QFETCH(int, variant);
        QFETCH(QString, flags);
        QFETCH(QStringList, shown);
        QFETCH(QString, call);
        QFETCH(QString, bet);
        QFETCH(QString, presetA);
        QFETCH(QString, presetB);
        QFETCH(QString, max);
        RecordingSocket socket;
        TurnTable t(limit);
        t.setStatus(status);
        t.model->info->variant = variant;
        if (flags.contains("check"))
            t.nothingToCall();
        t.turn->allInOnly = flags.contains("allInOnly");
        t.turn->callOnly = flags.contains("callOnly");
        t.turn->callOrAllIn = flags.contains("callOrAllIn");
        t.turn->showsMax = flags.contains("showsMax");
        t.turn->showsAllIn = flags.contains("showsAllIn");
        t.turn->extraBetCount = flags.contains("extra") ? 1 : 0;
        if (limit == 2)
            t.turn->maxRaise = t.turn->maxPotBet = t.turn->minBet;
        Bar bar;
        bar.view->slider()->setDoubleValue(70);
        bar.view->refreshBettingState();

        QVERIFY(bar.view->isActive());
        QTRY_VERIFY(bar.view->isVisible());
        QCOMPARE(bar.visible(), shown);
        QCOMPARE(bar.title(bar.view->callButton()), call);
        QCOMPARE(bar.title(bar.view->foldButton()), String::fold());
        if (!bet.isEmpty())
            QCOMPARE(bar.title(bar.view->betButton()), bet);
        if (!presetA.isEmpty()) {
            QCOMPARE(bar.title(bar.view->betButtonA()), presetA);
            QCOMPARE(bar.title(bar.view->betButtonB()), presetB);
        }
        if (!max.isEmpty())
            QCOMPARE(bar.title(bar.view->maxButton()), max);
        // The slider always runs over 0..100 and starts at the left end.
        QCOMPARE(bar.view->slider()->minValue(), 0.0);
        QCOMPARE(bar.view->slider()->maxValue(), 100.0);
        QCOMPARE(bar.view->slider()->doubleValue(), 0.0);
    }

    // Presets that the manager cannot offer are disabled; the rest of the bar is enabled.
    void presetsFollowTheManager()
    {
        RecordingSocket socket;
        TurnTable t(0);
        t.setStatus(GameStatusType::flop);
        t.turn->maxRaise = t.turn->allInTo = 60; // a short stack: half the pot fits, the pot does not
        t.turn->amountCeiling = 61;
        t.mine()->chips = 60;
        Bar bar;
        bar.view->refreshBettingState();
        QVERIFY(bar.view->betButtonA()->isEnabled());  // 1/2 pot: 20 + 40 = 60
        QVERIFY(!bar.view->betButtonB()->isEnabled()); // pot: 20 + 80 = 100
        QVERIFY(bar.view->maxButton()->isEnabled());
    }

    // A typed amount is read exactly and judged against the turn; a whole amount goes to the
    // manager even when refused, and the field keeps what the player typed.
    void typedAmounts_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("isBet");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("handedOn"); // units the manager gets; -1: none
        QTest::addColumn<QString>("message");
        // No limit, raise from 0.40 to 30.00 (ceiling 30.01).
        QTest::newRow("2.30 is 230 units") << 0 << false << "2.30" << true << qint64(230) << "";
        QTest::newRow("12.5 is 1250 units") << 0 << false << "12.5" << true << qint64(1250) << "";
        QTest::newRow("a grouped thousand is a thousand") << 0 << true << "1,250" << false << qint64(125000) << "Max: " + money(3000);
        QTest::newRow("a comma that groups nothing") << 0 << false << "0,57" << false << qint64(-1)
                                                     << String::amountUnclear().arg("1,250.50");
        QTest::newRow("finer than a cent") << 0 << false << "0.005" << false << qint64(-1) << String::amountTooFine();
        QTest::newRow("exactly the maximum raise") << 0 << false << "30" << true << qint64(3000) << "";
        QTest::newRow("one unit above the maximum") << 0 << false << "30.01" << false << qint64(3001) << "Max: " + money(3000);
        QTest::newRow("under the minimum") << 0 << false << "0.39" << false << qint64(39) << "Min: " + money(40);
        QTest::newRow("exactly the minimum") << 0 << false << "0.40" << true << qint64(40) << "";
        QTest::newRow("empty") << 0 << false << "" << false << qint64(-1) << String::enterAmount();
        QTest::newRow("letters") << 0 << false << "abc" << false << qint64(-1) << String::onlyNumbersAreValid();
        QTest::newRow("digits and letters") << 0 << false << "12x" << false << qint64(-1) << String::onlyNumbersAreValid();
        QTest::newRow("negative") << 0 << false << "-5" << false << qint64(-1) << String::amountNegative();
        QTest::newRow("two decimal marks") << 0 << false << "1.2.3" << false << qint64(-1) << String::onlyNumbersAreValid();
        // A bet has no maximum below the ceiling, which is refused itself.
        QTest::newRow("bet at the ceiling") << 0 << true << "30.01" << false << qint64(3001) << "Max: " + money(3000);
        QTest::newRow("bet just under the ceiling") << 0 << true << "30" << true << qint64(3000) << "";
        // Pot limit: from the minimum to the pot (0.80).
        QTest::newRow("pot limit, the pot") << 1 << false << "0.80" << true << qint64(80) << "";
        QTest::newRow("pot limit, over the pot") << 1 << false << "0.81" << false << qint64(81) << "Max: " + money(80);
        QTest::newRow("pot limit, under the minimum") << 1 << false << "0.2" << false << qint64(20) << "Min: " + money(40);
    }
    void typedAmounts()
    {
        QFETCH(int, limit);
        QFETCH(bool, isBet);
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(qint64, handedOn);
        QFETCH(QString, message);
        RecordingSocket socket;
        TurnTable t(limit);
        t.setStatus(GameStatusType::flop);
        t.turn->isBet = isBet;
        Bar bar;
        bar.view->refreshBettingState();
        // All but the last keystroke, then the last one, which decides.
        bar.type(typed.isEmpty() ? QStringLiteral("1") : typed.chopped(1));
        const qint64 before = bar.view->manager()->amount();
        if (typed.isEmpty())
            QTest::keyClick(bar.field(), Qt::Key_Backspace);
        else
            QTest::keyClicks(bar.field(), typed.right(1));

        QCOMPARE(bar.view->validTextAmount(), valid);
        QCOMPARE(bar.view->betButton()->isEnabled(), valid);
        QCOMPARE(bar.view->amountMessage(), message);
        QCOMPARE(bar.field()->text(), typed); // never overwritten while typing
        if (handedOn < 0)
            QCOMPARE(bar.view->manager()->amount(), before);
        else
            QCOMPARE(bar.view->manager()->amount(), std::clamp<qint64>(handedOn, 40, limit == 1 ? 80 : 3000));
        // A valid amount is what the bet button sends.
        if (valid) {
            socket.clear();
            QTest::mouseClick(bar.view->betButton(), Qt::LeftButton);
            QCOMPARE(socket.commands(), QStringList{"playerAction"});
            QCOMPARE(socket.last("playerAction").value("amount").toInteger(), handedOn);
        }
    }

    // While the player types, the manager's answers move the bet title and the slider only;
    // once he leaves the field, they fill it again.
    void managerAnswersSpareTheFieldWhileTyping()
    {
        RecordingSocket socket;
        TurnTable t(0);
        Bar bar;
        bar.view->refreshBettingState();
        QCOMPARE(bar.field()->text(), QStringLiteral("0.40"));
        bar.type(QStringLiteral("5"));
        QCOMPARE(bar.title(bar.view->betButton()), "Raise\n" + money(500));
        bar.view->manager()->increase(); // the engine's own change while the field is edited
        QCOMPARE(bar.title(bar.view->betButton()), "Raise\n" + money(520));
        QVERIFY(bar.view->slider()->doubleValue() > 0);
        QCOMPARE(bar.field()->text(), QStringLiteral("5"));
        // The plus button ends the editing first.
        QTest::mouseClick(bar.view->plusButton(), Qt::LeftButton);
        QCOMPARE(bar.field()->text(), QStringLiteral("5.40"));
        QVERIFY(bar.view->validTextAmount());
        QVERIFY(bar.view->amountMessage().isEmpty());
    }

    // A new turn fills the field with its own amount, also when the player left a half-typed
    // amount of the last turn in it (the bet button already names the new amount).
    void newTurnRefillsTheField()
    {
        RecordingSocket socket;
        TurnTable t(0);
        Bar bar;
        bar.view->refreshBettingState();
        bar.type(QStringLiteral("7"));
        QVERIFY(bar.view->amountTextField()->isEditing());
        auto next = std::make_shared<PlayerTurnChange>(*t.turn);
        next->minBet = 120;
        t.model->playerTurn = next;
        bar.view->refreshBettingState();
        QCOMPARE(bar.title(bar.view->betButton()), "Raise\n" + money(120));
        QCOMPARE(bar.field()->text(), QStringLiteral("1.20"));
        QVERIFY(bar.view->validTextAmount());
    }

    // A currency with three decimals: every control fills the field with the amount it sends,
    // and a typed amount is read to the thousandth; German numbers are read the German way.
    void threeDecimalsAndTheLocale()
    {
        Currency dinar;
        dinar.currencyID = 3;
        dinar.symbol = QStringLiteral("KD");
        dinar.multiplier = 1000;
        Skin::shared()->setCurrencies({Skin::shared()->currency(TurnTable::dollars), dinar});
        RecordingSocket socket;
        TurnTable t(0);
        t.model->currencyID = 3;
        t.turn->minBet = 2005;    // 2.005
        t.turn->maxRaise = 10015; // 10.015
        t.turn->allInTo = 10015;
        t.turn->amountCeiling = 10016;
        t.setStatus(GameStatusType::flop);
        Bar bar;
        bar.view->refreshBettingState();
        QCOMPARE(bar.field()->text(), QStringLiteral("2.005"));
        QTest::mouseClick(bar.view->maxButton(), Qt::LeftButton);
        QCOMPARE(bar.field()->text(), QStringLiteral("10.015"));
        emit bar.view->slider()->doubleValueChanged(50.0);
        QCOMPARE(Amount::toUnits(bar.field()->text(), 1000), std::optional<qint64>(bar.view->manager()->amount()));
        bar.type(QStringLiteral("3.125"));
        QVERIFY(bar.view->validTextAmount());
        QTest::mouseClick(bar.view->betButton(), Qt::LeftButton);
        QCOMPARE(socket.last("playerAction").value("amount").toInteger(), 3125);

        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto next = std::make_shared<PlayerTurnChange>(*t.turn);
        t.model->playerTurn = next;
        bar.view->refreshBettingState();
        QCOMPARE(bar.field()->text(), QStringLiteral("2,005"));
        bar.type(QStringLiteral("4,5"));
        QVERIFY(bar.view->validTextAmount());
        QCOMPARE(bar.view->manager()->amount(), qint64(4500));
        bar.type(QStringLiteral("4.5"));
        QVERIFY(!bar.view->validTextAmount());
        QCOMPARE(bar.view->amountMessage(), String::amountUnclear().arg(QStringLiteral("1.250,500")));
        QLocale::setDefault(QLocale::c());
    }

    // The bar owns its manager: a new one replaces the old one, and the bar takes its manager
    // with it when it goes (nothing is left behind for a closed window).
    void theBarOwnsItsManager()
    {
        RecordingSocket socket;
        TurnTable t(0);
        QPointer<BetManager> first;
        QPointer<BetManager> second;
        {
            Bar bar;
            first = bar.view->manager();
            QVERIFY(first);
            bar.view->createBetManager();
            second = bar.view->manager();
            QVERIFY(!first);
            QVERIFY(second);
            QCOMPARE(second->tableID(), std::optional<int>(TurnTable::tableID));
        }
        QVERIFY(!second);
    }

    // The answers of another manager, even one of the same table, change nothing in the bar.
    void foreignAnswersAreIgnored()
    {
        RecordingSocket socket;
        TurnTable t(0);
        Bar bar;
        bar.view->refreshBettingState();
        const QString title = bar.title(bar.view->betButton());
        BetManager other(TurnTable::tableID);
        other.refresh();
        other.max();
        QCOMPARE(bar.title(bar.view->betButton()), title);
    }

    // The controls call the manager; the bet buttons send the action for the chosen amount.
    void controlsDriveTheManager_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("control");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<int>("action");
        QTest::newRow("two big blinds") << int(GameStatusType::preflop) << "presetA" << qint64(40) << 4;
        QTest::newRow("three big blinds") << int(GameStatusType::preflop) << "presetB" << qint64(60) << 4;
        QTest::newRow("half the pot") << int(GameStatusType::flop) << "presetA" << qint64(20 + 40) << 4;
        QTest::newRow("the pot") << int(GameStatusType::flop) << "presetB" << qint64(20 + 80) << 4;
        QTest::newRow("all in") << int(GameStatusType::flop) << "max" << qint64(3000) << 5;
        QTest::newRow("one step up") << int(GameStatusType::flop) << "plus" << qint64(60) << 4;
        QTest::newRow("one step down stops at the minimum") << int(GameStatusType::flop) << "minus" << qint64(40) << 4;
    }
    void controlsDriveTheManager()
    {
        QFETCH(int, status);
        QFETCH(QString, control);
        QFETCH(qint64, amount);
        QFETCH(int, action);
        RecordingSocket socket;
        TurnTable t(0);
        t.setStatus(status);
        Bar bar;
        bar.view->refreshBettingState();
        QTest::mouseClick(bar.view->findChild<QAbstractButton*>(control), Qt::LeftButton);
        QCOMPARE(bar.view->manager()->amount(), amount);
        QCOMPARE(bar.view->slider()->doubleValue(), bar.view->manager()->sliderValue());
        QTest::mouseClick(bar.view->betButton(), Qt::LeftButton);
        QCOMPARE(socket.commands(), QStringList{"playerAction"});
        QCOMPARE(socket.last("playerAction").value("action").toInt(), action);
        QCOMPARE(socket.last("playerAction").value("amount").toInteger(), amount);
    }

    void foldAndCallSendTheirActions()
    {
        RecordingSocket socket;
        TurnTable t(0);
        Bar bar;
        bar.view->refreshBettingState();
        QTest::mouseClick(bar.view->callButton(), Qt::LeftButton);
        QCOMPARE(socket.last("playerAction").value("action").toInt(), 2);
        TurnTable again(0);
        Bar second;
        second.view->refreshBettingState();
        socket.clear();
        QTest::mouseClick(second.view->foldButton(), Qt::LeftButton);
        QCOMPARE(socket.last("playerAction").value("action").toInt(), 0);
    }

    // Folding where checking is free asks first (the table's model asks the window, nothing sent) only
    // when the player wants the warning; facing a bet, or without the warning, the fold goes at once.
    void foldWarnsOnlyWhereCheckingIsFree_data()
    {
        QTest::addColumn<bool>("canCheck");
        QTest::addColumn<bool>("warn");
        QTest::addColumn<bool>("asks");
        QTest::newRow("free check, warning on") << true << true << true;
        QTest::newRow("free check, warning off") << true << false << false;
        QTest::newRow("facing a bet, warning on") << false << true << false;
    }
    void foldWarnsOnlyWhereCheckingIsFree()
    {
        QFETCH(bool, canCheck);
        QFETCH(bool, warn);
        QFETCH(bool, asks);
        UserDefaults::saveWarnWhenFoldingTo(warn);
        RecordingSocket socket;
        TurnTable t(0);
        t.turn->canCheck = canCheck;
        int asked = 0;
        QObject watch;
        QObject::connect(t.model.get(), &ActiveTableModel::foldConfirmationAsked, &watch, [&] { ++asked; });
        Bar bar;
        bar.view->refreshBettingState();
        QTest::mouseClick(bar.view->foldButton(), Qt::LeftButton);
        QCOMPARE(asked, asks ? 1 : 0);
        QCOMPARE(socket.commands(), asks ? QStringList{} : QStringList{"playerAction"});
        if (asks) {
            // The question's yes folds; it never turns into a check.
            BetManager manager(TurnTable::tableID);
            manager.refresh();
            manager.foldConfirmed();
        }
        QCOMPARE(socket.last("playerAction").value("action").toInt(), 0);
    }

    // Visibility follows the table: a later fade-in wins over an earlier fade-out.
    void visibilityFollowsTheTable()
    {
        Animations::setSpeedFactor(1);
        RecordingSocket socket;
        TurnTable t(0);
        Bar bar;
        bar.view->refreshBettingState();
        QTRY_COMPARE(Animations::opacity(bar.view), 1.0);
        // Not the player's turn: the refresh starts a fade-out ...
        t.turn->isMyTurn = false;
        bar.view->refreshBettingState();
        QVERIFY(!bar.view->isActive());
        // ... and the next refresh for the player's turn fades in before it ends.
        t.turn->isMyTurn = true;
        bar.view->refreshBettingState();
        QTest::qWait(450);
        QVERIFY(bar.view->isVisible());
        QCOMPARE(Animations::opacity(bar.view), 1.0);
        // Inactive: gone after the 0.3 s fade.
        bar.view->setActive(false);
        bar.view->animateVisibility();
        QVERIFY(bar.view->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!bar.view->isVisible(), 2000);
        Animations::setSpeedFactor(0);
    }

    // A folded player or a table the engine does not hold gets no bar.
    void noBarWithoutATurnToPlay()
    {
        RecordingSocket socket;
        TurnTable t(0);
        t.mine()->isFolded = true;
        Bar bar;
        bar.view->refreshBettingState();
        QVERIFY(!bar.view->isActive());
        Bar unknown(777);
        unknown.view->refreshBettingState();
        QVERIFY(!unknown.view->isActive());
        QTest::mouseClick(unknown.view->betButton(), Qt::LeftButton);
        QVERIFY(socket.commands().isEmpty());
    }

    void hoverFollowsThePointer()
    {
        RecordingSocket socket;
        TurnTable t(0);
        Bar bar;
        bar.view->refreshBettingState();
        QTRY_VERIFY(bar.view->isVisible());
        bar.hover(bar.view->callButton());
        QCOMPARE(bar.view->hoveredCell(), bar.view->callButton());
        QVERIFY(bar.view->callButton()->hovered());
        bar.hover(bar.view->betButton());
        QCOMPARE(bar.view->hoveredCell(), bar.view->betButton());
        QVERIFY(!bar.view->callButton()->hovered());
        QVERIFY(bar.view->betButton()->hovered());
        QTest::mouseMove(&bar.host, QPoint(2, 2)); // off the bar
        QCOMPARE(bar.view->hoveredCell(), nullptr);
        QVERIFY(!bar.view->betButton()->hovered());
    }

    void sizeClassSetsTheTitleSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("points");
        QTest::newRow("very small") << int(TableSizeClass::verySmall) << 9.0;
        QTest::newRow("small") << int(TableSizeClass::small) << 11.0;
        QTest::newRow("medium") << int(TableSizeClass::medium) << 13.0;
        QTest::newRow("big") << int(TableSizeClass::big) << 14.0;
    }
    void sizeClassSetsTheTitleSize()
    {
        QFETCH(int, size);
        QFETCH(double, points);
        RecordingSocket socket;
        TurnTable t(0);
        Bar bar;
        bar.view->refreshBettingState();
        const QString title = bar.title(bar.view->betButton());
        bar.view->setGameSize(TableSizeClass(size));
        QCOMPARE(Fonts::sizeOf(bar.view->betButton()->attributedTitle().font), points);
        QCOMPARE(bar.title(bar.view->betButton()), title);
        QCOMPARE(Fonts::sizeOf(bar.field()->font()), points);
    }

    // The amount field is whole in its place on the bar in every skin and size class: the text
    // field inside it as high as its box, its text in the middle (a 40-point field in a box 24 to
    // 46 high lost its lower outline, and the amount sat on the bottom edge).
    void amountFieldIsWhole_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QSizeF>("bar");
        QTest::addColumn<int>("size");
        const std::array<std::pair<QSizeF, TableSizeClass>, 4> classes{{{QSizeF(230, 100), TableSizeClass::verySmall},
                                                                         {QSizeF(252, 136), TableSizeClass::small},
                                                                         {QSizeF(320, 172.8), TableSizeClass::medium},
                                                                         {QSizeF(320, 172.8), TableSizeClass::big}}};
        for (const int skin : {SkinIDs::greenRoom, SkinIDs::royalFlushClub, SkinIDs::blueFelt})
            for (const auto& [bar, size] : classes)
                QTest::addRow("skin %d, class %d", skin, int(size)) << skin << bar << int(size);
    }
    void amountFieldIsWhole()
    {
        QFETCH(int, skin);
        QFETCH(QSizeF, bar);
        QFETCH(int, size);
        Skin::shared()->setSkinID(skin);
        const auto house = qScopeGuard([] { Skin::shared()->setSkinID(SkinIDs::house); });
        RecordingSocket socket;
        TurnTable t(0);
        Bar b;
        b.view->resize(bar.toSize());
        b.view->setGameSize(TableSizeClass(size));
        b.view->refreshBettingState();
        Anchors::layoutIfNeeded(b.view);
        ZELTATextField* box = b.view->amountTextField();
        QLineEdit* field = b.field();
        QVERIFY(qAbs(box->height() - (0.3 * bar.height() - 6)) <= 1);
        QVERIFY2(box->rect().contains(field->geometry()),
                 qPrintable(QStringLiteral("field %1x%2 in a box %3x%4").arg(field->width()).arg(field->height()).arg(box->width()).arg(box->height())));
        QVERIFY(field->height() >= box->height() - 1);
        // The amount stands in the middle of the field, with room for its letters.
        const QRect text = field->fontMetrics().boundingRect(field->text());
        QVERIFY(text.height() <= field->height());
        QVERIFY(qAbs(field->rect().center().y() - box->rect().center().y()) <= 1);
        // With POKER_GRAB_DIR set, the bar is saved there to be looked at.
        if (const QString dir = qEnvironmentVariable("POKER_GRAB_DIR"); !dir.isEmpty()) {
            const QString name = QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(',')).replace(QLatin1Char(' '), QLatin1Char('_'));
            QVERIFY(b.view->grab().save(QStringLiteral("%1/bettingbar_%2.png").arg(dir, name)));
        }
    }

    void layoutMatchesTheBar()
    {
        RecordingSocket socket;
        TurnTable t(0);
        Bar bar;
        bar.view->refreshBettingState();
        Anchors::layoutIfNeeded(bar.view);
        auto near = [](double a, double b) { return qAbs(a - b) <= 1.0; };
        const QRect fold = bar.view->foldButton()->geometry();
        QVERIFY(near(fold.left(), 6));
        QVERIFY(near(fold.bottom() + 1, 176));
        QVERIFY(near(fold.width(), 0.3 * 360));
        QVERIFY(near(fold.height(), 0.34 * 176 - 6));
        QVERIFY(near(bar.view->betButton()->geometry().right() + 1, 360 - 6));
        QVERIFY(near(bar.view->callButton()->geometry().center().x(), 180));
        QVERIFY(near(bar.view->betButtonA()->geometry().top(), 3));
        QVERIFY(near(bar.view->betButtonA()->height(), fold.height()));
        const QRect field = bar.view->amountTextField()->geometry();
        QVERIFY(near(field.height(), 0.3 * 176 - 6));
        QVERIFY(near(field.center().y(), 88));
        const QRect plus = bar.view->plusButton()->geometry();
        QVERIFY(near(plus.width(), plus.height()));
        QVERIFY(near(plus.right() + 1, 360 - 2));
        QVERIFY(near(bar.view->slider()->geometry().right() + 1, plus.left() + 5)); // reaches under plus
    }
};

QTEST_MAIN(TestBettingView)
#include "tst_bettingview.moc"
