#pragma once

// A recording table window for the table tests: it registers as game delegate, records every
// callback with its table, checks at each call that the model is ready as promised, and lets a
// test script the players' answers to their turns.

#include "engine/core/LocalRoomTransport.h"
#include "engine/protocol/Protocol.h"
#include "engine/table/PokerGameHandleDelegate.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Socket.h"
#include "engine/table/TableManager.h"
#include "engine/account/UserManager.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandWinners.h"
#include "engine/core/ServerMsg.h"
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

struct Call {
    GameOp op{};
    int tableID = 0; // 0 for calls without a table
};

class RecordingWindow : public PokerGameHandleDelegate {
public:
    explicit RecordingWindow(int tableID) : tableID(tableID) { ServerMessageHandler::shared()->addGameDelegate(this); }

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

    std::shared_ptr<ActiveTableModel> model() const { return TableManager::shared()->getActiveTable(tableID); }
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

    void rabbitHuntingRequested(const ServerMsg& m) override { rec(GameOp::rabbitHuntingRequested, m.tableID.value_or(0)); }
    void communityCardsChanged() override { rec(GameOp::communityCardsChanged, 0); }
    void tableChanged() override { rec(GameOp::tableChanged, 0); }
    void playerCardsChanged(const ServerMsg& m) override
    {
        rec(GameOp::playerCardsChanged, m.tableID.value_or(0));
        auto t = TableManager::shared()->getActiveTable(m.tableID.value_or(0));
        if (!t || !t->info || !t->info->player(m.playerID.value_or(0)))
            fault(QStringLiteral("playerCardsChanged without the player seated"));
    }
    void runItTwiceChanged() override { rec(GameOp::runItTwiceChanged, 0); }
    void dealerStatusChanged() override { rec(GameOp::dealerStatusChanged, 0); }
    void tableInfoReceived(const std::shared_ptr<TableInfo>& info) override
    {
        rec(GameOp::tableInfoReceived, info->tableID);
        auto t = TableManager::shared()->getActiveTable(info->tableID);
        if (!t || t->info != info)
            fault(QStringLiteral("tableInfoReceived before model.info"));
    }
    void playerTurnStarted(const std::shared_ptr<PlayerTurnChange>& turn) override
    {
        rec(GameOp::playerTurnStarted, turn->tableID);
        auto t = TableManager::shared()->getActiveTable(turn->tableID);
        if (!t || t->playerTurn != turn)
            fault(QStringLiteral("playerTurnStarted before model.playerTurn"));
        if (!t || !t->info || !t->info->seatIndex(turn->playerID))
            fault(QStringLiteral("playerTurnStarted for a player not seated"));
        if (t && turn->isMyTurn != t->showBettingButtons())
            fault(QStringLiteral("showBettingButtons differs from isMyTurn"));
        if (turn->tableID == tableID) {
            lastTurn = turn;
            if (onTurn)
                QTimer::singleShot(0, &context_, [this, turn] { if (onTurn) onTurn(turn); });
        }
    }
    void playerActed(const ServerMsg& m) override
    {
        rec(GameOp::playerActed, m.tableID.value_or(0));
        auto t = TableManager::shared()->getActiveTable(m.tableID.value_or(0));
        if (t && t->playerTurn)
            fault(QStringLiteral("playerActed with a turn still set"));
    }
    void playersUpdated(const ServerMsg& m) override { rec(GameOp::playersUpdated, m.tableID.value_or(0)); }
    void potsChanged(const ServerMsg& m) override { rec(GameOp::potsChanged, m.tableID.value_or(0)); }
    void betsCollected(int table) override
    {
        rec(GameOp::betsCollected, table);
        auto t = TableManager::shared()->getActiveTable(table);
        if (t && t->info)
            for (const auto& p : t->info->players)
                if (p->betAmount != 0)
                    fault(QStringLiteral("betsCollected with bets left"));
        if (t && t->info && t->info->pots.isEmpty())
            fault(QStringLiteral("betsCollected without pots"));
    }
    void buyInRequested(const ServerMsg& m) override { rec(GameOp::buyInRequested, m.tableID.value_or(0)); }
    void playerStatusChanged(const QJsonObject& j) override { rec(GameOp::playerStatusChanged, j.value("tableId").toInt()); }
    void tableDataChanged(const QJsonObject& j) override { rec(GameOp::tableDataChanged, j.value("tableId").toInt()); }
    void seatsUpdated(const ServerMsg& m) override { rec(GameOp::seatsUpdated, m.tableID.value_or(0)); }
    void winnersAnnounced(const std::shared_ptr<HandWinners>& w) override
    {
        rec(GameOp::winnersAnnounced, w->tableID);
        auto t = TableManager::shared()->getActiveTable(w->tableID);
        if (!t || !t->info || t->info->pots.isEmpty())
            fault(QStringLiteral("winnersAnnounced without pots"));
        if (w->tableID == tableID) {
            lastWinners = w;
            potsAtWinners = t && t->info ? t->info->pots : QList<PotDetail>{};
            allWinners.append(w);
            allPotsAtWinners.append(potsAtWinners);
            if (onWinners)
                onWinners();
        }
    }
    void tableReset(int table) override
    {
        rec(GameOp::tableReset, table);
        auto t = TableManager::shared()->getActiveTable(table);
        if (t && t->info && (!t->info->communityCards.isEmpty() || !t->info->pots.isEmpty() || t->playerTurn))
            fault(QStringLiteral("tableReset with an old board, pots or turn"));
    }
    void showCardsRequested(const ServerMsg& m) override { rec(GameOp::showCardsRequested, m.tableID.value_or(0)); }
    void turnTimeChanged(const ServerMsg& m) override { rec(GameOp::turnTimeChanged, m.tableID.value_or(0)); }
    void gameStatusChanged(const std::shared_ptr<GameStatusChange>& s) override
    {
        rec(GameOp::gameStatusChanged, s->tableID);
        auto t = TableManager::shared()->getActiveTable(s->tableID);
        if (!t || t->gameStatus != s)
            fault(QStringLiteral("gameStatusChanged before model.gameStatus"));
        statuses.append(s->status.rawValue);
    }
    QList<int> statuses;
    void handStrengthChanged(int table) override { rec(GameOp::handStrengthChanged, table); }
    void replayLoaded(const std::shared_ptr<HandReplayData>&) override
    {
        rec(GameOp::replayLoaded, 0);
        if (!TableManager::shared()->getActiveTable(TableIDs::replay))
            fault(QStringLiteral("replayLoaded before the replay table"));
    }
    void postBigBlindChanged(int table) override { rec(GameOp::postBigBlindChanged, table); }
    void rabbitHuntingChanged(int table) override { rec(GameOp::rabbitHuntingChanged, table); }
    void chatMessageReceived(const ServerMsg& m) override { rec(GameOp::chatMessageReceived, m.tableID.value_or(0)); }
    void activePlayerChanged(const std::shared_ptr<PlayerTurnCardsReturnChange>& turn) override
    {
        rec(GameOp::activePlayerChanged, turn->tableID);
        auto t = TableManager::shared()->getActiveTable(turn->tableID);
        if (!t || t->playerReturnCardsTurn != turn)
            fault(QStringLiteral("activePlayerChanged before model.playerReturnCardsTurn"));
        if (turn->tableID == tableID && onDraw)
            QTimer::singleShot(0, &context_, [this, turn] { if (onDraw) onDraw(turn); });
    }
    std::function<void(const std::shared_ptr<PlayerTurnCardsReturnChange>&)> onDraw;
    void variantChanged(const ServerMsg& m) override { rec(GameOp::variantChanged, m.tableID.value_or(0)); }

private:
    // Answers scheduled for later die with the window, so a case's answers never run in the next.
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
        TableManager::shared()->addActiveTable(m);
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
