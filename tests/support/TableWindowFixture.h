#pragma once

// The application with its local room, a logged-in player and tables to open: a table window is
// opened the way the lobby opens one (the table's lobby entry registered with the engine, then
// the application delegate asked for the window), so every test drives the real window, engine
// and room.

#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "app/MainWindowController.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/LocalRoomTransport.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Socket.h"
#include "engine/core/UserDefaults.h"
#include "engine/table/LobbyTable.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/store/Database.h"
#include "engine/room/Room.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/HandWinners.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableManager.h"
#include "support/TableManagerTestAccess.h"
#include "support/EngineTestState.h"
#include "table/window/GameViewController.h"
#include "widgets/Buttons.h"
#include "widgets/controllers/Window.h"
#include "widgets/controllers/WindowController.h"
#include "widgets/platform/Animations.h"
#include "widgets/TextFields.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace testsupport {

class TableWindowFixture {
public:
    static constexpr int me = 7;
    static constexpr int currency = 1;

    // The room's accounts are hashed once per test program; each fixture copies them.
    static QString pristineRoomFolder()
    {
        static QTemporaryDir dir;
        static bool made = false;
        if (!made) {
            made = true;
            room::accounts::AccountStore store(dir.path());
        }
        return dir.path();
    }

    // The room runs on the test's thread unless asked to run on its own (then the fixture's
    // room, service and dealers are only used through onRoom()).
    explicit TableWindowFixture(LocalRoomTransport::RoomThread roomThread = LocalRoomTransport::RoomThread::caller)
    {
        EngineTestState::initTestCase();
        Animations::setSpeedFactor(0);
        QFile::copy(pristineRoomFolder() + QLatin1Char('/') + QLatin1String(room::store::Database::fileName),
                    dir.filePath(QLatin1String(room::store::Database::fileName)));
        qputenv("POKER_ROOM_DIR", dir.path().toUtf8());
        if (roomThread == LocalRoomTransport::RoomThread::caller)
            EngineTestState::resetOnLocalRoom(dir.filePath(QStringLiteral("settings.ini")));
        else
            EngineTestState::resetWithTransport(dir.filePath(QStringLiteral("settings.ini")), [roomThread] {
                return std::make_unique<LocalRoomTransport>(roomThread);
            });
        delegate = std::make_unique<AppDelegate>();
        delegate->terminate = [] {};
        delegate->loadMainWindow()->show();
        delegate->applicationDidFinishLaunching();
    }

    ~TableWindowFixture()
    {
        delegate.reset();
        Socket::resetShared();
        UserManager::shared()->clearSession();
        TableManager::shared()->clear();
    }

    // Connected to the room, with the test player logged in and money in his wallet.
    bool start()
    {
        if (!QTest::qWaitFor([] { return Socket::exists() && Socket::shared()->isConnected(); }, 5000))
            return false;
        auto* transport = qobject_cast<LocalRoomTransport*>(Socket::shared()->transport());
        if (!transport)
            return false;
        auto user = std::make_shared<User>();
        user->id = me;
        user->userName = QStringLiteral("tester");
        UserManager::shared()->currentUser = user;
        onRoom([this](room::Room& r) {
            room = &r;
            service = room::table::TableService::of(r);
            r.setSessionPlayer(me);
            r.wallet().setBalance(me, currency, 1'000'000);
        });
        return service != nullptr;
    }

    // A cash table of the room with computer players in its first `bots` seats (a full table when
    // bots == seats); paused tables start no hand.
    room::table::TableDealer* addTable(int id, int seats, int bots, bool paused = false, const QString& password = {})
    {
        static const char* const names[] = {"Ada", "Boris", "Carmen", "Dmitri", "Elif",
                                            "Farid", "Greta", "Hiro", "Ines", "Jonas"};
        room::table::TableDef d;
        d.id = id;
        d.name = QStringLiteral("Table %1").arg(id);
        d.seats = seats;
        d.computerPlayers = bots;
        d.smallBlind = 5;
        d.bigBlind = 10;
        d.minBuyIn = 100;
        d.maxBuyIn = 2000;
        d.currencyID = currency;
        d.password = password;
        for (int seat = 0; seat < bots && seat < seats; ++seat)
            d.seatedComputers.append({seat, 5000 + id * 10 + seat, QString::fromLatin1(names[seat % 10]), 1000 + 37 * seat});
        room::table::TableDealer* dealer = nullptr;
        onRoom([&](room::Room&) {
            service->addDefinition(d);
            dealer = service->table(id);
            dealer->setPaused(paused);
        });
        return dealer;
    }

