/*
 * Drives the shared Socket over two kinds of transport: a RecordingTransport put in through the
 * factory, which shows what was sent and lets a test deliver messages or drop the link, and the
 * local room. Recorder notes events and statuses as they arrive. Events come through the event
 * loop, so the tests wait with QTRY_COMPARE. The factory is static and outlives a test, so a test
 * that sets one puts an empty one back at its end.
 */
#include "engine/core/LocalRoomTransport.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/ReachabilityManager.h"
#include "engine/core/Socket.h"
#include "engine/room/Room.h"
#include "support/RecordingTransport.h"
#include "support/EngineTestState.h"

#include <QTemporaryDir>
#include <QtTest>

using enum NotificationNames;

namespace {
// Records the connection events in the order they arrive.
struct Recorder : ObservableClass, ConnectionStatusDelegate {
    // Only these six names are recorded. Comparing the whole list therefore proves their order and
    // that none of the six came unexpectedly, but says nothing about other events.
    Recorder()
    {
        for (auto n : {socketConnecting, socketConnected, socketDisconnected, connectResponseReceived, reconnectionFailed,
                       warningMessage})
            addListener([this](const Notification& note) { events << note.name(); }, n);
    }
    void connectionStatusChanged(ConnectionStatus s) override { statuses << int(s); }
    QList<NotificationNames> events;
    QList<int> statuses;
};
} // namespace

class TestSocket : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    int case_ = 0;

private slots:
    void initTestCase() { testsupport::EngineTestState::initTestCase(); }
    // Counting up gives each test function its own file: settings1.ini, settings2.ini and so on.
    void init() { testsupport::EngineTestState::resetOnLocalRoom(dir_.filePath(QStringLiteral("settings%1.ini").arg(++case_))); }

    void commandsAreRecordedNeverAnsweredInline()
    {
        RecordingTransport* rec = nullptr;
        // The socket owns the transport, and rec is only a borrowed pointer to it, null until the
        // factory has run and valid no longer than that transport.
        Socket::setTransportFactory([&rec] {
            auto t = std::make_unique<RecordingTransport>();
            rec = t.get();
            return t;
        });
        Recorder r;
        Socket::shared()->addConnectionStatusDelegate(&r);
        Socket::shared()->connectToRoom();
        QVERIFY(r.events.isEmpty()); // answers come later, on the event loop
        QTRY_COMPARE(r.events, (QList<NotificationNames>{socketConnecting, socketConnected}));
        Socket::shared()->leaveTable(12, false);
        Socket::shared()->buyChips(12, 230, -1);
        // Compared without waiting, since a command must reach the transport within the call that
        // sends it.
        QCOMPARE(rec->sentCommands(), (QStringList{"leaveTable", "buyChips"}));
        QCOMPARE(rec->sent().at(1).value("amount").toInteger(), 230);
        rec->deliver({{"type", "event"}, {"event", toInt(connectResponseReceived)}});
        // deliver() may only queue the message. The event shows once the QTRY below lets the event
        // loop run.
        QVERIFY(!r.events.contains(connectResponseReceived));
        QTRY_COMPARE(r.events, (QList<NotificationNames>{socketConnecting, socketConnected, connectResponseReceived}));
        // The factory's lambda refers to the local rec, so it must not be called after this
        // function returns.
        Socket::setTransportFactory({});
    }

    void localRoomConnectsAndAnswers()
    {
        Recorder r;
        ReachabilityManager::shared()->start(); // the socket connects once it exists too
        Socket::shared()->addConnectionStatusDelegate(&r);
        QTRY_COMPARE(r.events, (QList<NotificationNames>{socketConnecting, socketConnected, connectResponseReceived}));
        // Three events but two statuses: the room's answer brings no status change of its own.
        QCOMPARE(r.statuses, (QList<int>{int(ConnectionStatus::connecting), int(ConnectionStatus::connected)}));
    }

    void droppedLinkReconnectsThenGivesUp()
    {
        RecordingTransport* rec = nullptr;
        Socket::setTransportFactory([&rec] {
            auto t = std::make_unique<RecordingTransport>();
            rec = t.get();
            return t;
        });
        Recorder r;
        Socket::shared()->setReconnectPolicy(0, 1);
        Socket::shared()->connectToRoom();
        QTRY_COMPARE(r.events, (QList<NotificationNames>{socketConnecting, socketConnected}));
        rec->dropConnection();
        // No second socketConnecting stands between the drop and reconnectionFailed, so under this
        // policy the socket gives up without announcing another attempt.
        QTRY_COMPARE(r.events, (QList<NotificationNames>{socketConnecting, socketConnected, socketDisconnected, reconnectionFailed}));
        Socket::setTransportFactory({});
    }

    // A command still on its way to the local room when the link drops goes with the link: the
    // room never handles it after ending the link's session, nor on the next link.
    void aCommandOnItsWayIsDroppedWithTheLink()
    {
        Socket::shared()->connectToRoom();
        QTRY_VERIFY(Socket::shared()->isConnected());
        // The cast is unchecked and holds because this test sets no factory, which leaves the
        // socket on the local room's transport.
        auto* transport = static_cast<LocalRoomTransport*>(Socket::shared()->transport());
        // The room runs on its own thread: the handler is set there, and what it hears comes
        // back to this thread as an event.
        QStringList handled;
        // Lives on the test's thread and is the context of the queued calls, so handled is touched
        // by this thread alone. Being declared after handled, it is destroyed first, and Qt then
        // discards calls still queued for it.
        QObject here;
        transport->callRoom([&handled, &here](room::Room& r) {
            r.onCommand(QStringLiteral("probe"), [&handled, here = QPointer<QObject>(&here)](const QJsonObject& c) {
                const QString n = c.value(QStringLiteral("n")).toString();
                // n is copied because the call runs later, when the handler's own variables are
                // gone.
                QMetaObject::invokeMethod(here, [&handled, n] { handled << n; }, Qt::QueuedConnection);
            });
        });
        Socket::shared()->send(QStringLiteral("probe"), {{"n", "before the drop"}});
        transport->close();
        Socket::shared()->connectToRoom();
        QTRY_VERIFY(Socket::shared()->isConnected());
        Socket::shared()->send(QStringLiteral("probe"), {{"n", "on the new link"}});
        // Queued calls keep their order, so a first probe handled late would stand ahead of the
        // second and the one-element list would never match.
        QTRY_COMPARE(handled, QStringList{QStringLiteral("on the new link")});
    }

    void destroyedDelegateIsDropped()
    {
        auto d = std::make_unique<Recorder>();
        Socket::shared()->addConnectionStatusDelegate(d.get());
        // Nothing unregisters the delegate by hand, so its destruction alone must end the
        // registration.
        d.reset();
        Socket::shared()->setStatus(ConnectionStatus::connected); // must not touch the freed delegate
    }
};

// A QCoreApplication is enough here: the tests need an event loop but no windows.
QTEST_GUILESS_MAIN(TestSocket)
#include "tst_socket.moc"
