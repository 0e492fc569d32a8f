// Table windows in play as a player sees them: every size class with 2, 6 and 10 seats taken by
// computer players, caught on the flop. The window takes the class of its content size, shows
// exactly the table's seats where the seat layout puts them, and draws the board at the class's
// scale. With POKER_GRAB_DIR set, each window is saved there as a PNG to be looked at.
#include "support/TableWindowFixture.h"
#include "widgets/controllers/DialogFactory.h"

#include "table/widgets/PokerCardCell.h"
#include "table/window/PokerCustomLayout.h"
#include "table/window/TableContainerView.h"
#include "table/window/TableSizing.h"
#include "widgets/platform/Anchors.h"

using testsupport::CallbackCounter;
using testsupport::TableWindowFixture;

class TestTableWindowLook : public QObject {
    Q_OBJECT
private slots:
    void tableInPlay_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("seats");
        const QList<std::tuple<const char*, QSize, TableSizeClass>> classes{
            {"verySmall", {650, 467}, TableSizeClass::verySmall},
            {"small", {800, 600}, TableSizeClass::small},
            {"medium", {1000, 750}, TableSizeClass::medium},
            {"big", {1400, 950}, TableSizeClass::big}};
        for (const auto& [name, content, size] : classes)
            for (int seats : {2, 6, 10})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name).arg(seats))) << content << int(size) << seats;
    }
    void tableInPlay()
    {
        QFETCH(QSize, content);
        QFETCH(int, size);
        QFETCH(int, seats);
        TableWindowFixture f;
        QVERIFY(f.start());
        const int id = 700 + seats;
        f.addTable(id, seats, seats);
        CallbackCounter counter(id);
        bool flop = false;
        counter.onStatus = [&](int status) {
            if (status == 2 && !flop) { // the flop: the players stop to think
                flop = true;
                f.room->setActionDelay(60'000);
            }
        };
        GameViewController* game = f.open(id, seats);
        QVERIFY(game);
        Window* window = TableWindowFixture::windowOf(game);
        window->resize(content);
        QTRY_VERIFY_WITH_TIMEOUT(flop, 10000);
        QTRY_COMPARE(int(game->currentGameSize()), size);
        TableContainerView* table = game->gameContainerView();
        QTRY_COMPARE(table->communityCardsCollection()->numberOfItems(), 3);
        // The table's details have been drawn (a moment after they came): the loader is gone.
        QTRY_VERIFY(!DialogFactory::shared()->isShowing());
        Anchors::layoutSubtree(window);

        // The table drawing is the class's base size, every seat of the table shows where the
        // seat layout puts it, and no other place shows.
        const TableSizeClass s = TableSizeClass(size);
        QCOMPARE(QSizeF(table->tableArea()->size()), TableSizing::baseTableSize(s));
        PokerCustomLayout::Scene scene;
        scene.container = QRectF(table->tableArea()->geometry());
        scene.backgroundCenterY = table->backgroundImageView()->geometry().center().y() + 0.5;
        int shown = 0;
        for (int p = 0; p < 10; ++p) {
            scene.users[std::size_t(p)] = true;
            scene.chipWidths[std::size_t(p)] = table->playerChipViews()[p]->width();
        }
        const auto frames = PokerCustomLayout::frames(scene, s, false, false);
        for (PokerPlayerCell* cell : table->playerCells()) {
            const int p = int(*cell->cellPosition());
            const bool used = cell->tag() < seats;
            QCOMPARE(cell->isVisible(), used);
            QCOMPARE(Animations::opacity(cell), used ? 1.0 : 0.0);
            const QRectF want = *frames.users[std::size_t(p)];
            QVERIFY2(std::abs(cell->x() - want.x()) <= 1 && std::abs(cell->y() - want.y()) <= 1,
                     qPrintable(QStringLiteral("seat %1 at %2,%3").arg(p).arg(cell->x()).arg(cell->y())));
            shown += used ? 1 : 0;
        }
        QCOMPARE(shown, seats);
        // The board's cards at the class's scale.
        const double scale = bySize(TableContainerView::kBoardScales, s);
        QCOMPARE(table->boardScale(), scale);
        PokerCardCell* card = table->communityCardsCollection()->cell(0);
        QVERIFY(card);
        QVERIFY(std::abs(card->slot().width() - PokerTableCardsCollection::cardWidth * scale) <= 1);

        const QString dir = qEnvironmentVariable("POKER_GRAB_DIR");
        if (!dir.isEmpty()) {
            const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
            QVERIFY(window->grab().save(QStringLiteral("%1/table_%2.png").arg(dir, name)));
        }
    }
};

QTEST_MAIN(TestTableWindowLook)
#include "tst_tablewindowlook.moc"
