// The row table that makes row views for the rows on screen only: how many views a long list
// holds, reuse while scrolling, selection on the press, double clicks, reloads.

#include "widgets/VirtualTableView.h"

#include <QLabel>
#include <QScrollBar>
#include <QtTest>

namespace {
// A table of `rows` rows whose views are labels reading their row; counts the views made.
struct NumberTable {
    VirtualTableView table;
    int rows = 0;
    int made = 0;
    int asked = 0;

    explicit NumberTable(int count) : rows(count)
    {
        table.setRowHeight(50);
        table.numberOfRows = [this] { return rows; };
        table.viewForRow = [this](int row, QWidget* reusable) -> QWidget* {
            ++asked;
            auto* label = qobject_cast<QLabel*>(reusable);
            if (!label) {
                label = new QLabel;
                ++made;
            }
            label->setText(QString::number(row));
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            return label;
        };
        table.resize(300, 400);
        table.show();
    }
    QString textAt(int row) const
    {
        auto* label = qobject_cast<QLabel*>(table.viewAtRow(row));
        return label ? label->text() : QString();
    }
    QPoint centreOf(int row) const
    {
        return QPoint(10, row * 50 - table.visibleRect().top() + 25);
    }
};
} // namespace

class TestVirtualTableView : public QObject {
    Q_OBJECT

private slots:
    void makesViewsForTheRowsOnScreenOnly_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("three rows") << 3;
        QTest::newRow("ten thousand rows") << 10000;
    }

    void makesViewsForTheRowsOnScreenOnly()
    {
        QFETCH(int, rows);
        NumberTable t(rows);
        QVERIFY(QTest::qWaitForWindowExposed(&t.table));
        t.table.reloadData();
        const int onScreen = qMin(rows, 400 / 50 + 1);
        QVERIFY(t.table.rowViewCount() <= onScreen + 1);
        QCOMPARE(t.textAt(0), QStringLiteral("0"));

        // Scrolling to the end reuses the views: the last row shows, no more views are made.
        const int made = t.made;
        t.table.verticalScrollBar()->setValue(t.table.verticalScrollBar()->maximum());
        QCOMPARE(t.textAt(rows - 1), QString::number(rows - 1));
        QVERIFY(t.table.viewAtRow(0) == nullptr || rows * 50 <= 400);
        QVERIFY(t.made <= made + 2);
        QVERIFY(t.table.rowViewCount() <= onScreen + 3);
    }

    void theLastRowScrollsClearOfTheBottomInset()
    {
        NumberTable t(20);
        t.table.setContentInsets(QMargins(0, 0, 0, 30));
        QVERIFY(QTest::qWaitForWindowExposed(&t.table));
        t.table.reloadData();
        t.table.verticalScrollBar()->setValue(t.table.verticalScrollBar()->maximum());
        QWidget* last = t.table.viewAtRow(19);
        QVERIFY(last);
        QCOMPARE(last->geometry().bottom() + 1, t.table.viewport()->height() - 30);
    }

    void pressSelectsDoubleClickReports()
    {
        NumberTable t(5);
        QVERIFY(QTest::qWaitForWindowExposed(&t.table));
        t.table.reloadData();
        QSignalSpy changing(&t.table, &VirtualTableView::selectionIsChanging);
        QSignalSpy doubled(&t.table, &VirtualTableView::doubleClicked);

        // Selection takes effect while the button is still down.
        QTest::mousePress(t.table.viewport(), Qt::LeftButton, {}, t.centreOf(3));
        QCOMPARE(changing.count(), 1);
        QCOMPARE(changing.at(0).at(0).toInt(), 3);
        QCOMPARE(t.table.selectedRow(), 3);
        QTest::mouseRelease(t.table.viewport(), Qt::LeftButton, {}, t.centreOf(3));

        QTest::mouseDClick(t.table.viewport(), Qt::LeftButton, {}, t.centreOf(3));
        QCOMPARE(doubled.count(), 1);
        QCOMPARE(doubled.at(0).at(0).toInt(), 3);

        // Below the last row: no selection change, a double click reports -1.
        const QPoint below(10, 5 * 50 + 20);
        QTest::mousePress(t.table.viewport(), Qt::LeftButton, {}, below);
        QTest::mouseRelease(t.table.viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(t.table.clickedRow(), -1);
        QCOMPARE(t.table.selectedRow(), 3);
        QTest::mouseDClick(t.table.viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(doubled.last().at(0).toInt(), -1);
    }

    void reloadAsksAgainForTheRowsOnScreen()
    {
        NumberTable t(100);
        QVERIFY(QTest::qWaitForWindowExposed(&t.table));
        t.table.reloadData();
        const int made = t.made;
        t.asked = 0;
        t.table.reloadData();
        QCOMPARE(t.made, made); // the same views, filled again
        QVERIFY(t.asked >= 8 && t.asked <= 9);

        t.rows = 2; // fewer rows: the others go
        t.table.reloadData();
        QCOMPARE(t.table.rowCount(), 2);
        QVERIFY(t.table.viewAtRow(2) == nullptr);
        QCOMPARE(t.textAt(1), QStringLiteral("1"));
        const auto [first, count] = t.table.rowsInRect(t.table.visibleRect());
        QCOMPARE(first, 0);
        QCOMPARE(count, 2);
    }
};

QTEST_MAIN(TestVirtualTableView)
#include "tst_virtualtableview.moc"
