/*
 * Counts the user's own cards and makes one cell for each, reading the table model afresh on every
 * call.
 */
#include "table/widgets/FoldedHandDataSource.h"

#include "table/widgets/PlayerCardCell.h"

int FoldedHandDataSource::numberOfItems() const
{
    if (!tableData || !tableData->info || !tableData->info->isSeated())
        return 0;
    const auto mine = tableData->info->myCards();
    return mine ? int(mine->size()) : 0;
}

BaseCollectionCell* FoldedHandDataSource::makeItem(int index) const
{
    auto* cell = new PlayerCardCell();
    const auto mine = tableData && tableData->info ? tableData->info->myCards() : std::nullopt;
    // An index past the hand, or no hand, still gives a cell, only without a card set.
    if (mine && index >= 0 && index < mine->size())
        cell->card = mine->at(index);
    cell->updateCardCell();
    return cell;
}
