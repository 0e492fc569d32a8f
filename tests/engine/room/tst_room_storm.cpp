#include "tst_room_storm_support.h"

#include "support/EngineTestState.h"

#include <QtTest>

// Hostile commands while every table of the room plays at full speed: no crash, no chip made
// or lost, and every balance the same after a restart. A longer storm is
// bench/bench_room_storm.
class TestRoomStorm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::EngineTestState::initTestCase(); }

    void hostileCommandsKeepEveryChip_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::newRow("seed 1") << quint64(1);
        QTest::newRow("seed 20261214") << quint64(20261214);
    }
    void hostileCommandsKeepEveryChip()
    {
        QFETCH(quint64, seed);
        roomstorm::RoomStorm storm(seed);
        for (int round = 0; round < 2; ++round) {
            storm.run(800);
            QVERIFY2(storm.faults.isEmpty(), qPrintable(storm.faults.join("\n")));
            storm.restart();
            QVERIFY2(storm.faults.isEmpty(), qPrintable(storm.faults.join("\n")));
        }
        qInfo("%d commands, %d hands, %d of the players'", storm.commands, storm.handsPlayed(), storm.playersHands());
        QVERIFY(storm.handsPlayed() >= 50);
        QVERIFY(storm.playersHands() >= 20); // the demo players were at the tables too
    }
};

QTEST_GUILESS_MAIN(TestRoomStorm)
#include "tst_room_storm.moc"
