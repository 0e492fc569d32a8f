#pragma once

// A recording table window for the table tests: it listens to every open table's model, records
// what each says with its table, checks at each signal that the model is ready as promised, and
// lets a test script the players' answers to their turns.

#include "engine/core/LocalRoomTransport.h"
#include "engine/protocol/Protocol.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Socket.h"
#include "engine/table/TableManager.h"
#include "support/TableManagerTestAccess.h"
#include "engine/account/UserManager.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandWinners.h"
#include "engine/account/User.h"
#include "engine/room/Room.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"
#include "support/EngineTestState.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

// A copy of a table's state in a model of its own (a model itself is the engine's, not copied).
inline std::shared_ptr<ActiveTableModel> copyOfTable(const ActiveTableModel& table)
{
    auto copy = std::make_shared<ActiveTableModel>();
    static_cast<ActiveTableState&>(*copy) = table;
    return copy;
}

struct Call {
    GameOp op{};
    int tableID = 0; // 0 for calls without a table
};

class RecordingWindow {
public:
    // Listens to every open table's model, those opened later too.
    explicit RecordingWindow(int tableID) : tableID(tableID)
    {
        for (const auto& t : TableManager::shared()->activeTables())
            listenTo(t);
        QObject::connect(TableManager::shared(), &TableManager::tableOpened, &context_,
                         [this](const std::shared_ptr<const ActiveTableModel>& t) { listenTo(t); });
    }

    int tableID;
    QList<Call> calls;
    QStringList faults; // promises the engine broke
    std::shared_ptr<PlayerTurnChange> lastTurn;
    std::shared_ptr<HandWinners> lastWinners;
    QList<PotDetail> potsAtWinners;
    QList<std::shared_ptr<HandWinners>> allWinners;
    QList<QList<PotDetail>> allPotsAtWinners;
    // Answers a turn of this table (called later on the event loop).
    std::function<void(const std::shared_ptr<PlayerTurnChange>&)> onTurn;
    std::function<void()> onWinners;
    std::function<void(const std::shared_ptr<PlayerTurnCardsReturnChange>&)> onDraw;
    QList<int> statuses;

    std::shared_ptr<ActiveTableModel> model() const { return TableManagerTestAccess::writable(tableID); }
    QList<GameOp> ops(int table) const
    {
        QList<GameOp> out;
        for (const auto& c : calls)
            if (c.tableID == table || c.tableID == 0)
                out.append(c.op);
        return out;
    }
    QList<GameOp> ops() const { return ops(tableID); }
    int count(GameOp op) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c.op == op ? 1 : 0;
        return n;
    }

    void rec(GameOp op, int table) { calls.append({op, table}); }
    void fault(const QString& f)
    {
        if (faults.size() < 20)
            faults << f;
    }

