// The lobby as the client sees it with 10,000 ring tables (or as many as the first argument says)
// in the room: from the request to the engine's list being ready (lobbyTablesReceived), and from a
// table's change in the room to the engine's live update (liveLobbyRingUpdate). The goal is one
// frame (16 ms) for each.

#include "engine/core/LocalRoomTransport.h"
#include "engine/core/ObservableClass.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/core/Socket.h"
#include "engine/table/TableManager.h"
#include "engine/table/LobbyTable.h"
#include "engine/room/Room.h"
#include "lobby_filler.h"

#include <QTemporaryDir>
#include <QtTest>

class BenchEngineLobby : public QObject, public ObservableClass {
    Q_OBJECT
    QTemporaryDir dir_;
    int lists_ = 0;
    int updates_ = 0;

    room::Room* room() const { return static_cast<LocalRoomTransport*>(Socket::shared()->transport())->room(); }

private slots:
    void initTestCase()
    {
        qputenv("POKER_ROOM_DIR", dir_.path().toUtf8());
        // The room answers at once and its lobby statistics stay still.
        room::Room::defaultTimings() = {0, 3600 * 1000};
        LocalRoomTransport::setDefaultConnectDelay(0);
        // The benchmark reaches into the room: it runs on this thread.
        LocalRoomTransport::setDefaultRoomThread(LocalRoomTransport::RoomThread::caller);
        Socket::shared()->connectToRoom();
        QVERIFY(QTest::qWaitFor([] { return Socket::shared()->isConnected(); }, 5000));
        bench::fillLobby(room()->tableDirectory());
        PokerFilters::shared()->mode = wire::LobbyMode::ring;
        addListener([this](const Notification&) { ++lists_; }, NotificationNames::lobbyTablesReceived);
        addListener([this](const Notification&) { ++updates_; }, NotificationNames::liveLobbyRingUpdate);
        // The filling's own updates go out before measuring.
        QTest::qWait(50);
    }

    void lobbyList()
    {
        QBENCHMARK {
            const int before = lists_;
            Socket::shared()->getLobbyTables({}, wire::LobbyMode::ring);
            while (lists_ == before)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QVERIFY(TableManager::shared()->lobbyTables.size() >= bench::tableCount);
    }

    void liveUpdate()
    {
        qint64 pot = 0;
        const int id = bench::firstTableID + 500;
        QBENCHMARK {
            const int before = updates_;
            room()->tableDirectory().setAveragePot(id, ++pot);
            while (updates_ == before)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QCOMPARE(TableManager::shared()->lobbyTable(id)->averagePot, pot);
    }
};

// The number of tables may come first: bench_engine_lobby 100000 [test options].
QTEST_MAIN_WRAPPER(BenchEngineLobby, bench::takeTableCount(argc, argv); QTEST_MAIN_SETUP())
#include "bench_engine_lobby.moc"
