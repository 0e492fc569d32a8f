// The room's lobby with 10,000 ring tables (or as many as the first argument says): the time to
// answer a lobby request (the whole list as it stands, after one table changed, filtered, as the
// message the client receives) and to send one live update. The goal is one frame (16 ms) for each.

#include "engine/room/Room.h"
#include "engine/room/lobby/TableDirectory.h"
#include "lobby_filler.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The entries of an unfiltered lobby list as the room sends it (in blocks).
QList<QJsonObject> entriesOf(const QJsonArray& blocks)
{
    QList<QJsonObject> out;
    for (const auto& block : blocks)
        for (const auto& v : block.toArray())
            out << v.toObject();
    return out;
}

// The number of entries of a lobby list: those picked, or else all the blocks hold.
qsizetype entryCount(const QJsonObject& answer)
{
    if (answer.contains("picked"))
        return answer.value("picked").toArray().size();
    qsizetype n = 0;
    for (const auto& block : answer.value("blocks").toArray())
        n += block.toArray().size();
    return n;
}
} // namespace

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
        int rows = 0;
        QBENCHMARK {
            received_.clear();
            room_->handle({{"cmd", "getLobbyTables"}, {"gameType", 0}, {"filters", QJsonObject{}}});
            QCoreApplication::processEvents();
            for (const auto& m : received_)
                if (m.value("type").toString() == QLatin1String("lobbyTables"))
                    rows = int(entryCount(m));
        }
        QVERIFY(rows >= bench::tableCount);
    }

    // The same after one table changed, with the last answer still held as the client holds it:
    // the kept list is renewed where the table is (a copy of the list of blocks the client holds
    // and of the block of the table, then one entry replaced).
    void lobbyRequestAfterAChange()
    {
        QJsonArray held; // the client's list
        qint64 pot = 0;
        QBENCHMARK {
            received_.clear();
            room_->tableDirectory().setAveragePot(bench::firstTableID + 7, ++pot);
            room_->handle({{"cmd", "getLobbyTables"}, {"gameType", 0}, {"filters", QJsonObject{}}});
            QCoreApplication::processEvents();
            for (const auto& m : received_)
                if (m.value("type").toString() == QLatin1String("lobbyTables"))
                    held = m.value("blocks").toArray();
        }
        const QList<QJsonObject> entries = entriesOf(held);
        QVERIFY(entries.size() >= bench::tableCount);
        qint64 shown = -1;
        for (const auto& o : entries)
            if (o.value("id").toInt() == bench::firstTableID + 7)
                shown = o.value("averagePot").toInteger();
        QCOMPARE(shown, pot);
    }

    void lobbyRequestFiltered()
    {
        qsizetype rows = 0;
        QBENCHMARK {
            received_.clear();
            room_->handle({{"cmd", "getLobbyTables"},
                           {"gameType", 0},
                           {"filters", QJsonObject{{"limit", 1}, {"options", "sixMax"}, {"currencyID", 16}}}});
            QCoreApplication::processEvents();
            for (const auto& m : received_)
                if (m.value("type").toString() == QLatin1String("lobbyTables"))
                    rows = entryCount(m);
        }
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