private:
    // The calls a table window hears, each with its table (0 for those a window heard without
    // one), and the promises of each: the model holds the change when it is said.
    void listenTo(const std::shared_ptr<const ActiveTableModel>& table)
    {
        if (!table)
            return;
        using M = ActiveTableModel;
        const ActiveTableModel* t = table.get();
        const int id = t->tableID;
        QObject* c = &context_;
        QObject::connect(t, &M::rabbitHuntingRequested, c, [this, id] { rec(GameOp::rabbitHuntingRequested, id); });
        QObject::connect(t, &M::boardChanged, c, [this] { rec(GameOp::communityCardsChanged, 0); });
        QObject::connect(t, &M::controlsChanged, c, [this] { rec(GameOp::tableChanged, 0); });
        QObject::connect(t, &M::playerCardsChanged, c, [this, t, id](int playerID) {
            rec(GameOp::playerCardsChanged, id);
            if (!t->info || !t->info->player(playerID))
                fault(QStringLiteral("playerCardsChanged without the player seated"));
        });
        QObject::connect(t, &M::runItTwiceChanged, c, [this] { rec(GameOp::runItTwiceChanged, 0); });
        QObject::connect(t, &M::dealerStatusChanged, c, [this] { rec(GameOp::dealerStatusChanged, 0); });
        QObject::connect(t, &M::tableReceived, c, [this, t, id] {
            rec(GameOp::tableInfoReceived, id);
            if (!t->info || TableManager::shared()->getActiveTable(id).get() != t)
                fault(QStringLiteral("tableInfoReceived before model.info"));
        });
        QObject::connect(t, &M::turnStarted, c, [this, t, id](const std::shared_ptr<PlayerTurnChange>& turn) {
            rec(GameOp::playerTurnStarted, id);
            if (t->playerTurn != turn)
                fault(QStringLiteral("playerTurnStarted before model.playerTurn"));
            if (!t->info || !t->info->seatIndex(turn->playerID))
                fault(QStringLiteral("playerTurnStarted for a player not seated"));
            if (turn->isMyTurn != t->showBettingButtons())
                fault(QStringLiteral("showBettingButtons differs from isMyTurn"));
            if (id == tableID) {
                lastTurn = turn;
                if (onTurn)
                    QTimer::singleShot(0, &context_, [this, turn] { if (onTurn) onTurn(turn); });
            }
        });
        QObject::connect(t, &M::playerActed, c, [this, t, id] {
            rec(GameOp::playerActed, id);
            if (t->playerTurn)
                fault(QStringLiteral("playerActed with a turn still set"));
        });
        // The seating's message was both a seat update and a players' update.
        QObject::connect(t, &M::seatingChanged, c, [this, id] {
            rec(GameOp::seatsUpdated, id);
            rec(GameOp::playersUpdated, id);
        });
        QObject::connect(t, &M::playersChanged, c, [this, id] { rec(GameOp::playersUpdated, id); });
        QObject::connect(t, &M::potsChanged, c, [this, id] { rec(GameOp::potsChanged, id); });
        QObject::connect(t, &M::betsCollected, c, [this, t, id] {
            rec(GameOp::betsCollected, id);
            if (t->info)
                for (const auto& p : t->info->players)
                    if (p->betAmount != 0)
                        fault(QStringLiteral("betsCollected with bets left"));
            if (t->info && t->info->pots.isEmpty())
                fault(QStringLiteral("betsCollected without pots"));
        });
        QObject::connect(t, &M::buyInRequested, c, [this, id] { rec(GameOp::buyInRequested, id); });
        QObject::connect(t, &M::playerStatusChanged, c, [this, id] { rec(GameOp::playerStatusChanged, id); });
        QObject::connect(t, &M::winnersAnnounced, c, [this, t, id](const std::shared_ptr<HandWinners>& w) {
            rec(GameOp::winnersAnnounced, id);
            if (!t->info || t->info->pots.isEmpty())
                fault(QStringLiteral("winnersAnnounced without pots"));
            if (id == tableID) {
                lastWinners = w;
                potsAtWinners = t->info ? t->info->pots : QList<PotDetail>{};
                allWinners.append(w);
                allPotsAtWinners.append(potsAtWinners);
                if (onWinners)
                    onWinners();
            }
        });
        QObject::connect(t, &M::tableReset, c, [this, t, id] {
            rec(GameOp::tableReset, id);
            if (t->info && (!t->info->communityCards.isEmpty() || !t->info->pots.isEmpty() || t->playerTurn))
                fault(QStringLiteral("tableReset with an old board, pots or turn"));
        });
        QObject::connect(t, &M::showCardsRequested, c, [this, id] { rec(GameOp::showCardsRequested, id); });
        QObject::connect(t, &M::turnTimeChanged, c, [this, id] { rec(GameOp::turnTimeChanged, id); });
        QObject::connect(t, &M::gameStatusChanged, c, [this, t, id](GameStatusType s) {
            rec(GameOp::gameStatusChanged, id);
            if (!t->gameStatus || t->gameStatus->status.rawValue != s.rawValue)
                fault(QStringLiteral("gameStatusChanged before model.gameStatus"));
            statuses.append(s.rawValue);
        });
        QObject::connect(t, &M::handStrengthChanged, c, [this, id] { rec(GameOp::handStrengthChanged, id); });
        QObject::connect(t, &M::replayLoaded, c, [this] {
            rec(GameOp::replayLoaded, 0);
            if (!TableManager::shared()->getActiveTable(TableIDs::replay))
                fault(QStringLiteral("replayLoaded before the replay table"));
        });
        QObject::connect(t, &M::postBigBlindChanged, c, [this, id] { rec(GameOp::postBigBlindChanged, id); });
        QObject::connect(t, &M::rabbitHuntingChanged, c, [this, id] { rec(GameOp::rabbitHuntingChanged, id); });
        QObject::connect(t, &M::chatLineReceived, c, [this, id] { rec(GameOp::chatMessageReceived, id); });
        QObject::connect(t, &M::drawTurnStarted, c, [this, t, id](const std::shared_ptr<PlayerTurnCardsReturnChange>& turn) {
            rec(GameOp::activePlayerChanged, id);
            if (t->playerReturnCardsTurn != turn)
                fault(QStringLiteral("activePlayerChanged before model.playerReturnCardsTurn"));
            if (id == tableID && onDraw)
                QTimer::singleShot(0, &context_, [this, turn] { if (onDraw) onDraw(turn); });
        });
        QObject::connect(t, &M::variantChanged, c, [this, id] { rec(GameOp::variantChanged, id); });
    }

    // Answers scheduled for later, and the listening, die with the window, so a case's answers
    // never run in the next.
    QObject context_;
};

