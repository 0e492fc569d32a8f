#include "support/TableWindowFixture.h"

#include "account/LobbyProfileView.h"
#include "engine/core/LocalRoomTransport.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/room/chat/ChatService.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"
#include "engine/table/TableManager.h"
#include "support/TableManagerTestAccess.h"
#include "table/window/GameViewController.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <algorithm>

using testsupport::CallbackCounter;
using testsupport::EngineTestState;
using testsupport::TableWindowFixture;
using RoomThread = LocalRoomTransport::RoomThread;

// The local room on a thread of its own, as the client runs it: the link's order and its ends,
// the room's backlog of unread messages, and the client played against it (log in, a table, a
// note, a restart of the room, a quit that keeps the money).
class TestRoomThread : public QObject {
    Q_OBJECT

    static constexpr int alice = 101;
    static constexpr int bob = 102;
    static constexpr int dollars = 16;

    // A transport of its own on a room folder of its own, with a record of what it received.
    struct Link {
        explicit Link(const QString& folder)
        {
            qputenv("POKER_ROOM_DIR", folder.toUtf8());
            QObject::connect(&transport, &Transport::connected, &transport, [this] { ++links; });
            QObject::connect(&transport, &Transport::received, &transport, [this](const QJsonObject& m) {
                received.append({links, m});
            });
        }
        bool openAndWait()
        {
            const int before = links;
            transport.open();
            return QTest::qWaitFor([&] { return links > before; }, 10000);
        }
        bool logIn(const QString& user, const QString& password)
        {
            transport.send({{"cmd", "login"}, {"user", user}, {"password", password}, {"type", 1}});
            return QTest::qWaitFor([&] {
                return std::any_of(received.cbegin(), received.cend(), [&](const auto& r) {
                    return r.first == links && r.second.value("type").toString() == "loginResult";
                });
            }, 15000);
        }
        LocalRoomTransport transport{RoomThread::own};
        int links = 0;
        QList<std::pair<int, QJsonObject>> received; // (link it came on, message)
    };

    static room::table::TableDef computerTable(int id)
    {
        room::table::TableDef d;
        d.id = id;
        d.name = QStringLiteral("Table %1").arg(id);
        d.seats = 6;
        d.computerPlayers = 6;
        d.smallBlind = 5;
        d.bigBlind = 10;
        d.minBuyIn = 100;
        d.maxBuyIn = 2000;
        d.currencyID = 18;
        for (int seat = 0; seat < 6; ++seat)
            d.seatedComputers.append({seat, 7000 + id * 10 + seat, QStringLiteral("Bot %1").arg(seat + 1), 1000});
        return d;
    }

private slots:
    void initTestCase() { EngineTestState::initTestCase(); }

    // The room is made, run and destroyed on its own thread; callRoom() reaches it there.
    void roomLivesOnItsThread()
    {
        QTemporaryDir dir;
        QThread* made = nullptr;
        QThread* ranOn = nullptr;
        QThread* destroyedOn = nullptr;
        {
            Link link(dir.path());
            QVERIFY(link.openAndWait());
            link.transport.callRoom([&](room::Room& r) {
                made = r.thread();
                ranOn = QThread::currentThread();
                QObject::connect(&r, &QObject::destroyed, [&destroyedOn] { destroyedOn = QThread::currentThread(); });
            });
        }
        QVERIFY(made && made != QThread::currentThread());
        QCOMPARE(ranOn, made);
        QCOMPARE(destroyedOn, made);
    }

    // What the room sent on a link that has closed never arrives on the next one, however close
    // behind the close the new link comes up.
    void messagesStayWithTheirLink()
    {
        QTemporaryDir dir;
        Link link(dir.path());
        for (int round = 0; round < 20; ++round) {
            QVERIFY(link.openAndWait());
            const int mine = link.links;
            link.transport.callRoom([mine](room::Room& r) {
                for (int i = 0; i < 200; ++i)
                    r.post({{"type", "probe"}, {"link", mine}});
            });
            link.transport.close();
            QVERIFY(link.openAndWait());
            const int next = link.links;
            link.transport.callRoom([next](room::Room& r) { r.post({{"type", "probe"}, {"link", next}, {"last", true}}); });
            QTRY_VERIFY(std::any_of(link.received.cbegin(), link.received.cend(), [&](const auto& m) {
                return m.first == next && m.second.value("last").toBool();
            }));
            for (const auto& [on, m] : std::as_const(link.received))
                if (m.value("type").toString() == "probe")
                    QCOMPARE(m.value("link").toInt(), on);
            link.transport.close();
        }
    }

