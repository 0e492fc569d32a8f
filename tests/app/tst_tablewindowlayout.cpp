/*
 * Checks the arithmetic that places table windows on a screen, using plain numbers and no real
 * window. Four functions are covered: the cell for the k-th opened window, the cell for re-tiling,
 * the tile size, and the conversion of a cell's origin to a frame's top-left point. Origins are
 * bottom-left corners with y going up, while frame positions have y going down, so the last step
 * has to flip the axis.
 */
#include "app/TableWindowLayout.h"

#include <QtTest>

using namespace TableWindowLayout;

class TestTableWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void openingCells_data()
    {
        // Qt Test runs this slot first, then calls openingCells() once per row; column names and
        // types must match its QFETCH lines.
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("bottom");
        QTest::addColumn<QPointF>("origin"); // on a 1920 x 1080 screen, y going up
        // The upper cells start at y = 525, which is one tile height: 1080 / 2 - 15.
        const QPointF tl(0, 525), tr(960, 525), bl(0, 0), br(960, 0);
        QTest::newRow("1st top-left") << 0 << false << false << tl;
        QTest::newRow("2nd top-right") << 1 << true << false << tr;
        QTest::newRow("3rd bottom-left") << 2 << false << true << bl;
        QTest::newRow("4th bottom-right") << 3 << true << true << br;
        QTest::newRow("5th top-left") << 4 << false << false << tl;
        QTest::newRow("6th top-right") << 5 << true << false << tr;
        QTest::newRow("7th bottom-left") << 6 << false << true << bl;
        QTest::newRow("8th bottom-right") << 7 << true << true << br;
        QTest::newRow("9th top-left") << 8 << false << false << tl;
        QTest::newRow("10th top-right") << 9 << true << false << tr;
        // The cycle of four ends after eight windows: repeating it would put k = 10 at the bottom
        // left, but the top row is expected again.
        QTest::newRow("11th top-left") << 10 << false << false << tl;
        QTest::newRow("12th top-right") << 11 << true << false << tr;
    }
    void openingCells()
    {
        QFETCH(int, k);
        QFETCH(bool, right);
        QFETCH(bool, bottom);
        QFETCH(QPointF, origin);
        // The parentheses keep the macro from splitting its arguments at the comma inside the
        // braces.
        QCOMPARE(openingCell(k), (Cell{right, bottom}));
        QCOMPARE(tableWindowOrigin(k, QSizeF(1920, 1080)), origin);
    }

    void tilingCells_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("bottom");
        for (int i = 0; i < 12; ++i) {
            const bool bottom = i == 2 || i == 3 || i == 6 || i == 7;
            QTest::addRow("index %d", i) << i << (i % 2 == 1) << bottom;
        }
    }
    void tilingCells()
    {
        QFETCH(int, i);
        QFETCH(bool, right);
        QFETCH(bool, bottom);
        QCOMPARE(tilingCell(i), (Cell{right, bottom}));
        // opening and re-tiling agree for the first ten windows but for none after
        if (i < 10)
            QCOMPARE(tilingCell(i), openingCell(i));
    }

    void tileSizeIsHalfTheScreenLessFifteen()
    {
        QCOMPARE(tileSize(QSizeF(1920, 1080)), QSizeF(960, 525));
        // Only the height loses 15: 768 / 2 - 15 = 369, while the width is exactly half, 683.
        QCOMPARE(tileSize(QSizeF(1366, 768)), QSizeF(683, 369));
    }

    void frameTopLeftTurnsTheBottomCornerIntoScreenCoordinates_data()
    {
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<int>("frameHeight");
        QTest::addColumn<QPoint>("topLeft");
        const QRect screen(0, 0, 1920, 1080);
        // a top cell: the window's bottom edge sits 15 below the middle of the screen
        QTest::newRow("top cell") << QPointF(0, 525) << screen << 466 << QPoint(0, 89);
        // With origin y = 0 the frame rests on the screen's bottom edge: 1080 - 0 - 466 = 614.
        QTest::newRow("bottom cell") << QPointF(960, 0) << screen << 466 << QPoint(960, 614);
        // A frame as tall as its tile leaves 30 free above it: 1080 - 525 - 525.
        QTest::newRow("tiled top cell") << QPointF(960, 525) << screen << 525 << QPoint(960, 30);
        // The screen's own offset must be added: x = 1920 + 0, y = 100 + 1024 - 0 - 500 = 624.
        QTest::newRow("second screen") << QPointF(0, 0) << QRect(1920, 100, 1280, 1024) << 500
                                       << QPoint(1920, 624);
    }
    void frameTopLeftTurnsTheBottomCornerIntoScreenCoordinates()
    {
        QFETCH(QPointF, origin);
        QFETCH(QRect, screen);
        QFETCH(int, frameHeight);
        QFETCH(QPoint, topLeft);
        QCOMPARE(frameTopLeft(origin, screen, frameHeight), topLeft);
    }
};

// No application object is created, which is enough for tests that only compute geometry values.
QTEST_APPLESS_MAIN(TestTableWindowLayout)
#include "tst_tablewindowlayout.moc"
