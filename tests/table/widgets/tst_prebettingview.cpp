/*
 * Exercises a bar of three tick boxes with which a poker player picks a move before their turn
 * comes. Most tests switch a TurnTable to another player's turn, set the bets on it, pass its
 * model to updatePreActions, and then compare the boxes with the turn. Data runs both ways: a
 * click writes the choice to the turn, and a refresh ticks the box that matches the stored choice.
 * The rest check visibility by skin, line breaks in captions, and geometry. Skin and language are
 * shared state, so they are put back after use, and layout must be run before sizes are read.
 */
#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "support/TableTurnFixture.h"
#include "table/widgets/PreBetButton.h"
#include "table/widgets/PreBettingView.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QFontMetricsF>
#include <QScopeGuard>
#include <QTest>

using testsupport::TurnTable;

namespace {
// Puts the view in a host of its own. The view is a child of host and is deleted with it, so
// nothing here frees it. Layout is settled in the constructor, which lets click() aim at the
// centre of a box straight away.
struct Bar {
    QWidget host;
    PreBettingView* view;
    Bar()
    {
        host.resize(400, 80);
        view = new PreBettingView(&host);
        view->setGeometry(20, 10, 360, 53);
        view->show();
        host.show();
        Anchors::layoutSubtree(&host);
    }
    void click(PreBetButton* box) { QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center()); }
    PreBetButton* box(const QString& name) const
    {
        // A name other than "fold" or "checkCall" yields the call-any box, so a misspelt name in a
        // data row would not be reported here.
        return name == QLatin1String("fold") ? view->foldBox() : name == QLatin1String("checkCall") ? view->checkCallBox() : view->callAnyBox();
    }
    QString ticks() const
    {
        // The order is fixed by the loop, not by the clicks: checkCall ticked before fold still
        // reads "fold checkCall". With nothing ticked the result is empty. The names come from
        // objectName, so the data rows must spell them the same way.
        QStringList on;
        for (PreBetButton* b : {view->foldBox(), view->checkCallBox(), view->callAnyBox()})
            if (b->isChecked())
                on << b->objectName();
        return on.join(' ');
    }
};
} // namespace

