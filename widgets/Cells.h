#pragma once

// Bases for list rows and collection items, and the collection view with its flow layout.
//
// setupView() runs once per cell: for a table cell right after construction when it is made with
// BaseTableCell::make<T>(...) (else before it is first shown); for a collection item when its
// view is first asked for.

#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <memory>

// The row view of the client's lists. A plain view: no tag, background or language listening.
class BaseTableCell : public QWidget {
    Q_OBJECT
public:
    explicit BaseTableCell(QWidget* parent = nullptr);

    template <class T, class... Args>
    static T* make(Args&&... args)
    {
        T* cell = new T(std::forward<Args>(args)...);
        cell->finishInit();
        return cell;
    }
    void finishInit();
    bool isSetUp() const { return setUp_; }

protected:
    virtual void setupView() {}
    bool event(QEvent* event) override;

private:
    bool setUp_ = false;
};

// A collection item: it owns a view made on first request, in which setupView builds the item.
class BaseCollectionCell : public QObject {
    Q_OBJECT
public:
    explicit BaseCollectionCell(QObject* parent = nullptr);
    ~BaseCollectionCell() override;

    // The item's view, made (and set up) on the first call.
    QWidget* view();
    bool isViewLoaded() const { return view_ != nullptr; }

protected:
    // Makes a plain layer-backed view.
    virtual void loadView();
    virtual void setupView() {}
    void setView(QWidget* view);

private:
    QPointer<QWidget> view_;
};

// Where a layout puts one item.
struct ItemLayoutAttributes {
    QRect frame;
    int zIndex = 0;
};

class CollectionViewLayout {
public:
    virtual ~CollectionViewLayout() = default;
    // Frames (and stacking) of `count` items in a collection of the given size.
    virtual QList<ItemLayoutAttributes> layoutItems(int count, const QSize& collectionSize) const = 0;
};

// The flow layout. Scrolling vertically, items go left to right in rows, a new row starting when
// the width is used up; scrolling horizontally, top to bottom in columns.
class HorizontalFlow : public CollectionViewLayout {
public:
    enum class ScrollDirection { Vertical, Horizontal };
    HorizontalFlow();

    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    QSizeF itemSize = QSizeF(50, 50);
    double minimumInteritemSpacing = 10;
    double minimumLineSpacing = 10;
    QMarginsF sectionInset;

    QList<ItemLayoutAttributes> layoutItems(int count, const QSize& collectionSize) const override;
};

// Shows items made by its owner, placed by its layout.
class CollectionView : public QWidget {
    Q_OBJECT
public:
    explicit CollectionView(QWidget* parent = nullptr);
    ~CollectionView() override;

    std::function<int()> numberOfItems;
    // Makes the item at an index; the collection view owns it.
    std::function<BaseCollectionCell*(int index)> makeItem;
    // With it, reloadData keeps the items it has and sets them up for their index again (only
    // items beyond them are made; the ones no longer needed are hidden and kept for later): a
    // list that changes often reuses its item views instead of rebuilding them.
    std::function<void(BaseCollectionCell* item, int index)> configureItem;

    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);
    CollectionViewLayout* collectionViewLayout() const { return layout_.get(); }

    // Drops the items and asks for them again (reuses them, with configureItem).
    void reloadData();
    // With configureItem: takes the new number of items and sets up again only the items at
    // `changed` (and the ones shown anew); the others stay as they are.
    void reloadItems(const QList<int>& changed);
    int itemCount() const { return count_; }
    BaseCollectionCell* item(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reload(const QList<int>* changed);
    void placeItems();
    std::shared_ptr<CollectionViewLayout> layout_;
    // The items shown (the first count_) and, with configureItem, hidden ones kept for reuse.
    QList<BaseCollectionCell*> items_;
    int count_ = 0;
    // What the items were last placed for.
    int placedCount_ = -1;
    QSize placedSize_;
};
