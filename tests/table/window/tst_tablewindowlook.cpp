// Table windows in play as a player sees them: every size class with 2, 6 and 10 seats taken by
// computer players, caught on the flop. The window takes the class of its content size, shows
// exactly the table's seats where the seat layout puts them, and draws the board at the class's
// scale. With POKER_GRAB_DIR set, each window is saved there as a PNG to be looked at.
#include "support/TableWindowFixture.h"
#include "support/TestShard.h"
#include "chat/ChatBubble.h"
#include "chat/ChatView.h"
#include "chat/TableChatController.h"
#include "engine/core/ObservableClass.h"
#include "engine/protocol/NotificationNames.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerStatus.h"
#include "widgets/controllers/DialogFactory.h"

#include "engine/core/ServerMessageHandler.h"
#include "table/widgets/ChipView.h"
#include "table/widgets/PotsView.h"
#include "table/widgets/SingleCardView.h"

#include "table/widgets/PokerCardCell.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/window/PokerCustomLayout.h"
#include "table/window/TableContainerView.h"
#include "table/window/TableGameListener.h"
#include "table/window/TablePopups.h"
#include "table/window/TableSizing.h"
#include "widgets/platform/Anchors.h"

#include "widgets/Labels.h"

#include <QFontMetricsF>
#include <QJsonArray>

using testsupport::CallbackCounter;
using testsupport::TableWindowFixture;

namespace {

constexpr int kShowdownTable = 960;

// A showdown that fills a table of `seats` seats: names long and short, the player himself among
// them, bets still in front of every other seat and his own, the main pot and three side pots, the whole
// board, every hand shown, and the dealer button on `button`.
int seatTaken = -1; // the player's seat when a case chooses it
int mySeat(int seats) { return seatTaken >= 0 ? seatTaken : std::min(4, seats - 1); }

QJsonObject showdownInfo(int button, int seats = 10)
{
    static const char* const names[] = {"Ana", "Maximilian-Alexander", "Li", "Rosalind", "tester",
                                        "Grace", "Oluwaseun", "Kai", "Beatrix", "Wojciech"};
    static const char* const hands[][2] = {{"Ah", "Kh"}, {"Qs", "Qd"}, {"7c", "2d"}, {"Js", "Tc"}, {"As", "Ad"},
                                           {"9h", "9c"}, {"5s", "4s"}, {"Kc", "Qc"}, {"8d", "8h"}, {"3c", "3h"}};
    QJsonArray players;
    for (int seat = 0; seat < seats; ++seat) {
        const bool me = seat == mySeat(seats);
        QJsonObject p{{"playerID", me ? TableWindowFixture::me : 6000 + seat},
                      {"name", me ? QStringLiteral("tester") : QString::fromLatin1(names[seat])},
                      {"chips", seat % 3 == 0 ? 0 : 123456 + 98765 * seat},
                      {"status", 0},
                      {"dealer", seat == button},
                      {"allIn", seat % 3 == 0},
                      {"cards", QJsonArray{QString::fromLatin1(hands[seat][0]), QString::fromLatin1(hands[seat][1])}}};
        if (seat % 2 == 1 || me)
            p.insert("bet", 250000 + 1111 * seat); // $2,500-odd in front of the odd seats and the player
        players.append(p);
    }
    return QJsonObject{{"handNumber", 424242},
                       {"previousHandNumber", 424241},
                       {"button", button},
                       {"smallBlind", 5000},
                       {"bigBlind", 10000},
                       {"players", players},
                       {"board", QJsonArray{"Ac", "Kd", "7h", "7s", "2c"}},
                       {"pots", QJsonArray{QJsonObject{{"amount", 12345678}, {"index", 0}},
                                           QJsonObject{{"amount", 2345678}, {"index", 1}},
                                           QJsonObject{{"amount", 987654}, {"index", 2}},
                                           QJsonObject{{"amount", 45678}, {"index", 3}}}}};
}

void sendGame(const QString& op, QJsonObject m)
{
    m.insert("type", "game");
    m.insert("op", op);
    m.insert("tableID", kShowdownTable);
    ServerMessageHandler::shared()->handle(m);
}

// The river with the bets still in front of the players, then the showdown (the bets in the
// pots), with the winners' toast when asked.
void sendRiver(int button, int seats = 10)
{
    sendGame("gameStatus", QJsonObject{{"info", showdownInfo(button, seats)}, {"status", 4}});
    sendGame("tableInfo", QJsonObject{{"info", showdownInfo(button, seats)},
                                      {"table", QJsonObject{{"name", "Table 960"}, {"seats", seats}, {"currencyID", TableWindowFixture::currency},
                                                            {"minBuyIn", 100}, {"maxBuyIn", 2000}}}});
}

void sendShowdown(int button, bool toast, int seats = 10)
{
    QJsonObject info = showdownInfo(button, seats);
    QJsonArray players = info.value("players").toArray();
    for (int i = 0; i < players.size(); ++i) {
        QJsonObject p = players[i].toObject();
        p.remove("bet");
        players[i] = p;
    }
    info.insert("players", players);
    sendGame("collected", QJsonObject{{"info", info}});
    sendGame("gameStatus", QJsonObject{{"info", info}, {"status", 5}});
    sendGame("pots", QJsonObject{{"info", info}});
    if (toast)
        sendGame("winners", QJsonObject{{"info", info},
                                        {"message", "Maximilian-Alexander wins the main pot of $123,456.78 with a full house, sevens full of kings"}});
}

// A widget's rectangle in the coordinates of `root`.
QRect in(const QWidget* root, const QWidget* w) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); }

