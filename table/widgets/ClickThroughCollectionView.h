#pragma once

#include "widgets/Cells.h"

// A collection view that lets every click through to the views behind it (the card rows of the
// hand history).
// Original name: ZeroSeletionCV.
class ClickThroughCollectionView : public CollectionView {
    Q_OBJECT
public:
    explicit ClickThroughCollectionView(QWidget* parent = nullptr) : CollectionView(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};
