#pragma once

#include "engine/table/ActiveTableModel.h"

#include <memory>

class BaseCollectionCell;

// Feeds the folded-cards row: the user's own hole cards while he sits at the table.
// Original name: FoldCardDataSource.
class FoldedHandDataSource {
public:
    std::shared_ptr<const ActiveTableModel> tableData;

    int numberOfItems() const;
    BaseCollectionCell* makeItem(int index) const;
};
