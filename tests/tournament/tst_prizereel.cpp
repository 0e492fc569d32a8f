#include "support/TableWindowFixture.h"
#include "support/ScreenGrab.h"

#include "engine/core/ObservableClass.h"
#include "engine/core/ServerMsg.h"
#include "engine/room/tournament/Tournament.h"
#include "engine/room/tournament/TournamentService.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/tournament/SpinValue.h"
#include "tournament/SpinCell.h"
#include "tournament/VaziZaReelView.h"
#include "widgets/ImageViews.h"
#include "widgets/VirtualTableView.h"

#include <QScrollBar>
#include <QtTest>

using testsupport::EngineTestState;
using testsupport::TableWindowFixture;

// The Vazi&Za prize reel: the row each multiplier stops on, a spin from start to hide, the frame
// blinking on across spins, and a table window spinning for its own table's draw only.
class TestPrizeReel : public QObject {
    Q_OBJECT

    struct Host {
        QWidget window;
        VaziZaReelView* reel = BaseView::make<VaziZaReelView>(QSizeF(300, 200));
        Host()
        {
            window.resize(650, 466);
            window.show();
            reel->timing = {1, 5, 400, 30}; // the same steps, quicker
        }
        ~Host() { delete reel; }
    };

    // The rows of the reel's window, and the label in the middle of it.
    static QString labelInWindow(VaziZaReelView* reel)
    {
        const QRect visible = reel->tableView()->visibleRect();
        const int row = (visible.top() + visible.height() / 2) / VaziZaReelView::kRowHeight;
        return reel->labelOfRow(row);
    }

private slots:
    void initTestCase()
    {
        EngineTestState::initTestCase();
        Animations::setSpeedFactor(0);
    }

