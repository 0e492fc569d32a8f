// The table view on its own: which places a table uses (tags and visibility, all ten in debug
// mode), the replay table without its info, a change of size class, the run-it-twice pot rows,
// the pot pill and the dealer-bounty button, and the seat lookups.
#include "engine/skin/Skin.h"
#include "support/EngineTestState.h"

#include "engine/account/User.h"
#include "engine/core/Debug.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "table/window/TableContainerView.h"
#include "table/window/TableSizing.h"
#include "widgets/ImageViews.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QImage>
#include <QJsonObject>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::EngineTestState;

namespace {

std::shared_ptr<ActiveTableModel> table(int id, int seats, bool withInfo = true)
{
    auto model = std::make_shared<ActiveTableModel>(
        LobbyTable::fromJson(QJsonObject{{"id", id}, {"gameType", 0}, {"maxPlayers", seats}, {"smallBlind", 5}, {"bigBlind", 10}}));
    model->tableID = id;
    if (withInfo) {
        model->info = std::make_shared<TableInfo>();
        model->info->tableID = id;
        model->info->players = Player::generate(seats);
        for (int i = 0; i < seats; ++i) {
            model->info->players[i]->seatNumber = i;
            model->info->players[i]->playerID = 100 + i;
            model->info->players[i]->playerName = QStringLiteral("P%1").arg(i);
        }
    }
    return model;
}

// A table view in a window, laid out.
struct Scene {
    QWidget window;
    TableContainerView* view = nullptr;
    explicit Scene(const std::shared_ptr<ActiveTableModel>& model, TableSizeClass size = TableSizeClass::medium)
    {
        window.resize(1400, 950);
        view = BaseView::make<TableContainerView>();
        view->setTableData(model);
        view->setParent(&window);
        view->setSize(size);
        view->placeTable(TableSizing::baseTableSize(size), -16);
        window.show();
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            Anchors::layoutSubtree(&window);
        }
    }
};

} // namespace