// What keeps a seat's name and stack from reading whole: a label under the picture, or a text
// wider than its label that the label cuts instead of ending it in an ellipsis.
QStringList seatTextFaults(const PokerPlayerCell* cell)
{
    QStringList faults;
    const QRect avatar = cell->profileImageView()->geometry();
    for (const LabelText* label : {cell->playerNameLabel(), cell->detailLabel()}) {
        if (!label->isVisible() || label->text().isEmpty() || label->maximumNumberOfLines() != 1)
            continue;
        const QString what = QStringLiteral("seat %1 \"%2\" %3,%4 %5x%6").arg(cell->tag()).arg(label->text())
                                 .arg(label->x()).arg(label->y()).arg(label->width()).arg(label->height());
        const QRect common = label->geometry() & avatar;
        if (common.width() > 0 && common.height() > 0)
            faults << what + QStringLiteral(" runs under the picture");
        // The label draws its text 2 points in from either side.
        const bool whole = QFontMetricsF(label->font()).horizontalAdvance(label->text()) <= label->width() - 2 * 2;
        const LineBreakMode mode = label->lineBreakMode();
        if (!whole && mode != LineBreakMode::TruncatingTail && mode != LineBreakMode::TruncatingMiddle && mode != LineBreakMode::TruncatingHead)
            faults << what + QStringLiteral(" is cut with no ellipsis");
    }
    return faults;
}

struct Item {
    QString name;
    QRect rect;
    int seat = -1; // the seat it belongs to, -1: the table's
    bool mine = false; // the player's own
};

} // namespace

