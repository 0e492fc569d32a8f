#pragma once

#include "widgets/Cells.h"

#include <QSizeF>

// Equal-size items in one overlapping row, each later item above the earlier ones: the user's
// folded cards over the table and the card rows of the hand history.
class OverlapCollectionViewLayout : public CollectionViewLayout {
public:
    QSizeF preferredSize = QSizeF(30, 60);
    static constexpr double centerDiff = 36;
    // Vertical reference of the items; 0 takes half the collection's height.
    double centerYDiff = 0;

    // Items of the last layout pass.
    int numberOfItems() const { return numberOfItems_; }

    QList<ItemLayoutAttributes> layoutItems(int count, const QSize& collectionSize) const override;
    // Where item i goes: x = (centerDiff * i + width / 2) / 2, y = reference / 2, above the items
    // before it.
    QRectF itemFrame(int index, const QSize& collectionSize) const;
    // Wide enough for every item, at least one point wider than the collection; one point less high.
    QSizeF collectionViewContentSize(const QSize& collectionSize) const;

private:
    mutable int numberOfItems_ = 0;
};
