#pragma once

// A recording table window for the table tests: it registers as game delegate, records every
// callback with its table, checks at each call that the model is ready as promised, and lets a
// test script the players' answers to their turns.

#include "engine/core/LocalRoomTransport.h"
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

#include <QList>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <functional>

struct Call {
    int op = 0;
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
    QList<int> ops(int table) const
    {
        QList<int> out;
        for (const auto& c : calls)
            if (c.tableID == table || c.tableID == 0)
                out.append(c.op);
        return out;
    }
    QList<int> ops() const { return ops(tableID); }
    int count(int op) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c.op == op ? 1 : 0;
        return n;
    }

    void rec(int op, int table) { calls.append({op, table}); }
    void fault(const QString& f)
    {
        if (faults.size() < 20)
            faults << f;
    }

    void rabbitHuntingRequested(const ServerMsg& m) override { rec(1, m.tableID.value_or(0)); }
    void communityCardsChanged() override { rec(2, 0); }
    void tableChanged() override { rec(3, 0); }
    void playerCardsChanged(const ServerMsg& m) override
    {
        rec(6, m.tableID.value_or(0));
        auto t = TableManager::shared()->getActiveTable(m.tableID.value_or(0));
        if (!t || !t->info || !t->info->player(m.playerID.value_or(0)))
            fault(QStringLiteral("op 6 without the player seated"));
    }
    void runItTwiceChanged() override { rec(7, 0); }
    void dealerStatusChanged() override { rec(8, 0); }
    void tableInfoReceived(const std::shared_ptr<TableInfo>& info) override
    {
        rec(9, info->tableID);
        auto t = TableManager::shared()->getActiveTable(info->tableID);
        if (!t || t->info != info)
            fault(QStringLiteral("op 9 before model.info"));
    }
    void playerTurnStarted(const std::shared_ptr<PlayerTurnChange>& turn) override
    {
        rec(10, turn->tableID);
        auto t = TableManager::shared()->getActiveTable(turn->tableID);
        if (!t || t->playerTurn != turn)
            fault(QStringLiteral("op 10 before model.playerTurn"));
        if (!t || !t->info || !t->info->seatIndex(turn->playerID))
            fault(QStringLiteral("op 10 for a player not seated"));
        if (t && turn->isMyTurn != t->showBettingButtons())
            fault(QStringLiteral("showBettingButtons differs from isMyTurn"));
        if (turn->tableID == tableID) {
            lastTurn = turn;
            if (onTurn)
                QTimer::singleShot(0, [this, turn] { if (onTurn) onTurn(turn); });
        }
    }
    void playerActed(const ServerMsg& m) override
    {
        rec(11, m.tableID.value_or(0));
        auto t = TableManager::shared()->getActiveTable(m.tableID.value_or(0));
        if (t && t->playerTurn)
            fault(QStringLiteral("op 11 with a turn still set"));
    }
    void playersUpdated(const ServerMsg& m) override { rec(12, m.tableID.value_or(0)); }
    void potsChanged(const ServerMsg& m) override { rec(13, m.tableID.value_or(0)); }
    void betsCollected(int table) override
    {
        rec(14, table);
        auto t = TableManager::shared()->getActiveTable(table);
        if (t && t->info)
            for (const auto& p : t->info->players)
                if (p->betAmount != 0)
                    fault(QStringLiteral("op 14 with bets left"));
        if (t && t->info && t->info->pots.isEmpty())
            fault(QStringLiteral("op 14 without pots"));
    }
    void buyInRequested(const ServerMsg& m) override { rec(15, m.tableID.value_or(0)); }
    void playerStatusChanged(const QJsonObject& j) override { rec(18, j.value("tableId").toInt()); }
    void tableDataChanged(const QJsonObject& j) override { rec(19, j.value("tableId").toInt()); }
    void seatsUpdated(const ServerMsg& m) override { rec(21, m.tableID.value_or(0)); }
    void winnersAnnounced(const std::shared_ptr<HandWinners>& w) override
    {
        rec(24, w->tableID);
        auto t = TableManager::shared()->getActiveTable(w->tableID);
        if (!t || !t->info || t->info->pots.isEmpty())
            fault(QStringLiteral("op 24 without pots"));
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
        rec(25, table);
        auto t = TableManager::shared()->getActiveTable(table);
        if (t && t->info && (!t->info->communityCards.isEmpty() || !t->info->pots.isEmpty() || t->playerTurn))
            fault(QStringLiteral("op 25 with an old board, pots or turn"));
    }
    void showCardsRequested(const ServerMsg& m) override { rec(27, m.tableID.value_or(0)); }
    void turnTimeChanged(const ServerMsg& m) override { rec(28, m.tableID.value_or(0)); }
    void gameStatusChanged(const std::shared_ptr<GameStatusChange>& s) override
    {
        rec(30, s->tableID);
        auto t = TableManager::shared()->getActiveTable(s->tableID);
        if (!t || t->gameStatus != s)
            fault(QStringLiteral("op 30 before model.gameStatus"));
        statuses.append(s->status.rawValue);
    }
    QList<int> statuses;
    void handStrengthChanged(int table) override { rec(34, table); }
    void replayLoaded(const std::shared_ptr<HandReplayData>&) override
    {
        rec(35, 0);
        if (!TableManager::shared()->getActiveTable(-11))
            fault(QStringLiteral("op 35 before the replay table"));
    }
    void postBigBlindChanged(int table) override { rec(36, table); }
    void rabbitHuntingChanged(int table) override { rec(37, table); }
    void chatMessageReceived(const ServerMsg& m) override { rec(39, m.tableID.value_or(0)); }
    void activePlayerChanged(const std::shared_ptr<PlayerTurnCardsReturnChange>& turn) override
    {
        rec(41, turn->tableID);
        auto t = TableManager::shared()->getActiveTable(turn->tableID);
        if (!t || t->playerReturnCardsTurn != turn)
            fault(QStringLiteral("op 41 before model.playerReturnCardsTurn"));
        if (turn->tableID == tableID && onDraw)
            QTimer::singleShot(0, [this, turn] { if (onDraw) onDraw(turn); });
    }
    std::function<void(const std::shared_ptr<PlayerTurnCardsReturnChange>&)> onDraw;
    void variantChanged(const ServerMsg& m) override { rec(43, m.tableID.value_or(0)); }
};

// The local room behind the socket, a logged-in user and a helper to make test tables.
struct RoomFixture {
    static constexpr int me = 7;
    static constexpr int currency = 1;
    room::Room* room = nullptr;
    room::table::TableService* service = nullptr;

    bool connect()
    {
        Socket::resetShared();
        TableManager::shared()->clear();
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