    // Logs a demo player in through the login screen, typing and clicking as he would; the room
    // and its tables are then at hand as after start().
    bool logIn(const QString& user, const QString& password)
    {
        if (!QTest::qWaitFor([] { return Socket::exists() && Socket::shared()->isConnected(); }, 5000))
            return false;
        auto* login = qobject_cast<LoginViewController*>(delegate->mainWindow()->contentViewController());
        if (!login)
            return false;
        login->userTF->clear();
        QTest::keyClicks(login->userTF, user);
        login->passTF->clear();
        QTest::keyClicks(login->passTF, password);
        QTest::mouseClick(login->loginButton, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return UserManager::shared()->currentUser
                                          && UserManager::shared()->currentUser->userName == user; }, 10000))
            return false;
        if (!qobject_cast<LocalRoomTransport*>(Socket::shared()->transport()))
            return false;
        onRoom([this](room::Room& r) {
            room = &r;
            service = room::table::TableService::of(r);
        });
        return service != nullptr;
    }

    // Runs `work` on the room's thread (the test's own, or the room's) and waits for it.
    static void onRoom(const std::function<void(room::Room&)>& work)
    {
        qobject_cast<LocalRoomTransport*>(Socket::shared()->transport())->callRoom(work);
    }

    // A cash table in a currency of the room's own (logIn's players have money there), with
    // computer players in its first `bots` seats.
    room::table::TableDealer* addTableIn(int id, int seats, int bots, int currencyID, qint64 minBuyIn, qint64 maxBuyIn)
    {
        room::table::TableDef d;
        d.id = id;
        d.name = QStringLiteral("Table %1").arg(id);
        d.seats = seats;
        d.computerPlayers = bots;
        d.smallBlind = 5;
        d.bigBlind = 10;
        d.minBuyIn = minBuyIn;
        d.maxBuyIn = maxBuyIn;
        d.currencyID = currencyID;
        for (int seat = 0; seat < bots && seat < seats; ++seat)
            d.seatedComputers.append({seat, 6000 + id * 10 + seat, QStringLiteral("Bot %1").arg(seat + 1), maxBuyIn});
        service->addDefinition(d);
        return service->table(id);
    }

    // The room's money in a currency: every wallet (the house's included) and every chip at a table.
    qint64 roomMoney(int currencyID) const
    {
        return room->wallet().total(currencyID) + service->chipsOnTables(currencyID);
    }

    // Registers the table's lobby entry with the engine and opens its window, as the lobby does.
    GameViewController* open(int id, int seats, bool isPrivate = false)
    {
        const QJsonObject entry{{"id", id},
                                {"gameType", 0},
                                {"name", QStringLiteral("Table %1").arg(id)},
                                {"maxPlayers", seats},
                                {"variant", 0},
                                {"smallBlind", 5},
                                {"bigBlind", 10},
                                {"currencyID", currency},
                                {"isPrivate", isPrivate}};
        auto model = std::make_shared<ActiveTableModel>(LobbyTable::fromJson(entry));
        TableManagerTestAccess::add(model);
        delegate->openTableWindow(id);
        return delegate->pokerController(id);
    }

    static Window* windowOf(GameViewController* game)
    {
        return game ? qobject_cast<Window*>(game->view()->window()) : nullptr;
    }
    static std::shared_ptr<ActiveTableModel> model(int id) { return TableManagerTestAccess::writable(id); }

    QTemporaryDir dir;
    std::unique_ptr<AppDelegate> delegate;
    room::Room* room = nullptr;
    room::table::TableService* service = nullptr;
};

// Counts what one table's model says as a second window would hear it: it listens to the table's
// model, and to the model that takes its place.
class CallbackCounter {
public:
    explicit CallbackCounter(int tableID) : table(tableID)
    {
        listenTo(TableManager::shared()->getActiveTable(tableID));
        QObject::connect(TableManager::shared(), &TableManager::tableOpened, &context_,
                         [this](const std::shared_ptr<const ActiveTableModel>& t) {
                             if (t && t->tableID == table)
                                 listenTo(t);
                         });
    }
    virtual ~CallbackCounter() = default;

    int table;
    int resets = 0, winners = 0, boards = 0, turns = 0;
    std::function<void(int status)> onStatus;
    std::function<void()> onWinners;

    virtual void tableReset() { ++resets; }
    virtual void turnStarted(const std::shared_ptr<PlayerTurnChange>&) { ++turns; }
    virtual void betsCollected() {}
    virtual void chipsMovedFromPot(int /*playerID*/, qint64 /*amount*/) {}

private:
    void listenTo(const std::shared_ptr<const ActiveTableModel>& t)
    {
        if (!t)
            return;
        using M = ActiveTableModel;
        QObject* c = &context_;
        QObject::connect(t.get(), &M::tableReset, c, [this] { tableReset(); });
        QObject::connect(t.get(), &M::boardChanged, c, [this] { ++boards; });
        QObject::connect(t.get(), &M::turnStarted, c, [this](const std::shared_ptr<PlayerTurnChange>& turn) { turnStarted(turn); });
        QObject::connect(t.get(), &M::betsCollected, c, [this] { betsCollected(); });
        QObject::connect(t.get(), &M::chipsMovedFromPot, c, [this](int playerID, qint64 amount) { chipsMovedFromPot(playerID, amount); });
        QObject::connect(t.get(), &M::winnersAnnounced, c, [this] {
            ++winners;
            if (onWinners)
                onWinners();
        });
        QObject::connect(t.get(), &M::gameStatusChanged, c, [this](GameStatusType s) {
            if (onStatus)
                onStatus(s.rawValue);
        });
    }
    QObject context_;
};

} // namespace testsupport
