// A player's evening at one table, against the local room and through the window's own buttons,
// seats and betting bar: he logs in, opens a table beside another busy one, takes a seat, buys in,
// plays twenty hands, sits out and comes back, drags the window through all four size classes and
// leaves. The room's money stays exactly what it was, and the other table's game changes nothing
// in his window.
#include "support/TableWindowFixture.h"

#include "engine/core/Strings.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/PlayerTurnChange.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/BuyChipsPopup.h"
#include "table/widgets/DealerOptionView.h"
#include "table/widgets/DealerPopupView.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "table/widgets/PreBettingView.h"
#include "table/widgets/TableQuestionPopup.h"
#include "table/window/TableContainerView.h"
#include "table/window/TableControlsBar.h"
#include "table/window/TablePopups.h"
#include "table/window/TableSizing.h"
#include "widgets/BetButton.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QElapsedTimer>
#include <QLabel>

using testsupport::CallbackCounter;
using testsupport::TableWindowFixture;

namespace {

constexpr int kDollars = 16; // the demo players' money
constexpr int kTable = 811;
constexpr int kOther = 812;
constexpr int kSeat = 4;

// What the window shows: which of its controls are on screen, and every text of its labels and
// buttons, in a fixed order.
QStringList picture(GameViewController* game)
{
    QStringList out;
    QWidget* root = game->view();
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty())
            continue;
        QString line = w->objectName() + (w->isVisibleTo(root) ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
        if (auto* label = qobject_cast<QLabel*>(w))
            line += QStringLiteral(" '") + label->text() + QLatin1Char('\'');
        out << line;
    }
    for (PokerPlayerCell* cell : game->gameContainerView()->playerCells())
        for (QLabel* label : cell->findChildren<QLabel*>())
            out << label->text();
    out << QString::number(game->gameContainerView()->communityCardsCollection()->numberOfItems());
    return out;
}

PokerPlayerCell* seatWithTag(GameViewController* game, int tag)
{
    for (PokerPlayerCell* cell : game->gameContainerView()->playerCells())
        if (cell->tag() == tag)
            return cell;
    return nullptr;
}

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// Plays on the betting bar until `done`: mostly calls and checks, now and then a bet or raise;
// a buy-in offer (after going broke) is confirmed.
bool playUntil(GameViewController* game, int& decisions, const std::function<bool()>& done, int timeoutMs)
{
    const auto table = TableWindowFixture::model(game->currentTableID());
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(2);
        BettingView* bar = game->bettingView();
        if (game->popups()->buyChipsPopup()->isShown())
            click(game->popups()->buyChipsPopup()->confirmButton());
        if (!bar->isVisible() || !table || !table->isMyTurn())
            continue;
        BetButton* button = (decisions % 4 == 3 && bar->betButton()->isVisible()) ? bar->betButton() : bar->callButton();
        if (!button->isVisible() || !button->isEnabled())
            button = bar->callButton();
        ++decisions;
        click(button);
    }
    return true;
}

} // namespace