class TestMacGameContainerView : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        EngineTestState::initTestCase();
        Animations::setSpeedFactor(0);
    }
    void init() { EngineTestState::resetOnLocalRoom(dir_.filePath(QStringLiteral("settings.ini"))); }
    void cleanup() { Debug::shared()->isEnabled = false; }

    // A six-seat table: its seat indexes on the positions the engine gives, the four other
    // places tagged 1001 and hidden; in the engine's debug mode every place shows.
    void placesTheTableUses()
    {
        auto model = table(11, 6);
        Scene s(model);
        s.view->updateSeats();
        s.settle();
        const QList<int> positions = model->summary->seatPositions;
        QCOMPARE(positions.size(), 6);
        for (int p = 0; p < 10; ++p) {
            PokerPlayerCell* cell = s.view->playerCells()[p];
            const int index = int(positions.indexOf(p));
            const int tag = index >= 0 ? index : TableContainerView::noSeatTag;
            QCOMPARE(cell->tag(), tag);
            QCOMPARE(s.view->playerChipViews()[p]->tag(), tag);
            QCOMPARE(s.view->foldCardViews()[p]->tag(), tag);
            QCOMPARE(Animations::opacity(cell), index >= 0 ? 1.0 : 0.0);
            QCOMPARE(Animations::opacity(s.view->playerChipViews()[p]), index >= 0 ? 1.0 : 0.0);
            QCOMPARE(cell->isVisible(), index >= 0);
            if (index >= 0)
                QCOMPARE(cell->player(), model->info->players[index]);
        }
        QCOMPARE(s.view->seatCell(3), s.view->playerCells()[positions[3]]);
        QVERIFY(!s.view->seatCell(6));
        QVERIFY(!s.view->seatCell(TableContainerView::noSeatTag - 1));

        Debug::shared()->isEnabled = true;
        s.view->updateSeatVisibility(6);
        for (PokerPlayerCell* cell : s.view->playerCells())
            QCOMPARE(Animations::opacity(cell), 1.0);
    }

    // The face-down pile of a seat shows the hand its player folded; the pile holds his number
    // of cards, two without a card list. A hand still in play shows at the seat, not here.
    void faceDownCards()
    {
        auto model = table(12, 2);
        auto a = model->info->players[0];
        a->showsCardBacks = true;
        a->isFolded = true;
        a->cards = QList<Card>(4, Card());
        model->info->players[1]->cards.reset();
        model->info->players[1]->showsCardBacks = true; // in play
        Scene s(model);
        s.view->updateSeats();
        CardBackPile* first = s.view->foldCardViews()[model->summary->seatPositions[0]];
        CardBackPile* second = s.view->foldCardViews()[model->summary->seatPositions[1]];
        QVERIFY(first->isVisibleTo(s.view));
        QCOMPARE(first->cardCount(), 4);
        QVERIFY(!second->isVisibleTo(s.view));
        QCOMPARE(second->cardCount(), 2);
    }

    // The replay table before its info: a seat gets an empty player, nothing else changes.
    void replayTableWithoutInfo()
    {
        auto model = table(TableIDs::replay, 6, false);
        Scene s(model);
        s.view->updateSeats(); // draws nothing
        for (PokerPlayerCell* cell : s.view->playerCells())
            QVERIFY(!cell->player() || cell->player()->playerID == 0);
    }

    // big to verySmall: the pot label's font, the board's scale and every seat follow.
    void sizeClassChange()
    {
        auto model = table(13, 10);
        Scene s(model, TableSizeClass::big);
        s.view->updateSeats();
        QCOMPARE(s.view->boardScale(), 1.2);
        QCOMPARE(Fonts::sizeOf(s.view->potAmountText()->font()), 14.0);
        QCOMPARE(s.view->playerCells()[0]->height(), 70);
        s.view->setSize(TableSizeClass::verySmall);
        s.view->placeTable(TableSizing::baseTableSize(TableSizeClass::verySmall), -16);
        s.settle();
        QTRY_COMPARE(s.view->boardScale(), 0.65);
        QCOMPARE(s.view->communityCardsCollection()->contentScale(), 0.65);
        QCOMPARE(Fonts::sizeOf(s.view->potAmountText()->font()), 9.0);
        QCOMPARE(s.view->playerCells()[0]->height(), 34);
        QCOMPARE(s.view->tableArea()->size(), QSize(510, 272));
        // The seats are not clipped: the view reaches beyond the table on every side.
        const QRect table(s.view->tableArea()->geometry());
        QVERIFY(s.view->rect().contains(table.adjusted(-40, -50, 40, 30)));
        for (PokerPlayerCell* cell : s.view->playerCells())
            QVERIFY(s.view->rect().contains(cell->geometry()));
    }

    // Run it twice: the main pot row's right edge at 0.75 (verySmall) or 0.65 of the table's
    // centre, the second row under it; otherwise the main row sits on the board's bottom.
    void runItTwicePotRows_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("factor");
        QTest::newRow("verySmall") << int(TableSizeClass::verySmall) << 0.75;
        QTest::newRow("medium") << int(TableSizeClass::medium) << 0.65;
    }
    void runItTwicePotRows()
    {
        QFETCH(int, size);
        QFETCH(double, factor);
        auto user = std::make_shared<User>();
        user->id = 100;
        UserManager::shared()->currentUser = user;
        auto model = table(14, 6);
        model->info->players[0]->runItTwice = true;
        Scene s(model, TableSizeClass(size));
        s.view->refreshPots();
        s.settle();
        const QRect table = s.view->tableArea()->geometry();
        const QRect main = s.view->firstPotChipView()->geometry();
        QVERIFY(std::abs((main.right() + 1 - table.left()) - factor * table.width() / 2) <= 1);
        QVERIFY(std::abs((main.bottom() + 1) - (table.center().y() - 12)) <= 1);
        QCOMPARE(s.view->r2tPotChipView()->geometry().top(), main.bottom() + 1 + 12);
        QCOMPARE(s.view->r2tPotChipView()->geometry().right(), main.right());

        model->info->players[0]->runItTwice = false;
        s.view->refreshPots();
        s.settle();
        QCOMPARE(s.view->firstPotChipView()->geometry().center().x(), table.center().x());
    }

    void dealerBounty()
    {
        auto model = table(15, 6);
        Scene s(model);
        s.view->refreshPotLabel();
        s.view->showDealerBounty(QStringLiteral("Bounty: $5"));
        s.view->dealerBountyLabel()->show();
        s.settle();
        const QRect pill = s.view->potAmountLabel()->geometry();
        const QRect bounty = s.view->dealerBountyLabel()->geometry();
        QCOMPARE(bounty.height(), 18);
        QCOMPARE(bounty.top(), pill.bottom() + 1 + 2);
        QVERIFY(std::abs(bounty.center().x() - pill.center().x()) <= 1);
        QCOMPARE(s.view->dealerBountyLabel()->attributedTitle().text, QStringLiteral("Bounty: $5"));
    }

    // A new total of the same width shows its text and leaves the pill where it is, without
    // asking the table for another layout; a wider one widens the pill about the same centre.
    void potLabelOfTheSameWidth()
    {
        auto model = table(16, 6);
        Scene s(model);
        const auto setPot = [&](qint64 amount) {
            model->info->players[0]->betAmount = amount;
            s.view->refreshPotLabel();
        };
        setPot(20);
        s.settle();
        const QRect before = s.view->potAmountLabel()->geometry();

        struct LayoutRequests : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::LayoutRequest)
                    ++count;
                return false;
            }
        } requests;
        s.view->installEventFilter(&requests);
        setPot(30);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(s.view->potAmountText()->text(), model->totalPotAmountString());
        QCOMPARE(requests.count, 0);
        s.settle();
        QCOMPARE(s.view->potAmountLabel()->geometry(), before);

        setPot(123456);
        s.settle();
        s.view->removeEventFilter(&requests);
        const QRect wider = s.view->potAmountLabel()->geometry();
        QVERIFY(wider.width() > before.width());
        QVERIFY(std::abs(wider.center().x() - before.center().x()) <= 1);
    }

    // A redraw for the seats a message names draws those; a change every seat draws from (here
    // the turn) draws every seat whose look changed: a new player, a changed name or stack, a
    // bet. A full redraw draws every seat again, whatever it showed.
    void redrawOfNamedSeats()
    {
        auto model = table(17, 6);
        auto& players = model->info->players;
        for (const auto& p : std::as_const(players)) {
            p->status = PlayerStatus::playing;
            p->chips = 1000;
        }
        Scene s(model);
        s.view->updateSeats();
        const auto name = [&](int seat) { return s.view->seatCell(seat)->playerNameLabel()->text(); };
        const auto detail = [&](int seat) { return s.view->seatCell(seat)->detailLabel()->text(); };
        const auto bet = [&](int seat) {
            for (ChipView* chip : s.view->playerChipViews())
                if (chip->tag() == seat)
                    return chip->moneyAmount();
            return -1.0;
        };
        const QString stackBefore = detail(1);
        players[1]->chips += 12345;
        players[3]->playerName = QStringLiteral("Renamed");
        players[4]->betAmount = 40;
        auto newcomer = std::make_shared<Player>(*players[2]);
        newcomer->playerID = 300;
        newcomer->playerName = QStringLiteral("Newcomer");
        players[2] = newcomer;
        s.view->setActiveIndex(5);
        s.view->updateSeats(QList<int>{1});
        QVERIFY(detail(1) != stackBefore);
        QCOMPARE(name(3), QStringLiteral("Renamed"));
        QCOMPARE(name(2), QStringLiteral("Newcomer"));
        QCOMPARE(s.view->seatCell(2)->player(), newcomer);
        QCOMPARE(bet(4), 40.0);
        QVERIFY(s.view->seatCell(5)->isActing());
        QCOMPARE(name(0), QStringLiteral("P0"));

        // The turn moves on with nothing named: the seat that leaves it and the one that takes it.
        s.view->setActiveIndex(0);
        s.view->updateSeats(QList<int>{});
        QVERIFY(!s.view->seatCell(5)->isActing());
        QVERIFY(s.view->seatCell(0)->isActing());

        s.view->seatCell(0)->playerNameLabel()->setText(QStringLiteral("stale"));
        s.view->updateSeats();
        QCOMPARE(name(0), QStringLiteral("P0"));
    }

    // Over a solid backdrop the view paints the backdrop and the table picture as one picture:
    // the window shows what it shows when Qt draws the table picture over the backdrop, also
    // after the backdrop takes a new picture and after the window changes its size.
    void feltOverTheBackdropLooksAsQtDrawsIt()
    {
        const auto backdropPicture = [](int shade) {
            QImage image(300, 200, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, qRgb((x + shade) % 256, (y * 3) % 256, (x ^ y) % 256));
            return QPixmap::fromImage(image);
        };
        struct Window {
            QWidget window;
            AspectFillImage* backdrop = nullptr;
            TableContainerView* view = nullptr;
            QImage shown()
            {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                Anchors::layoutSubtree(&window);
                QTest::qWait(30); // the paints and the checks queued after them
                QTest::qWait(30);
                return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            }
        };
        // The second window has an empty view between the backdrop and the table: Qt draws it.
        Window ours, qts;
        for (Window* w : {&ours, &qts}) {
            w->window.resize(900, 620);
            w->backdrop = BaseView::make<AspectFillImage>(backdropPicture(0));
            w->backdrop->setParent(&w->window);
            anchors(w->backdrop).pinEdgesToSuperview();
            if (w == &qts)
                (new QWidget(&w->window))->setGeometry(0, 0, 900, 620);
            w->view = BaseView::make<TableContainerView>();
            w->view->setTableData(table(17, 6));
            w->view->setParent(&w->window);
            w->view->placeTable(TableSizing::baseTableSize(TableSizeClass::medium), -16);
            for (CardBackPile* pile : w->view->foldCardViews())
                pile->hide(); // each pile lies at an angle of its own
            w->window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w->window));
        }
        QCOMPARE(ours.shown(), qts.shown());
        QVERIFY(ours.view->testAttribute(Qt::WA_OpaquePaintEvent));
        QVERIFY(!ours.view->backgroundImageView()->isVisible());
        QVERIFY(!qts.view->testAttribute(Qt::WA_OpaquePaintEvent));
        QVERIFY(qts.view->backgroundImageView()->isVisible());

        for (Window* w : {&ours, &qts})
            w->backdrop->setImage(backdropPicture(90));
        QCOMPARE(ours.shown(), qts.shown());

        for (Window* w : {&ours, &qts})
            w->window.resize(1000, 700);
        QCOMPARE(ours.shown(), qts.shown());
    }

    // The backdrop goes before the table (its window drops it): the view watched it to the end
    // and paints its own table picture again.
    void backdropDeletedFirst()
    {
        QWidget window;
        window.resize(900, 620);
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(qRgb(20, 60, 30));
        auto* backdrop = BaseView::make<AspectFillImage>(QPixmap::fromImage(image));
        backdrop->setParent(&window);
        anchors(backdrop).pinEdgesToSuperview();
        auto* view = BaseView::make<TableContainerView>();
        view->setTableData(table(18, 6));
        view->setParent(&window);
        view->placeTable(TableSizing::baseTableSize(TableSizeClass::medium), -16);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(view->testAttribute(Qt::WA_OpaquePaintEvent));
        QVERIFY(!view->backgroundImageView()->isVisible());

        delete backdrop;
        QTRY_VERIFY(!view->testAttribute(Qt::WA_OpaquePaintEvent));
        QVERIFY(view->backgroundImageView()->isVisible());
    }

    // Whose seat is the player's: none while he watches.
    void mySeat()
    {
        auto user = std::make_shared<User>();
        user->id = 103;
        UserManager::shared()->currentUser = user;
        auto model = table(16, 6);
        Scene s(model);
        s.view->updateSeats();
        QVERIFY(!s.view->mySeatCell()); // no hand in play: he only watches
    }
};

QTEST_MAIN(TestMacGameContainerView)
#include "tst_tablecontainerview.moc"
