/*
 * Lays equal-size items out in a row: layoutItems() rounds the frames from itemFrame() to whole
 * pixels and stores the count that collectionViewContentSize() reads later.
 */
#include "table/widgets/OverlapCollectionViewLayout.h"

#include <cmath>

QRectF OverlapCollectionViewLayout::itemFrame(int index, const QSize& collectionSize) const
{
    const double y0 = centerYDiff != 0 ? centerYDiff : collectionSize.height() / 2.0;
    // The halving makes the step 18, so 30-wide items overlap by 12: item 0 starts at 7.5, item 1
    // at 25.5.
    return QRectF((centerDiff * index + preferredSize.width() / 2) / 2, y0 / 2, preferredSize.width(),
                  preferredSize.height());
}

QList<ItemLayoutAttributes> OverlapCollectionViewLayout::layoutItems(int count, const QSize& collectionSize) const
{
    numberOfItems_ = count;
    QList<ItemLayoutAttributes> out;
    for (int i = 0; i < count; ++i) {
        const QRectF f = itemFrame(i, collectionSize);
        out.append({QRect(int(std::lround(f.x())), int(std::lround(f.y())), int(std::lround(f.width())),
                          int(std::lround(f.height()))),
                    i});
    }
    return out;
}

QSizeF OverlapCollectionViewLayout::collectionViewContentSize(const QSize& collectionSize) const
{
    const double w = collectionSize.width();
    // Uses the count of the last layoutItems(); before one it is 0, and the collection's width
    // plus 1 wins below.
    const double c = (numberOfItems_ - 1) * centerDiff + preferredSize.width();
    return QSizeF(w + 1 <= c ? c : w + 1, collectionSize.height() - 1);
}
