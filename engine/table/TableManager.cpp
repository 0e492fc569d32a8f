/*
 * Holds the models of the open tables and carries out what is done to them. openTable() and
 * loadReplay() both end in addActiveTable(), which keeps one model per table id; the methods that
 * act on a table find it through writableTable() and do nothing when it isn't open. loadReplay()
 * also creates a HandReplayer and ties its signals to resetTable() and announceTableReset(), so a
 * recorded hand runs on an ordinary table model. The player's commands change the local model and
 * go out through the Socket.
 */
#include "engine/table/TableManager.h"

#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayer.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/Socket.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/LobbyTable.h"

TableManager* TableManager::shared()
{
    // Created at the first call and never deleted, so the pointer stays valid until the process
    // ends.
    static TableManager* m = new TableManager;
    return m;
}

QList<std::shared_ptr<const ActiveTableModel>> TableManager::activeTables() const
{
    return {tables_.cbegin(), tables_.cend()};
}

std::shared_ptr<const ActiveTableModel> TableManager::getActiveTable(int tableID) const
{
    return writableTable(tableID);
}

std::shared_ptr<ActiveTableModel> TableManager::writableTable(int tableID) const
{
    for (const auto& t : tables_)
        if (t && t->tableID == tableID)
            return t;
    return nullptr;
}

std::shared_ptr<const ActiveTableModel> TableManager::getActiveTableForTournament(int tournamentID) const
{
    // A table outside any tournament has no id here, and an empty optional equals no number.
    for (const auto& t : tables_)
        if (t && t->tournamentID == tournamentID)
            return t;
    return nullptr;
}

void TableManager::addActiveTable(const std::shared_ptr<ActiveTableModel>& table)
{
    if (!table)
        return;
    // Lookups take the first match, so an older model with this id has to go first; loading a
    // second replay replaces the first this way.
    removeActiveTable(table->tableID);
    tables_.append(table);
    // Emitted once the table is in the list, so a slot can already look it up.
    emit tableOpened(table);
}

std::shared_ptr<const ActiveTableModel> TableManager::openTable(const std::shared_ptr<LobbyTable>& entry,
                                                               std::optional<int> tournamentID)
{
    if (!entry)
        return nullptr;
    // Opening an open table returns its model as it is: tournamentID is ignored and tableOpened
    // isn't emitted again.
    if (auto open = writableTable(entry->tableID))
        return open;
    auto model = std::make_shared<ActiveTableModel>(entry);
    // The id must be set before addActiveTable(), which uses it to find the model to replace.
    model->tableID = entry->tableID;
    model->tournamentID = tournamentID;
    addActiveTable(model);
    return model;
}

void TableManager::removeActiveTable(int tableID)
{
    // Null entries are dropped along the way. A removed model lives on while someone else still
    // shares it.
    tables_.removeIf([tableID](const std::shared_ptr<ActiveTableModel>& t) { return !t || t->tableID == tableID; });
}

void TableManager::clear()
{
    if (replayer) {
        // deleteLater() leaves the object alive until the event loop runs, so it is stopped first
        // and the pointer cleared at once.
        replayer->stop();
        replayer->deleteLater();
        replayer = nullptr;
    }
    tables_.clear();
    lobbyTables.clear();
    lobbyChatMessages.clear();
}

std::shared_ptr<LobbyTable> TableManager::lobbyTable(int tableID) const
{
    return lobbyTables.find(tableID);
}

void TableManager::loadReplay(const std::shared_ptr<HandReplayData>& data)
{
    // A replay without hands opens nothing and leaves one already running alone.
    if (!data || data->hands.isEmpty())
        return;
    const QJsonObject& def = data->tableInfo;
    // The replay table's entry, with the seat places of the recorded table's size.
    auto summary = LobbyTable::fromJson({{"id", replayerTableID},
                                         {"gameType", 0},
                                         {"name", def.value(QStringLiteral("name")).toString()},
                                         {"maxPlayers", data->maxPlayers},
                                         {"variant", def.value(QStringLiteral("variant")).toInt()},
                                         {"limitType", def.value(QStringLiteral("limitType")).toInt()},
                                         {"currencyID", def.value(QStringLiteral("currencyID")).toInt()},
                                         {"smallBlind", def.value(QStringLiteral("smallBlind")).toInteger()},
                                         {"bigBlind", def.value(QStringLiteral("bigBlind")).toInteger()}});
    auto model = std::make_shared<ActiveTableModel>(summary);
    model->tableName = summary->name;
    model->variant = def.value(QStringLiteral("variant")).toInt();
    model->limitType = def.value(QStringLiteral("limitType")).toInt();
    model->currencyID = def.value(QStringLiteral("currencyID")).toInt();
    model->maxPlayers = data->maxPlayers;
    model->minBuyInUnits = def.value(QStringLiteral("minBuyIn")).toInteger();
    model->maxBuyInUnits = def.value(QStringLiteral("maxBuyIn")).toInteger();
    // The info and its seats are filled in before addActiveTable() announces the table, so
    // listeners never meet a replay model without them.
    model->info = std::make_shared<TableInfo>();
    model->info->tableID = replayerTableID;
    model->info->variant = model->variant;
    model->info->limitType = model->limitType;
    model->info->players = Player::generate(data->maxPlayers);
    addActiveTable(model);

    if (replayer) {
        replayer->stop();
        replayer->deleteLater();
    }
    // The signals are connected before start(), so none sent from there on is missed.
    replayer = new HandReplayer(data, this);
    // The replayer plays the messages; the table they play on is emptied here, and says here
    // that the hand has been played to its end.
    connect(replayer, &HandReplayer::startingOver, this, [this] { resetTable(replayerTableID); });
    // Going back also announces the reset, which starting over does not.
    connect(replayer, &HandReplayer::rewinding, this, [this] {
        resetTable(replayerTableID);
        announceTableReset(replayerTableID);
    });
    // The table is looked up when the hand ends, not captured: if it has been closed by then
    // nothing is emitted, and the connection doesn't keep the model alive.
    connect(replayer, &HandReplayer::ended, this, [this] {
        if (const auto table = writableTable(replayerTableID))
            emit table->replayEnded();
    });
    postNotification(NotificationNames::replayerDataReceived, data);
    emit model->replayLoaded(data);
    // A listener to the two announcements above may have called clear(), which leaves no replayer
    // to start.
    if (replayer)
        replayer->start();
}

