/*
 * Drives the buy-in popup of a cash table the way a player does, with typed keys and mouse clicks,
 * and checks the outcome in two places: the widgets' state and the commands recorded by a fake
 * socket. Each test builds a Host, which prepares the balance and the seat, and then calls show(),
 * because the limits are set on the table model before the popup opens. Amounts are in the
 * currency's smallest unit, so 2000 is $20. Animations are switched off by default; the tests
 * about fades and the countdown turn them on and back off.
 */
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/table/BuyChipsManager.h"
#include "support/TableTurnFixture.h"
#include "table/widgets/BuyChipsPopup.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/TextFields.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QFontMetricsF>
#include <QTest>

using testsupport::RecordingSocket;
using testsupport::TurnTable;

namespace {
// A cash table with buy-ins from $20 to $100; the player not seated yet, or seated with chips.
struct Host {
    RecordingSocket socket;
    TurnTable table;
    QWidget window;
    // Created without a parent and owned by Host. A finished hide leaves it with no parent widget,
    // so the window cannot be relied on to delete it.
    BuyChipsPopup* popup;
    // A negative chipsAtTable means no seat yet. Zero is different: the player is seated but has
    // no chips, which is the case in which closing the popup gives up the seat. The default
    // balance of 500000 is $5,000, well above the table's maximum.
    explicit Host(qint64 balance = 500000, qint64 chipsAtTable = -1)
    {
        UserManager::shared()->setBalance(TurnTable::dollars, balance);
        if (chipsAtTable < 0)
            table.mine()->playerID = 0; // a first buy-in
        else
            table.mine()->chips = chipsAtTable;
        window.resize(650, 466);
        window.show();
        window.activateWindow();
        // Focus and key handling depend on an active window. A platform that does not activate it
        // gives only a warning, so tests that need no focus can still pass.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
        popup = BaseView::make<BuyChipsPopup>(QSizeF(300, 230));
    }
    // The destructor's body runs before the members are destroyed, so the popup goes while its
    // window and table still exist. Left to the window, a popup that is still showing would be
    // deleted twice.
    ~Host() { delete popup; }
    // Returns what showBuyChips() reports, so a refused show can be tested too. The layout is
    // forced at once, because clicks and geometry checks need final positions.
    bool show(int seconds = 30)
    {
        const bool shown = popup->showBuyChips(table.model, seconds, &window);
        Anchors::layoutSubtree(popup);
        return shown;
    }
    QString field() const { return popup->amountTF()->text(); }
    // Selecting all first makes the keys replace the suggested amount instead of adding to it. The
    // keys arrive one by one, so the field filters each as it would for a player.
    void type(const QString& keys)
    {
        popup->amountTF()->setFocus();
        popup->amountTF()->selectAll();
        QTest::keyClicks(popup->amountTF(), keys);
    }
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }
};
} // namespace

