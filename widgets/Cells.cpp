/*
 * Sets up cells once, computes wrapped grid frames, and keeps a collection's item views matched to
 * the number its owner reports. A reload first settles which items exist and are shown;
 * placeItems() then asks the layout for frames and applies geometry and stacking. It skips work
 * while placedCount_ and placedSize_ still match, so a change of layout or a new view must reset
 * placedCount_ to -1 first.
 */
#include "widgets/Cells.h"

#include "widgets/ViewExtensions.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------------------
// BaseTableCell

BaseTableCell::BaseTableCell(QWidget* parent) : QWidget(parent) {}

void BaseTableCell::finishInit()
{
    if (setUp_)
        return;
    // Set before the virtual call, so a finishInit() reached from inside setupView() returns at
    // once.
    setUp_ = true;
    setupView();
}

bool BaseTableCell::event(QEvent* e)
{
    // Catches a cell made with plain new. The constructor cannot do this, because a virtual call
    // there would not reach a subclass's setupView().
    if (e->type() == QEvent::Polish && !setUp_)
        finishInit();
    return QWidget::event(e);
}

// ---------------------------------------------------------------------------------------------
// BaseCollectionCell

BaseCollectionCell::BaseCollectionCell(QObject* parent) : QObject(parent) {}

BaseCollectionCell::~BaseCollectionCell()
{
    // The QPointer is null if the view's Qt parent deleted it first, and the delete then does
    // nothing.
    delete view_.data();
}

QWidget* BaseCollectionCell::view()
{
    if (!view_) {
        loadView();
        if (!view_)
            setView(new QWidget);
        // Runs after view_ is set, so setupView() can call view() without loading again.
        setupView();
    }
    return view_;
}

void BaseCollectionCell::loadView()
{
    auto* v = new QWidget;
    ViewLayer::makeLayerBacked(v);
    setView(v);
}

void BaseCollectionCell::setView(QWidget* view) { view_ = view; }

// ---------------------------------------------------------------------------------------------
// HorizontalFlow

HorizontalFlow::HorizontalFlow() { scrollDirection = ScrollDirection::Vertical; }

QList<ItemLayoutAttributes> HorizontalFlow::layoutItems(int count, const QSize& size) const
{
    QList<ItemLayoutAttributes> out;
    const bool rows = scrollDirection == ScrollDirection::Vertical;
    const double extent = rows ? size.width() - sectionInset.left() - sectionInset.right()
                               : size.height() - sectionInset.top() - sectionInset.bottom();
    const double along = rows ? itemSize.width() : itemSize.height();
    const double across = rows ? itemSize.height() : itemSize.width();
    double pos = 0;
    double line = 0;
    for (int i = 0; i < count; ++i) {
        if (pos > 0 && pos + along > extent + 1e-9) { // no room left in this row: start the next
            pos = 0;
            line += across + minimumLineSpacing;
        }
        const double x = rows ? sectionInset.left() + pos : sectionInset.left() + line;
        const double y = rows ? sectionInset.top() + line : sectionInset.top() + pos;
        out.append({QRect(int(std::lround(x)), int(std::lround(y)), int(std::lround(itemSize.width())),
                          int(std::lround(itemSize.height()))),
                    0});
        pos += along + minimumInteritemSpacing;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// CollectionView

CollectionView::CollectionView(QWidget* parent)
    : QWidget(parent)
    , layout_(std::make_shared<HorizontalFlow>())
{
}

CollectionView::~CollectionView() { qDeleteAll(items_); }

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout)
{
    layout_ = layout ? std::move(layout) : std::make_shared<HorizontalFlow>();
    // A different layout can give other frames for the same count and size, so the recorded
    // placement no longer holds.
    placedCount_ = -1;
    placeItems();
}

void CollectionView::reloadData() { reload(nullptr); }

void CollectionView::reloadItems(const QList<int>& changed) { reload(&changed); }

void CollectionView::reload(const QList<int>* changed)
{
    const int count = numberOfItems ? std::max(0, numberOfItems()) : 0;
    const int before = count_;
    if (configureItem) {
        // Items no longer needed are hidden and kept; the ones shown again are set up anew.
        for (qsizetype i = count; i < items_.size(); ++i)
            if (QWidget* v = items_[i]->view(); !v->isHidden())
                v->hide();
        count_ = std::min(count, int(items_.size()));
        for (int i = 0; i < count_; ++i) {
            // Items at or past the old count were hidden or unused, so they are set up even if not
            // listed. Going from 3 to 5 with five kept items and changed = {1}, items 1, 3 and 4
            // are configured.
            if (changed && i < before && !changed->contains(i))
                continue;
            configureItem(items_[i], i);
            if (QWidget* v = items_[i]->view(); v->isHidden())
                v->show();
        }
    } else {
        qDeleteAll(items_);
        items_.clear();
        count_ = 0;
        placedCount_ = -1;
    }
    for (int i = count_; i < count && makeItem; ++i) {
        BaseCollectionCell* item = makeItem(i);
        // A null item is skipped and later ones close up, so an item's position can be lower than
        // the index it was made for.
        if (!item)
            continue;
        item->setParent(this);
        items_.insert(count_++, item);
        QWidget* v = item->view();
        v->setParent(this);
        v->show();
        placedCount_ = -1; // a new view: placed and stacked
    }
    placeItems();
}

BaseCollectionCell* CollectionView::item(int index) const
{
    return index >= 0 && index < count_ ? items_[index] : nullptr;
}

void CollectionView::placeItems()
{
    // The frames depend on the number of items and the view's size alone.
    if (placedCount_ == count_ && placedSize_ == size())
        return;
    placedCount_ = count_;
    placedSize_ = size();
    const QList<ItemLayoutAttributes> frames = layout_->layoutItems(count_, size());
    QList<QPair<int, QWidget*>> stack;
    for (qsizetype i = 0; i < count_ && i < frames.size(); ++i) {
        QWidget* v = items_[i]->view();
        v->setGeometry(frames[i].frame);
        stack.append({frames[i].zIndex, v});
    }
    // Higher z above; equal z in item order.
    std::stable_sort(stack.begin(), stack.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Already stacked so (the usual case): nothing to raise.
    qsizetype next = 0;
    // Qt keeps child widgets in bottom-to-top order, so one pass tells whether the views already
    // appear in stack order; other children may lie between them.
    for (const QObject* child : children())
        if (next < stack.size() && child == stack[next].second)
            ++next;
    if (next == stack.size())
        return;
    // Each raise() puts its view on top, so going from lowest to highest leaves the last entry
    // uppermost.
    for (const auto& entry : std::as_const(stack))
        entry.second->raise();
}

void CollectionView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeItems();
}
