/*
 * These tests open the question popup over a plain host window, read its panel size, texts and
 * buttons, then click, press Esc or wait, and compare the answers a recording delegate received.
 * Host ties window, popup and delegate together, while TurnTable supplies the model whose summary
 * holds the prices and the double-rebuy setting. The animation speed factor is shared by the
 * tests: it is 0 by default, and a test that needs real timing sets it to 1 and has to put it back
 * to 0.
 */
#include "engine/account/UserManager.h"
#include "engine/core/Strings.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "support/TableTurnFixture.h"
#include "table/widgets/TableQuestionPopup.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QTest>

using testsupport::TurnTable;

namespace {
// Keeps the button numbers in the order they were answered, so one comparison checks both which
// button was heard and how often.
struct Answers : TableQuestionDelegate {
    QList<int> calls;
    void gamePopupFirstButtonTapped() override { calls << 1; }
    void gamePopupSecondButtonTapped() override { calls << 2; }
    void gamePopupThirdButtonTapped() override { calls << 3; }
};

// The popup is held by a plain pointer and reused for several questions in one test.
struct Host {
    QWidget window;
    TableQuestionPopup* popup;
    Answers answers;
    Host()
    {
        window.resize(650, 466);
        // The window has to be shown, since the tests check visibility and send clicks and keys.
        window.show();
        popup = BaseView::make<TableQuestionPopup>(QSizeF(300, 230));
    }
    // The destructor body runs before the members are destroyed, so the popup leaves the window
    // and stops using the delegate while both still exist.
    ~Host() { delete popup; }
    // Returns whether the question was put up; it is false for a countdown that has already
    // expired. The layout is forced here so that callers can read sizes and positions without
    // running the event loop.
    bool ask(TableQuestionType type, std::optional<int> seconds = std::nullopt)
    {
        const bool shown = popup->showGamePopup(type, TurnTable::tableID, &answers, &window, seconds);
        Anchors::layoutSubtree(popup);
        return shown;
    }
    // Collects the titles in child order, leaving out buttons that were hidden explicitly.
    // isHidden() is used because isVisible() would also depend on the parents being on screen.
    // Without a button stack the list is empty.
    QStringList row() const
    {
        QStringList titles;
        if (popup->buttonStack())
            for (auto* b : popup->buttonStack()->findChildren<Button*>())
                if (!b->isHidden())
                    titles << b->attributedTitle().text;
        return titles;
    }
};
} // namespace

