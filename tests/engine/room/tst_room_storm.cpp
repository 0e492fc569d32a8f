#include "tst_room_storm_support.h"

#include "engine/room/store/Database.h"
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
        // ... and at the cashier: deposits, withdrawals paid out and cancelled, transfers.
        for (const char* kind : {"deposit", "withdrawalPaid", "withdrawalCancelled", "transfer"})
            QVERIFY2(storm.room().database().value("SELECT COUNT(*) FROM ledger WHERE kind = ?", {QString(kind)}).toInt() > 0, kind);
    }

    // The room names an unknown command in its warning: never with the raw control characters
    // it was sent.
    void unknownCommandNamesAreEscaped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("new line and bell") << "drop\n\a" << "drop\\u000a\\u0007";
        QTest::newRow("terminal escape") << "\x1b[2Jx" << "\\u001b[2Jx";
        QTest::newRow("right-to-left override") << QString("a") + QChar(0x202e) + "b" << "a\\u202eb";
        QTest::newRow("long") << QString(100, 'x') << QString(64, 'x') + QChar(0x2026);
        QTest::newRow("plain") << "dropAllBalances" << "dropAllBalances";
    }
    void unknownCommandNamesAreEscaped()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        roomstorm::RoomStorm storm(1);
        QStringList warnings;
        connect(&storm.room(), &room::Room::message, this, [&warnings](const QJsonObject& m) {
            if (m.value("type").toString() == "warning")
                warnings << m.value("message").toString();
        });
        storm.room().handle({{"cmd", name}});
        QTRY_COMPARE(warnings.size(), 1);
        QCOMPARE(warnings.first(), "Unknown command: " + shown);
    }
};

QTEST_GUILESS_MAIN(TestRoomStorm)
#include "tst_room_storm.moc"
