/*
 * Holds the models of the open tables and finds them by linear search, skipping null entries.
 * Look-ups answer null when nothing matches.
 */
#include "engine/TableManager.h"

#include "engine/models/ActiveTableModel.h"
#include "engine/models/LobbyTable.h"

TableManager* TableManager::shared()
{
    // Never deleted, so it stays usable during shutdown.
    static TableManager* m = new TableManager;
    return m;
}

std::shared_ptr<ActiveTableModel> TableManager::getActiveTable(int tableID) const
{
    for (const auto& t : activeTables)
        if (t && t->tableID == tableID)
            return t;
    return nullptr;
}

std::shared_ptr<ActiveTableModel> TableManager::getActiveTableForTournament(int tournamentID) const
{
    // The first match wins, which is the one earliest in the list.
    for (const auto& t : activeTables)
        if (t && t->tournamentID == tournamentID)
            return t;
    return nullptr;
}

void TableManager::addActiveTable(const std::shared_ptr<ActiveTableModel>& table)
{
    if (!table)
        return;
    // A model with the same id goes first; otherwise getActiveTable() would keep finding the old
    // one.
    removeActiveTable(table->tableID);
    activeTables.append(table);
}

void TableManager::removeActiveTable(int tableID)
{
    // Null entries are swept out as well.
    activeTables.removeIf([tableID](const std::shared_ptr<ActiveTableModel>& t) { return !t || t->tableID == tableID; });
}

void TableManager::clear()
{
    activeTables.clear();
    lobbyTables.clear();
    lobbyChatMessages.clear();
}

std::shared_ptr<LobbyTable> TableManager::lobbyTable(int tableID) const
{
    for (const auto& t : lobbyTables)
        if (t && t->tableID == tableID)
            return t;
    return nullptr;
}
