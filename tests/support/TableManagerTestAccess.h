#pragma once

// The tests' way to write the open tables' models where a case sets a table up without the room
// (the engine alone writes them in the program).

#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <memory>

struct TableManagerTestAccess {
    // The model of an open table, to change or to make say something; nothing when not open.
    static std::shared_ptr<ActiveTableModel> writable(int tableID) { return TableManager::shared()->writableTable(tableID); }
    // Registers a model made by the test (one with the same id goes); says tableOpened.
    static void add(const std::shared_ptr<ActiveTableModel>& table) { TableManager::shared()->addActiveTable(table); }
};