class TestTableWindowScenario : public QObject {
    Q_OBJECT
private slots:
    void anEveningAtTheTable()
    {
        TableWindowFixture f;
        QVERIFY(f.logIn(QStringLiteral("alice"), QStringLiteral("river-alice-21")));
        room::table::TableDealer* dealer = f.addTableIn(kTable, 6, 3, kDollars, 1000, 20000);
        f.addTableIn(kOther, 6, 6, kDollars, 1000, 20000);
        const qint64 money = f.roomMoney(kDollars);

        GameViewController* game = f.open(kTable, 6);
        GameViewController* other = f.open(kOther, 6);
        QVERIFY(game && other && game != other);
        Window* window = TableWindowFixture::windowOf(game);
        window->resize(1000, 750);
        QTRY_VERIFY_WITH_TIMEOUT(TableWindowFixture::model(kTable)->info, 5000);
        QTRY_COMPARE(int(game->currentGameSize()), int(TableSizeClass::medium));

        // Sit: a click on an empty seat; the room offers the buy-in, which he confirms.
        PokerPlayerCell* seat = nullptr;
        QTRY_VERIFY((seat = seatWithTag(game, kSeat)) && seat->isVisible() && seat->isEmptySeat());
        click(seat);
        QTRY_VERIFY_WITH_TIMEOUT(game->popups()->buyChipsPopup()->isShown(), 5000);
        click(game->popups()->buyChipsPopup()->confirmButton());
        const auto table = TableWindowFixture::model(kTable);
        QTRY_VERIFY_WITH_TIMEOUT(table->info->myPlayer() && table->info->myPlayer()->chips > 0, 5000);
        QCOMPARE(f.roomMoney(kDollars), money);

        // Twenty hands, every decision made on the betting bar.
        const int start = dealer->handsPlayed();
        int decisions = 0;
        // The decks follow the order in which the two tables start their hands, so he may end the
        // twentieth hand broke: he then plays on until he has bought in again and plays.
        playUntil(game, decisions, [&] {
            const auto me = table->info->myPlayer();
            return dealer->handsPlayed() >= start + 20 && me && me->chips > 0 && me->status.ordinal == PlayerStatus::playing
                   && !game->popups()->buyChipsPopup()->isShown();
        }, 60'000);
        QVERIFY2(dealer->handsPlayed() >= start + 20, qPrintable(QString::number(dealer->handsPlayed() - start)));
        QVERIFY(decisions > 0);

        // Sit out, then back: one request per click, the caption follows the room's answer.
        auto* sitOut = game->view()->findChild<Button*>(QStringLiteral("backOrSitoutBtn"));
        QVERIFY(sitOut && sitOut->isVisible());
        click(sitOut);
        QTRY_VERIFY(table->myPlayerStatus && table->myPlayerStatus->ordinal == PlayerStatus::sitOut);
        QTRY_VERIFY(!game->controls()->backOrSitoutTapped());
        QCOMPARE(sitOut->attributedTitle().text, String::newLineInsteadOfSpace(String::imBack()));
        click(sitOut);
        QTRY_VERIFY(table->myPlayerStatus && table->myPlayerStatus->ordinal == PlayerStatus::playing);
        QTRY_COMPARE(sitOut->attributedTitle().text, String::sitout());

        // His table stops after its hand; the other table's game then reaches him and changes
        // nothing in his window.
        dealer->setPaused(true);
        QVERIFY(playUntil(game, decisions, [&] { return !dealer->handInProgress(); }, 20'000));
        // Everything his table said has arrived: the end of the hand, and a buy-in offer when he
        // went broke, which he takes.
        QTRY_VERIFY(!table->handInProgress());
        const int mySeat = dealer->seatOf(UserManager::shared()->currentUser->id);
        if (dealer->stackOf(mySeat) == 0) {
            QTRY_VERIFY_WITH_TIMEOUT(game->popups()->buyChipsPopup()->isShown(), 5000);
            click(game->popups()->buyChipsPopup()->confirmButton());
        }
        QTRY_VERIFY(table->info->myPlayer() && table->info->myPlayer()->chips > 0);
        QVERIFY(!table->handInProgress());

        // Between hands he tips the dealer from his stack; the tip goes to the house.
        const qint64 house = f.room->wallet().balance(room::table::TableService::houseAccount, kDollars);
        const qint64 stack = table->info->myPlayer()->chips;
        QTRY_VERIFY(table->dealerStatus && table->dealerStatus->upgradeTip.value_or(0) > 0);
        const qint64 tip = *table->dealerStatus->upgradeTip;
        auto* dealerImage = game->view()->findChild<QWidget*>(QStringLiteral("dealerGirl"));
        QVERIFY(dealerImage && dealerImage->isVisible());
        click(dealerImage);
        QVERIFY(game->popups()->dealerPopUpView()->isShowing());
        click(game->popups()->dealerPopUpView()->option1()->button());
        QTRY_COMPARE(f.room->wallet().balance(room::table::TableService::houseAccount, kDollars), house + tip);
        QTRY_COMPARE(table->info->myPlayer()->chips, stack - tip);
        QTRY_VERIFY(!game->popups()->dealerPopUpView()->isShowing());
        QCOMPARE(f.roomMoney(kDollars), money);
        // The offer to show his cards has run out and left the window.
        TableQuestionPopup* question = game->popups()->gamePopup();
        QTRY_VERIFY_WITH_TIMEOUT(!question || (!question->isShowing() && !question->isHiding()), 10'000);
        // The last hand's winner toast has gone.
        QTRY_VERIFY_WITH_TIMEOUT(game->view()->findChildren<QWidget*>(QStringLiteral("toastVeil")).isEmpty(), 5000);
        Anchors::layoutSubtree(window);
        const QStringList before = picture(game);
        CallbackCounter others(kOther);
        QTRY_VERIFY_WITH_TIMEOUT(others.winners >= 2 && others.turns > 0, 10'000);
        QCOMPARE(game->currentTableID(), kTable);
        QCOMPARE(picture(game), before);

        // Through all four size classes and back: the bar follows the class.
        const QList<std::tuple<QSize, TableSizeClass, QSizeF>> classes{
            {{650, 467}, TableSizeClass::verySmall, {230, 100}},
            {{800, 600}, TableSizeClass::small, {252, 136}},
            {{1000, 750}, TableSizeClass::medium, {320, 172.8}},
            {{1400, 950}, TableSizeClass::big, {320, 172.8}}};
        for (const auto& [content, size, bar] : classes) {
            window->resize(content);
            QTRY_COMPARE(int(game->currentGameSize()), int(size));
            Anchors::layoutSubtree(window);
            QCOMPARE(QSizeF(game->gameContainerView()->tableArea()->size()), TableSizing::baseTableSize(size));
            QVERIFY(std::abs(game->bettingView()->width() - bar.width()) <= 1);
            QVERIFY(std::abs(game->bettingView()->height() - bar.height()) <= 1);
            QVERIFY(window->rect().contains(sitOut->geometry()));
        }

        // Leave: his chips go back to his wallet; not a unit was made or lost.
        QSignalSpy closed(game, &BaseController::closed);
        click(game->view()->findChild<Button*>(QStringLiteral("leaveBtn")));
        QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, 5000);
        QTRY_VERIFY(f.service->table(kTable)->seatOf(UserManager::shared()->currentUser->id) < 0);
        QCOMPARE(f.roomMoney(kDollars), money);
    }

    // Seated at his turn in a small and a large window: the betting bar is on screen inside the
    // window, clear of the corner buttons and of his own seat. With POKER_GRAB_DIR set, the window
    // is saved there as a PNG to be looked at.
    void hisTurn_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::newRow("verySmall") << QSize(650, 467);
        QTest::newRow("medium") << QSize(1000, 750);
    }
    void hisTurn()
    {
        QFETCH(QSize, content);
        TableWindowFixture f;
        QVERIFY(f.logIn(QStringLiteral("alice"), QStringLiteral("river-alice-21")));
        f.addTableIn(kTable, 6, 3, kDollars, 1000, 20000);
        GameViewController* game = f.open(kTable, 6);
        Window* window = TableWindowFixture::windowOf(game);
        window->resize(content);
        QTRY_VERIFY_WITH_TIMEOUT(TableWindowFixture::model(kTable)->info, 5000);
        PokerPlayerCell* seat = nullptr;
        QTRY_VERIFY((seat = seatWithTag(game, kSeat)) && seat->isVisible() && seat->isEmptySeat());
        click(seat);
        QTRY_VERIFY_WITH_TIMEOUT(game->popups()->buyChipsPopup()->isShown(), 5000);
        const QString dir = qEnvironmentVariable("POKER_GRAB_DIR");
        if (!dir.isEmpty()) {
            QTest::qWait(100);
            QVERIFY(window->grab().save(QStringLiteral("%1/buy_in_%2.png").arg(dir, QString::fromLatin1(QTest::currentDataTag()))));
        }
        click(game->popups()->buyChipsPopup()->confirmButton());
        const auto table = TableWindowFixture::model(kTable);
        QTRY_VERIFY_WITH_TIMEOUT(table->isMyTurn() && game->bettingView()->isVisible(), 20'000);
        f.room->setActionDelay(60'000); // the others wait while he looks
        QTest::qWait(200);
        Anchors::layoutSubtree(window);

        QWidget* root = game->view();
        const QRect bar = game->bettingView()->geometry();
        QVERIFY(root->rect().contains(bar));
        for (const char* name : {"leaveBtn", "backOrSitoutBtn", "buyChipsBtn"}) {
            auto* button = root->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY(!button->isVisible() || !button->geometry().intersects(bar));
        }
        PokerPlayerCell* mine = game->gameContainerView()->mySeatCell();
        QVERIFY(mine && mine->isVisible());
        const QRect mySeat(mine->mapTo(root, QPoint(0, 0)), mine->QWidget::size());
        QVERIFY(!mySeat.intersects(bar));
        QVERIFY(!game->preBettingButtonsView()->isVisible());

        if (!dir.isEmpty())
            QVERIFY(window->grab().save(QStringLiteral("%1/his_turn_%2.png").arg(dir, QString::fromLatin1(QTest::currentDataTag()))));
        f.room->setActionDelay(0);
    }
};

QTEST_MAIN(TestTableWindowScenario)
#include "tst_tablewindowscenario.moc"
