#pragma once

#include "engine/core/Models.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/protocol/Protocol.h"
#include "engine/table/LobbyTableList.h"

#include <QList>
#include <QObject>

#include <memory>

class HandReplayer;

// The tables the player has open and the lobby lists.
class TableManager : public QObject {
    Q_OBJECT
public:
    static TableManager* shared();

    // Open tables, read-only: the engine alone writes a table's model (see writableTable).
    QList<std::shared_ptr<const ActiveTableModel>> activeTables() const;
    std::shared_ptr<const ActiveTableModel> getActiveTable(int tableID) const;
    std::shared_ptr<const ActiveTableModel> getActiveTableForTournament(int tournamentID) const;
    // The engine's side: the models it writes where it reads the room's table messages and then
    // says what changed. Windows and panels read through getActiveTable and activeTables.
    std::shared_ptr<ActiveTableModel> writableTable(int tableID) const;
    const QList<std::shared_ptr<ActiveTableModel>>& writableTables() const { return tables_; }
    // Replaces one with the same id; says tableOpened.
    void addActiveTable(const std::shared_ptr<ActiveTableModel>& table);
    void removeActiveTable(int tableID);
    // Forgets every open table and the lobby lists (return to login).
    void clear();

    // Lobby.
    LobbyTableList lobbyTables; // the current game mode's list; entries are made when read
    std::shared_ptr<LobbyTable> lobbyTable(int tableID) const;
    int playersOnlineCount = 0;
    int ringPlayersCount = 0;
    int tournamentCount = 0;
    QList<std::shared_ptr<Message>> lobbyChatMessages;

    // The hand replayer of the replay table, while one is loaded.
    HandReplayer* replayer = nullptr;
    static constexpr int replayerTableID = TableIDs::replay;
    // Registers the replay table with an info, makes its replayer, posts replayerDataReceived and
    // says replayLoaded on the replay table's model; the replayer starts playing.
    void loadReplay(const std::shared_ptr<HandReplayData>& data);
    // Empties a table's hand: no turn, empty seats, board and pots (the replay table on stop).
    void resetTable(int tableID);
    // The replay table between two hands: no turn, no amounts, `seats` empty seats.
    void clearReplaySeats(int seats);
    // Tells the window of a table emptied by resetTable or clearReplaySeats (its model says tableReset).
    void announceTableReset(int tableID);

    // The player's commands at an open table that take an offer or a turn off the table at once;
    // the room's answer follows. Nothing happens for a table that is not open.
    // Posts the big blind now (the offer goes).
    void postBigBlind(int tableID);
    // Asks to see the rest of the board (the offer goes).
    void askRabbitHunting(int tableID);
    // Exchanges the hole cards at these indexes (none: stands pat); the player's draw turn ends.
    void returnCards(int tableID, const QList<int>& cardIndexes);

signals:
    // A table was registered (a window of that table follows its new model).
    void tableOpened(const std::shared_ptr<const ActiveTableModel>& table);

private:
    TableManager() = default;

    QList<std::shared_ptr<ActiveTableModel>> tables_;
};
