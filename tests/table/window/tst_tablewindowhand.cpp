// One hand at a table window as a player watches it, in a small and a big window: the deal, the
// bets flying to the pot at the end of a betting round, and the end of the hand with the winner's
// toast over the table and the pot flying to the winner. The computer players think for a moment
// so each of these can be seen; with POKER_GRAB_DIR set, each moment is saved there as a PNG.
#include "support/TableWindowFixture.h"

#include "engine/table/TableInfo.h"
#include "table/widgets/ChipView.h"
#include "table/widgets/HandView.h"
#include "table/window/TableContainerView.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

using testsupport::CallbackCounter;
using testsupport::TableWindowFixture;

namespace {

struct Moments : CallbackCounter {
    using CallbackCounter::CallbackCounter;
    std::function<void()> onDeal, onCollected;
    bool turnSeen = false;
    void tableReset() override
    {
        CallbackCounter::tableReset();
        turnSeen = false;
    }
    void turnStarted(const std::shared_ptr<PlayerTurnChange>& turn) override
    {
        CallbackCounter::turnStarted(turn);
        if (onDeal)
            onDeal();
        turnSeen = true;
    }
    void betsCollected() override
    {
        if (onCollected)
            onCollected();
    }
};

} // namespace

class TestTableWindowHand : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Animations::setSpeedFactor(0); }

    void oneHand_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::newRow("small") << QSize(800, 600);
        QTest::newRow("big") << QSize(1400, 950);
    }
    void oneHand()
    {
        QFETCH(QSize, content);
        TableWindowFixture f;
        QVERIFY(f.start());
        const int id = 830;
        f.addTable(id, 6, 6);
        f.room->setActionDelay(400);
        Animations::setSpeedFactor(1);
        GameViewController* game = f.open(id, 6);
        QVERIFY(game);
        Window* window = TableWindowFixture::windowOf(game);
        window->resize(content);
        TableContainerView* table = game->gameContainerView();
        Moments moments(id);

        const QString dir = qEnvironmentVariable("POKER_GRAB_DIR");
        const auto grab = [&](const QString& moment) {
            Anchors::layoutSubtree(window);
            const QImage image = window->grab().toImage();
            if (!dir.isEmpty())
                image.save(QStringLiteral("%1/hand_%2_%3.png").arg(dir, QString::fromLatin1(QTest::currentDataTag()), moment));
        };
        // Each moment once, a little after it begins.
        bool dealt = false, inFlight = false, ending = false, shown = false;
        int showdownHand = -1;
        int flyingSeen = 0, toastsSeen = 0;
        moments.onDeal = [&] {
            // A deal with the table clear of the last hand's toast, before the flop.
            if (dealt || moments.resets == 0 || table->communityCardsCollection()->numberOfItems() > 0
                || !game->view()->findChildren<QWidget*>(QStringLiteral("toastVeil")).isEmpty())
                return;
            dealt = true;
            QTimer::singleShot(250, game, [&] { grab(QStringLiteral("1_deal")); });
        };
        moments.onCollected = [&] {
            if (inFlight || !dealt || table->flyingChips().isEmpty())
                return;
            inFlight = true;
            QTimer::singleShot(450, game, [&] {
                flyingSeen = int(table->flyingChips().size());
                grab(QStringLiteral("2_bets_in_flight"));
            });
        };
        moments.onStatus = [&](int status) {
            if (status == GameStatusType::showdown)
                showdownHand = moments.resets;
        };
        moments.onWinners = [&] {
            // The end of a hand that went to a showdown (or the third hand's end, whatever it was).
            if (ending || !inFlight || (showdownHand != moments.resets && moments.winners < 3))
                return;
            ending = true;
            QTimer::singleShot(650, game, [&] {
                toastsSeen = int(game->view()->findChildren<QWidget*>(QStringLiteral("toastVeil")).size());
                grab(QStringLiteral("3_winner"));
                shown = true;
            });
        };
        QTRY_VERIFY2_WITH_TIMEOUT(shown, qPrintable(QStringLiteral("dealt %1 in flight %2 hands %3 winners %4").arg(dealt).arg(inFlight).arg(moments.resets).arg(moments.winners)), 90000);
        f.room->setActionDelay(60'000);
        QVERIFY(flyingSeen >= 1);
        QCOMPARE(toastsSeen, 1);
        // Everything that flew has landed and the toast has gone.
        QTRY_VERIFY_WITH_TIMEOUT(table->flyingChips().isEmpty() && game->view()->findChildren<QWidget*>(QStringLiteral("toastVeil")).isEmpty(), 5000);
    }

    // The current and the previous hand number under the table follow the table's hands.
    void handNumbers()
    {
        TableWindowFixture f;
        QVERIFY(f.start());
        const int id = 831;
        f.addTable(id, 6, 6);
        GameViewController* game = f.open(id, 6);
        QVERIFY(game);
        QVERIFY(game->currentHandIDView() && game->previousHandIDView());
        CallbackCounter counter(id);
        counter.onStatus = [&](int) {
            if (counter.resets >= 2) // the second hand: the players stop to think
                f.room->setActionDelay(60'000);
        };
        QTRY_VERIFY_WITH_TIMEOUT(counter.resets >= 2, 20000);
        const auto table = TableWindowFixture::model(id);
        QTRY_VERIFY(table->info && table->info->previousHandNumber.value_or(0) != 0);
        const qint64 current = table->info->handNumber;
        const qint64 previous = *table->info->previousHandNumber;
        QTRY_COMPARE(game->currentHandIDView()->label()->text(), QStringLiteral("Hand ID\n%1").arg(current));
        QVERIFY(game->currentHandIDView()->isVisible());
        QTRY_COMPARE(game->previousHandIDView()->label()->text(), QStringLiteral("Previous\n%1").arg(previous));
        QVERIFY(game->previousHandIDView()->isVisible());

        // The previous hand takes clicks (the window asks for its replay).
        QSignalSpy clicks(game->previousHandIDView(), &HandView::clicked);
        QTest::mouseClick(game->previousHandIDView(), Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }
};

QTEST_MAIN(TestTableWindowHand)
#include "tst_tablewindowhand.moc"