// The local room behind the socket, a logged-in user and a helper to make test tables.
struct RoomFixture {
    static constexpr int me = 7;
    static constexpr int currency = 1;
    QTemporaryDir dir;
    room::Room* room = nullptr;
    room::table::TableService* service = nullptr;

    bool connect()
    {
        // A room of its own: its data (balances, hand history) starts empty.
        qputenv("POKER_ROOM_DIR", dir.filePath(QStringLiteral("room")).toUtf8());
        testsupport::EngineTestState::resetOnLocalRoom(dir.filePath(QStringLiteral("settings.ini")));
        Socket::shared()->connectToRoom();
        auto* transport = qobject_cast<LocalRoomTransport*>(Socket::shared()->transport());
        if (!transport)
            return false;
        room = transport->room();
        room->setSessionPlayer(me);
        room->wallet().setBalance(me, currency, 1'000'000);
        auto user = std::make_shared<User>();
        user->id = me;
        user->userName = QStringLiteral("tester");
        UserManager::shared()->currentUser = user;
        service = room::table::TableService::of(*room);
        return service && QTest::qWaitFor([] { return Socket::shared()->isConnected(); }, 5000);
    }

    // The room closes and starts again on the same folder; the client connects again.
    bool restart()
    {
        TableManager::shared()->clear();
        Socket::resetShared();
        Socket::shared()->connectToRoom();
        auto* transport = qobject_cast<LocalRoomTransport*>(Socket::shared()->transport());
        if (!transport)
            return false;
        room = transport->room();
        room->setSessionPlayer(me);
        service = room::table::TableService::of(*room);
        return service && QTest::qWaitFor([] { return Socket::shared()->isConnected(); }, 5000);
    }

    room::table::TableDef def(int id, int seats, int bots, int limit = 0, int variant = 0)
    {
        room::table::TableDef d;
        d.id = id;
        d.name = QStringLiteral("Test %1").arg(id);
        d.seats = seats;
        d.computerPlayers = bots;
        d.limitType = limit;
        d.variant = variant;
        d.smallBlind = 5;
        d.bigBlind = 10;
        d.minBuyIn = 10;
        d.maxBuyIn = 1000;
        d.currencyID = currency;
        return d;
    }

    // Opens the model for the table as the lobby would.
    std::shared_ptr<ActiveTableModel> openModel(int id)
    {
        auto m = std::make_shared<ActiveTableModel>(id);
        TableManagerTestAccess::add(m);
        return m;
    }

    qint64 money() const { return room->wallet().total(currency) + service->chipsOnTables(currency); }
};

// A paused test table that the user watches: its definition is added, its model registered and
// its recording window listening before the join, as a table window would be.
struct WatchedTable {
    WatchedTable(RoomFixture& f, const room::table::TableDef& d) : window(d.id)
    {
        f.service->addDefinition(d);
        dealer = f.service->table(d.id);
        dealer->setPaused(true);
        model = f.openModel(d.id);
        Socket::shared()->joinTable(d.id);
    }
    // The table's info has arrived.
    bool ready() const { return QTest::qWaitFor([this] { return bool(model->info); }, 5000); }

    RecordingWindow window;
    room::table::TableDealer* dealer = nullptr;
    std::shared_ptr<ActiveTableModel> model;
};