class TestBuyChipsPopup : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        // With a factor of 0 the tests need not wait for fades. Tests that need real timing set 1
        // and restore 0 at their end.
        Animations::setSpeedFactor(0);
    }
    // User, skin and settings are shared between tests, so the engine state is reset before every
    // row, with its settings kept in the temporary directory.
    void init() { testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings.ini"))); }

    // The limits, the balance and the suggested amount decide what the popup offers.
    void limitsAndBalance_data()
    {
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<bool>("minOn");
        QTest::addColumn<bool>("maxOn");
        QTest::addColumn<QString>("maxTitle");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("confirmOn");
        QTest::newRow("rich: the suggestion is the maximum") << qint64(500000) << true << true << "Max: $100" << "100" << true;
        // 5000 units are $50, below the table's $100. The title and the suggestion drop to $50 and
        // the Max button is off, yet buying is still possible.
        QTest::newRow("the balance caps the maximum") << qint64(5000) << true << false << "Max: $50" << "50" << true;
        // $10 cannot cover the $20 minimum. The maximum shown does not fall below the minimum, so
        // the field still offers 20, but all three buttons are off.
        QTest::newRow("below the minimum") << qint64(1000) << false << false << "Max: $20" << "20" << false;
    }
    void limitsAndBalance()
    {
        QFETCH(qint64, balance);
        QFETCH(bool, minOn);
        QFETCH(bool, maxOn);
        QFETCH(QString, maxTitle);
        QFETCH(QString, field);
        QFETCH(bool, confirmOn);
        Host h(balance);
        QVERIFY(h.show());
        QCOMPARE(h.popup->titleLabel()->text(), String::buy());
        QCOMPARE(h.popup->minButton()->attributedTitle().text, QStringLiteral("Min: $20"));
        QCOMPARE(h.popup->maxButton()->attributedTitle().text, maxTitle);
        QCOMPARE(h.popup->minButton()->isEnabled(), minOn);
        QCOMPARE(h.popup->maxButton()->isEnabled(), maxOn);
        QCOMPARE(h.field(), field);
        QCOMPARE(h.popup->confirmButton()->isEnabled(), confirmOn);
        QCOMPARE(h.popup->descLabel()->text(), UserManager::shared()->getAvailable(h.table.model->tableCurrency()));
        QCOMPARE(h.popup->tickTockLabel()->text(), QStringLiteral("30"));
    }

    // Typed amounts: only digits and the separators of the player's numbers stay; the amount is
    // read exactly and sent in cents.
    void typedAmounts_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("sent"); // -1: nothing sent, the popup stays
        QTest::newRow("2.30 dollars") << "22.30" << "22.30" << qint64(2230);
        // The letter and the space disappear as they are typed, leaving 25.5, which is 2550 cents.
        QTest::newRow("letters and spaces dropped") << "2a5 .5" << "25.5" << qint64(2550);
        // Read as one thousand dollars, this is above the $100 maximum, so the comma stays in the
        // field but nothing can be sent.
        QTest::newRow("a grouping comma kept: a thousand") << "1,000" << "1,000" << qint64(-1);
        // Dropping the comma would give 100, which is exactly the maximum and would be accepted.
        // The refusal shows that a comma in the wrong place makes the amount invalid.
        QTest::newRow("a grouped amount") << "1,00" << "1,00" << qint64(-1);
        QTest::newRow("under the minimum") << "19.99" << "19.99" << qint64(-1);
        // This would be 2000.5 cents. It lies within the limits, so the refusal shows that amounts
        // are not rounded.
        QTest::newRow("finer than a cent") << "20.005" << "20.005" << qint64(-1);
        QTest::newRow("two dots") << "2.0.0" << "2.0.0" << qint64(-1);
        QTest::newRow("a minus sign dropped") << "-30" << "30" << qint64(3000);
        QTest::newRow("exactly the maximum") << "100" << "100" << qint64(10000);
        QTest::newRow("a cent over the maximum") << "100.01" << "100.01" << qint64(-1);
    }
    void typedAmounts()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(qint64, sent);
        Host h;
        QVERIFY(h.show());
        h.type(keys);
        QCOMPARE(h.field(), shown);
        // The button and confirm() must agree on what is valid, so both are checked against the
        // same column.
        QCOMPARE(h.popup->confirmButton()->isEnabled(), sent >= 0);
        // Drops whatever was recorded while the popup opened, so the list below holds only what
        // confirm() sends.
        h.socket.clear();
        h.popup->confirm(); // also when the button is disabled: nothing is sent then
        if (sent < 0) {
            QVERIFY(h.socket.commands().isEmpty());
            QVERIFY(h.popup->isShowing());
        } else {
            QCOMPARE(h.socket.commands(), QStringList{"buyChips"});
            const QJsonObject c = h.socket.last("buyChips");
            QCOMPARE(c.value("amount").toInteger(), sent);
            QCOMPARE(c.value("tournamentID").toInt(), -1);
            QCOMPARE(c.value("tableID").toInt(), TurnTable::tableID);
            QTRY_VERIFY(!h.popup->isShowing());
        }
    }

    // The min and max buttons fill the field; a suggested amount with thousands commas is read
    // without them.
    void presetsFillTheField()
    {
        Host h;
        // The limits are changed after Host is built but before show(). The balance of $5,000
        // still covers the new maximum of $2,500, so it is the table's limit that decides.
        h.table.model->maxBuyInUnits = 250000; // up to $2,500
        h.table.model->minBuyInUnits = 2000;
        QVERIFY(h.show());
        QCOMPARE(h.field(), QStringLiteral("2,500"));
        QVERIFY(h.popup->confirmButton()->isEnabled());
        h.click(h.popup->minButton());
        QCOMPARE(h.field(), QStringLiteral("20"));
        h.click(h.popup->maxButton());
        QCOMPARE(h.field(), QStringLiteral("2,500"));
        // A refresh while the field holds "2,500" must not spoil the amount: Confirm afterwards
        // still sends 250000.
        h.popup->updateBuyChips();
        h.click(h.popup->confirmButton());
        QCOMPARE(h.socket.last("buyChips").value("amount").toInteger(), 250000);
    }

    // A currency with three decimals: the limits read with its decimals, Min and Max fill the
    // field with what Confirm sends.
    void threeDecimals()
    {
        Currency dinar;
        dinar.currencyID = 3;
        dinar.symbol = QStringLiteral("KD");
        // One dinar is 1000 units, so 2000 units read as 2 and 10010 as 10.010. Whole amounts lose
        // their decimals, while others show all three.
        dinar.multiplier = 1000;
        // The currency has to be known before the popup formats its limits. Dollars stay in the
        // list because Host sets a dollar balance first.
        Skin::shared()->setCurrencies({Skin::shared()->currency(TurnTable::dollars), dinar});
        Host h;
        h.table.model->currencyID = 3;
        h.table.model->minBuyInUnits = 2000;  // 2.000
        h.table.model->maxBuyInUnits = 10010; // 10.010
        // 50 dinars, more than the maximum of 10.010, so the balance does not lower the limit.
        UserManager::shared()->setBalance(3, 50000);
        QVERIFY(h.show());
        QCOMPARE(h.popup->minButton()->attributedTitle().text, QStringLiteral("Min: KD 2"));
        QCOMPARE(h.popup->maxButton()->attributedTitle().text, QStringLiteral("Max: KD 10.010"));
        h.click(h.popup->minButton());
        QCOMPARE(h.field(), QStringLiteral("2"));
        QVERIFY(h.popup->confirmButton()->isEnabled());
        h.click(h.popup->maxButton());
        QCOMPARE(h.field(), QStringLiteral("10.010"));
        QVERIFY(h.popup->confirmButton()->isEnabled());
        // Three decimals are exact here and give 2005 units, whereas 20.005 dollars was refused as
        // finer than a cent.
        h.type(QStringLiteral("2.005"));
        QVERIFY(h.popup->confirmButton()->isEnabled());
        h.click(h.popup->confirmButton());
        QCOMPARE(h.socket.last("buyChips").value("amount").toInteger(), 2005);
    }

    // Closing without buying: with no chips at the table the seat is given up (status 7);
    // with chips nothing is sent. The end of the countdown sends nothing either.
    void closing_data()
    {
        QTest::addColumn<qint64>("chips");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("no chips at the table") << qint64(0) << QStringList{"changeTableStatus"};
        QTest::newRow("chips at the table") << qint64(1500) << QStringList{};
    }
    void closing()
    {
        QFETCH(qint64, chips);
        QFETCH(QStringList, sent);
        // Both rows give a chip count of zero or more, so the player is seated in each and only
        // the chips differ.
        Host h(500000, chips);
        QVERIFY(h.show());
        h.click(h.popup->closeButton());
        QTRY_VERIFY(!h.popup->isShowing());
        QVERIFY(!h.popup->isShown());
        QCOMPARE(h.socket.commands(), sent);
        if (!sent.isEmpty()) {
            QCOMPARE(h.socket.last("changeTableStatus").value("status").toInt(), 7);
            QCOMPARE(h.socket.last("changeTableStatus").value("tableID").toInt(), TurnTable::tableID);
        }
    }

    // A double click on Confirm buys once, and a click late in the fade-out buys nothing more;
    // the popup shown again buys again. Esc closes as the close button does.
    void confirmBuysOnce()
    {
        // A real fade is needed, since the test clicks Confirm while the popup is on its way out.
        Animations::setSpeedFactor(1);
        Host h(500000, 0);
        QVERIFY(h.show());
        QTest::qWait(500);
        h.type(QStringLiteral("50"));
        h.socket.clear();
        QTest::mouseClick(h.popup->confirmButton(), Qt::LeftButton);
        QTest::mouseDClick(h.popup->confirmButton(), Qt::LeftButton);
        // Long enough for the fade to be under way but not over, so the next click still reaches
        // the button.
        QTest::qWait(250);
        h.click(h.popup->confirmButton());
        QCOMPARE(h.socket.commands(), QStringList{"buyChips"});
        QCOMPARE(h.socket.last("buyChips").value("amount").toInteger(), 5000);
        // The hide is complete only when the popup has also left its parent; showing it again
        // before that would test a different state.
        QTRY_VERIFY(!h.popup->isShowing() && !h.popup->parentWidget());

        QVERIFY(h.show());
        QTest::qWait(500);
        QVERIFY(h.popup->confirmButton()->isEnabled());
        h.click(h.popup->confirmButton());
        // The socket was not cleared since the first purchase, so the second entry proves that a
        // new show lifts the block on buying.
        QCOMPARE(h.socket.commands(), (QStringList{"buyChips", "buyChips"}));
        QTRY_VERIFY(!h.popup->parentWidget());

        QVERIFY(h.show());
        QTest::qWait(500);
        h.socket.clear();
        // The key goes to whichever widget has the focus, as on a real keyboard, so Esc has to
        // work from there and not only when sent to the popup.
        QTest::keyClick(h.window.focusWidget(), Qt::Key_Escape);
        QVERIFY(!h.popup->isShown());
        QCOMPARE(h.socket.commands(), QStringList{"changeTableStatus"});
        Animations::setSpeedFactor(0);
    }

    void countdownHidesWithoutBuying()
    {
        Animations::setSpeedFactor(1);
        Host h(500000, 0);
        QVERIFY(h.show(2));
        QCOMPARE(h.popup->tickTockLabel()->text(), QStringLiteral("2"));
        // Each step of the countdown takes a second; a limit of 1500 ms leaves half a second of
        // slack without letting a missed step pass.
        QTRY_COMPARE_WITH_TIMEOUT(h.popup->tickTockLabel()->text(), QStringLiteral("1"), 1500);
        QTRY_VERIFY_WITH_TIMEOUT(!h.popup->isShown(), 1500);
        QTRY_VERIFY(!h.popup->isShowing());
        // The player has no chips here, so the close button would have sent changeTableStatus.
        // Running out of time must not.
        QVERIFY(h.socket.commands().isEmpty());
        Animations::setSpeedFactor(0);
    }

    // A second show while shown changes nothing; a countdown below one second shows nothing.
    void guardedShows()
    {
        Host h;
        QVERIFY(!h.show(0));
        QVERIFY(!h.popup->isShowing());
        QVERIFY(h.show(30));
        h.type(QStringLiteral("42"));
        // The refused call must leave the running popup alone, so both the countdown and the typed
        // 42 are compared afterwards.
        QVERIFY(!h.show(60));
        QCOMPARE(h.popup->time(), 30);
        QCOMPARE(h.field(), QStringLiteral("42"));
    }

    void layoutOfThePanel()
    {
        Host h;
        QVERIFY(h.show());
        // In a panel of 300 x 230 the column with the Min button spans x from 20 to 180 and ends
        // 20 above the bottom. Confirm fills the rest from 200 to 280, so it is 80 wide. The + 1
        // turns QRect's inclusive right and bottom into the true edge.
        const QRect stack = h.popup->minButton()->parentWidget()->geometry();
        QCOMPARE(stack.left(), 20);
        QCOMPARE(stack.bottom() + 1, 230 - 20);
        QCOMPARE(stack.right() + 1, 150 + 30);
        QCOMPARE(stack.height(), 114);
        QCOMPARE(h.popup->amountTF()->height(), 38);
        const QRect confirm = h.popup->confirmButton()->geometry();
        QCOMPARE(confirm.height(), 44);
        QCOMPARE(confirm.bottom(), stack.bottom());
        QCOMPARE(confirm.left(), stack.right() + 1 + 20);
        QCOMPARE(confirm.right() + 1, 300 - 20);
        QCOMPARE(h.popup->closeButton()->geometry(), QRect(300 - 20 - 30, 20, 30, 30));
    }

    // The title and the confirm caption follow a change of language, and the caption fits its
    // button with room at each side ("Bestätigen" ran from edge to edge at 15 points); the
    // English one keeps its 15 points.
    void captionsInThePlayersLanguage()
    {
        Host h;
        QVERIFY(h.show());
        // Reads the title afresh at each call, because both text and font may change with the
        // language. With a button 80 wide the caption may take at most 74 points.
        const auto captionFits = [&h] {
            const ButtonTitle& t = h.popup->confirmButton()->attributedTitle();
            return QFontMetricsF(t.font).horizontalAdvance(t.text) <= h.popup->confirmButton()->width() - 6;
        };
        QVERIFY(captionFits());
        QCOMPARE(Fonts::sizeOf(h.popup->confirmButton()->attributedTitle().font), 15.0);
        // The popup is already open, and the texts are compared with no event loop in between, so
        // the change must reach the labels directly.
        String::setLanguage(QStringLiteral("de"));
        QCOMPARE(h.popup->confirmButton()->attributedTitle().text, QStringLiteral("Bestätigen"));
        QCOMPARE(h.popup->titleLabel()->text(), QStringLiteral("Kaufen"));
        QVERIFY(captionFits());
        // Going back to English also restores the language that the first half of the test started
        // with.
        String::setLanguage(QStringLiteral("en"));
        QCOMPARE(h.popup->confirmButton()->attributedTitle().text, String::confirm());
    }
};

QTEST_MAIN(TestBuyChipsPopup)
#include "tst_buychipspopup.moc"