    // A burst of the room's messages is handed over in slices: a timer that falls due meanwhile
    // runs long before the burst's end, in the order the messages came.
    void aBurstLeavesTheLoopRoom()
    {
        QTemporaryDir dir;
        Link link(dir.path());
        QVERIFY(link.openAndWait());
        constexpr int burst = 400;
        int read = 0;
        int readWhenDue = -1; // messages read when a timer due after the first one ran
        bool inOrder = true;
        QObject::connect(&link.transport, &Transport::received, &link.transport, [&](const QJsonObject& m) {
            if (m.value("type").toString() != "burst")
                return;
            inOrder = inOrder && m.value("n").toInt() == read;
            if (++read == 1)
                QTimer::singleShot(0, &link.transport, [&] { readWhenDue = read; });
            QElapsedTimer busy; // a window's work on the message
            busy.start();
            while (busy.nsecsElapsed() < 200'000) {
            }
        });
        link.transport.callRoom([](room::Room& r) {
            for (int i = 0; i < burst; ++i)
                r.post({{"type", "burst"}, {"n", i}});
        });
        QTRY_COMPARE(read, burst);
        QVERIFY(inOrder);
        QVERIFY2(readWhenDue >= 0 && readWhenDue < burst / 2, qPrintable(QString::number(readWhenDue)));
    }

