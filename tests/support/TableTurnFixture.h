#pragma once

// A table the logged-in player sits at, with a turn, for tests of the table's widgets without a
// room: the engine holds the table (id 500, dollars at multiplier 100, blinds 10/20) with the
// player (id 7) in seat 0, and the socket records the commands the widgets send.

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Socket.h"
#include "support/RecordingTransport.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/TableManager.h"
#include "support/TableManagerTestAccess.h"
#include "support/EngineTestState.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace testsupport {

// The socket on a recording transport, connected.
class RecordingSocket {
public:
    RecordingSocket()
    {
        Socket::setTransportFactory([this] {
            auto t = std::make_unique<RecordingTransport>();
            transport_ = t.get();
            return t;
        });
        Socket::resetShared();
        Socket::shared()->connectToRoom();
        QTRY_VERIFY(Socket::shared()->isConnected());
        transport_->clear();
    }
    ~RecordingSocket()
    {
        Socket::setTransportFactory({});
        Socket::resetShared();
    }
    RecordingTransport* transport() const { return transport_; }
    QStringList commands() const { return transport_->sentCommands(); }
    // The last command of that name, or an empty object.
    QJsonObject last(const QString& command) const
    {
        const auto& sent = transport_->sent();
        for (auto it = sent.crbegin(); it != sent.crend(); ++it)
            if (it->value(QStringLiteral("cmd")).toString() == command)
                return *it;
        return {};
    }
    void clear() { transport_->clear(); }

private:
    RecordingTransport* transport_ = nullptr;
};

struct TurnTable {
    static constexpr int tableID = 500;
    static constexpr int me = 7;
    static constexpr int dollars = 1; // multiplier 100

    std::shared_ptr<ActiveTableModel> model;
    std::shared_ptr<PlayerTurnChange> turn;

    // A no-limit hold'em table before the flop; the player's turn facing a bet of 20 with 60 in
    // the pot and 3000 in his stack.
    explicit TurnTable(int limit = 0)
    {
        auto user = std::make_shared<User>();
        user->id = me;
        user->userName = QStringLiteral("tester");
        UserManager::shared()->currentUser = user;
        model = std::make_shared<ActiveTableModel>(tableID);
        model->limitType = limit;
        model->currencyID = dollars;
        model->maxPlayers = 6;
        model->minBuyInUnits = 2000;
        model->maxBuyInUnits = 10000;
        model->info = std::make_shared<TableInfo>();
        model->info->tableID = tableID;
        model->info->limitType = limit;
        model->info->handNumber = 1001;
        model->info->smallBlind = 10;
        model->info->bigBlind = 20;
        model->info->players = Player::generate(6);
        seatPlayer(0, me, 3000);
        seatPlayer(1, 1001, 3000);
        setStatus(GameStatusType::preflop);
        turn = std::make_shared<PlayerTurnChange>();
        turn->tableID = tableID;
        turn->playerID = me;
        turn->isMyTurn = true;
        turn->canRaise = true;
        turn->minBet = 40;
        turn->maxRaise = 3000;
        turn->maxPotBet = 80;
        turn->allInTo = 3000;
        turn->amountCeiling = 3001;
        turn->betToMatch = 20;
        turn->callAmount = 20;
        turn->pot = 60;
        turn->betUnit = 20;
        model->playerTurn = turn;
        TableManager::shared()->clear();
        TableManagerTestAccess::add(model);
    }

    std::shared_ptr<Player> seatPlayer(int seat, int id, qint64 chips)
    {
        auto& p = model->info->players[seat];
        p->playerID = id;
        p->playerName = id == me ? QStringLiteral("tester") : QStringLiteral("Player %1").arg(id);
        p->chips = chips;
        p->cards = QList<Card>{Card(), Card()};
        p->showsCardBacks = true;
        return p;
    }
    std::shared_ptr<Player> mine() const { return model->info->players[0]; }

    void setStatus(int status)
    {
        auto s = std::make_shared<GameStatusChange>();
        s->tableID = tableID;
        s->status = status;
        model->gameStatus = s;
    }
    // Nothing to call: the player may check or bet.
    void nothingToCall()
    {
        turn->canCheck = true;
        turn->foldHidden = true;
        turn->isBet = true;
        turn->betToMatch = 0;
        turn->callAmount = 0;
        turn->minBet = 20;
    }
    // Another player's turn, as the pre-action bar sees it.
    void othersTurn()
    {
        turn->playerID = 1001;
        turn->isMyTurn = false;
    }
};

} // namespace testsupport
