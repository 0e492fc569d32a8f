// The table window's size classes: the class of a window's content size, the base table size of
// each class and the classes' raw values.
#include "table/window/TableSizing.h"

#include <QtTest>

// Checks the pure size functions with data-driven tests: Qt Test calls each slot once per row of
// the `_data` slot of the same name, so a new case is only a new row. Enum values travel through
// the tables as ints and are cast at the call or the comparison. The rows share no state and can
// run in any order.
class TestTableSizing : public QObject {
    Q_OBJECT
private slots:
    void gameSize_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("expected");
        // Takes the enum itself so a row can't name a class that doesn't exist; the cast matches
        // the int column, since `<<` must stream the column's exact type.
        auto row = [](const char* name, double w, double h, TableSizeClass s) { QTest::newRow(name) << w << h << int(s); };
        row("new window 650x466.25", 650, 466.25, TableSizeClass::verySmall);
        row("minimum width, very tall", 650, 2000, TableSizeClass::verySmall);
        row("700x2000: width rule", 700, 2000, TableSizeClass::verySmall);
        row("710 wide is still verySmall", 710, 800, TableSizeClass::verySmall);
        row("900x526.25: height rule", 900, 526.25, TableSizeClass::verySmall);
        // A hundredth of a point above the height bound, which is inclusive: 526.25 is still
        // verySmall.
        row("900x526.26", 900, 526.26, TableSizeClass::small);
        row("huge but 526.25 high", 3000, 526.25, TableSizeClass::verySmall);
        // Either dimension alone can hold the class down: 2000 is wide enough for big, but a
        // height of 600 keeps it small.
        row("2000x600: low beats wide", 2000, 600, TableSizeClass::small);
        row("650 high is small", 1000, 650, TableSizeClass::small);
        // At 651 high the height no longer forces small, so this row and the next isolate the
        // width bound: 860 stays small, 861 is medium.
        row("860x651", 860, 651, TableSizeClass::small);
        row("861x651", 861, 651, TableSizeClass::medium);
        row("1340x931", 1340, 931, TableSizeClass::medium);
        // Big needs both dimensions past their bounds; one point short in height leaves it medium.
        row("1341x930", 1341, 930, TableSizeClass::medium);
        row("1340x930", 1340, 930, TableSizeClass::medium);
        row("1341x931", 1341, 931, TableSizeClass::big);
        row("full HD", 1920, 1080, TableSizeClass::big);
    }
    void gameSize()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, expected);
        QCOMPARE(int(TableSizing::gameSize(width, height)), expected);
    }

    void baseTableSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QSizeF>("expected");
        QTest::newRow("verySmall") << 0 << QSizeF(510, 272);
        QTest::newRow("small") << 1 << QSizeF(600, 320);
        QTest::newRow("medium") << 2 << QSizeF(780, 416);
        QTest::newRow("big") << 3 << QSizeF(1050, 560);
    }
    void baseTableSize()
    {
        QFETCH(int, size);
        QFETCH(QSizeF, expected);
        // The row's number is cast straight to the class, so reordering the enum fails here.
        const QSizeF base = TableSizing::baseTableSize(TableSizeClass(size));
        QCOMPARE(base, expected);
        QCOMPARE(base.width() / base.height(), 1.875); // 15 : 8, so fractions keep their shape
    }

    void rawValues_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<bool>("valid");
        // Includes -1 and 4, the nearest values outside the range on either side.
        for (int raw : {-1, 0, 1, 2, 3, 4})
            QTest::newRow(qPrintable(QString::number(raw))) << raw << (raw >= 0 && raw <= 3);
    }
    void rawValues()
    {
        QFETCH(int, raw);
        QFETCH(bool, valid);
        const auto size = TableSizing::fromRawValue(raw);
        QCOMPARE(size.has_value(), valid);
        // An invalid value gives an empty optional, which must not be dereferenced.
        if (valid)
            QCOMPARE(int(*size), raw);
    }
};

QTEST_GUILESS_MAIN(TestTableSizing)
#include "tst_tablesizing.moc"
