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
    setUp_ = true;
    setupView();
}

bool BaseTableCell::event(QEvent* e)
{
    if (e->type() == QEvent::Polish && !setUp_)
        finishInit();
    return QWidget::event(e);
}

// ---------------------------------------------------------------------------------------------
// BaseCollectionCell

BaseCollectionCell::BaseCollectionCell(QObject* parent) : QObject(parent) {}

BaseCollectionCell::~BaseCollectionCell()
{
    delete view_.data();
}

QWidget* BaseCollectionCell::view()
{
    if (!view_) {
        loadView();
        if (!view_)
            setView(new QWidget);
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
    placeItems();
}

void CollectionView::reloadData()
{
    const int count = numberOfItems ? std::max(0, numberOfItems()) : 0;
    if (configureItem) {
        while (items_.size() > count)
            delete items_.takeLast();
        for (qsizetype i = 0; i < items_.size(); ++i)
            configureItem(items_[i], int(i));
    } else {
        qDeleteAll(items_);
        items_.clear();
    }
    for (int i = int(items_.size()); i < count && makeItem; ++i) {
        BaseCollectionCell* item = makeItem(i);
        if (!item)
            continue;
        item->setParent(this);
        items_.append(item);
        QWidget* v = item->view();
        v->setParent(this);
        v->show();
    }
    placeItems();
}

BaseCollectionCell* CollectionView::item(int index) const
{
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

void CollectionView::placeItems()
{
    const QList<ItemLayoutAttributes> frames = layout_->layoutItems(int(items_.size()), size());
    QList<QPair<int, QWidget*>> stack;
    for (qsizetype i = 0; i < items_.size() && i < frames.size(); ++i) {
        QWidget* v = items_[i]->view();
        v->setGeometry(frames[i].frame);
        stack.append({frames[i].zIndex, v});
    }
    // Higher z above; equal z in item order.
    std::stable_sort(stack.begin(), stack.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : std::as_const(stack))
        entry.second->raise();
}

void CollectionView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeItems();
}