class TestMacGamePopupView : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        // Most tests check the popup right after opening or clicking, without waiting for a fade.
        Animations::setSpeedFactor(0);
    }
    // Runs before each test function and again for each data row, so no row inherits engine state
    // from the one before.
    void init() { testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings.ini"))); }

    // Each question: its panel size, texts and buttons.
    void questions_data()
    {
        // The question type travels as an int, which QtTest can store without the enum being
        // registered as a metatype.
        QTest::addColumn<int>("type");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("add-on") << int(TableQuestionType::addon) << QSizeF(300, 180) << String::addOn()
                                << "Would you like an add-on ($5)?" << QStringList{String::noThanks(), String::yes()};
        // Without a countdown the title has a space before the question mark; countdownRunsOut()
        // expects none.
        QTest::newRow("rebuy") << int(TableQuestionType::rebuy) << QSizeF(320, 200) << String::rebuy() + " ?"
                               << "Would you like to rebuy for $3?" << QStringList{String::noThanks(), String::oneXRebuy()};
        QTest::newRow("leave") << int(TableQuestionType::leaveTable) << QSizeF(260, 130) << String::leaveTable() << ""
                               << QStringList{String::no(), String::yes()};
        QTest::newRow("fold") << int(TableQuestionType::confirmFold) << QSizeF(300, 180) << String::fold() << String::wantToFold()
                              << QStringList{String::no(), String::yes()};
        // Data rows are built before init() resets the engine for the row, so this title matches
        // only if the available funds read the same before and after that reset.
        QTest::newRow("remaining funds") << int(TableQuestionType::buyRemainingFunds) << QSizeF(300, 180)
                                         << "Add " + UserManager::shared()->getAvailableStringFor(Skin::shared()->currency(1)) + "?"
                                         << "" << QStringList{String::no(), String::yes()};
    }
    void questions()
    {
        QFETCH(int, type);
        QFETCH(QSizeF, size);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QStringList, buttons);
        TurnTable t;
        t.model->summary = std::make_shared<LobbyTable>();
        // The price 500 goes with the text $5 and 300 with $3; the expected descriptions quote
        // these texts.
        t.model->summary->addonPrice = 500;
        t.model->summary->addonPriceText = QStringLiteral("$5");
        t.model->summary->rebuyPrice = 300;
        t.model->summary->rebuyPriceText = QStringLiteral("$3");
        Host h;
        QVERIFY(h.ask(TableQuestionType(type)));
        QVERIFY(h.popup->isShowing());
        // The size is that of the inner panel, not of the whole popup.
        QCOMPARE(h.popup->containerView()->size(), size.toSize());
        QCOMPARE(h.popup->titleLabel()->text(), title);
        QCOMPARE(h.popup->descLabel()->text(), description);
        QCOMPARE(h.row(), buttons);
        QVERIFY(h.popup->buttonStack()->width() <= 220);
        QCOMPARE(h.popup->buttonStack()->height(), 44);
        // QRect::bottom() is one less than the true lower edge, hence the + 1. In a panel 180 high
        // the row must end at 160, so bottom() is 159 and the 44 high row starts at 116.
        QCOMPARE(h.popup->buttonStack()->geometry().bottom() + 1, h.popup->containerView()->height() - 20);
    }

    void rebuyRowByDoubleRebuy_data()
    {
        QTest::addColumn<bool>("twice");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("widest");
        // Two buttons may take up to 220 in width, and the third raises the limit to 250.
        QTest::newRow("one rebuy") << false << 2 << 220;
        QTest::newRow("two rebuys") << true << 3 << 250;
    }
    void rebuyRowByDoubleRebuy()
    {
        QFETCH(bool, twice);
        QFETCH(int, buttons);
        QFETCH(int, widest);
        TurnTable t;
        t.model->summary = std::make_shared<LobbyTable>();
        t.model->summary->allowsDoubleRebuy = twice;
        Host h;
        QVERIFY(h.ask(TableQuestionType::rebuy));
        QCOMPARE(h.row().size(), buttons);
        QVERIFY(h.popup->buttonStack()->width() <= widest);
        // The third button exists in both rows; with a single rebuy it is merely disabled and
        // missing from the visible titles.
        QCOMPARE(h.popup->buttonThree()->isEnabled(), twice);
        if (twice) {
            QTest::mouseClick(h.popup->buttonThree(), Qt::LeftButton);
            QCOMPARE(h.answers.calls, QList<int>{3});
        }
    }

    void freePrices()
    {
        TurnTable t;
        // No prices are set on this summary, and both descriptions must then say the purchase is
        // free. The second question is asked while the first is still open.
        t.model->summary = std::make_shared<LobbyTable>();
        Host h;
        h.ask(TableQuestionType::addon);
        QVERIFY(h.popup->descLabel()->text().contains(String::free()));
        h.ask(TableQuestionType::rebuy);
        QVERIFY(h.popup->descLabel()->text().contains(String::free()));
    }

    // Counting down: the figure shows at once, drops each second, and the question goes
    // unanswered at the end.
    void countdownRunsOut()
    {
        Animations::setSpeedFactor(1);
        TurnTable t;
        Host h;
        // No summary is attached, so a rebuy question has to open without one.
        QVERIFY(h.ask(TableQuestionType::rebuy, 2));
        QCOMPARE(h.popup->titleLabel()->text(), String::rebuy() + "?" + String::newLine() + "2s");
        // Each wait allows 1500 ms for a tick of one second, which leaves half a second to spare.
        QTRY_COMPARE_WITH_TIMEOUT(h.popup->titleLabel()->text(), String::rebuy() + "?\n1s", 1500);
        QTRY_COMPARE_WITH_TIMEOUT(h.popup->titleLabel()->text(), String::rebuy() + "?\n0s", 1500);
        QTRY_VERIFY_WITH_TIMEOUT(!h.popup->isShowing(), 1500);
        QVERIFY(h.answers.calls.isEmpty());
        // A negative value means that no countdown is running; after an answer it is exactly -1.
        QVERIFY(h.popup->visibleSeconds() < 0);
        Animations::setSpeedFactor(0);
    }

    void showCardsCountsInTheDescription()
    {
        TurnTable t;
        Host h;
        QVERIFY(h.ask(TableQuestionType::showCards, 5));
        // For this question the seconds stand in the description, whereas the rebuy question adds
        // them to its title.
        QCOMPARE(h.popup->descLabel()->text(), QStringLiteral("5s"));
        QVERIFY(h.popup->isCountingDown());
    }

    // A countdown below one second has run out already: nothing shows.
    void expiredCountdownShowsNothing_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -3;
    }
    void expiredCountdownShowsNothing()
    {
        QFETCH(int, seconds);
        TurnTable t;
        Host h;
        // The refusal shows in the return value as well, so a caller can tell that no answer will
        // come.
        QVERIFY(!h.ask(TableQuestionType::showCards, seconds));
        QVERIFY(!h.popup->isShowing());
    }

    // An answer during the countdown: the delegate hears it once, the timer stops, the popup goes.
    void answerStopsTheCountdown()
    {
        TurnTable t;
        Host h;
        QVERIFY(h.ask(TableQuestionType::showCards, 10));
        QTest::mouseClick(h.popup->buttonTwo(), Qt::LeftButton);
        QCOMPARE(h.answers.calls, QList<int>{2});
        QVERIFY(!h.popup->isCountingDown());
        QCOMPARE(h.popup->visibleSeconds(), -1);
        QTRY_VERIFY(!h.popup->isShowing());
        // Waiting 1100 ms covers one more tick of a second, so a timer left running would have had
        // time to act. The list must still hold the single answer.
        QTest::qWait(1100);
        QCOMPARE(h.answers.calls, QList<int>{2});
    }

    // A new question while one is up replaces it in place; the leave question's bold
    // description stays for later questions.
    void laterQuestionsReplaceTheFirst()
    {
        TurnTable t;
        Host h;
        h.ask(TableQuestionType::leaveTable);
        QVERIFY(h.popup->descLabel()->font().bold());
        h.ask(TableQuestionType::confirmFold);
        QVERIFY(h.popup->isShowing());
        // The panel must also take the new question's size: 260 by 130 for leaving becomes 300 by
        // 180 for folding.
        QCOMPARE(h.popup->containerView()->size(), QSize(300, 180));
        QCOMPARE(h.popup->type(), TableQuestionType::confirmFold);
        QVERIFY(h.popup->descLabel()->font().bold());
        QCOMPARE(Fonts::sizeOf(h.popup->descLabel()->font()), 13.0);
        QTest::mouseClick(h.popup->buttonOne(), Qt::LeftButton);
        QCOMPARE(h.answers.calls, QList<int>{1});
    }

    // A double click on an answer answers once (a rebuy or an add-on is bought once), whether it
    // comes at once or while the popup fades out; Esc answers as the first button.
    void doubleClickAnswersOnce_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::newRow("add-on yes") << int(TableQuestionType::addon) << 2;
        QTest::newRow("rebuy 1x") << int(TableQuestionType::rebuy) << 2;
        QTest::newRow("rebuy 2x") << int(TableQuestionType::rebuy) << 3;
        QTest::newRow("rebuy no thanks") << int(TableQuestionType::rebuy) << 1;
        QTest::newRow("buy the remaining funds") << int(TableQuestionType::buyRemainingFunds) << 2;
        QTest::newRow("leave yes") << int(TableQuestionType::leaveTable) << 2;
    }
    void doubleClickAnswersOnce()
    {
        QFETCH(int, type);
        QFETCH(int, button);
        Animations::setSpeedFactor(1);
        TurnTable t;
        t.model->summary = std::make_shared<LobbyTable>();
        // Set for all rows, because the third button of the 2x row can be clicked only when double
        // rebuys are allowed.
        t.model->summary->allowsDoubleRebuy = true;
        Host h;
        QVERIFY(h.ask(TableQuestionType(type)));
        // Gives the opening animation time to finish before the clicks start.
        QTest::qWait(500);
        // The row's number picks the button and is also the number Answers records for it.
        Button* b = button == 1 ? h.popup->buttonOne() : button == 2 ? h.popup->buttonTwo() : h.popup->buttonThree();
        // The platform's double click: a click, then a press that arrives as a double click.
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseDClick(b, Qt::LeftButton);
        QTest::qWait(200);
        // This click comes 200 ms later and aims at the popup while it is still fading; it must
        // not add a second answer.
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(h.answers.calls, QList<int>{button});
        // Losing its parent shows that the popup has left the window. The test waits for this so
        // that the next question is a fresh opening, not a replacement during the fade.
        QTRY_VERIFY(!h.popup->parentWidget());

        h.answers.calls.clear();
        // Asking again proves that the block on repeated answers ends with the question: the
        // reopened popup must accept one new answer.
        QVERIFY(h.ask(TableQuestionType(type)));
        QTest::qWait(500);
        // The key goes to whatever has focus in the host window, so the popup has to take the
        // focus when it opens. The second Esc checks that keys, like clicks, answer once.
        QTest::keyClick(h.window.focusWidget(), Qt::Key_Escape);
        QTest::keyClick(h.window.focusWidget(), Qt::Key_Escape);
        QCOMPARE(h.answers.calls, QList<int>{1});
        Animations::setSpeedFactor(0);
    }

    void withoutDelegateTheButtonsOnlyHide()
    {
        TurnTable t;
        Host h;
        // Called directly because ask() always passes the recording delegate.
        h.popup->showGamePopup(TableQuestionType::confirmFold, TurnTable::tableID, nullptr, &h.window);
        QTest::mouseClick(h.popup->buttonTwo(), Qt::LeftButton);
        QTRY_VERIFY(!h.popup->isShowing());
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the test class, with its Q_OBJECT macro, is defined in this source file and not in a
// header.
QTEST_MAIN(TestMacGamePopupView)
#include "tst_tablequestionpopup.moc"
