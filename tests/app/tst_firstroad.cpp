// The first whole road through the client as a player takes it, on the local room, acting with
// the mouse and the keyboard only: log in as a demo player, open three ring tables from the
// lobby's list, see them placed side by side, sit at each through an empty seat and the
// buy-chips popup, play a hand at each with the betting bar, leave them, log out.
//
// POKER_GRAB_DIR=/some/folder saves what the player sees at each stop (under xvfb-run the whole
// X screen through ImageMagick's import, otherwise each window).

#include "app/TableWindowLayout.h"
#include "engine/core/Strings.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/LobbyTableList.h"
#include "engine/table/Player.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "support/TableManagerTestAccess.h"
#include "lobby/LobbyTopHeader.h"
#include "support/EngineTestState.h"
#include "support/RunningClient.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/BuyChipsPopup.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/TableQuestionPopup.h"
#include "table/window/GameViewController.h"
#include "table/window/TableContainerView.h"
#include "widgets/BetButton.h"
#include "widgets/LobbyFeatureButton.h"
#include "widgets/platform/Animations.h"

#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

namespace {

std::shared_ptr<ActiveTableModel> tableOf(GameViewController* c)
{
    return TableManagerTestAccess::writable(c->currentTableID());
}

std::shared_ptr<Player> me(GameViewController* c)
{
    const auto table = tableOf(c);
    return table && table->info ? table->info->myPlayer() : nullptr;
}

// A visible child of the window by its name.
template <class T>
T* shown(GameViewController* c, const QString& name)
{
    T* w = c->view()->findChild<T*>(name);
    return w && w->isVisible() ? w : nullptr;
}

} // namespace

