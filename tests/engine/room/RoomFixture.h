#pragma once

// A local room in a throwaway folder, the engine connected to it, and a listener that
// records every event the engine posts, in order.

#include "engine/core/LocalRoomTransport.h"
#include "engine/core/ObservableClass.h"
#include "engine/protocol/Protocol.h"
#include "engine/core/ReachabilityManager.h"
#include "engine/core/Socket.h"
#include "engine/table/TableManager.h"
#include "engine/account/UserManager.h"
#include "engine/room/Room.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/store/Database.h"
#include "support/EngineTestState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace roomtest {

using Events = QList<NotificationNames>;

// Every event, in order, with the objects of a few.
struct EventRecorder : ObservableClass, ConnectionStatusDelegate {
    EventRecorder()
    {
        // Every number the protocol may use, named or not, so an unexpected event shows too.
        for (int n = 0; n <= 90; ++n) {
            const auto name = static_cast<NotificationNames>(n);
            addListener([this, name](const Notification& note) {
                events << name;
                notes << note;
                if (name == NotificationNames::connectResponseReceived)
                    answered = true;
            }, name);
        }
    }
    void connectionStatusChanged(ConnectionStatus s) override { statuses << int(s); }
    int count(NotificationNames event) const { return int(events.count(event)); }
    void clear()
    {
        events.clear();
        notes.clear();
        statuses.clear();
    }
    Events events;
    QList<Notification> notes;
    QList<int> statuses;
    bool answered = false; // the room has answered the connection; kept by clear()
};

// Accounts are hashed once per test program (the hash is slow on purpose); each case gets a
// copy of that data file in a folder of its own.
class RoomFixture {
public:
    static QString pristineFolder()
    {
        static QTemporaryDir dir;
        static bool made = false;
        if (!made) {
            made = true;
            room::accounts::AccountStore store(dir.path());
        }
        return dir.path();
    }

    // `prepare`, given the fixture's folder with a copy of the room's file, makes the room's
    // folder as a case wants it (damaged files...) before the room starts, and gives its path.
    explicit RoomFixture(const std::function<QString(const QString& dir)>& prepare = {})
    {
        QFile::copy(pristineFolder() + QLatin1Char('/') + QLatin1String(room::store::Database::fileName),
                    dir.path() + QLatin1Char('/') + QLatin1String(room::store::Database::fileName));
        roomFolder = prepare ? prepare(dir.path()) : dir.path();
        qputenv("POKER_ROOM_DIR", roomFolder.toUtf8());
        testsupport::EngineTestState::resetOnLocalRoom(dir.path() + QStringLiteral("/settings.ini"));
        recorder = std::make_unique<EventRecorder>();
        // The socket first, as the client makes it: a local room needs no watch on the system's
        // network (whose plugin, loaded while the keychain's thread starts its own D-Bus link,
        // can deadlock inside GLib's type setup).
        Socket::shared()->addConnectionStatusDelegate(recorder.get());
        ReachabilityManager::shared()->start();
    }
    ~RoomFixture()
    {
        recorder.reset();
        Socket::resetShared();
        UserManager::shared()->clearSession();
    }

    room::Room* room() const { return static_cast<LocalRoomTransport*>(Socket::shared()->transport())->room(); }
    QString folder() const { return roomFolder; }

    // The link is up once the room has answered it, which comes after socketConnected.
    bool waitConnected()
    {
        return QTest::qWaitFor([this] { return recorder->answered && Socket::shared()->isConnected(); }, 5000);
    }
    bool login(const QString& user, const QString& password)
    {
        if (!waitConnected())
            return false;
        recorder->clear();
        Socket::shared()->loginWithCredentials({user, password}, 1);
        using enum NotificationNames;
        return QTest::qWaitFor([this] { return recorder->count(loggedIn) > 0 || recorder->count(wrongPassword) > 0; }, 10000)
            && recorder->count(loggedIn) > 0;
    }

    QTemporaryDir dir;
    QString roomFolder;
    std::unique_ptr<EventRecorder> recorder;
};

} // namespace roomtest
