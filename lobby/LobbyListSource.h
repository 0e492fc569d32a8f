#pragma once

#include "engine/table/LobbyTable.h"
#include "engine/table/LobbyTableList.h"
#include "engine/lobby/LobbyOrder.h"

#include <optional>

// What the lobby list shows and in which order: the entries of the current game mode in
// display order (`loaded`), the column sort, and the entries whose name matches the search
// (`filtered`), which every row index refers to.
//
// The filtered list is worked out again whenever the entries or the search text change, and
// kept until then: a row, the row count, the selection and the open action all read the same
// list.
class LobbyListSource {
public:
    const LobbyTableList& loaded() const { return loaded_; }
    void setLoaded(const LobbyTableList& list);
    void clear() { setLoaded({}); }

    FilterType sortedBy;
    std::optional<int> activeLabelTag;

    // The entries whose name contains the engine's search text (case-insensitive), in order.
    const LobbyTableList& filtered() const;
    int rowCount() const { return int(filtered().size()); }
    std::shared_ptr<LobbyTable> entry(int row) const { return filtered().at(row); }
    // First row of the filtered list showing that table, or -1.
    int rowOf(int tableID) const { return int(filtered().indexOf(tableID)); }

    // lobbyTablesReceived: the engine's list in the order in force (the
    // column sort, else the default order).
    void reloadFromEngine();
    // A header click with tag t. A reversed sort goes back to the default order (through a
    // reload); otherwise the column's sort is toggled. False when the tag is no sort.
    bool selectFilter(int tag);
    // Drops the column sort; with `resort`, puts the entries back in the default order. False
    // when there was no column sort (nothing changes).
    bool resetSort(bool resort);
    // What a live update of one entry did to the list: the entry's row before and after (-1
    // when it is not listed), or, when rows came or went (a search that it starts or stops
    // matching), that the whole list is to be shown again.
    struct RowChange {
        int rowBefore = -1;
        int rowAfter = -1;
        bool rowsChanged = false;
    };
    // A live update changed the entry of `tableID` (the engine has patched it already): it moves
    // to its place in the order in force when what changed is what that order reads, and keeps
    // its row otherwise.
    RowChange entryChanged(int tableID, LobbyTable::Changes changes);

private:
    LobbyTableList loaded_;
    mutable LobbyTableList filtered_;
    mutable QString filteredSearch_;
    mutable bool filteredValid_ = false;
};
