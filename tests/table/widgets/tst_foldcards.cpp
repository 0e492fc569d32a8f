// The folded-card pile at a seat, the overlapping row of the user's folded cards and its items.

#include "engine/room/tst_room_table_support.h"

#include "engine/protocol/NotificationNames.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "table/widgets/CardBackPile.h"
#include "table/widgets/FoldedHandView.h"
#include "table/widgets/OverlapCollectionViewLayout.h"
#include "table/widgets/PlayerCardCell.h"
#include "table/widgets/TableCardBack.h"
#include "widgets/platform/Animations.h"

#include <QTemporaryDir>
#include <QtTest>

class TestFoldCards : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots, so the room directory and the settings file already lie in
    // the temporary directory when the first widget reads them, and values stored by the tests
    // stay out of the user's own settings. Card back 1 is the state the later tests start from and
    // put back.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        qputenv("POKER_ROOM_DIR", dir_.path().toUtf8());
        UserDefaults::setPath(dir_.filePath(QStringLiteral("settings.ini")));
        UserDefaults::setValue(SkinControllerDataSource::keyFor(SkinHeaderSection::cardBack), 1);
    }

    void pileOfTurnedBacks_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("two") << 2;
        QTest::newRow("four") << 4;
        QTest::newRow("five") << 5;
    }
    void pileOfTurnedBacks()
    {
        QFETCH(int, count);
        QWidget host;
        host.resize(200, 200);
        auto* pile = BaseView::make<CardBackPile>(&host);
        pile->setGeometry(80, 80, 40, 40);
        pile->setCardCount(count);
        QCOMPARE(pile->images().size(), count);
        QTRY_VERIFY(pile->angles().value(0) != 0); // turned 0.1 s after the rebuild
        // The allowed range moves and widens with the card's index: card 0 turns by 14 up to 26
        // degrees, card 1 by 21 up to 39, card 2 by 28 up to 52, and the fifth card by 42 up to
        // 78. The ranges overlap, so neighbours need not be in rising order.
        double low = 14, high = 26;
        for (int i = 0; i < count; ++i) {
            // Left edges 2, 11, 20, 29 ...; each card inset 4 on the size.
            QCOMPARE(pile->cardFrame(i), QRectF(2 + 9 * i, 0, 32, 32));
            // Equal cache keys mean the same shared picture, not just one that looks alike.
            QCOMPARE(pile->images()[i].cacheKey(), TableCardBack::image().cacheKey());
            const double a = pile->angles()[i];
            QVERIFY2(a >= low && a < high, qPrintable(QString::number(a)));
            low += 7;
            high += 13;
        }
    }

    void pileRebuildsOnlyOnANewCount()
    {
        QWidget host;
        auto* pile = BaseView::make<CardBackPile>(&host);
        // A new pile holds two cards before setCardCount is called, so waiting for the angle at
        // index 1 waits for its last card.
        QCOMPARE(pile->cardCount(), 2);
        QTRY_VERIFY(pile->angles().value(1) != 0);
        const QList<double> turned = pile->angles();
        // The angles are compared at once, without waiting for the delayed turn, so a rebuild on
        // an equal count would show up as changed angles.
        pile->setCardCount(2);
        QCOMPARE(pile->angles(), turned);
        // A negative count is taken as zero and empties the pile.
        pile->setCardCount(-3);
        QCOMPARE(pile->cardCount(), 0);
        QVERIFY(pile->images().isEmpty());
    }

    void themeChangeSwapsBacksKeepingAngles()
    {
        QWidget host;
        auto* pile = BaseView::make<CardBackPile>(&host);
        QTRY_VERIFY(pile->angles().value(1) != 0);
        const QList<double> turned = pile->angles();
        // Storing the new back is not enough: the pile takes it up on the theme notification. The
        // angles must stay, as a theme change is no new deal.
        UserDefaults::setValue(SkinControllerDataSource::keyFor(SkinHeaderSection::cardBack), 3);
        postNotification(NotificationNames::themeChanged);
        QCOMPARE(pile->images().value(0).cacheKey(), TableCardBack::image().cacheKey());
        QCOMPARE(pile->angles(), turned);
        // The slots share one settings store, so back 1 is put back for the tests that follow.
        UserDefaults::setValue(SkinControllerDataSource::keyFor(SkinHeaderSection::cardBack), 1);
    }

    void pileIsPaintedBesideItself()
    {
        QWidget host;
        host.resize(200, 200);
        auto* pile = BaseView::make<CardBackPile>(&host);
        pile->setGeometry(80, 80, 30, 30);
        host.show();
        // Delivers the waiting layout requests and then lays the tree out directly, so the
        // geometry below is final without running the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        Anchors::layoutSubtree(&host);
        // The canvas is looked for among the host's direct children: as a sibling of the pile it
        // is not clipped to the pile's square. It reaches 30 beyond the pile on each side, from 80
        // - 30 = 50 and 30 + 2 * 30 = 90 wide.
        const auto canvases = host.findChildren<CardBackPileCanvas*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(canvases.size(), 1);
        // Turned cards reach beyond the pile's square: the canvas is larger on every side.
        QCOMPARE(canvases[0]->geometry(), QRect(50, 50, 90, 90));
        // A sibling does not hide with the pile by itself, so the pile has to pass its hiding on.
        pile->hide();
        QVERIFY(!canvases[0]->isVisible());
    }

    void overlapLayoutPositions()
    {
        OverlapCollectionViewLayout layout;
        layout.preferredSize = QSizeF(42.5, 85);
        const QList<ItemLayoutAttributes> items = layout.layoutItems(3, QSize(200, 120));
        QCOMPARE(layout.numberOfItems(), 3);
        for (int i = 0; i < 3; ++i) {
            // Cards stand 18 apart, starting a quarter of a card in (42.5 / 4 = 10.625), and end 5
            // above the bottom: 30 + 85 = 115 of 120. The rising zIndex lays a later card over the
            // one before it.
            QCOMPARE(layout.itemFrame(i, QSize(200, 120)), QRectF(18 * i + 10.625, 30, 42.5, 85));
            QCOMPARE(items[i].zIndex, i);
        }
        layout.centerYDiff = 8; // the hand history's rows
        QCOMPARE(layout.itemFrame(1, QSize(200, 120)).y(), 4.0);
        // The content width counts 36 for a card after the first, giving 114.5 here, which is
        // wider than the view of 50. In a view of 500 the content is one point wider than the view
        // instead.
        QCOMPARE(layout.collectionViewContentSize(QSize(50, 120)), QSizeF(2 * 36 + 42.5, 119));
        QCOMPARE(layout.collectionViewContentSize(QSize(500, 120)), QSizeF(501, 119));
    }

    void playerCardCellWithoutACardShowsTheBack()
    {
        PlayerCardCell cell;
        cell.view()->resize(40, 80);
        cell.updateCardCell();
        QCOMPARE(cell.cardImageView()->image().cacheKey(), TableCardBack::image().cacheKey());
        QCOMPARE(Animations::opacity(cell.disolveOverlayView()), 0.0);
        QVERIFY(!cell.disolveOverlayView()->isVisibleTo(cell.view())); // out of the paint walk
        Card dim = Card::fromText(QStringLiteral("Js"));
        dim.isDimmed = true;
        dim.isShifted = true;
        // The cell reads card and useBigCards when updateCardCell runs, so both are set before the
        // call.
        cell.card = dim;
        cell.useBigCards = true;
        cell.updateCardCell();
        QCOMPARE(cell.cardImageView()->image().cacheKey(), dim.image(true).cacheKey());
        QCOMPARE(Animations::opacity(cell.disolveOverlayView()), 1.0);
        QVERIFY(cell.disolveOverlayView()->isVisibleTo(cell.view()));
        QCOMPARE(cell.cardImageView()->geometry(), QRect(0, -7, 40, 80)); // stands 7 points higher
        // The overlay covers the card as drawn, not the empty sides of the item.
        QCOMPARE(cell.disolveOverlayView()->geometry(),
                 AspectFitImage::fitRect(dim.image(true).deviceIndependentSize(), QRectF(0, -7, 40, 80)).toAlignedRect());
    }

    // The user's own cards over the table after he has folded; never on the replay table.
    void foldedRowFollowsTheUser()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        WatchedTable table(f, f.def(5401, 6, 3));
        QVERIFY(table.ready());
        // Chips can be bought once the room has asked for the buy-in, so the test waits for that
        // request and then for the seat.
        Socket::shared()->takeSeat(5401, 0);
        QTRY_COMPARE(table.window.count(GameOp::buyInRequested), 1);
        Socket::shared()->buyChips(5401, 500, -1);
        QTRY_VERIFY(table.model->info->isSeated());
        bool folded = false;
        // The handler is in place before the dealer starts, as the user's turn may come early. The
        // flag lets him fold once, and the hour's delay keeps the hand from ending before the row
        // is checked.
        table.window.onTurn = [&](const std::shared_ptr<PlayerTurnChange>& turn) {
            if (turn->isMyTurn && !folded) {
                folded = true;
                f.room->setActionDelay(3600 * 1000); // the others wait: the hand goes on
                Socket::shared()->playerAction(5401, wire::Action::fold, 0);
            }
        };
        table.dealer->setPaused(false);
        QTRY_VERIFY_WITH_TIMEOUT(table.model->imFolded(), 10000);
        // Paused again so that the cards compared below cannot change under the test.
        table.dealer->setPaused(true);

        FoldedHandView row;
        row.configureFoldedCards();
        QVERIFY(row.isHidden());
        QCOMPARE(row.label()->text(), QStringLiteral("Folded"));
        row.updateFoldedCards(table.model);
        QVERIFY(!row.isHidden());
        const int cards = int(table.model->info->myCards().value_or(QList<Card>{}).size());
        QCOMPARE(row.itemCount(), cards);
        QCOMPARE(qobject_cast<PlayerCardCell*>(row.item(0))->card->text(), table.model->info->myCards()->at(0).text());
        QCOMPARE(row.children().last(), row.label()); // the label above the cards

        auto replay = copyOfTable(*table.model);
        replay->tableID = TableIDs::replay;
        row.updateFoldedCards(replay);
        QVERIFY(row.isHidden());

        auto watching = copyOfTable(*table.model);
        // The copied TableInfo has its own list of seats, so putting an empty player at seat 0
        // leaves the live table's seat as it was.
        watching->info = std::make_shared<TableInfo>(*table.model->info);
        watching->info->players[0] = Player::empty(0); // not seated any more
        row.updateFoldedCards(watching);
        QCOMPARE(row.itemCount(), 0);
    }

private:
    // A member, so the directory lasts as long as the test object and is removed with it.
    QTemporaryDir dir_;
};

QTEST_MAIN(TestFoldCards)
#include "tst_foldcards.moc"
