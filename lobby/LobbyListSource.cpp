#include "lobby/LobbyListSource.h"

#include "engine/lobby/PokerFilters.h"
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
    setLoaded(sortedByPoker(TableManager::shared()->lobbyTables));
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

void LobbyListSource::reapplySort()
{
    if (sortedBy.rawValue != FilterType::none)
        setLoaded(sortRingByFilter(TableManager::shared()->lobbyTables, sortedBy));
    else
        setLoaded(sortedByPoker(loaded_));
}