// Empties the hand's state in place, so the model and its info remain the same objects for those
// who hold them. It sends no signal about the seats or boards; announceTableReset() does that
// separately.
void TableManager::resetTable(int tableID)
{
    auto model = writableTable(tableID);
    if (!model)
        return;
    model->playerTurn.reset();
    model->playerReturnCardsTurn.reset();
    model->gameStatus.reset();
    model->amounts.clear();
    model->handStrengthString.clear();
    model->tableHandStrength.clear();
    if (auto info = model->info) {
        // Keeps the present number of seats, nine staying nine; maxPlayers serves only when the
        // list is still empty.
        const int seats = info->players.isEmpty() ? model->maxPlayers : int(info->players.size());
        info->players = Player::generate(seats);
        info->communityCards.clear();
        info->communityT1Cards.clear();
        info->communityT2Cards.clear();
        info->pots.clear();
        info->handNumber = 0;
        info->previousHandNumber.reset();
    }
    // The dealer's log starts afresh with the table.
    if (!model->dealerChatMessages.isEmpty()) {
        model->dealerChatMessages.clear();
        emit model->dealerChatChanged();
    }
}

// Clears less than resetTable(): boards, pots and hand number stay, and the caller chooses the
// number of seats.
void TableManager::clearReplaySeats(int seats)
{
    auto table = writableTable(replayerTableID);
    if (!table)
        return;
    table->playerTurn.reset();
    table->amounts.clear();
    if (table->info)
        table->info->players = Player::generate(seats);
}

void TableManager::announceTableReset(int tableID)
{
    if (const auto model = writableTable(tableID)) {
        // The seats are shown without cards from now on.
        model->removeCardsFromPlayers();
        emit model->tableReset();
    }
}

void TableManager::postBigBlind(int tableID)
{
    auto table = writableTable(tableID);
    if (!table)
        return;
    // The flag is dropped before the command goes out, without waiting for an answer; hand number
    // 0 is sent when the table has no info yet.
    table->postBigBlind = false;
    Socket::shared()->postBigBlind(tableID, table->info ? table->info->handNumber : 0);
}

void TableManager::askRabbitHunting(int tableID)
{
    auto table = writableTable(tableID);
    if (!table)
        return;
    // The offer is withdrawn as soon as it is used, before the room has replied.
    table->updateRabbitHuntingAvailableTo(false);
    Socket::shared()->askRabbitHunting(tableID, table->info ? table->info->handNumber : 0);
}

void TableManager::playerAction(int tableID, wire::Action action, qint64 amount)
{
    auto table = writableTable(tableID);
    if (!table)
        return;
    Socket::shared()->playerAction(tableID, action, amount);
    // The turn ends locally once the action is sent, so the model no longer shows one while the
    // answer is on its way.
    table->playerTurn.reset();
}

void TableManager::returnCards(int tableID, const QList<int>& cardIndexes)
{
    auto table = writableTable(tableID);
    if (!table)
        return;
    // Set even when there is no info and therefore nothing to send.
    table->pickedCardThisDrawingRound = true;
    if (!table->info)
        return;
    Socket::shared()->sendReturnCards(tableID, table->info->handNumber, cardIndexes);
    // finish() comes before the reset because others may share this turn: it marks it finished for
    // them and clears onTick.
    if (table->playerReturnCardsTurn)
        table->playerReturnCardsTurn->finish();
    table->playerReturnCardsTurn.reset();
}