class TestTableWindowLook : public QObject {
    Q_OBJECT
private slots:
    // The rows run in two halves side by side (tests/CMakeLists.txt).
    void init() { testsupport::skipOtherShards(); }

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
            // Its name and stack read whole or end in an ellipsis, clear of its picture.
            if (used) {
                const QStringList faults = seatTextFaults(cell);
                QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
            }
        }
        QCOMPARE(shown, seats);
        // The board's cards at the class's scale.
        const double scale = bySize(TableSizing::kBoardScales, s);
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

    // The sizes people use (three tiled windows on a 1920 x 1200 screen are 960 x 585, a window
    // maximized on a 1920 x 1080 screen about 1920 x 1050) and every size class, cash tables and
    // tournament tables (with their strip of figures) of 2 to 10 seats: a showdown with every seat
    // taken, three side pots and the winners' toast, the dealer button on each seat in turn, and a
    // chat line over every seat. What the player reads never lies under something else.
    void nothingOverlaps_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<int>("seats");
        QTest::addColumn<bool>("tournament");
        QTest::addColumn<int>("buttons"); // how many seats take the button in turn
        QTest::addColumn<int>("me");      // the player's seat, when not the usual one
        for (const QSize content : {QSize(650, 467), QSize(960, 585), QSize(1400, 950)})
            QTest::newRow(qPrintable(QStringLiteral("%1x%2 cash 10").arg(content.width()).arg(content.height())))
                << content << 10 << false << 10 << -1;
        // A new window's size, with the player in any seat: his larger cards near the window's
        // corner buttons.
        for (const int seats : {6, 10})
            for (int me = 0; me < seats; ++me)
                if (me != mySeat(seats))
                    QTest::newRow(qPrintable(QStringLiteral("650x467 cash %1 seated at %2").arg(seats).arg(me)))
                        << QSize(650, 467) << seats << false << 1 << me;
        for (const QSize content : {QSize(650, 467), QSize(800, 600), QSize(1000, 750), QSize(1920, 1050)})
            for (int seats = 2; seats <= 10; ++seats)
                for (const bool tournament : {false, true}) {
                    if (!tournament && seats == 10 && content.width() == 650)
                        continue; // above, with every button
                    QTest::newRow(qPrintable(QStringLiteral("%1x%2 %3 %4").arg(content.width()).arg(content.height())
                                                 .arg(tournament ? QStringLiteral("tournament") : QStringLiteral("cash")).arg(seats)))
                        << content << seats << tournament << 1 << -1;
                }
    }
    void nothingOverlaps()
    {
        QFETCH(QSize, content);
        QFETCH(int, seats);
        QFETCH(bool, tournament);
        QFETCH(int, buttons);
        QFETCH(int, me);
        seatTaken = me;
        const auto usualSeat = qScopeGuard([] { seatTaken = -1; });
        TableWindowFixture f;
        QVERIFY(f.start());
        ChatBubble::setCoveringSeconds(0); // a bubble with no free place goes at once
        f.addTable(kShowdownTable, seats, seats - 1, /*paused*/ true);
        GameViewController* game = f.open(kShowdownTable, seats);
        QVERIFY(game);
        if (tournament)
            TableWindowFixture::model(kShowdownTable)->tournamentID = 96;
        Window* window = TableWindowFixture::windowOf(game);
        window->resize(content);
        QTRY_VERIFY(TableWindowFixture::model(kShowdownTable) && TableWindowFixture::model(kShowdownTable)->info);
        QTRY_VERIFY(!DialogFactory::shared()->isShowing());
        TableContainerView* table = game->gameContainerView();
        QWidget* root = game->view();
        // At a cash table the seated player sees the dealer above the table, with her picture.
        auto dealerStatus = std::make_shared<DealerStatus>();
        dealerStatus->imageURL = QStringLiteral("table_dealer_1");
        dealerStatus->dealerImage = dealerStatus->imageURL;
        TableWindowFixture::model(kShowdownTable)->dealerStatus = dealerStatus;
        emit TableWindowFixture::model(kShowdownTable)->dealerStatusChanged();
        auto* dealer = root->findChild<QWidget*>(QStringLiteral("dealerGirl"));
        QVERIFY(dealer);
        QStringList faults;
        for (int step = 0; step < 2 * buttons; ++step) {
            const int button = step / 2;
            const bool showdown = step % 2 == 1;
            const bool toast = showdown && (button == 0 || button == 5);
            if (showdown) {
                sendShowdown(button, toast, seats);
                if (toast)
                    QTest::qWait(int(TablePopups::kToastSlideSeconds * 1000) + 100); // in its place
            } else {
                sendRiver(button, seats);
                QTest::qWait(150); // the table's redraw after its info
                sendGame("players", QJsonObject{{"info", showdownInfo(button, seats)}}); // the bets as they were made
            }
            QTest::qWait(150);
            if (tournament) // a second of the tournament's clock: the strip fills its lines
                postNotification(NotificationNames::tableTick, kShowdownTable);
            // Every player says something, short or long, at the river.
            if (!showdown)
                for (PokerPlayerCell* cell : table->playerCells())
                    if (cell->isVisible())
                        cell->showChatBubble(cell->tag() % 2 ? QStringLiteral("nice hand, well played") : QStringLiteral("gl"));
            Anchors::layoutSubtree(window);
            QCoreApplication::processEvents();

            QList<Item> items;
            for (PokerPlayerCell* cell : table->playerCells()) {
                if (!cell->isVisible())
                    continue;
                const int seat = cell->tag();
                // The player's own cards, larger, in front of his seat (where they find room).
                const bool mine = cell->look().ownCards
                                  && cell->cardsView()->cardHeight() > bySize(PokerPlayerCell::kHoleCardHeights, cell->size()) + 0.5;
                if (cell->look().ownCards && !mine && me < 0)
                    faults << QStringLiteral("button %1: the player's cards are no larger than the others'").arg(button);
                items.append({QStringLiteral("seat"), in(root, cell), seat, mine});
                for (const QString& fault : seatTextFaults(cell))
                    faults << QStringLiteral("button %1: %2").arg(button).arg(fault);
                if (cell->itemShown(cell->dealerImage()))
                    items.append({QStringLiteral("dealer button"), in(root, cell->dealerImage()), seat});
                if (cell->cardsView()->isVisible())
                    for (QWidget* card : cell->cardsView()->cardViews())
                        items.append({QStringLiteral("card"), in(root, card), seat, mine});
                if (cell->chatBubble()->isVisible() && Animations::opacity(cell->chatBubble()) > 0)
                    items.append({QStringLiteral("bubble"), in(root, cell->chatBubble()), seat});
            }
            if (QWidget* chat = game->tableChat()->chatView(); chat && chat->isVisible())
                items.append({QStringLiteral("chat panel"), in(root, chat), -1});
            // The window's own buttons in its corners.
            for (const char* name : {"buyChipsBtn", "r2TButton", "leaveBtn", "backOrSitoutBtn", "leaveSeatButton"})
                if (auto* control = root->findChild<QWidget*>(QLatin1String(name)); control && control->isVisible())
                    items.append({QStringLiteral("control ") + QLatin1String(name), in(root, control), -1});
            const bool dealerShown = dealer->isVisible();
            if (dealerShown == tournament)
                faults << QStringLiteral("button %1: the dealer is %2").arg(button).arg(dealerShown ? QStringLiteral("shown") : QStringLiteral("hidden"));
            if (dealerShown) {
                items.append({QStringLiteral("dealer"), in(root, dealer), -1});
                if (!root->rect().contains(in(root, dealer)))
                    faults << QStringLiteral("the dealer %1 leaves the window").arg(rectText(in(root, dealer)));
            }
            auto* strip = root->findChild<QWidget*>(QStringLiteral("tableExtraDetailView"));
            if (tournament && (!strip || !strip->isVisible()))
                faults << QStringLiteral("the tournament's strip is not shown");
            if (strip && strip->isVisible()) {
                items.append({QStringLiteral("tournament strip"), in(root, strip), -1});
                if (!root->rect().contains(in(root, strip)))
                    faults << QStringLiteral("the tournament's strip %1 leaves the window").arg(rectText(in(root, strip)));
            }
            // At the river every bet the table's details carry lies in front of its seat (the
            // player's own too), whole.
            const auto model = TableWindowFixture::model(kShowdownTable);
            for (ChipView* chip : table->playerChipViews()) {
                const auto player = chip->tag() < seats ? model->getPlayerByFakeIndex(chip->tag()) : nullptr;
                if (!showdown && player && player->betAmount > 0
                    && (!chip->isVisible() || chip->width() <= 0 || chip->moneyAmount() != double(player->betAmount)))
                    faults << QStringLiteral("button %1: seat %2 shows a bet of %3, not %4")
                                  .arg(button).arg(chip->tag()).arg(chip->isVisible() ? chip->moneyAmount() : 0).arg(player->betAmount);
                if (chip->isVisible() && chip->width() > 0 && chip->moneyAmount() > 0)
                    items.append({QStringLiteral("bet"), in(root, chip), chip->tag()});
            }
            for (ChipView* pot : table->firstPotChipView()->potViews())
                if (pot->isVisible())
                    items.append({QStringLiteral("pot"), in(root, pot), -1});
            PokerTableCardsCollection* board = table->communityCardsCollection();
            for (int i = 0; i < board->numberOfItems(); ++i)
                if (PokerCardCell* card = board->cell(i); card && card->cardImageView())
                    items.append({QStringLiteral("board"), in(root, card->cardImageView()), -1});
            if (table->potAmountLabel()->isVisible())
                items.append({QStringLiteral("total pot"), in(root, table->potAmountLabel()), -1});
            if (table->blindAndNameLabel()->isVisible() && !table->blindAndNameLabel()->text().isEmpty())
                items.append({QStringLiteral("blinds"), in(root, table->blindAndNameLabel()), -1});

            // The player's own cards read at a glance: as large as the board's (from his usual
            // seat, above; in the other seats of a small window they may have no room for it).
            int boardHeight = 0;
            for (const Item& i : std::as_const(items))
                if (i.name == QLatin1String("board"))
                    boardHeight = i.rect.height();
            for (const Item& i : std::as_const(items))
                if (i.name == QLatin1String("card") && i.mine && i.rect.height() < 0.85 * boardHeight)
                    faults << QStringLiteral("button %1: the player's card is %2 high, the board's %3").arg(button).arg(i.rect.height()).arg(boardHeight);
            // The winners' toast inside the window and over everything on the table, where it
            // hides no seat, no card and none of the tournament's figures.
            int toasts = 0;
            for (QWidget* veil : root->findChildren<QWidget*>(QStringLiteral("toastVeil"))) {
                QWidget* label = veil->findChild<QWidget*>(QStringLiteral("toastLabel"));
                if (label && Animations::opacity(label) > 0.9) {
                    items.append({QStringLiteral("toast"), in(root, label), -1});
                    ++toasts;
                }
                if (label && Animations::opacity(label) > 0.9 && !root->rect().contains(in(root, label)))
                    faults << QStringLiteral("button %1: the toast %2 leaves the window").arg(button).arg(rectText(in(root, label)));
                const QObjectList& siblings = root->children();
                for (qsizetype k = siblings.indexOf(veil) + 1; k < siblings.size(); ++k) {
                    auto* above = qobject_cast<QWidget*>(siblings[k]);
                    if (above && above->isVisible() && !above->inherits("QivPopup") && above->objectName() != QLatin1String("toastVeil"))
                        faults << QStringLiteral("button %1: %2 is drawn over the toast").arg(button).arg(above->objectName());
                }
            }
            if (toast && toasts == 0)
                faults << QStringLiteral("button %1: no toast shown").arg(button);
            // The straddle choice is one check box in a strip of its height.
            auto* straddle = root->findChild<QWidget*>(QStringLiteral("gameBottomContainerView"));
            if (straddle && straddle->isVisible() && straddle->height() > 40)
                faults << QStringLiteral("the straddle strip is %1 high").arg(straddle->height());

            if (!dir().isEmpty())
                window->grab().save(QStringLiteral("%1/overlap_%2_button%3_%4.png")
                                        .arg(dir(), QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')))
                                        .arg(button)
                                        .arg(showdown ? QStringLiteral("showdown") : QStringLiteral("river")));
            for (int i = 0; i < items.size(); ++i)
                for (int j = i + 1; j < items.size(); ++j) {
                    const Item& a = items[i];
                    const Item& b = items[j];
                    // A touch of a point or two (an image's transparent edge) is no overlap.
                    const QRect common = a.rect & b.rect;
                    if (common.width() <= 2 || common.height() <= 2 || !mustNotOverlap(a, b))
                        continue;
                    faults << QStringLiteral("button %1 %8: %2 of seat %3 %4 and %5 of seat %6 %7")
                                  .arg(button).arg(a.name).arg(a.seat).arg(rectText(a.rect)).arg(b.name).arg(b.seat).arg(rectText(b.rect))
                                  .arg(showdown ? QStringLiteral("showdown") : QStringLiteral("river"));
                }
        }
        if (buttons > 1)
            watchWithSeatsFree(root, window, seats, faults);
        for (const QString& fault : std::as_const(faults))
            qInfo().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 overlaps, listed above").arg(faults.size())));
    }

private:
    // Watching with two seats free: the toast comes over the take-a-seat places too.
    static void watchWithSeatsFree(QWidget* root, Window* window, int seats, QStringList& faults)
    {
        QJsonObject watching = showdownInfo(0, seats);
        QJsonArray players = watching.value("players").toArray();
        for (int seat : {2, 4, 6})
            if (seat < seats)
                players[seat] = QJsonObject{{"playerID", 0}};
        watching.insert("players", players);
        sendGame("tableInfo", QJsonObject{{"info", watching},
                                          {"table", QJsonObject{{"name", "Table 960"}, {"seats", seats}, {"currencyID", TableWindowFixture::currency},
                                                                {"minBuyIn", 100}, {"maxBuyIn", 2000}}}});
        QTest::qWait(150);
        sendGame("winners", QJsonObject{{"info", watching}, {"message", "Ana wins $1,000"}});
        sendGame("players", QJsonObject{{"info", watching}});
        QTest::qWait(150);
        QCoreApplication::processEvents();
        if (!dir().isEmpty())
            window->grab().save(QStringLiteral("%1/overlap_%2_watching.png")
                                    .arg(dir(), QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
        for (QWidget* veil : root->findChildren<QWidget*>(QStringLiteral("toastVeil"))) {
            const QObjectList& siblings = root->children();
            for (qsizetype k = siblings.indexOf(veil) + 1; k < siblings.size(); ++k) {
                auto* above = qobject_cast<QWidget*>(siblings[k]);
                if (above && above->isVisible() && !above->inherits("QivPopup") && above->objectName() != QLatin1String("toastVeil"))
                    faults << QStringLiteral("watching: %1 is drawn over the toast").arg(above->objectName());
            }
        }
    }

    static QString dir() { return qEnvironmentVariable("POKER_GRAB_DIR"); }
    static QString rectText(const QRect& r) { return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }
    // Which pairs may touch: a seat's own cards lie behind its plate, its own dealer button on
    // its frame; cards of one hand overlap each other, the board's cards do not; a chat bubble
    // covers no seat and no card.
    static bool mustNotOverlap(const Item& a, const Item& b)
    {
        const bool sameSeat = a.seat >= 0 && a.seat == b.seat;
        auto is = [&](const char* x, const char* y) {
            return (a.name == QLatin1String(x) && b.name == QLatin1String(y)) || (a.name == QLatin1String(y) && b.name == QLatin1String(x));
        };
        // The player's own cards are whole, in front of his seat.
        if (sameSeat && (is("card", "card") || (is("card", "seat") && !a.mine) || is("dealer button", "seat")))
            return false;
        // The board's cards stand side by side, their images' transparent edges touching.
        if (is("board", "board"))
            return false;
        // The winners' toast leaves every seat, card, the tournament's figures, the window's
        // buttons and the dealer readable; it may lie over chips, bubbles, the chat panel and the
        // table's own labels.
        if (a.name == QLatin1String("toast") || b.name == QLatin1String("toast")) {
            const Item& other = a.name == QLatin1String("toast") ? b : a;
            static const QStringList covered{QStringLiteral("seat"), QStringLiteral("card"), QStringLiteral("board"),
                                             QStringLiteral("tournament strip"), QStringLiteral("dealer")};
            return covered.contains(other.name) || other.name.startsWith(QLatin1String("control "));
        }
        // A chat bubble leaves every name, stack and card readable (its own seat's too) and
        // every other line; it may lie over chips and the table's own labels.
        if (a.name == QLatin1String("bubble") || b.name == QLatin1String("bubble")) {
            const Item& other = a.name == QLatin1String("bubble") ? b : a;
            static const QStringList covered{QStringLiteral("seat"), QStringLiteral("card"), QStringLiteral("board"),
                                             QStringLiteral("bubble"), QStringLiteral("chat panel")};
            return covered.contains(other.name);
        }
        // The chat panel lies over the table's lower corner: a bubble under it could not be read
        // (above); what else it meets is the layout's.
        if (a.name == QLatin1String("chat panel") || b.name == QLatin1String("chat panel"))
            return false;
        return true;
    }
};

QTEST_MAIN(TestTableWindowLook)
#include "tst_tablewindowlook.moc"
