// How the acting widgets look: each bar layout at each size class and each popup, drawn over a
// table-coloured window. Titles must fit their buttons. Set POKER_GRAB_DIR to keep the pictures.

#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/GameTypes.h"
#include "support/TableTurnFixture.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/BuyChipsPopup.h"
#include "table/widgets/DealerPopupView.h"
#include "table/widgets/HandView.h"
#include "table/widgets/PreBetButton.h"
#include "table/widgets/PreBettingView.h"
#include "table/widgets/TableQuestionPopup.h"
#include "table/widgets/WaitingListView.h"
#include "widgets/BetButton.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/TextFields.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QTest>

using testsupport::RecordingSocket;
using testsupport::TurnTable;

namespace {
// A window painted like the felt of a table.
struct Felt {
    // Declared after the table in each test that has one, the window goes first at the end of the
    // test and takes its child widgets with it while the table still stands.
    QWidget window;
    explicit Felt(QSize size = QSize(650, 466))
    {
        window.resize(size);
        window.setAutoFillBackground(true);
        // This is a copy: nothing changes until setPalette, and roles other than Window, such as
        // the white text set in initTestCase, stay.
        QPalette p = window.palette();
        p.setColor(QPalette::Window, QColor(0x1F, 0x5C, 0x3A));
        window.setPalette(p);
        window.show();
    }
};

// Without POKER_GRAB_DIR the pictures go to one temporary directory, static so that it lasts for
// every row and is removed when the program ends.
QString grabDir()
{
    static QTemporaryDir fallback;
    const QString dir = qEnvironmentVariable("POKER_GRAB_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        return dir;
    }
    return fallback.path();
}

// Lays out the subtree, then lets the event loop run briefly so that pending events are handled
// before the grab. A failed QVERIFY here leaves only this function: the row is marked failed, but
// the calling test goes on.
void save(QWidget* w, const QString& name)
{
    Anchors::layoutSubtree(w);
    QTest::qWait(20);
    QVERIFY(w->grab().save(grabDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Every line of a visible button's title fits in the button.
void checkTitlesFit(QWidget* root)
{
    // Call this after save(), which has laid the buttons out; before that their widths mean
    // nothing. The first title that is too wide ends the check.
    for (auto* b : root->findChildren<BaseButton*>()) {
        if (!b->isVisibleTo(root) || b->attributedTitle().text.isEmpty())
            continue;
        const QFontMetricsF fm(b->attributedTitle().font);
        // Lines are measured one by one, since "Call" and its amount stand one above the other;
        // measured together they would look too wide. A line exactly as wide as the button passes.
        for (const QString& line : b->attributedTitle().text.split(QLatin1Char('\n')))
            QVERIFY2(fm.horizontalAdvance(line) <= b->width(),
                     qPrintable(QStringLiteral("%1: \"%2\" in %3").arg(b->objectName(), line).arg(b->width())));
    }
}
} // namespace

class TestActingLook : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        Animations::setSpeedFactor(0);
        // The application's dark look: light text in fields.
        QApplication::setStyle(QStringLiteral("Fusion"));
        // Read after the style is set, so that only the two text roles differ from the palette in
        // force with it.
        QPalette dark = QApplication::palette();
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
    }
    void init()
    {
        testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings.ini")));
        Skin::shared()->setSkinID(SkinIDs::blueFelt);
    }
    // The skin is shared by the whole program, so it goes back to the house skin after every row,
    // failed ones too.
    void cleanup() { Skin::shared()->setSkinID(SkinIDs::house); }

    void bar_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("size");
        // Runs parallel to limits: the last state is a no-limit table (0) on which bar() sets
        // callOrAllIn.
        const char* states[] = {"no-limit", "pot-limit", "fixed-limit", "call-or-all-in"};
        const int limits[] = {0, 1, 2, 0};
        // The index is cast to TableSizeClass in bar(), so these names label the pictures
        // correctly only while they follow the enum's order.
        const char* sizes[] = {"verySmall", "small", "medium", "big"};
        // Gives 16 rows: s = 1 and size = 2, for instance, make "pot-limit-medium" with limit 1.
        for (int s = 0; s < 4; ++s)
            for (int size = 0; size < 4; ++size)
                QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(states[s], sizes[size])))
                    << limits[s] << QString::fromLatin1(states[s]) << size;
    }
    void bar()
    {
        QFETCH(int, limit);
        QFETCH(QString, state);
        QFETCH(int, size);
        RecordingSocket socket;
        TurnTable t(limit);
        // Only pot limit is drawn on the flop, so the pictures hold both kinds of preset titles:
        // 2BB and 3BB before the flop, fractions of the pot after it.
        t.setStatus(limit == 1 ? GameStatusType::flop : GameStatusType::preflop);
        t.turn->callOrAllIn = state == QLatin1String("call-or-all-in");
        t.turn->showsMax = true;
        t.turn->maxRaise = 123456; // wide amounts
        // One unit above the largest raise: the ceiling is itself refused. In cents, 123456 is
        // 1,234.56.
        t.turn->amountCeiling = 123457;
        t.turn->allInTo = 123456;
        t.mine()->chips = 123456;
        // The bar's 360 by 176 with a margin of 8 on each side.
        Felt felt(QSize(376, 192));
        auto* bar = new BettingView(&felt.window);
        bar->setGeometry(8, 8, 360, 176);
        bar->setCornerRadius(12, true);
        // The manager takes over the bar's table ID, so the ID must be set before
        // createBetManager().
        bar->setTableID(TurnTable::tableID);
        bar->createBetManager();
        bar->setGameSize(TableSizeClass(size));
        bar->refreshBettingState();
        // Must follow the refresh, which puts the amount and the slider back to the start of the
        // turn. At no limit it brings the widest amount into the bet title.
        bar->manager()->max();
        QTRY_VERIFY(bar->isVisible());
        save(&felt.window, QStringLiteral("bar-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        checkTitlesFit(bar);
    }

    void refusedAmount()
    {
        RecordingSocket socket;
        TurnTable t(0);
        Felt felt(QSize(376, 192));
        auto* bar = new BettingView(&felt.window);
        bar->setGeometry(8, 8, 360, 176);
        bar->setTableID(TurnTable::tableID);
        bar->createBetManager();
        bar->refreshBettingState();
        bar->amountTextField()->textField()->setFocus();
        // The refresh has filled the field; selecting everything lets the typed text replace that
        // amount instead of joining it.
        bar->amountTextField()->textField()->selectAll();
        QTest::keyClicks(bar->amountTextField()->textField(), QStringLiteral("0.005"));
        // 0.005 is half a cent, finer than the currency allows. Any message will do here;
        // tst_bettingview checks the wording.
        QVERIFY(!bar->amountMessage().isEmpty());
        save(&felt.window, QStringLiteral("bar-refused-amount"));
    }

    void preActionBar()
    {
        TurnTable t;
        t.othersTurn();
        t.turn->betToMatch = 120;
        // Set before updatePreActions(), which carries the choice from the model to the boxes; the
        // last check of the test relies on it.
        t.turn->setPreAction(PreAction::call);
        Felt felt(QSize(376, 70));
        auto* bar = new PreBettingView(&felt.window);
        bar->setGeometry(8, 8, 360, 53);
        bar->setCaptionFontSize(11);
        bar->updatePreActions(*t.model);
        bar->show();
        save(&felt.window, QStringLiteral("prebar"));
        QVERIFY(bar->checkCallBox()->isChecked());
    }

    void questions_data()
    {
        // A row with 0 seconds asks its question without a time limit: questions() turns 0 into
        // nullopt.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("seconds");
        QTest::newRow("addon") << int(TableQuestionType::addon) << 0;
        QTest::newRow("rebuy") << int(TableQuestionType::rebuy) << 9;
        QTest::newRow("leave") << int(TableQuestionType::leaveTable) << 0;
        QTest::newRow("showcards") << int(TableQuestionType::showCards) << 5;
        QTest::newRow("confirmfold") << int(TableQuestionType::confirmFold) << 0;
        QTest::newRow("remainingfunds") << int(TableQuestionType::buyRemainingFunds) << 0;
    }
    void questions()
    {
        QFETCH(int, type);
        QFETCH(int, seconds);
        TurnTable t;
        t.model->summary = std::make_shared<LobbyTable>();
        t.model->summary->allowsDoubleRebuy = true;
        // Price and text are set separately and must agree: 500 cents is $5. The balance below,
        // $12.34, covers it.
        t.model->summary->addonPrice = 500;
        t.model->summary->addonPriceText = QStringLiteral("$5");
        UserManager::shared()->setBalance(TurnTable::dollars, 1234);
        Felt felt;
        auto* popup = BaseView::make<TableQuestionPopup>(QSizeF(300, 230));
        popup->showGamePopup(TableQuestionType(type), TurnTable::tableID, nullptr, &felt.window,
                             seconds > 0 ? std::optional<int>(seconds) : std::nullopt);
        save(&felt.window, QStringLiteral("question-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        checkTitlesFit(popup);
    }

    void buyChips()
    {
        RecordingSocket socket;
        TurnTable t;
        UserManager::shared()->setBalance(TurnTable::dollars, 250000);
        Felt felt;
        auto* popup = BaseView::make<BuyChipsPopup>(QSizeF(300, 230));
        QVERIFY(popup->showBuyChips(t.model, 30, &felt.window));
        save(&felt.window, QStringLiteral("buychips"));
        checkTitlesFit(popup);
        // A deleted widget leaves its parent's list of children, so the window does not delete it
        // a second time.
        delete popup;
    }

    void dealerTip()
    {
        Felt felt;
        auto* popup = BaseView::make<DealerPopupView>(QSizeF(270, 150));
        auto status = std::make_shared<DealerStatus>();
        status->upgradeTip = 100;
        status->changeTip = 200;
        status->dealerImage = QStringLiteral("dealer_1");
        // The tips and the picture are filled in first, and the options are updated from the
        // status before the popup is shown.
        popup->setDealerStatus(status);
        popup->updateDealerOptions();
        popup->show(&felt.window);
        save(&felt.window, QStringLiteral("dealer"));
        delete popup;
    }

    void waitingListAndHandLabels()
    {
        RecordingSocket socket;
        TurnTable t;
        // Empties the player's own seat; the loop then fills each free one, seat 3 with player
        // 2003 for example, leaving a full table without him.
        t.mine()->playerID = 0;
        for (int s = 0; s < 6; ++s)
            if (t.model->info->players[s]->playerID == 0)
                t.seatPlayer(s, 2000 + s, 1000);
        Felt felt(QSize(360, 260));
        auto* list = new WaitingListView(&felt.window);
        list->setGeometry(8, 8, 150, 220);
        list->setCurrentTableID(TurnTable::tableID);
        list->setListArray({"ann", "bo", "tester"});
        list->refreshWaitingList();
        auto* current = new HandView(&felt.window);
        current->setGeometry(180, 8, 160, 34);
        current->updateHandViewLayout();
        current->label()->setFont(Fonts::customFont(13));
        current->label()->setText(QStringLiteral("Hand\n#100234"));
        auto* previous = new HandView(&felt.window);
        // 8 below the first label, which ends at 8 + 34 = 42.
        previous->setGeometry(180, 50, 160, 34);
        previous->setPositionIsLeft(true);
        previous->updateHandViewLayout();
        previous->label()->setFont(Fonts::customFont(13));
        previous->label()->setText(QStringLiteral("Previous\n#100233"));
        // The window is already on screen, and children added to a visible window stay hidden
        // until shown. The list type is spelled out because the three pointers differ in type.
        for (QWidget* w : std::initializer_list<QWidget*>{list, current, previous})
            w->show();
        save(&felt.window, QStringLiteral("waitinglist-handids"));
        // One row for each of the three names.
        QCOMPARE(list->rows().size(), 3);
    }
};

QTEST_MAIN(TestActingLook)
#include "tst_actinglook.moc"
