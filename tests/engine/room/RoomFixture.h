#pragma once

// A local room in a throwaway folder, the engine connected to it, and a listener that
// records every event number the engine posts, in order.

#include "engine/core/LocalRoomTransport.h"
#include "engine/core/ObservableClass.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/core/ReachabilityManager.h"
#include "engine/core/Socket.h"
#include "engine/table/TableManager.h"
#include "engine/core/UserDefaults.h"
#include "engine/account/UserManager.h"
#include "engine/room/Room.h"
#include "engine/room/accounts/AccountStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace roomtest {

// Every event number, in order, with the objects of a few.
struct EventRecorder : ObservableClass, ConnectionStatusDelegate {
    EventRecorder()
    {
        for (int n = 0; n <= 90; ++n)
            addListener([this, n](const Notification& note) {
                events << n;
                notes << note;
                if (n == 16)
                    answered = true;
            }, static_cast<NotificationNames>(n));
    }
    void connectionStatusChanged(ConnectionStatus s) override { statuses << int(s); }
    int count(int event) const { return int(events.count(event)); }
    void clear()
    {
        events.clear();
        notes.clear();
        statuses.clear();
    }
    QList<int> events;
    QList<Notification> notes;
    QList<int> statuses;
    bool answered = false; // the room has answered the connection (16); kept by clear()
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

    RoomFixture()
    {
        QFile::copy(pristineFolder() + QStringLiteral("/accounts.json"), dir.path() + QStringLiteral("/accounts.json"));
        qputenv("POKER_ROOM_DIR", dir.path().toUtf8());
        UserDefaults::setPath(dir.path() + QStringLiteral("/settings.ini"));
        Socket::setTransportFactory({});
        Socket::resetShared();
        UserManager::shared()->clearSession();
        TableManager::shared()->clear();
        PokerFilters::shared()->clear();
        recorder = std::make_unique<EventRecorder>();
        ReachabilityManager::shared()->start();
        Socket::shared()->addConnectionStatusDelegate(recorder.get());
    }
    ~RoomFixture()
    {
        recorder.reset();
        Socket::resetShared();
        UserManager::shared()->clearSession();
    }

    room::Room* room() const { return static_cast<LocalRoomTransport*>(Socket::shared()->transport())->room(); }
    QString folder() const { return dir.path(); }

    // The link is up once the room has answered it (16), which comes after 71.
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
        return QTest::qWaitFor([this] { return recorder->count(15) > 0 || recorder->count(83) > 0; }, 10000)
            && recorder->count(15) > 0;
    }

    QTemporaryDir dir;
    std::unique_ptr<EventRecorder> recorder;
};

} // namespace roomtest
