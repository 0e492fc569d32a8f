/*
 * Checks when collection and table cells run their set-up, how the horizontal flow breaks items
 * into rows, and how a collection view makes, places, hides and reuses its items. Counting
 * subclasses override setupView, so a test reads how often set-up ran. The collection view is
 * driven through callbacks: a test sets numberOfItems and makeItem first, then reloads, then
 * compares the item count, geometry and recorded indexes.
 */
#include "widgets/Cells.h"

#include <QtTest>

namespace {

class CountingItem : public BaseCollectionCell {
public:
    // Static, because the set-up test reads the count after its first item is gone; that test sets
    // it to 0 before it starts.
    static int setups;
    QWidget* child = nullptr;

protected:
    void setupView() override
    {
        ++setups;
        // This calls view() from inside set-up, so the view must already exist by then; a view()
        // that started set-up again here would recurse.
        child = new QWidget(view());
    }
};
int CountingItem::setups = 0;

class CountingRow : public BaseTableCell {
public:
    int setups = 0;

protected:
    void setupView() override { ++setups; }
};

} // namespace

class TestCells : public QObject {
    Q_OBJECT
private slots:
    void collectionItemSetsUpOnlyWhenItsViewIsAsked()
    {
        CountingItem::setups = 0;
        {
            CountingItem unused;
            QVERIFY(!unused.isViewLoaded());
        }
        QCOMPARE(CountingItem::setups, 0);
        CountingItem used;
        QWidget* v = used.view();
        QCOMPARE(used.view(), v);
        QCOMPARE(CountingItem::setups, 1);
        QCOMPARE(used.child->parentWidget(), v);
    }

    void tableCellSetsUpOnce()
    {
        auto* row = BaseTableCell::make<CountingRow>();
        row->show();
        QCOMPARE(row->setups, 1);
        delete row;
        CountingRow lazy; // without make: before it is first shown
        QCOMPARE(lazy.setups, 0);
        lazy.show();
        QCOMPARE(lazy.setups, 1);
    }

    void flowWrapsRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");
        // Five items need 5 * 50 + 4 * 5 = 270, an exact fit. At 200 three take 160 and a fourth
        // would end at 215, so two wrap. At 40 not even one fits, yet each still gets a row.
        QTest::newRow("five fit one row") << 5 << 270 << 1;
        QTest::newRow("five wrap onto a second row") << 5 << 200 << 2;
        QTest::newRow("one per row when narrow") << 3 << 40 << 3;
        QTest::newRow("none") << 0 << 270 << 0;
    }
    void flowWrapsRows()
    {
        QFETCH(int, count);
        QFETCH(int, width);
        QFETCH(int, rows);
        HorizontalFlow flow;
        flow.itemSize = QSizeF(50, 70);
        flow.minimumInteritemSpacing = 5;
        flow.minimumLineSpacing = 4;
        const QList<ItemLayoutAttributes> items = flow.layoutItems(count, QSize(width, 90));
        QCOMPARE(items.size(), count);
        QSet<int> ys;
        for (const ItemLayoutAttributes& a : items) {
            ys.insert(a.frame.y());
            // QRect::right() is x + width - 1, so an item flush with the edge passes: the fifth at
            // x 220 ends at 269 in a width of 270. The x == 0 case lets through an item wider than
            // the row.
            QVERIFY(a.frame.x() == 0 || a.frame.right() < width);
        }
        QCOMPARE(int(ys.size()), rows);
        if (count)
            QCOMPARE(items.first().frame, QRect(0, 0, 50, 70));
    }

    void collectionViewPlacesItsItems()
    {
        CollectionView collection;
        collection.resize(200, 160);
        auto flow = std::make_shared<HorizontalFlow>();
        flow->itemSize = QSizeF(50, 70);
        flow->minimumInteritemSpacing = 5;
        collection.setCollectionViewLayout(flow);
        collection.numberOfItems = [] { return 5; };
        collection.makeItem = [](int) { return new CountingItem; };
        collection.reloadData();
        QCOMPARE(collection.itemCount(), 5);
        QCOMPARE(collection.item(3)->view()->geometry(), QRect(0, 80, 50, 70));
        QCOMPARE(collection.item(3)->view()->parentWidget(), &collection);
        collection.numberOfItems = [] { return 2; };
        collection.reloadData();
        QCOMPARE(collection.itemCount(), 2);
        QCOMPARE(collection.item(2), nullptr);
    }

    // With configureItem the items are kept: fewer items hide the rest, more show them again
    // before any is made, and reloadItems sets up only the items named and the ones shown anew.
    void collectionViewReusesItems()
    {
        CollectionView collection;
        collection.resize(300, 100);
        int count = 5, made = 0;
        QList<int> configured;
        // The callbacks capture by reference, so changing count is enough for the next reload to
        // see another number.
        collection.numberOfItems = [&] { return count; };
        collection.makeItem = [&](int) {
            ++made;
            return new CountingItem;
        };
        collection.configureItem = [&](BaseCollectionCell*, int index) { configured << index; };
        collection.reloadData();
        QCOMPARE(made, 5);
        const QList<BaseCollectionCell*> items{collection.item(0), collection.item(1), collection.item(2),
                                               collection.item(3), collection.item(4)};
        const QRect third = items[2]->view()->geometry();

        count = 0; // a new hand: the board is cleared
        collection.reloadItems({});
        QCOMPARE(collection.itemCount(), 0);
        QCOMPARE(collection.item(0), nullptr);
        for (BaseCollectionCell* item : items)
            QVERIFY(item->view()->isHidden());

        configured.clear();
        count = 3;
        collection.reloadItems({});
        QCOMPARE(made, 5);
        QCOMPARE(configured, (QList<int>{0, 1, 2}));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(collection.item(i), items[i]);
            QVERIFY(!items[i]->view()->isHidden());
        }
        QVERIFY(items[3]->view()->isHidden());
        QCOMPARE(items[2]->view()->geometry(), third);

        configured.clear();
        count = 4;
        collection.reloadItems({1});
        // Index 1 is named and index 3 was hidden until now; 0 and 2 stay on screen and are not
        // configured again.
        QCOMPARE(configured, (QList<int>{1, 3}));
        QCOMPARE(collection.item(3), items[3]);

        configured.clear();
        count = 6;
        collection.reloadItems({});
        QCOMPARE(made, 6);
        // Of the two added, index 4 is a hidden item taken back and so configured, while 5 comes
        // fresh from makeItem and is not passed to configureItem in this reload.
        QCOMPARE(configured, (QList<int>{4}));
        QCOMPARE(collection.itemCount(), 6);
        QCOMPARE(collection.item(5)->view()->parentWidget(), &collection);
        // Items keep their order on screen, later ones above.
        QList<QWidget*> order;
        // Qt keeps child widgets in stacking order, the last on top, so a view's place in this
        // list shows what lies above it.
        for (QObject* child : collection.children())
            if (auto* w = qobject_cast<QWidget*>(child))
                order << w;
        for (int i = 0; i < 6; ++i)
            QCOMPARE(order.indexOf(collection.item(i)->view()), i);
    }
};

QTEST_MAIN(TestCells)
#include "tst_cells.moc"
