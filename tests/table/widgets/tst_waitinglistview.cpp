/*
 * Checks the waiting-list panel against a recording socket and a table model held in memory, so no
 * room is needed. Each test builds a fresh Panel, feeds names in through refresh() and reads back
 * the rows, the button's title and state, or the commands the socket recorded. The language and
 * the animation speed are global: the speed is set once for the whole run, and a test that changes
 * the language puts English back before its checks.
 */
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "support/TableTurnFixture.h"
#include "table/widgets/WaitingListView.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QFontMetricsF>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

using testsupport::RecordingSocket;
using testsupport::TurnTable;

namespace {
// A full table the player watches from the rail.
struct Panel {
    // Members are destroyed in reverse order: the host goes first and deletes the view, its child,
    // while the table and the socket still exist.
    RecordingSocket socket;
    TurnTable table;
    QWidget host;
    WaitingListView* view;
    Panel()
    {
        // The user's seat is emptied before the loop, so the loop gives it to a stranger too. A
        // free seat 3, for example, gets player 2003.
        table.mine()->playerID = 0;
        for (int s = 0; s < 6; ++s)
            if (table.model->info->players[s]->playerID == 0)
                table.seatPlayer(s, 2000 + s, 1000);
        host.resize(300, 300);
        view = new WaitingListView(&host);
        view->setGeometry(10, 10, 150, 220);
        // Must name the fixture's table before the first refresh; unknownTableChangesNothing()
        // shows that a refresh for another ID is ignored.
        view->setCurrentTableID(TurnTable::tableID);
        host.show();
        // Gives the children their final geometry, which the mouse clicks and the width and
        // position checks depend on.
        Anchors::layoutSubtree(&host);
    }
    QString title() const { return view->joinLeaveButton()->attributedTitle().text; }
    void refresh(const QStringList& names)
    {
        view->setListArray(names);
        view->refreshWaitingList();
    }
};
} // namespace

