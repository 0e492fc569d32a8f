// The table window's popups against the local room, clicked through the window as a player
// clicks: a click or a double click meant for a popup stays with it, also when the popup is
// already gone by the second half of the double click, and never reaches the seat under it.
#include "support/TableWindowFixture.h"

#include "chat/PlayerNotePopupView.h"
#include "chat/TableChatController.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/room/Room.h"
#include "engine/room/store/Wallet.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/Player.h"
#include "engine/core/Strings.h"
#include "table/widgets/BuyChipsPopup.h"
#include "table/widgets/DealerPopupView.h"
#include "table/widgets/TableQuestionPopup.h"
#include "table/widgets/WaitingListView.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/window/TableContainerView.h"
#include "table/window/TablePopups.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/controllers/DialogFactory.h"
#include "widgets/platform/Anchors.h"

#include <QApplication>
#include <QStyleHints>
#include <QWindow>

using testsupport::TableWindowFixture;

namespace {

constexpr int kDollars = 16; // the demo players' money
constexpr int kTable = 813;

// Presses and releases the left button at `at` of `window`, `sinceLast` ms after the previous
// click: within the double-click interval the press is the second half of a double click.
void clickAt(QWindow* window, QPoint at, int sinceLast)
{
    static ulong time = 1'000'000;
    time += ulong(sinceLast);
    const QPointF global = window->mapToGlobal(at);
    qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, int(time));
    time += 20;
    qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {}, int(time));
    QCoreApplication::processEvents();
}

PokerPlayerCell* seatAt(TableContainerView* table, QWidget* window, QPoint at)
{
    for (PokerPlayerCell* cell : table->playerCells())
        if (cell->isVisible() && QRect(cell->mapTo(window, QPoint(0, 0)), QSize(cell->width(), cell->height())).contains(at))
            return cell;
    return nullptr;
}

} // namespace

class TestTablePopups : public QObject {
    Q_OBJECT
private slots:
    // The buy-in popup of a ten-seat table in the smallest window has its confirm button over a
    // seated player. Confirming buys in once; the rest of the gesture (the second click of a
    // double click, coming after the popup has gone) opens no notes on that player.
    void confirmingTheBuyInStaysWithThePopup_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("click") << false;
        QTest::newRow("double click") << true;
    }
    void confirmingTheBuyInStaysWithThePopup()
    {
        QFETCH(bool, doubleClick);
        TableWindowFixture f;
        QVERIFY(f.logIn(QStringLiteral("alice"), QStringLiteral("river-alice-21")));
        f.addTableIn(kTable, 10, 6, kDollars, 1000, 20000);
        const qint64 money = f.roomMoney(kDollars);
        GameViewController* game = f.open(kTable, 10);
        QWidget* window = TableWindowFixture::windowOf(game);
        window->resize(650, 467);
        TableContainerView* table = game->gameContainerView();
        QTRY_VERIFY(TableWindowFixture::model(kTable)->info);
        QTRY_VERIFY(table->seatCell(0)->player() && !table->seatCell(0)->isEmptySeat());
        QTRY_VERIFY(!DialogFactory::shared()->isShowing());
        Anchors::layoutSubtree(window);
        QWindow* handle = window->windowHandle();
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();

        PokerPlayerCell* empty = nullptr;
        for (PokerPlayerCell* cell : table->playerCells())
            if (cell->isVisible() && cell->isEmptySeat())
                empty = cell;
        QVERIFY(empty);
        clickAt(handle, empty->mapTo(window, empty->rect().center()), interval * 2);
        BuyChipsPopup* popup = game->popups()->buyChipsPopup();
        QTRY_VERIFY_WITH_TIMEOUT(popup->isShown(), 5000);
        Anchors::layoutSubtree(window);
        const QPoint confirm = popup->confirmButton()->mapTo(window, popup->confirmButton()->rect().center());
        PokerPlayerCell* under = seatAt(table, window, confirm);
        QVERIFY(under && !under->isEmptySeat() && under->player());

        const int alice = UserManager::shared()->currentUser->id;
        const qint64 wallet = f.room->wallet().balance(alice, kDollars);
        clickAt(handle, confirm, interval * 2);
        QTRY_VERIFY(!popup->isShowing() && !popup->parentWidget());
        if (doubleClick)
            clickAt(handle, confirm, interval / 4);
        const auto model = TableWindowFixture::model(kTable);
        QTRY_VERIFY_WITH_TIMEOUT(model->info->myPlayer() && model->info->myPlayer()->chips > 0, 5000);
        QTest::qWait(200);
        QVERIFY(!game->tableChat()->notePopup()->isShowing());
        // The buy-in is taken once (her chips may already be in a hand: her wallet tells).
        QCOMPARE(wallet - f.room->wallet().balance(alice, kDollars), qint64(20000));
        QCOMPARE(f.roomMoney(kDollars), money);
    }

    // A window makes its popups (and the waiting list, at a table with free seats) when first
    // shown, not when it opens: one opened in English and switched to German before the buy-in
    // shows its popup in German.
    void popupsAreMadeWhenFirstShown()
    {
        const auto made = [] {
            int n = 0;
            for (QWidget* w : QApplication::allWidgets())
                n += qobject_cast<BuyChipsPopup*>(w) || qobject_cast<DealerPopupView*>(w)
                     || qobject_cast<TableQuestionPopup*>(w) || qobject_cast<WaitingListView*>(w);
            return n;
        };
        TableWindowFixture f;
        QVERIFY(f.logIn(QStringLiteral("alice"), QStringLiteral("river-alice-21")));
        f.addTableIn(kTable, 10, 6, kDollars, 1000, 20000);
        String::setLanguage(QStringLiteral("en"));
        const QString english = String::buy();
        GameViewController* game = f.open(kTable, 10);
        QTRY_VERIFY(TableWindowFixture::model(kTable)->info);
        QTRY_VERIFY(!DialogFactory::shared()->isShowing());
        QCOMPARE(made(), 0);

        String::setLanguage(QStringLiteral("de"));
        const QString german = String::buy();
        game->popups()->buyChipsTapped();
        BuyChipsPopup* popup = game->popups()->buyChipsPopup();
        const QString shown = popup->findChild<LabelText*>(QStringLiteral("title"))->text();
        String::setLanguage(QStringLiteral("en"));
        QVERIFY(popup->isShown());
        QVERIFY(german != english);
        QCOMPARE(shown, german);
    }
};

QTEST_MAIN(TestTablePopups)
#include "tst_tablepopups.moc"
