// The lobby screen with 10,000 ring tables (or as many as the first argument says) in the local
// room, as the player sees it: the time from the room's answer to a painted list, to re-sort it by
// a column, to apply a search keystroke, and to follow a live update, and the memory the list
// takes. The goal is one frame (16 ms) for each, and a list whose memory grows with the rows on
// screen, not with the entries. The room's answers are taken once and handed to the engine again
// for each measurement, so the room's own time (bench_room_lobby) is left out.

#include "engine/core/LocalRoomTransport.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Socket.h"
#include "engine/table/LobbyTableList.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/room/Room.h"
#include "engine/table/TableManager.h"
#include "lobby/LobbyCellContentView.h"
#include "lobby/LobbyTableView.h"
#include "lobby/LobbyViewController.h"
#include "lobby_filler.h"
#include "support/LobbyAnswer.h"
#include "widgets/ContainerView.h"
#include "widgets/TextFields.h"
#include "widgets/VirtualTableView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <malloc.h>

#include <algorithm>
#include <vector>

namespace {
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

using testsupport::entriesOf;

qint64 heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}
} // namespace

class BenchLobbyList : public QObject, public ObservableClass {
    Q_OBJECT
    QTemporaryDir dir_;
    QJsonObject answer_;             // the room's list of 10,000 tables
    QList<QJsonObject> liveUpdates_; // two live updates of one table, alternating pots
    std::unique_ptr<LobbyViewController> lobby_;

    room::Room* room() const { return static_cast<LocalRoomTransport*>(Socket::shared()->transport())->room(); }
    LobbyTableView* list() const { return lobby_->tableView(); }

