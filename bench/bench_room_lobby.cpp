// The room's lobby with 10,000 ring tables (or as many as the first argument says): the time to
// answer a lobby request (the whole list as it stands, after one table changed, filtered, as the
// message the client receives) and to send one live update. The goal is one frame (16 ms) for each.

#include "engine/room/Room.h"
#include "engine/room/lobby/TableDirectory.h"
#include "lobby_filler.h"
#include "support/LobbyAnswer.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::entriesOf;

class BenchRoomLobby : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<room::Room> room_;
    QList<QJsonObject> received_;

private slots:
    void initTestCase()
    {
        qputenv("POKER_ROOM_DIR", dir_.path().toUtf8());
        // The room answers at once and its lobby statistics stay still.
        room::Room::defaultTimings() = {0, 3600 * 1000};
        room_ = std::make_unique<room::Room>();
        connect(room_.get(), &room::Room::message, this, [this](const QJsonObject& m) { received_ << m; });
        bench::fillLobby(room_->tableDirectory());
        room_->clientConnected();
        // Let the updates of the filling go out before measuring.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        received_.clear();
    }

    void lobbyRequest()
    {
        QJsonObject answer;
        QBENCHMARK {
            received_.clear();
            room_->handle({{"cmd", "getLobbyTables"}, {"gameType", 0}, {"filters", QJsonObject{}}});
            QCoreApplication::processEvents();
            for (const auto& m : received_)
                if (m.value("type").toString() == QLatin1String("lobbyTables"))
                    answer = m;
        }
        QVERIFY(entriesOf(answer).size() >= bench::tableCount);
    }

    // The same after one table changed, with the last answer still held as the client holds it:
    // the kept list is renewed where the table is (a copy of the list of blocks the client holds
    // and of the block of the table, then one entry replaced).
    void lobbyRequestAfterAChange()
    {
        QJsonObject held; // the client's list
        qint64 pot = 0;
        QBENCHMARK {
            received_.clear();
            room_->tableDirectory().setAveragePot(bench::firstTableID + 7, ++pot);
            room_->handle({{"cmd", "getLobbyTables"}, {"gameType", 0}, {"filters", QJsonObject{}}});
            QCoreApplication::processEvents();
            for (const auto& m : received_)
                if (m.value("type").toString() == QLatin1String("lobbyTables"))
                    held = m;
        }
        const QJsonArray entries = entriesOf(held);
        QVERIFY(entries.size() >= bench::tableCount);
        qint64 shown = -1;
        for (const auto& v : entries)
            if (v.toObject().value("id").toInt() == bench::firstTableID + 7)
                shown = v.toObject().value("averagePot").toInteger();
        QCOMPARE(shown, pot);
    }

    void lobbyRequestFiltered()
    {
        QJsonObject answer;
        QBENCHMARK {
            received_.clear();
            room_->handle({{"cmd", "getLobbyTables"},
                           {"gameType", 0},
                           {"filters", QJsonObject{{"limit", 1}, {"options", "sixMax"}, {"currencyID", 16}}}});
            QCoreApplication::processEvents();
            for (const auto& m : received_)
                if (m.value("type").toString() == QLatin1String("lobbyTables"))
                    answer = m;
        }
        const qsizetype rows = entriesOf(answer).size();
        // Limit 1 of every third table, six seats and currency 16 of every second one (and perhaps
        // some of the room's own tables).
        QVERIFY(rows >= (bench::tableCount + 4) / 6 && rows < bench::tableCount / 3);
    }

    void liveUpdate()
    {
        room_->handle({{"cmd", "subscribeLiveLobbySelected"}, {"tableID", 100500}, {"value", 1}});
        QCoreApplication::processEvents();
        qint64 pot = 0;
        QBENCHMARK {
            received_.clear();
            room_->tableDirectory().setAveragePot(100500, ++pot);
            QCoreApplication::processEvents();
        }
        QVERIFY(!received_.isEmpty());
        QCOMPARE(received_.first().value("type").toString(), QString("liveLobbyRing"));
    }
};

// The number of tables may come first: bench_room_lobby 100000 [test options].
QTEST_MAIN_WRAPPER(BenchRoomLobby, bench::takeTableCount(argc, argv); QTEST_QAPP_SETUP(QCoreApplication))
#include "bench_room_lobby.moc"