class TestWaitingListView : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        // Animations finish at once, so opacities can be read straight after a toggle.
        Animations::setSpeedFactor(0);
    }
    // Runs before each data row as well as each plain test, so settings do not carry over between
    // them.
    void init() { testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings.ini"))); }

    void listAndButton_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("title");
        QTest::newRow("empty list") << QStringList{} << String::join();
        QTest::newRow("others queued") << QStringList{"ann", "bo"} << String::join();
        // "tester" is the name the view takes for the user's own; finding it in the list turns the
        // button from join to leave.
        QTest::newRow("the player queued") << QStringList{"ann", "tester"} << String::leave();
        QTest::newRow("names are case-sensitive") << QStringList{"Tester"} << String::join();
    }
    void listAndButton()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, title);
        Panel p;
        p.refresh(names);
        QCOMPARE(p.view->rows(), names);
        QCOMPARE(p.title(), title);
        QVERIFY(p.view->joinLeaveButton()->isEnabled());
    }

    // Pressing join asks for the list and shows leave at once; the next refresh shows the list
    // as the room has it.
    void joinAndLeave()
    {
        Panel p;
        p.refresh({});
        QTest::mouseClick(p.view->joinLeaveButton(), Qt::LeftButton);
        QCOMPARE(p.socket.commands(), QStringList{"joinWaitingList"});
        // The same command serves both directions: value 1 joins and value 0 leaves.
        QCOMPARE(p.socket.last("joinWaitingList").value("value").toInt(), 1);
        QCOMPARE(p.socket.last("joinWaitingList").value("tableID").toInt(), TurnTable::tableID);
        // The title changes before any answer arrives, while the rows still wait for the room's
        // list.
        QCOMPARE(p.title(), String::leave());
        QVERIFY(p.view->rows().isEmpty());
        // A list without the user overrules the earlier press, so the title falls back to join.
        p.refresh({});
        QCOMPARE(p.title(), String::join());
        p.refresh({"tester"});
        // Drops the earlier join, so the value read next can only come from the second press.
        p.socket.clear();
        QTest::mouseClick(p.view->joinLeaveButton(), Qt::LeftButton);
        QCOMPARE(p.socket.last("joinWaitingList").value("value").toInt(), 0);
        QCOMPARE(p.title(), String::join());
    }

    void seatedPlayerCannotQueue()
    {
        Panel p;
        p.table.mine()->playerID = TurnTable::me; // seated: no waiting list
        p.refresh({});
        QVERIFY(!p.view->joinLeaveButton()->isEnabled());
    }

    void unknownTableChangesNothing()
    {
        Panel p;
        p.refresh({"ann"});
        // No table with this ID exists here, so the next refresh must leave both rows and title
        // alone, even though the new list holds the user's name.
        p.view->setCurrentTableID(777);
        p.refresh({"ann", "bo", "tester"});
        QCOMPARE(p.view->rows(), QStringList{"ann"});
        QCOMPARE(p.title(), String::join());
    }

    void collapsingKeepsTheTitleRow()
    {
        Panel p;
        QSignalSpy exit(p.view, &WaitingListView::exitTapped);
        QTest::mouseClick(p.view->exitButton(), Qt::LeftButton);
        QCOMPARE(exit.count(), 1);
        // The exit button only emits its signal. Had the click collapsed the panel too, this
        // toggle would have opened it again and the next check would fail.
        p.view->toggleWaitingListPanel();
        QVERIFY(!p.view->isShown());
        QCOMPARE(Animations::opacity(p.view->scroll()), 0.0);
        QCOMPARE(Animations::opacity(p.view->joinLeaveButton()), 0.0);
        QCOMPARE(Animations::opacity(p.view->waitingListLabel()), 1.0);
        p.view->toggleWaitingListPanel();
        QVERIFY(p.view->isShown());
        QCOMPARE(Animations::opacity(p.view->scroll()), 1.0);
        QCOMPARE(Animations::opacity(p.view->joinLeaveButton()), 1.0);
    }

    // The button's title is read whole in either language: "Beitreten" and "Verlassen" at 14
    // points ran over both edges of the 60-point button.
    void titleFitsTheButton_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("names");
        for (const char* language : {"en", "de"}) {
            QTest::addRow("%s, join", language) << QString::fromLatin1(language) << QStringList{};
            QTest::addRow("%s, leave", language) << QString::fromLatin1(language) << QStringList{"tester"};
        }
    }
    void titleFitsTheButton()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, names);
        // Set before the panel is built, so the view is titled in this language from the start.
        String::setLanguage(language);
        Panel p;
        p.refresh(names);
        const ButtonTitle title = p.view->joinLeaveButton()->attributedTitle();
        const double width = QFontMetricsF(title.font).horizontalAdvance(title.text);
        const double size = Fonts::sizeOf(title.font);
        // Restored before the checks, because a failed check returns from the function at once and
        // would skip a reset placed after it. The title and its font were copied above and are not
        // affected.
        String::setLanguage(QStringLiteral("en"));
        // The button is 60 wide, so the text may take up to 54.
        QVERIFY2(width <= p.view->joinLeaveButton()->width() - 6,
                 qPrintable(QStringLiteral("\"%1\" is %2 wide").arg(title.text).arg(width)));
        // Stops the title from being made to fit by shrinking it without limit.
        QVERIFY(size >= 9);
        if (language == QLatin1String("en"))
            QCOMPARE(size, 14.0); // a short title keeps its size
    }

    // A language chosen while the panel shows titles it in that language at once.
    void languageRetitlesThePanel()
    {
        Panel p;
        p.refresh({"tester"});
        String::setLanguage(QStringLiteral("de"));
        // Lets posted events reach the panel. There is no refresh() after the switch, so the new
        // titles must come from the language change itself.
        QCoreApplication::processEvents();
        const QString title = p.title(), heading = p.view->waitingListLabel()->text();
        // The expected texts are read while German is still set, since these calls return the
        // current language's words.
        const QString leave = String::leave(), list = String::waitingList();
        String::setLanguage(QStringLiteral("en"));
        QCOMPARE(title, leave);
        QCOMPARE(heading, list);
        // English is back here and leave still holds the German word. If the two were equal, the
        // title check above would pass without any retitling.
        QVERIFY(leave != String::leave());
    }

    void layoutOfThePanel()
    {
        Panel p;
        p.refresh({"ann", "bo"});
        Anchors::layoutSubtree(&p.host);
        // The panel is 150 x 220, so the 40-point exit button sits in the top right corner at x =
        // 110.
        QCOMPARE(p.view->exitButton()->geometry(), QRect(150 - 40, 0, 40, 40));
        const QRect button = p.view->joinLeaveButton()->geometry();
        QCOMPARE(button.size(), QSize(60, 40));
        // QRect::bottom() is one less than top plus height, hence the + 1. The button ends at 216
        // and starts at 176.
        QCOMPARE(button.bottom() + 1, 220 - 4);
        QCOMPARE(p.view->scroll()->geometry().top(), 2 + 40);
        // The list fills the space between the title row and the button with a gap of 4, from 42
        // to 172, which is 130 high.
        QCOMPARE(p.view->scroll()->geometry().bottom() + 1, button.top() - 4);
    }
};

QTEST_MAIN(TestWaitingListView)
#include "tst_waitinglistview.moc"