    // At no think time the room makes messages faster than nobody reads them: it holds its own
    // steps while more than the limit are unread, and plays on once they are read.
    void backlogStaysBounded()
    {
        QTemporaryDir dir;
        Link link(dir.path());
        link.transport.setBacklogLimit(40);
        QVERIFY(link.openAndWait());
        QVERIFY(link.logIn("alice", "river-alice-21"));
        const QList<int> tables{901, 902, 903, 904};
        link.transport.callRoom([&](room::Room& r) {
            r.setActionDelay(0);
            for (int id : tables)
                room::table::TableService::of(r)->addDefinition(computerTable(id));
        });
        for (int id : tables)
            link.transport.send({{"cmd", "joinTable"}, {"tableID", id}});
        const auto handsPlayed = [&] {
            int hands = 0;
            link.transport.callRoom([&](room::Room& r) {
                for (int id : tables)
                    hands += room::table::TableService::of(r)->table(id)->handsPlayed();
            });
            return hands;
        };

        // The GUI thread reads nothing meanwhile: the room fills the backlog, then waits.
        int most = 0;
        QElapsedTimer waited;
        waited.start();
        while (link.transport.undeliveredMessages() <= link.transport.backlogLimit() && waited.elapsed() < 20000)
            QThread::yieldCurrentThread();
        QVERIFY2(link.transport.undeliveredMessages() > link.transport.backlogLimit(), "the room never filled the backlog");
        const int handsWhenFull = handsPlayed();
        QElapsedTimer held;
        held.start();
        while (held.elapsed() < 300) {
            most = std::max(most, link.transport.undeliveredMessages());
            link.transport.callRoom([](room::Room&) {});
        }
        // A step in flight ends with its burst (a hand's end and the next deal are a few dozen
        // messages); without the hold the room would have made thousands meanwhile.
        QVERIFY2(most < link.transport.backlogLimit() + 150, qPrintable(QString::number(most)));
        QVERIFY(handsPlayed() <= handsWhenFull + int(tables.size())); // at most the hands in flight end

        // Read: the room plays on.
        QTRY_VERIFY_WITH_TIMEOUT(handsPlayed() > handsWhenFull + 5, 20000);
        link.transport.callRoom([](room::Room& r) { r.setActionDelay(60'000); });
    }

    // Money moved and a note written just before the client quits are kept: the room handles
    // what the link sent, writes and ends before the transport is gone.
    void quitKeepsMoneyAndNotes()
    {
        QTemporaryDir dir;
        qint64 aliceBefore = 0, bobBefore = 0;
        {
            Link link(dir.path());
            QVERIFY(link.openAndWait());
            QVERIFY(link.logIn("alice", "river-alice-21"));
            link.transport.callRoom([&](room::Room& r) {
                aliceBefore = r.wallet().balance(alice, dollars);
                bobBefore = r.wallet().balance(bob, dollars);
            });
            QVERIFY(aliceBefore >= 1234);
            link.transport.send({{"cmd", "sendMoney"}, {"amount", 1234}, {"playerName", "bob"}, {"currencyID", dollars}});
            link.transport.send({{"cmd", "setNote"}, {"playerID", bob}, {"value", "calls everything"}});
        } // the client quits at once
        Link again(dir.path());
        qint64 aliceAfter = 0, bobAfter = 0;
        QString note;
        again.transport.callRoom([&](room::Room& r) {
            aliceAfter = r.wallet().balance(alice, dollars);
            bobAfter = r.wallet().balance(bob, dollars);
            note = room::chat::ChatService::of(r)->store().notes(alice).value(bob).text;
        });
        QCOMPARE(aliceAfter, aliceBefore - 1234);
        QCOMPARE(bobAfter, bobBefore + 1234);
        QCOMPARE(note, QStringLiteral("calls everything"));
    }

    // The client against a room on its own thread: log in through the login screen, the lobby
    // arrives, a table's window sees hands played, a note is kept; logged out and in again, and
    // after a restart of the room the note is still there.
    void clientPlaysAgainstTheThreadedRoom()
    {
        TableWindowFixture f(RoomThread::own);
        QVERIFY(f.logIn(QStringLiteral("alice"), QStringLiteral("river-alice-21")));
        const int table = 1001; // a ring table of the room, with computer players
        QTRY_VERIFY_WITH_TIMEOUT(TableManager::shared()->lobbyTable(table) != nullptr, 10000);
        TableManagerTestAccess::add(std::make_shared<ActiveTableModel>(TableManager::shared()->lobbyTable(table)));
        CallbackCounter counter(table);
        f.delegate->openTableWindow(table);
        GameViewController* game = f.delegate->pokerController(table);
        QVERIFY(game);
        QTRY_VERIFY_WITH_TIMEOUT(counter.winners >= 2, 30000);

        Socket::shared()->setNotesForPlayer(bob, QStringLiteral("bluffs the river"));
        const auto noteInRoom = [&] {
            QString text;
            TableWindowFixture::onRoom([&](room::Room& r) { text = room::chat::ChatService::of(r)->store().notes(alice).value(bob).text; });
            return text;
        };
        QTRY_COMPARE(noteInRoom(), QStringLiteral("bluffs the river"));

        // Log out from the profile panel, as a player does.
        auto* panel = f.delegate->mainWindow()->findChild<LobbyProfileView*>();
        QVERIFY(panel);
        QTest::mouseClick(panel->logoutButton(), Qt::LeftButton);
        QTRY_VERIFY(panel->logoutPopup()->isShowing());
        QTest::mouseClick(panel->logoutPopup()->logoutButton(), Qt::LeftButton);
        QTRY_VERIFY(!UserManager::shared()->isLoggedIn());
        QTRY_VERIFY(qobject_cast<LoginViewController*>(f.delegate->mainWindow()->contentViewController()));
        QTRY_VERIFY_WITH_TIMEOUT(!f.delegate->pokerController(table), 10000);
        QVERIFY(f.logIn(QStringLiteral("alice"), QStringLiteral("river-alice-21")));
        QTRY_COMPARE(UserManager::shared()->currentUser->playerNotes.note(bob), QStringLiteral("bluffs the river"));

        auto* transport = qobject_cast<LocalRoomTransport*>(Socket::shared()->transport());
        transport->restartRoom();
        QTRY_VERIFY_WITH_TIMEOUT(!UserManager::shared()->isLoggedIn(), 10000);
        QVERIFY(f.logIn(QStringLiteral("alice"), QStringLiteral("river-alice-21")));
        QCOMPARE(transport->roomThread(), RoomThread::own);
        QTRY_COMPARE(UserManager::shared()->currentUser->playerNotes.note(bob), QStringLiteral("bluffs the river"));
        QTRY_VERIFY_WITH_TIMEOUT(TableManager::shared()->lobbyTable(table) != nullptr, 10000);
    }
};

QTEST_MAIN(TestRoomThread)
#include "tst_roomthread.moc"
