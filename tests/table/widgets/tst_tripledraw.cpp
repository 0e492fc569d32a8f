// The draw bar, and a draw at a table of the local room: the user picks cards of his hand on his
// seat, presses a button of the bar, and the room exchanges exactly the picked cards.

#include "engine/room/tst_room_table_support.h"
#include "engine/skin/Skin.h"
#include "tst_tablescene_scene.h"

#include "engine/core/UserDefaults.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/SingleCardView.h"
#include "table/widgets/TripleDrawButtonContainer.h"
#include "widgets/platform/Animations.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// What the table window does for the bar: remembers the pick and sends the draw.
class DrawWindow : public QObject, public TripleDrawActionDelegate {
public:
    DrawWindow(int tableID, std::shared_ptr<ActiveTableModel> model) : tableID(tableID), model(std::move(model)) {}
    void standPat() override { send({}); }
    void discardSelectedCards() override { send(picked); }
    void send(const QList<int>& cards)
    {
        ++presses;
        sent = cards;
        model->pickedCardThisDrawingRound = true;
        Socket::shared()->sendReturnCards(tableID, model->info->handNumber, cards);
    }
    int tableID;
    std::shared_ptr<ActiveTableModel> model;
    QList<int> picked;
    QList<int> sent;
    int presses = 0;
};
} // namespace

class TestTripleDraw : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        qputenv("POKER_ROOM_DIR", dir_.path().toUtf8());
        UserDefaults::setPath(dir_.filePath(QStringLiteral("settings.ini")));
        SkinControllerDataSource::resetShared();
        SkinControllerDataSource::shared();
        Animations::setSpeedFactor(0);
    }

    void discardButtonFollowsThePick()
    {
        auto* bar = BaseView::make<TripleDrawButtonContainer>();
        std::unique_ptr<TripleDrawButtonContainer> owner(bar);
        QCOMPARE(bar->standPatBtn()->attributedTitle().text, QStringLiteral("Stand Pat"));
        QCOMPARE(bar->discardButton()->attributedTitle().text, QStringLiteral("Discard 0"));
        QVERIFY(bar->discardButton()->isEnabled()); // until the first count
        bar->setDiscardCount(0);
        QVERIFY(!bar->discardButton()->isEnabled());
        bar->setDiscardCount(2);
        QCOMPARE(bar->discardButton()->attributedTitle().text, QStringLiteral("Discard 2"));
        QVERIFY(bar->discardButton()->isEnabled());
        QCOMPARE(bar->discardButton()->attributedTitle().color, QColor(Qt::white));
        QCOMPARE(Fonts::sizeOf(bar->discardButton()->attributedTitle().font), 14.0);
    }

    void releasedDelegateIsNotCalled()
    {
        auto* bar = BaseView::make<TripleDrawButtonContainer>();
        std::unique_ptr<TripleDrawButtonContainer> owner(bar);
        bar->resize(300, 40);
        auto window = std::make_unique<DrawWindow>(1, std::make_shared<ActiveTableModel>());
        bar->setDelegate(window.get(), window.get());
        window.reset();
        QVERIFY(!bar->delegate());
        bar->standPatBtn()->click();
        bar->discardButton()->click(); // nothing happens, nothing fails
    }

    void drawExchangesThePickedCards_data()
    {
        QTest::addColumn<QList<int>>("clicks"); // on the user's cards, in order
        QTest::addColumn<QList<int>>("sent");
        QTest::newRow("stand pat") << QList<int>{} << QList<int>{};
        QTest::newRow("one card") << QList<int>{1} << QList<int>{1};
        QTest::newRow("two, in picking order") << QList<int>{4, 0} << QList<int>{4, 0};
        QTest::newRow("picked and unpicked") << QList<int>{2, 3, 2} << QList<int>{3};
        QTest::newRow("all five") << QList<int>{0, 1, 2, 3, 4} << QList<int>{0, 1, 2, 3, 4};
    }
    void drawExchangesThePickedCards()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, sent);
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 5500 + int(clicks.size()) * 7 + (clicks.isEmpty() ? 0 : clicks.first());
        WatchedTable table(f, f.def(id, 4, 3, 2, 14)); // 2-7 triple draw, fixed limit
        QVERIFY(table.ready());
        Socket::shared()->takeSeat(id, 0);
        QTRY_COMPARE(table.window.count(GameOp::buyInRequested), 1);
        Socket::shared()->buyChips(id, 500, -1);
        QTRY_VERIFY(table.model->info->isSeated());

        scene::TableScene scene(TableSizeClass::medium);
        scene.show();
        auto* bar = BaseView::make<TripleDrawButtonContainer>(&scene);
        bar->setGeometry(500, 480, 300, 40);
        DrawWindow window(id, table.model);
        bar->setDelegate(&window, &window);
        QList<Card> before;
        PokerPlayerCell* mine = nullptr;
        table.window.onTurn = [&](const std::shared_ptr<PlayerTurnChange>& turn) {
            if (turn->isMyTurn && table.model->playerTurn == turn)
                Socket::shared()->playerAction(id, turn->canCheck ? wire::Action::check : wire::Action::call, 0);
        };
        table.window.onDraw = [&](const std::shared_ptr<PlayerTurnCardsReturnChange>& turn) {
            if (!turn->isMyTurn || window.presses > 0 || !table.model->tripleDrawSelectionEnabled())
                return;
            scene.refresh(table.model);
            mine = scene.seats[scene::TableScene::positionOf(*table.model, 0, 4)];
            before = *table.model->info->myCards();
            // As the table window: picking on for the user's seat while the model allows it.
            mine->setCardSelection(true, [&](const QList<int>& picked) {
                window.picked = picked;
                bar->setDiscardCount(int(picked.size()));
            });
            bar->setDiscardCount(0);
            for (int c : clicks)
                QTest::mouseClick(mine->cardsView()->cardViews()[c], Qt::LeftButton, {}, QPoint(4, 4));
            QCOMPARE(mine->cardsView()->selectedIndexes(), sent);
            QCOMPARE(bar->discardButton()->isEnabled(), !sent.isEmpty());
            f.room->setActionDelay(3600 * 1000); // the others wait: the hand stays as the draw leaves it
            QTest::mouseClick(sent.isEmpty() ? bar->standPatBtn() : bar->discardButton(), Qt::LeftButton);
        };
        table.dealer->setPaused(false);
        QTRY_VERIFY_WITH_TIMEOUT(window.presses == 1, 15000);
        QCOMPARE(window.sent, sent);
        // The room answers the draw: the user's count of exchanged cards, and new cards exactly
        // where he picked.
        QTRY_VERIFY(!table.model->tripleDrawValues.value(RoomFixture::me).isEmpty());
        table.dealer->setPaused(true);
        QCOMPARE(table.model->tripleDrawValues.value(RoomFixture::me).first(), sent.size());
        const QList<Card> after = table.model->info->myCards().value_or(QList<Card>{});
        QCOMPARE(after.size(), 5);
        QCOMPARE(before.size(), 5);
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(after[i] == before[i], !sent.contains(i));
        // Picking off, as the table window does when the draw is over: the pick clears.
        mine->setCardSelection(false, nullptr);
        QVERIFY(mine->cardsView()->selectedIndexes().isEmpty());
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestTripleDraw)
#include "tst_tripledraw.moc"
