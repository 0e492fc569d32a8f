#pragma once

#include "engine/core/Models.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/protocol/Protocol.h"
#include "engine/protocol/Wire.h"
#include "engine/table/LobbyTableList.h"

#include <QList>
#include <QObject>

#include <memory>
#include <optional>

class HandReplayer;
class QJsonObject;
class ServerMessageHandler;
struct TableManagerTestAccess;

// The engine's writers of the open tables' models (TableManager lets them write).
void dispatchGameMessage(const QJsonObject& message, int tableID);
void installGameMessages(ServerMessageHandler& handler);
namespace PlayerNotesUpdates {
void markSeats();
}

// The tables the player has open and the lobby lists.
class TableManager : public QObject {
    Q_OBJECT
public:
    static TableManager* shared();

    // Open tables, read-only: the engine alone writes a table's model, where it reads the room's
    // table messages and plays the player's commands (the friends below), and then says what
    // changed. Windows and panels read through getActiveTable and activeTables.
    QList<std::shared_ptr<const ActiveTableModel>> activeTables() const;
    std::shared_ptr<const ActiveTableModel> getActiveTable(int tableID) const;
    std::shared_ptr<const ActiveTableModel> getActiveTableForTournament(int tournamentID) const;
    // Opens a table of the lobby for the player: a model made from the lobby's entry (its table,
    // and the tournament it belongs to) is registered and tableOpened said. A table open already
    // keeps its model. Gives the table's model.
    std::shared_ptr<const ActiveTableModel> openTable(const std::shared_ptr<LobbyTable>& entry,
                                                      std::optional<int> tournamentID = std::nullopt);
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
    // Plays the player's action on his turn (`amount` the total he bets to, for a bet or raise);
    // his turn ends.
    void playerAction(int tableID, wire::Action action, qint64 amount);

signals:
    // A table was registered (a window of that table follows its new model).
    void tableOpened(const std::shared_ptr<const ActiveTableModel>& table);

private:
    TableManager() = default;

    friend void dispatchGameMessage(const QJsonObject& message, int tableID);
    friend void installGameMessages(ServerMessageHandler& handler);
    friend void PlayerNotesUpdates::markSeats();
    friend class BetManager;
    friend class TournamentTableClock;
    friend struct TableManagerTestAccess;

    std::shared_ptr<ActiveTableModel> writableTable(int tableID) const;
    const QList<std::shared_ptr<ActiveTableModel>>& writableTables() const { return tables_; }
    // Replaces one with the same id; says tableOpened.
    void addActiveTable(const std::shared_ptr<ActiveTableModel>& table);

    QList<std::shared_ptr<ActiveTableModel>> tables_;
};