    void handle(const QJsonObject& message) { ServerMessageHandler::shared()->handle(message); }
    // The lobby screen at the main window's size (made after the engine-only measurement).
    void ensureLobby()
    {
        if (lobby_)
            return;
        lobby_ = std::make_unique<LobbyViewController>();
        lobby_->view()->resize(1024, 750);
        lobby_->view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(lobby_->view()));
        handle(answer_);
    }
    void paint() { list()->repaint(); }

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
        QTest::qWait(50); // the filling's own updates go out first

        connect(room(), &room::Room::message, this, [this](const QJsonObject& m) {
            const QString type = m.value(QStringLiteral("type")).toString();
            if (type == QLatin1String("lobbyTables"))
                answer_ = m;
            else if (type == QLatin1String("liveLobbyRing") && liveUpdates_.size() < 2)
                liveUpdates_ << m;
        });
        Socket::shared()->getLobbyTables({}, wire::LobbyMode::ring);
        QVERIFY(QTest::qWaitFor([this] { return !answer_.isEmpty(); }, 5000));
        const int id = bench::firstTableID + 5;
        room()->tableDirectory().setAveragePot(id, 1);
        room()->tableDirectory().setAveragePot(id, 1000000);
        QVERIFY(QTest::qWaitFor([this] { return liveUpdates_.size() == 2; }, 5000));
        QVERIFY(entriesOf(answer_).size() >= bench::tableCount); // and the seeded tables
    }

    // The engine alone: the room's answer read into the engine's list (lobbyTablesReceived posted).
    void engineReadsTheList()
    {
        QBENCHMARK {
            handle(answer_);
        }
        QVERIFY(TableManager::shared()->lobbyTables.size() >= bench::tableCount);
    }

    void answerToPaintedList()
    {
        ensureLobby();
        QElapsedTimer clock;
        qint64 reading = 0, painting = 0, runs = 0;
        QBENCHMARK {
            clock.start();
            handle(answer_);
            reading += clock.nsecsElapsed();
            clock.start();
            paint();
            painting += clock.nsecsElapsed();
            ++runs;
        }
        qInfo().noquote() << QStringLiteral("of which the list in order and its rows filled: %1 ms, painted: %2 ms")
                                 .arg(reading / 1e6 / runs, 0, 'f', 2).arg(painting / 1e6 / runs, 0, 'f', 2);
        QVERIFY(list()->table()->rowCount() >= bench::tableCount);
        QVERIFY(lobby_->tableView()->table()->viewAtRow(0));
        qInfo() << "entries made for the screen:" << TableManager::shared()->lobbyTables.madeCount() << "of"
                << TableManager::shared()->lobbyTables.size();
    }

    void resortByAColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("name") << 1;
        QTest::newRow("average pot") << 3;
        QTest::newRow("stakes") << 5;
    }

    // One click on a title: sorted, reversed, back to the default order, in turn.
    void resortByAColumn()
    {
        ensureLobby();
        QFETCH(int, column);
        ContainerView* title = list()->headerView()->column(column);
        QBENCHMARK {
            QTest::mouseClick(title, Qt::LeftButton);
            paint();
        }
    }

    // One keystroke in the search field and its removal (two list updates per iteration).
    void searchKeystroke()
    {
        ensureLobby();
        PokerTextField* field = lobby_->searchTextField()->textField();
        QTest::keyClicks(field, QStringLiteral("Table 12"));
        QBENCHMARK {
            QTest::keyClick(field, Qt::Key_3);
            paint();
            QTest::keyClick(field, Qt::Key_Backspace);
            paint();
        }
        int matching = 0; // "Table 12" matches 12, 120-129, 1200-1299 ...
        for (int i = 0; i < bench::tableCount; ++i)
            matching += QString::number(i).startsWith(QLatin1String("12")) ? 1 : 0;
        QCOMPARE(list()->table()->rowCount(), matching);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(PokerFilters::shared()->search, QString());
    }

    void liveUpdate_data()
    {
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<bool>("firstRow");
        QTest::newRow("default order, a row off screen") << -1 << false;
        QTest::newRow("default order, the first row") << -1 << true;
        QTest::newRow("sorted by average pot, moving off screen and back") << 3 << false;
    }

    // One live update of a table's average pot: the room's message handled (the engine's entry
    // patched, the screen's list and rows brought up to date) and then the list painted where it
    // changed. In the default order the row stays where it is; sorted by average pot, highest
    // first, the table moves from far down the list to its top and back, so every row on screen
    // moves by one.
    void liveUpdate()
    {
        ensureLobby();
        QFETCH(int, sortColumn);
        QFETCH(bool, firstRow);
        lobby_->resetSort(true); // the benchmark runs this function more than once
        handle(answer_);         // a fresh list, no column sort
        if (sortColumn >= 0) { // highest first: the table's row comes to the top and leaves it again
            QTest::mouseClick(list()->headerView()->column(sortColumn), Qt::LeftButton);
            QTest::mouseClick(list()->headerView()->column(sortColumn), Qt::LeftButton);
        }
        QList<QJsonObject> updates = liveUpdates_;
        if (firstRow) {
            // The table on the first row: its average pot changes, which moves nothing.
            const int id = lobby_->filteredTables().tableID(0);
            QJsonObject wire;
            for (const auto& v : entriesOf(answer_))
                if (v.toObject().value(QStringLiteral("id")).toInt() == id)
                    wire = v.toObject();
            updates.clear();
            for (int pot : {123, 456}) {
                wire.insert(QStringLiteral("averagePot"), pot);
                updates << QJsonObject{{"type", "liveLobbyRing"}, {"table", wire}};
            }
        }
        paint();
        QElapsedTimer clock;
        std::vector<double> applied, painted;
        int i = 0;
        QBENCHMARK {
            clock.start();
            handle(updates.at(i++ % 2));
            applied.push_back(clock.nsecsElapsed() / 1e6);
            clock.start();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); // what the update marked dirty
            QCoreApplication::processEvents();
            painted.push_back(clock.nsecsElapsed() / 1e6);
        }
        // The benchmark runs this function again with more iterations until the time is steady;
        // its last run is reported: the first update after the fresh list, the worst and the
        // medians.
        if (applied.size() >= 16)
            qInfo().noquote() << QStringLiteral("%1 updates: first applied %2 ms, painted %3 ms; worst applied %4 ms, painted %5 ms; "
                                                "medians applied %6 ms, painted where it changed %7 ms")
                                     .arg(applied.size())
                                     .arg(applied.front(), 0, 'f', 3)
                                     .arg(painted.front(), 0, 'f', 3)
                                     .arg(*std::max_element(applied.begin(), applied.end()), 0, 'f', 3)
                                     .arg(*std::max_element(painted.begin(), painted.end()), 0, 'f', 3)
                                     .arg(median(applied), 0, 'f', 3)
                                     .arg(median(painted), 0, 'f', 3);
    }

    // Memory: the list holding 100 entries, then 10,000, each measured from an empty list once
    // the row views exist. The row views are those on screen in both.
    void memory()
    {
        ensureLobby();
        QJsonObject small = answer_;
        QJsonArray first100;
        const QJsonArray all = entriesOf(answer_);
        for (int i = 0; i < 100; ++i)
            first100.append(all.at(i));
        small.insert(QStringLiteral("blocks"), QJsonArray{QJsonValue(first100)});

        auto empty = [this] {
            TableManager::shared()->lobbyTables.clear();
            postNotification(NotificationNames::lobbyTablesReceived); // the screen's list emptied
            paint();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            malloc_trim(0);
        };
        // The message is a copy of its own, made after the first reading of the heap and let go
        // of by the bench before the second: what the list keeps of it counts, what the bench
        // keeps does not hide in the shared data.
        auto listed = [&](const QJsonObject& message) {
            empty();
            const qint64 before = heapInUse();
            {
                const QJsonObject own = QJsonDocument::fromJson(QJsonDocument(message).toJson(QJsonDocument::Compact)).object();
                handle(own);
            }
            paint();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return std::pair<qint64, int>(heapInUse() - before, list()->table()->rowViewCount());
        };
        listed(small); // the row views are made once
        const auto [bytes100, views100] = listed(small);
        const auto [bytes10k, views10k] = listed(answer_);
        qInfo().noquote() << QStringLiteral("list of 100 entries: %1 KB, %2 row views").arg(bytes100 / 1024.0, 0, 'f', 1).arg(views100);
        qInfo().noquote() << QStringLiteral("list of %1 entries: %2 KB, %3 row views")
                                 .arg(all.size()).arg(bytes10k / 1024.0, 0, 'f', 1).arg(views10k);
        qInfo().noquote() << QStringLiteral("per further entry: %1 bytes").arg(double(bytes10k - bytes100) / double(all.size() - 100), 0, 'f', 1);
        QCOMPARE(views10k, views100);
        QCOMPARE(list()->table()->rowCount(), int(all.size()));
    }

    void cleanupTestCase() { lobby_.reset(); }
};

// The number of tables may come first: bench_lobby_list 100000 [test options].
QTEST_MAIN_WRAPPER(BenchLobbyList, bench::takeTableCount(argc, argv); QTEST_MAIN_SETUP())
#include "bench_lobby_list.moc"