// Each data row is a run of its own, with init() before it and cleanup() after it, even when the
// row fails.
class TestPreBettingView : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase() { testsupport::EngineTestState::initTestCase(); }
    void init()
    {
        testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings.ini")));
        // Blue felt is one of the skins that show the call-any box, which several tests click.
        Skin::shared()->setSkinID(SkinIDs::blueFelt);
    }
    void cleanup() { Skin::shared()->setSkinID(SkinIDs::house); }

    void captionsFollowTheBetToFace_data()
    {
        QTest::addColumn<qint64>("myBet");
        QTest::addColumn<qint64>("toMatch");
        QTest::addColumn<QString>("fold");
        QTest::addColumn<QString>("checkCall");
        const QString due = CurrencyManager::manager()->format(0.80, Skin::shared()->currency(TurnTable::dollars));
        // Amounts on the turn are in hundredths: 20 already bet against 100 to match leaves 80,
        // which the caption shows as the 0.80 formatted above.
        QTest::newRow("facing a bet") << qint64(20) << qint64(100) << String::fold() << String::call().toUpper() + "\n(" + due + ")";
        QTest::newRow("nothing to call") << qint64(100) << qint64(100) << String::checkNFold() << String::check();
        QTest::newRow("nobody bet") << qint64(0) << qint64(0) << String::checkNFold() << String::check();
    }
    void captionsFollowTheBetToFace()
    {
        QFETCH(qint64, myBet);
        QFETCH(qint64, toMatch);
        QFETCH(QString, fold);
        QFETCH(QString, checkCall);
        TurnTable t;
        t.othersTurn();
        // Both bets must be in place before updatePreActions, since the captions are compared
        // right after that one refresh.
        t.mine()->betAmount = myBet;
        t.turn->betToMatch = toMatch;
        Bar bar;
        bar.view->updatePreActions(*t.model);
        QCOMPARE(bar.view->callAnyBox()->caption(), String::callAny().toUpper());
        QCOMPARE(bar.view->foldBox()->caption(), fold);
        QCOMPARE(bar.view->checkCallBox()->caption(), checkCall);
    }

    // Ticking stores the choice and the bet faced on the turn; one box at a time.
    void tickingStoresTheChoice_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<qint64>("myBet");
        QTest::addColumn<int>("stored");
        // The bet to match is 100 in every row, so myBet decides the case: 20 leaves 80 to call,
        // 100 leaves nothing. The same box therefore stores call or check, and the fold box stores
        // fold or checkElseFold.
        QTest::newRow("call while facing a bet") << "checkCall" << qint64(20) << int(PreAction::call);
        QTest::newRow("check with nothing to call") << "checkCall" << qint64(100) << int(PreAction::check);
        QTest::newRow("fold while facing a bet") << "fold" << qint64(20) << int(PreAction::fold);
        QTest::newRow("check or fold") << "fold" << qint64(100) << int(PreAction::checkElseFold);
        QTest::newRow("call any") << "callAny" << qint64(20) << int(PreAction::callAny);
    }
    void tickingStoresTheChoice()
    {
        QFETCH(QString, box);
        QFETCH(qint64, myBet);
        QFETCH(int, stored);
        TurnTable t;
        t.othersTurn();
        t.mine()->betAmount = myBet;
        t.turn->betToMatch = 100;
        Bar bar;
        bar.view->updatePreActions(*t.model);
        // Another box first: ticking the chosen one unticks it.
        bar.click(bar.box(box == QLatin1String("fold") ? "callAny" : "fold"));
        bar.click(bar.box(box));
        QCOMPARE(int(t.turn->preAction), stored);
        // What is stored is the table's full bet to match, 100, not the 80 the player would still
        // have to add.
        QCOMPARE(t.turn->preActionBetToMatch, qint64(100));
        QCOMPARE(bar.ticks(), box);
        // Unticking stores no choice.
        bar.click(bar.box(box));
        QCOMPARE(t.turn->preAction, PreAction::none);
        QCOMPARE(t.turn->preActionBetToMatch, qint64(0));
        QCOMPARE(bar.ticks(), QString());
    }

    // A refresh shows the choice the turn holds.
    void refreshShowsTheStoredChoice_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("ticked");
        // These are the raw numbers handed to setPreAction. Five choices share three boxes: 1 and
        // 2 both tick fold, 3 and 4 both tick checkCall, and 5 ticks nothing.
        QTest::newRow("call any") << 0 << "callAny";
        QTest::newRow("fold") << 1 << "fold";
        QTest::newRow("check or fold") << 2 << "fold";
        QTest::newRow("check") << 3 << "checkCall";
        QTest::newRow("call") << 4 << "checkCall";
        QTest::newRow("none") << 5 << "";
    }
    void refreshShowsTheStoredChoice()
    {
        QFETCH(int, stored);
        QFETCH(QString, ticked);
        TurnTable t;
        t.othersTurn();
        Bar bar;
        bar.view->updatePreActions(*t.model);
        // Starting with fold ticked makes the refresh prove that it also clears a tick; without
        // this click the "none" row would pass even if nothing were unticked.
        bar.click(bar.view->foldBox()); // what the player clicked before
        // Changes the turn behind the view's back, so the boxes can only follow through the
        // refresh on the next line.
        t.turn->setPreAction(stored);
        bar.view->updatePreActions(*t.model);
        QCOMPARE(bar.ticks(), ticked);
    }

    // Without a table shown, a click flips only the box itself; without the player seated, a
    // refresh changes nothing.
    void withoutATableOnlyTheTickFlips()
    {
        TurnTable t;
        t.othersTurn();
        Bar bar;
        // updatePreActions has not run yet, so the view knows no table. The boxes then don't
        // exclude each other, and both stay ticked.
        bar.click(bar.view->checkCallBox());
        bar.click(bar.view->foldBox());
        QCOMPARE(bar.ticks(), QStringLiteral("fold checkCall"));
        QCOMPARE(t.turn->preAction, PreAction::none);
        t.mine()->playerID = 0;
        bar.view->updatePreActions(*t.model);
        QVERIFY(!bar.view->activeTableID());
        QCOMPARE(bar.ticks(), QStringLiteral("fold checkCall"));
    }

    void callAnyHiddenOnItsSkin_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<bool>("shown");
        QTest::newRow("house skin") << SkinIDs::greenRoom << false;
        QTest::newRow("royal flush club") << SkinIDs::royalFlushClub << true;
        QTest::newRow("blue felt") << SkinIDs::blueFelt << true;
    }
    void callAnyHiddenOnItsSkin()
    {
        QFETCH(int, skin);
        QFETCH(bool, shown);
        // Replaces the skin set by init() before the view is built; cleanup() puts the house skin
        // back.
        Skin::shared()->setSkinID(skin);
        TurnTable t;
        t.othersTurn();
        Bar bar;
        bar.view->updatePreActions(*t.model);
        QCOMPARE(bar.view->callAnyBox()->isVisible(), shown);
        QVERIFY(bar.view->foldBox()->isVisible());
        QVERIFY(bar.view->checkCallBox()->isVisible());
    }

    // Every caption the boxes show, in English and German, in every skin and size class: it reads
    // whole, broken only between words, in at most two lines inside its label (a smaller size
    // where it must); "MITGEHE" over "N" with the amount dropped, "Schiebe" over "n", were seen.
    void captionsBreakOnlyBetweenWords_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("skin");
        QTest::addColumn<QSizeF>("bar"); // the betting bar the boxes lie on, 0.3 of its height
        QTest::addColumn<double>("font");
        // Four classes times three skins and two languages give 24 rows. Medium and big have the
        // same bar and differ only in font size.
        const std::array<std::tuple<const char*, QSizeF, double>, 4> classes{
            {{"verySmall", QSizeF(230, 100), 6.5}, {"small", QSizeF(252, 136), 9}, {"medium", QSizeF(320, 172.8), 11}, {"big", QSizeF(320, 172.8), 13}}};
        for (const char* language : {"en", "de"})
            for (const int skin : {SkinIDs::greenRoom, SkinIDs::royalFlushClub, SkinIDs::blueFelt})
                for (const auto& [name, bar, font] : classes)
                    QTest::addRow("%s skin %d %s", language, skin, name) << QString::fromLatin1(language) << skin << bar << font;
    }
    void captionsBreakOnlyBetweenWords()
    {
        QFETCH(QString, language);
        QFETCH(int, skin);
        QFETCH(QSizeF, bar);
        QFETCH(double, font);
        String::setLanguage(language);
        // QVERIFY and QCOMPARE return from the function when they fail, so the guard is what
        // brings English back for later tests on every way out.
        const auto english = qScopeGuard([] { String::setLanguage(QStringLiteral("en")); });
        Skin::shared()->setSkinID(skin);
        QWidget host;
        host.resize(400, 80);
        auto* view = new PreBettingView(&host);
        // The height is rounded to whole pixels: 0.3 of 100 is 30, and 0.3 of 172.8 is 51.84,
        // giving 52.
        view->setGeometry(0, 0, qRound(bar.width()), qRound(0.3 * bar.height()));
        view->setCaptionFontSize(font);
        view->show();
        host.show();
        const QString due = CurrencyManager::manager()->format(12345.67, Skin::shared()->currency(TurnTable::dollars));
        const QStringList captions{String::callAny().toUpper(), String::fold(), String::checkNFold(), String::check(),
                                   String::call().toUpper() + QStringLiteral("\n(") + due + QStringLiteral(")")};
        PreBetButton* box = view->checkCallBox();
        for (const QString& caption : captions) {
            box->setCaption(caption);
            // Layout is run again for each caption, before the label's font and width are read
            // below.
            Anchors::layoutSubtree(&host);
            LabelText* label = box->nameLabel();
            const QFont shown = label->font();
            const int room = label->width() - 2 * 2; // the label draws its text 2 in from either side
            const QStringList lines = labelLines(caption, shown, room, label->lineBreakMode(), 0);
            const QString seen = lines.join(QLatin1String(" | "));
            QVERIFY2(lines.size() <= 2, qPrintable(seen));
            // The lines hold the whole caption, broken at a space, a line break, or after a
            // slash ("Schieben/" over "Passen").
            QCOMPARE(lines.join(QString()).remove(QLatin1Char(' ')), QString(caption).remove(QLatin1Char(' ')).remove(QLatin1Char('\n')));
            // Walks along the caption so that each line is searched for after the one before it.
            // If the first line has 4 characters, at becomes 4 and caption.at(4) must be the space
            // or line break. The last line is left out because no character follows it.
            qsizetype at = 0;
            for (const QString& line : lines.first(lines.size() - 1)) {
                at = caption.indexOf(line, at) + line.size();
                QVERIFY2(caption.at(at).isSpace() || line.endsWith(QLatin1Char('/')), qPrintable(seen));
            }
            const QFontMetricsF metrics(shown);
            for (const QString& line : lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(seen));
            // The extra 1 allows for rounding, as line spacing is fractional and the label's
            // height is in whole pixels.
            QVERIFY2(lines.size() * metrics.lineSpacing() <= label->height() + 1, qPrintable(seen));
            QVERIFY(Fonts::sizeOf(shown) <= font);
            // The label lies inside its box, right of the tick.
            QVERIFY(box->rect().contains(label->geometry()));
            QVERIFY(label->x() >= box->checkBox()->geometry().right());
        }
        // With POKER_GRAB_DIR set, the bar with its longest captions is saved there to be looked at.
        if (const QString dir = qEnvironmentVariable("POKER_GRAB_DIR"); !dir.isEmpty()) {
            // The check box still holds the last caption of the loop, the call with its amount.
            // The folder must already exist, since save() doesn't create it and the check would
            // fail.
            view->foldBox()->setCaption(String::checkNFold());
            Anchors::layoutSubtree(&host);
            const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
            QVERIFY(view->grab().save(QStringLiteral("%1/prebet_%2.png").arg(dir, name)));
        }
    }

    void boxesShareTheBar()
    {
        Bar bar;
        const QRect fold = bar.view->foldBox()->geometry();
        const QRect call = bar.view->checkCallBox()->geometry();
        const QRect any = bar.view->callAnyBox()->geometry();
        QCOMPARE(fold.left(), 4);
        // QRect::right() is left + width - 1, so 1 is added to get the true edge, 356 in a view
        // 360 wide.
        QCOMPARE(any.right() + 1, 360 - 4);
        QVERIFY(qAbs(call.center().x() - 180) <= 1);
        // 108 is 0.3 of 360. With 4 at each end and the middle box centred on 180, that leaves
        // gaps of about 14 between the boxes.
        QVERIFY(qAbs(fold.width() - 108) <= 1);
        QCOMPARE(fold.height(), 53);
        // The tick box: a square of 0.45 of the height, 10 in from the left.
        const QRect tick = bar.view->foldBox()->checkBox()->geometry();
        QCOMPARE(tick.left(), 10);
        // 0.45 of 53 is 23.85, so a width of 23 or 24 passes.
        QVERIFY(qAbs(tick.width() - 0.45 * 53) <= 1 && qAbs(tick.width() - tick.height()) <= 1);
    }
};

// The test class is declared in a .cpp file, so its generated moc code has to be included here for
// the slots to be found and linked.
QTEST_MAIN(TestPreBettingView)
#include "tst_prebettingview.moc"
