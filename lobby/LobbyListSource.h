#pragma once

#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/LobbyTableList.h"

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

    // Events 14 and 34: the engine's list in the default order; the sort state stays.
    void reloadFromEngine();
    // A header click with tag t. A reversed sort goes back to the default order (through a
    // reload); otherwise the column's sort is toggled. False when the tag is no sort.
    bool selectFilter(int tag);
    // Drops the column sort; with `resort`, puts the entries back in the default order. False
    // when there was no column sort (nothing changes).
    bool resetSort(bool resort);
    // After a live update: the engine's list in the column sort, or these entries in the
    // default order.
    void reapplySort();

private:
    LobbyTableList loaded_;
    mutable LobbyTableList filtered_;
    mutable QString filteredSearch_;
    mutable bool filteredValid_ = false;
};
