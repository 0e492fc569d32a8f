#include "lobby/LobbyListSource.h"

#include "engine/lobby/PokerFilters.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/TableManager.h"

void LobbyListSource::setLoaded(const LobbyTableList& list)
{
    loaded_ = list;
    filteredValid_ = false;
}

const LobbyTableList& LobbyListSource::filtered() const
{
    const QString& search = PokerFilters::shared()->search;
    if (!filteredValid_ || search != filteredSearch_) {
        filtered_ = loaded_.filteredByName(search);
        filteredSearch_ = search;
        filteredValid_ = true;
    }
    return filtered_;
}

void LobbyListSource::reloadFromEngine()
{
    // A new list comes in the order the header shows: the column sort in force, else the default.
    setLoaded(sortRingByFilter(TableManager::shared()->lobbyTables, sortedBy));
}

bool LobbyListSource::selectFilter(int tag)
{
    const FilterType clicked(tag);
    if (!clicked.isValid())
        return false;
    if (sortedBy.isReversed()) {
        sortedBy = FilterType();
        activeLabelTag.reset();
        reloadFromEngine();
        return true;
    }
    sortedBy = sortedBy.toggledBy(clicked);
    activeLabelTag = tag;
    setLoaded(sortRingByFilter(loaded_, sortedBy));
    return true;
}

bool LobbyListSource::resetSort(bool resort)
{
    if (sortedBy.rawValue == FilterType::none)
        return false;
    activeLabelTag.reset();
    sortedBy = FilterType();
    if (resort)
        setLoaded(sortedByPoker(loaded_));
    return true;
}


LobbyListSource::RowChange LobbyListSource::entryChanged(int tableID, LobbyTable::Changes changes)
{
    RowChange out;
    const qsizetype at = loaded_.indexOf(tableID);
    if (at < 0)
        return out;
    const bool searching = !PokerFilters::shared()->search.isEmpty();
    out.rowBefore = searching ? rowOf(tableID) : int(at); // the narrowed list as it was
    qsizetype placed = at;
    if (orderDependsOn(sortedBy, changes))
        loaded_ = placedInOrder(loaded_, at, sortedBy, &placed);
    if (!searching) {
        if (placed != at) {
            filtered_ = loaded_;
            filteredSearch_.clear();
            filteredValid_ = true;
        }
        out.rowAfter = int(placed);
        return out;
    }
    if (changes & LobbyTable::nameChanged) {
        // It may start or stop matching: the narrowed list is made again.
        filteredValid_ = false;
        out.rowAfter = rowOf(tableID);
        out.rowsChanged = (out.rowBefore < 0) != (out.rowAfter < 0);
        return out;
    }
    // Its match is unchanged: where it is listed, it moves as it did in the whole list.
    if (out.rowBefore >= 0 && placed != at) {
        qsizetype to = out.rowBefore;
        filtered_ = placedInOrder(filtered_, out.rowBefore, sortedBy, &to);
        out.rowAfter = int(to);
    } else {
        out.rowAfter = out.rowBefore;
    }
    return out;
}