    // Each multiplier to the row it ends on: 10 x its place on the reel, a row showing it.
    void stops_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("row"); // -1: none
        QTest::addColumn<QString>("label");
        QTest::newRow("X3") << 3 << 0 << "X3";
        QTest::newRow("X480") << 480 << 10 << "X480";
        QTest::newRow("X10") << 10 << 20 << "X10";
        QTest::newRow("X120") << 120 << 30 << "X120";
        QTest::newRow("X2") << 2 << 40 << "X2";
        QTest::newRow("X2400") << 2400 << 50 << "X2400";
        QTest::newRow("X6") << 6 << 60 << "X6";
        QTest::newRow("X25") << 25 << 70 << "X25";
        QTest::newRow("X240") << 240 << 80 << "X240";
        QTest::newRow("7 is not on the reel") << 7 << -1 << "";
    }
    void stops()
    {
        QFETCH(int, value);
        QFETCH(int, row);
        QFETCH(QString, label);
        Host h;
        QCOMPARE(h.reel->stopRow(value).value_or(-1), row);
        if (row >= 0)
            QCOMPARE(h.reel->labelOfRow(row), label);
        QCOMPARE(h.reel->tableView()->rowCount(), 90);
        QCOMPARE(h.reel->tableView()->rowHeight(), 56);
    }

    // A spin shows the reel, runs it down, stops with the drawn multiplier in the window and
    // leaves; a value not on the reel stops where the reel is and still leaves.
    void spin_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("X2400") << 2400;
        QTest::newRow("X3, back at the top") << 3;
        QTest::newRow("7") << 7;
    }
    void spin()
    {
        QFETCH(int, value);
        Host h;
        int furthest = 0;
        connect(h.reel->tableView()->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [&furthest](int v) { furthest = std::max(furthest, v); });
        h.reel->spin(value, &h.window);
        QVERIFY(h.reel->isShowing());
        QVERIFY(h.reel->isSpinning());
        QCOMPARE(h.reel->valueToSelect, value);
        testsupport::grabScreen(&h.window, QStringLiteral("spinning"));
        QTRY_VERIFY(!h.reel->isSpinning());
        QVERIFY(furthest >= 3 * VaziZaReelView::kStep); // it ran down before it stopped
        const int stoppedAt = h.reel->tableView()->verticalScrollBar()->value();
        if (const auto row = h.reel->stopRow(value)) {
            const QRect visible = h.reel->tableView()->visibleRect();
            QVERIFY(visible.intersects(QRect(0, *row * 56, 10, 56)));
            auto* cell = qobject_cast<SpinCell*>(h.reel->tableView()->viewAtRow(*row));
            QVERIFY(cell);
            QCOMPARE(cell->multiplierName()->text(), h.reel->labelOfRow(*row));
            QCOMPARE(labelInWindow(h.reel).isEmpty(), false);
        }
        QTRY_VERIFY(!h.reel->isShowing());
        QCOMPARE(h.reel->tableView()->verticalScrollBar()->value(), stoppedAt);
    }

    // The frame lies over the reel: the plate that stopped in the reel's window shows through it
    // in its own colour, in every skin's art.
    void reelReadsThroughTheFrame()
    {
        Host h;
        h.reel->timing = {1, 5, 50, 60000};
        h.reel->spin(2400, &h.window);
        QTRY_VERIFY(!h.reel->isSpinning());
        QVERIFY(h.reel->isShowing());
        const int row = *h.reel->stopRow(2400);
        auto* cell = qobject_cast<SpinCell*>(h.reel->tableView()->viewAtRow(row));
        QVERIFY(cell);
        const QImage shown = h.window.grab().toImage();
        const QPoint plate = cell->contentView()->mapTo(&h.window, QPoint(6, cell->contentView()->height() / 2));
        const QColor c = shown.pixelColor(plate * shown.devicePixelRatio());
        const QColor gold(0xE8, 0xC1, 0x76);
        QVERIFY2(qAbs(c.red() - gold.red()) < 24 && qAbs(c.green() - gold.green()) < 24 && qAbs(c.blue() - gold.blue()) < 24,
                 qPrintable(c.name()));
        h.reel->hide();
    }

    // The frame blinks between its two images; a second spin reuses the reel and goes on
    // from the frame it showed.
    void framesBlinkAcrossSpins()
    {
        Host h;
        h.reel->timing = {1, 5, 40, 5};
        QCOMPARE(h.reel->backgroundTick(), 1);
        QSignalSpy hidden(h.reel, &QivPopup::didHide);
        h.reel->spin(25, &h.window);
        QTRY_VERIFY(!h.reel->isSpinning());
        const int tick = h.reel->backgroundTick();
        QCOMPARE(h.reel->backgroundImage()->image().cacheKey(),
                 SkinImages::named(QStringLiteral("spin_slot_frame_%1").arg(tick)).cacheKey());
        QTRY_COMPARE(hidden.count(), 1);
        h.reel->tickBackground();
        QCOMPARE(h.reel->backgroundTick(), tick == 1 ? 2 : 1); // not reset between spins
        h.reel->spin(6, &h.window);
        QCOMPARE(h.reel->tableView()->verticalScrollBar()->value(), 0); // from the top again
        QTRY_COMPARE(hidden.count(), 2);
    }

    // spinPrizeReceived turns the reel of the window whose table the draw names, and no other.
    void windowSpinsForItsTable()
    {
        TableWindowFixture f;
        QVERIFY(f.start());
        f.addTable(41, 3, 2, true);
        f.addTable(42, 3, 2, true);
        GameViewController* a = f.open(41, 3);
        GameViewController* b = f.open(42, 3);
        QVERIFY(a && b);
        a->spinView()->timing = {1, 5, 40, 5};
        b->spinView()->timing = {1, 5, 40, 5};
        auto draw = std::make_shared<ServerMsg>();
        draw->tableID = 42;
        draw->value = 120;
        postNotification(NotificationNames::spinPrizeReceived, draw);
        QVERIFY(b->spinView()->isShowing());
        QCOMPARE(b->spinView()->valueToSelect, 120);
        QVERIFY(!a->spinView()->isShowing());
        postNotification(NotificationNames::spinPrizeReceived, 42); // not a draw
        QVERIFY(!a->spinView()->isShowing());
        QTRY_VERIFY(!b->spinView()->isShowing());
    }

    // A Vazi&Za the player joins fills, starts, and his table window turns the reel to the
    // multiplier the room drew.
    void vaziZaGameTurnsTheReel()
    {
        TableWindowFixture f;
        QVERIFY(f.logIn(QStringLiteral("alice"), QStringLiteral("river-alice-21")));
        auto* tournaments = room::tournament::TournamentService::of(*f.room);
        room::tournament::TournamentOptions o = tournaments->options();
        o.computerJoinMs = 0;
        tournaments->setOptions(o);
        f.room->setActionDelay(300); // the game lasts until the window is there, as at a real pace
        const int vaziZa = 4001;
        Socket::shared()->toggleRegistrationForTournamentID(vaziZa, 1);
        QTRY_VERIFY_WITH_TIMEOUT(tournaments->tournament(vaziZa)->vaziZaMultiplier > 0, 10000);
        const int drawn = tournaments->tournament(vaziZa)->vaziZaMultiplier;
        GameViewController* game = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((game = [&]() -> GameViewController* {
            for (GameViewController* c : f.delegate->pokerControllers())
                if (c->currentTableID() / 1000 == vaziZa)
                    return c;
            return nullptr;
        }()), 10000);
        game->spinView()->timing = {1, 5, 100, 200};
        QTRY_VERIFY_WITH_TIMEOUT(game->spinView()->valueToSelect == drawn, 10000);
        testsupport::grabScreen(game->view(), QStringLiteral("spinning"));
        QVERIFY(game->spinView()->stopRow(drawn).has_value()); // the room draws only what the reel shows
        // A whole turn at these timings takes a few seconds of animation ticks; a loaded machine
        // stretches it.
        QTRY_VERIFY_WITH_TIMEOUT(!game->spinView()->isSpinning(), 20000);
        const int row = *game->spinView()->stopRow(drawn);
        QVERIFY(game->spinView()->tableView()->visibleRect().intersects(QRect(0, row * 56, 10, 56)));
        testsupport::grabScreen(game->view(), QStringLiteral("stopped"));
    }
};

QTEST_MAIN(TestPrizeReel)
#include "tst_prizereel.moc"