class TestFirstRoad : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    testsupport::RunningClient client_;

    AppDelegate* app() const { return client_.delegate.get(); }

    void grab(const QString& name) const
    {
        const QString dir = qEnvironmentVariable("POKER_GRAB_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QTest::qWait(300); // every window painted
            const QString file = QDir(dir).filePath(name + QStringLiteral(".png"));
            if (QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}) != 0)
                QGuiApplication::primaryScreen()->grabWindow(0).save(file);
            return;
        }
        app()->mainWindow()->grab().save(QDir(dir).filePath(name + QStringLiteral("-main.png")));
        int k = 0;
        for (GameViewController* c : app()->pokerControllers())
            if (Window* w = client_.windowOf(c))
                w->grab().save(QDir(dir).filePath(name + QStringLiteral("-table%1.png").arg(++k)));
    }

    // Sits at the table through an empty seat and the buy-chips popup.
    void sitAndBuyChips(GameViewController* c)
    {
        QTRY_VERIFY_WITH_TIMEOUT(tableOf(c) && tableOf(c)->info, 10000);
        QVERIFY(client_.sitThroughAnEmptySeat(c->view(), [&] { return me(c) != nullptr; }));

        // No chips at the table yet: the add-chips button shows; it opens the popup.
        Button* buy = nullptr;
        QTRY_VERIFY(buy = shown<Button>(c, QStringLiteral("buyChipsBtn")));
        QTest::mouseClick(buy, Qt::LeftButton);
        BuyChipsPopup* popup = nullptr;
        QTRY_VERIFY((popup = c->view()->findChild<BuyChipsPopup*>()) && popup->isShown());
        if (c == app()->pokerControllers().first())
            grab(QStringLiteral("2b-buy-chips"));
        QTest::mouseClick(popup->minButton(), Qt::LeftButton);
        QTest::mouseClick(popup->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(me(c) && me(c)->chips > 0, 10000);
    }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // no secret service: the login stays in memory
        qputenv("POKER_KEYCHAIN_SERVICE", "PokerRoom first road test");
        qputenv("POKER_ROOM_DIR", dir_.filePath("room").toLocal8Bit());
        Animations::setSpeedFactor(0);
        testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings.ini")));
    }

    void cleanupTestCase()
    {
        client_.delegate.reset();
        DialogFactory::shared()->hide();
    }

    void firstRoad()
    {
        // Log in.
        client_.startLoggedIn(QStringLiteral("alice"), QStringLiteral("river-alice-21"));
        if (QTest::currentTestFailed())
            return;
        grab(QStringLiteral("1-lobby"));

        // Three ring tables with computer players and free seats, in dollars and in chips.
        const QList<int> wanted{1001, 1004, 1010};
        QList<int> rows;
        const LobbyTableList& list = client_.lobby()->filteredTables();
        for (int id : wanted)
            for (int row = 0; row < list.size(); ++row)
                if (list.tableID(row) == id)
                    rows << row;
        QCOMPARE(rows.size(), 3);
        for (int row : rows)
            client_.doubleClickRow(row);
        QTRY_COMPARE(app()->pokerControllers().size(), 3);

        // Each opens in the next cell of the screen.
        const QRect screen = AppDelegate::screenFrame();
        QList<GameViewController*> tables = app()->pokerControllers();
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(tables[k]->currentTableID(), wanted[k]);
            Window* w = client_.windowOf(tables[k]);
            QVERIFY(w);
            QTRY_VERIFY(w->isVisible());
            const QPointF origin = TableWindowLayout::tableWindowOrigin(k, screen.size());
            QCOMPARE(w->pos(), TableWindowLayout::frameTopLeft(origin, screen, w->frameGeometry().height()));
        }
        // The header's resize button tiles them: a cell each, frame and all, none over another.
        LobbyTopHeader* header = client_.delegate->rootController()->topHeaderView;
        QVERIFY(header && header->resizeButtonView() && header->resizeButtonView()->isVisible());
        QTest::mouseClick(header->resizeButtonView(), Qt::LeftButton);
        QList<QRect> frames;
        for (GameViewController* c : tables) {
            Window* w = client_.windowOf(c);
            QTRY_COMPARE(w->frameGeometry().size(), TableWindowLayout::tileSize(screen.size()).toSize());
            for (const QRect& other : frames)
                QVERIFY(!other.intersects(w->frameGeometry()));
            frames << w->frameGeometry();
        }
        grab(QStringLiteral("2-three-tables"));

        // Sit at each.
        for (GameViewController* c : tables) {
            sitAndBuyChips(c);
            if (QTest::currentTestFailed())
                return;
        }

        // Play a hand at each: check or call whenever the betting bar asks, until a hand the
        // player acted in has ended at every table.
        QHash<GameViewController*, qint64> actedInHand;
        QSet<GameViewController*> played;
        bool grabbed = false;
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (GameViewController* c : tables) {
                    const auto table = tableOf(c);
                    if (!table || !table->info)
                        continue;
                    if (actedInHand.contains(c) && table->info->handNumber != actedInHand[c])
                        played << c;
                    auto* bar = shown<BettingView>(c, QStringLiteral("bettingView"));
                    if (!played.contains(c) && bar && table->showBettingButtons() && bar->callButton()->isVisible()) {
                        if (!grabbed) {
                            grab(QStringLiteral("3-table-in-play"));
                            grabbed = true;
                        }
                        actedInHand[c] = table->info->handNumber;
                        QTest::mouseClick(bar->callButton(), Qt::LeftButton);
                    }
                }
                return played.size() == tables.size();
            },
            120000));

        // Leave each: the leave button, and the question's accept when a hand is on.
        for (GameViewController* c : tables) {
            QPointer<GameViewController> alive(c);
            const int id = c->currentTableID();
            QTest::mouseClick(c->view()->findChild<Button*>(QStringLiteral("leaveBtn")), Qt::LeftButton);
            if (alive && c->isLeaveQuestionShowing()) {
                auto* question = c->view()->findChild<TableQuestionPopup*>();
                QVERIFY(question);
                QTest::mouseClick(question->buttonTwo(), Qt::LeftButton);
            }
            QTRY_VERIFY(!alive);
            QTRY_VERIFY(!TableManager::shared()->getActiveTable(id));
        }
        QCOMPARE(app()->pokerControllers().size(), 0);

        // Log out: closing the last window logs out and ends the client.
        app()->mainWindow()->close();
        QCOMPARE(client_.terminations, 1);
        QTRY_VERIFY(!UserManager::shared()->isLoggedIn());
    }
};

QTEST_MAIN(TestFirstRoad)
#include "tst_firstroad.moc"
