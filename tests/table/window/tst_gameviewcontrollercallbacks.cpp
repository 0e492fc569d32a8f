// The table window against the local room: each thing its table's model says about the running
// hand changes the view it names, the same said by another table's model changes nothing, and a
// window without its model or its view hears everything silently. The chips fly from the seats to the pot and from the pot to the winners and
// are gone once they have landed.
#include "support/TableManagerTestAccess.h"
#include "support/TableWindowFixture.h"

#include "chat/ChatBubble.h"
#include "engine/lobby/LiveLobby.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableOffers.h"
#include "table/widgets/ChipView.h"
#include "table/widgets/PotsView.h"
#include "table/widgets/PreBettingView.h"
#include "table/widgets/TableQuestionPopup.h"
#include "table/window/SoundManager.h"
#include "table/window/TableContainerView.h"
#include "table/window/TableSizing.h"
#include "table/window/TableGameListener.h"
#include "table/window/TablePopups.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/AlertManager.h"

#include <QImage>

using testsupport::TableWindowFixture;

namespace {

constexpr int kTable = 810;
constexpr int kOther = 811;
constexpr int kSeats = 6;

// The computer player at `seat` of the test table.
int botAt(int seat) { return 5000 + kTable * 10 + seat; }

std::shared_ptr<PlayerTurnChange> turnOf(int table, int player)
{
    auto turn = std::make_shared<PlayerTurnChange>();
    turn->tableID = table;
    turn->playerID = player;
    return turn;
}

std::shared_ptr<HandWinners> winnersOf(int table, int player, qint64 amount)
{
    auto w = std::make_shared<HandWinners>();
    w->tableID = table;
    w->message = QStringLiteral("Carmen wins 60");
    PotWinner pw;
    pw.playerID = player;
    pw.amount = amount;
    w->winners.append(pw);
    return w;
}

QList<QWidget*> toasts(GameViewController* game) { return game->view()->findChildren<QWidget*>(QStringLiteral("toastVeil")); }

// What the window shows, as far as the callbacks change it.
struct Look {
    std::optional<int> active;
    QList<double> seconds;
    QList<double> bets;
    int flying = 0;
    int toasts = 0;
    int board = 0;
    int pots = 0;
    QString status;
    bool popup = false;
    int alerts = 0;
    bool operator==(const Look&) const = default;
    QString text() const
    {
        QStringList s;
        for (double v : seconds)
            s << QString::number(v);
        QStringList b;
        for (double v : bets)
            b << QString::number(v);
        return QStringLiteral("active %1 seconds %2 bets %3 flying %4 toasts %5 board %6 pots %7 status '%8' popup %9 alerts %10")
            .arg(active ? *active : -1).arg(s.join(',')).arg(b.join(',')).arg(flying).arg(toasts).arg(board).arg(pots)
            .arg(status).arg(popup).arg(alerts);
    }
};

Look lookOf(GameViewController* game)
{
    TableContainerView* t = game->gameContainerView();
    Look l;
    l.active = t->activeIndex();
    for (int seat = 0; seat < kSeats; ++seat) {
        l.seconds.append(t->seatCell(seat) ? t->seatCell(seat)->clockSeconds() : -1);
        double bet = -1;
        for (ChipView* chip : t->playerChipViews())
            if (chip->tag() == seat)
                bet = chip->moneyAmount();
        l.bets.append(bet);
    }
    l.flying = int(t->flyingChips().size());
    l.toasts = int(toasts(game).size());
    l.board = t->communityCardsCollection()->numberOfItems();
    l.pots = int(t->firstPotChipView()->potViews().size());
    l.status = t->tableTextDetailLabel()->text();
    l.popup = game->popups()->gamePopup() && game->popups()->gamePopup()->isShowing();
    l.alerts = int(game->alertManager()->alerts.size());
    return l;
}

// Everything a table's model says, about `player`.
void hearEverything(ActiveTableModel& t, int player)
{
    auto draw = std::make_shared<PlayerTurnCardsReturnChange>();
    draw->tableID = t.tableID;
    draw->playerID = player;
    auto replay = std::make_shared<HandReplayData>();
    replay->hands.append(QJsonObject{});
    emit t.seatsChanged({0, 1});
    emit t.rabbitHuntingRequested(player);
    emit t.boardChanged();
    emit t.controlsChanged();
    emit t.chipsMovedFromPot(player, 3);
    emit t.chipsMovedToPot(player, 3);
    emit t.playerCardsChanged(player);
    emit t.runItTwiceChanged();
    emit t.dealerStatusChanged();
    emit t.tableReceived();
    emit t.turnStarted(turnOf(t.tableID, player));
    emit t.playerActed(player, 3);
    emit t.playersChanged(player);
    emit t.potsChanged();
    emit t.betsCollected();
    emit t.buyInRequested(BuyInRequest{{player}, 30});
    emit t.addonOffered(AddonOffer{player, 3});
    emit t.reEntryOffered();
    emit t.playerStatusChanged(player);
    emit t.seatingChanged(player);
    emit t.winnersAnnounced(winnersOf(t.tableID, player, 10));
    emit t.tableReset();
    emit t.tournamentEnded(t.tableID);
    emit t.showCardsRequested(ShowCardsRequest{3});
    emit t.turnTimeChanged(player);
    emit t.gameStatusChanged(GameStatusType::showdown);
    emit t.handStrengthChanged();
    emit t.replayLoaded(replay);
    emit t.postBigBlindChanged();
    emit t.rabbitHuntingChanged();
    emit t.pauseChanged();
    emit t.chatLineReceived(player, QStringLiteral("hi"));
    emit t.drawTurnStarted(draw);
    emit t.variantChanged();
}

// Waits until no chip flies and no toast shows.
bool settled(GameViewController* game)
{
    return QTest::qWaitFor([game] { return game->gameContainerView()->flyingChips().isEmpty() && toasts(game).isEmpty(); }, 8000);
}

} // namespace

class TestGameViewControllerCallbacks : public QObject {
    Q_OBJECT
    std::unique_ptr<TableWindowFixture> f;
    GameViewController* game = nullptr;

    // A still table: five computer players, no hand running; seat 1 has the turn, seats 0 and 2
    // have bets out and there is a pot of 60.
    bool openStillTable()
    {
        f = std::make_unique<TableWindowFixture>();
        if (!f->start())
            return false;
        f->addTable(kTable, kSeats, 5, /*paused*/ true);
        game = f->open(kTable, kSeats);
        if (!game || !QTest::qWaitFor([this] { return model() && model()->info && game->gameContainerView()->seatCell(4)
                                                      && game->gameContainerView()->seatCell(4)->player(); }, 5000))
            return false;
        QTest::qWait(150); // the join's redraw
        auto info = model()->info;
        info->players[0]->betAmount = 40;
        info->players[2]->betAmount = 20;
        info->pots = {PotDetail{60, 0, 0, false, false}};
        game->gameContainerView()->updateSeats();
        game->gameContainerView()->refreshPots();
        startTurn(botAt(1));
        Anchors::layoutSubtree(TableWindowFixture::windowOf(game));
        return true;
    }
    static std::shared_ptr<ActiveTableModel> model() { return TableWindowFixture::model(kTable); }
    // A turn at the table speed's time, in the model as the engine puts it there, then told.
    void startTurn(int player)
    {
        auto turn = turnOf(kTable, player);
        turn->secondsToPlay = turn->totalTime = model()->summary->speed.getTimeToPlay();
        model()->playerTurn = turn;
        emit model()->turnStarted(turn);
    }

private slots:
    void cleanup()
    {
        game = nullptr;
        f.reset();
    }

    // Each thing the model says changes what it names; said by another table's model it changes
    // nothing.
    void callbackChangesItsView_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("table");
        const QList<GameOp> ops{GameOp::playerTurnStarted, GameOp::turnTimeChanged,   GameOp::playerActed,
                                GameOp::betsCollected,     GameOp::winnersAnnounced,  GameOp::tableReset,
                                GameOp::gameStatusChanged, GameOp::chipsMovedFromPot, GameOp::chipsMovedToPot,
                                GameOp::rabbitHuntingRequested, GameOp::showCardsRequested, GameOp::addonOffered,
                                GameOp::chatMessageReceived, GameOp::activePlayerChanged, GameOp::variantChanged,
                                GameOp::tournamentEnded};
        for (GameOp op : ops) {
            QTest::addRow("%d own", toInt(op)) << toInt(op) << kTable;
            QTest::addRow("%d other", toInt(op)) << toInt(op) << kOther;
        }
        // Table 0 (a message without a table id), which has no window.
        QTest::addRow("11 none") << toInt(GameOp::playerActed) << -1;
        QTest::addRow("4 none") << toInt(GameOp::chipsMovedFromPot) << -1;
        QTest::addRow("28 none") << toInt(GameOp::turnTimeChanged) << -1;
        QTest::addRow("27 none") << toInt(GameOp::showCardsRequested) << -1;
    }
    void callbackChangesItsView()
    {
        QFETCH(int, op);
        QFETCH(int, table);
        QVERIFY(openStillTable());
        auto mix = std::make_shared<MixTableDetails>();
        mix->currentVariant = Variant2::omaha;
        model()->summary->mixRotation = mix;
        // The window's table's model, or another table's.
        ActiveTableModel other(table < 0 ? 0 : table);
        ActiveTableModel* t = table == kTable ? model().get() : &other;
        const Look before = lookOf(game);
        QCOMPARE(before.active, std::optional<int>(1));
        QVERIFY(before.seconds[1] > 0);
        QCOMPARE(before.bets[0], 40.0);
        const int sounds = SoundManager::shared()->playCount();

        // What the engine writes in the model before it tells the window of its own table.
        const bool own = table == kTable;
        switch (GameOp(op)) {
        case GameOp::playerTurnStarted:
            if (own) {
                startTurn(botAt(3));
                break;
            }
            emit t->turnStarted(turnOf(table, botAt(3)));
            break;
        case GameOp::turnTimeChanged:
            if (own) {
                model()->playerTurn->secondsToPlay = 17;
                model()->playerTurn->isTimebank = true;
            }
            emit t->turnTimeChanged(botAt(1));
            break;
        case GameOp::playerActed: emit t->playerActed(botAt(1), 0); break;
        case GameOp::betsCollected: emit t->betsCollected(); break;
        case GameOp::winnersAnnounced: {
            // A seated winner, and the user, who watches (a winner without a seat has no flight).
            auto w = winnersOf(table, botAt(2), 60);
            w->winners.append(w->winners.first());
            w->winners.last().playerID = TableWindowFixture::me;
            if (own)
                model()->playerTurn.reset();
            emit t->winnersAnnounced(w);
            break;
        }
        case GameOp::tableReset: emit t->tableReset(); break;
        case GameOp::gameStatusChanged: {
            auto s = std::make_shared<GameStatusChange>();
            s->tableID = table;
            s->status = GameStatusType::showdown;
            if (own)
                model()->gameStatus = s;
            emit t->gameStatusChanged(s->status);
            break;
        }
        case GameOp::chipsMovedFromPot: emit t->chipsMovedFromPot(botAt(3), 25); break;
        case GameOp::chipsMovedToPot: emit t->chipsMovedToPot(botAt(3), 25); break;
        case GameOp::rabbitHuntingRequested: emit t->rabbitHuntingRequested(botAt(2)); break;
        case GameOp::showCardsRequested: emit t->showCardsRequested(ShowCardsRequest{10}); break;
        case GameOp::addonOffered: emit t->addonOffered(AddonOffer{TableWindowFixture::me, 10}); break;
        case GameOp::chatMessageReceived: emit t->chatLineReceived(botAt(4), QStringLiteral("nice hand")); break;
        case GameOp::activePlayerChanged: {
            auto draw = std::make_shared<PlayerTurnCardsReturnChange>();
            draw->tableID = table;
            draw->playerID = botAt(4);
            emit t->drawTurnStarted(draw);
            break;
        }
        case GameOp::variantChanged: emit t->variantChanged(); break;
        case GameOp::tournamentEnded:
            model()->tournamentID = kTable; // the window's table plays in a tournament of that id
            emit t->tournamentEnded(table);
            break;
        default: QFAIL("no case");
        }
        const Look after = lookOf(game);
        if (table != kTable) {
            QVERIFY2(after == before, qPrintable(after.text() + QStringLiteral("\n was ") + before.text()));
            QCOMPARE(model()->info->players[2]->value, 0);
            QCOMPARE(game->gameContainerView()->seatCell(4)->chatBubble()->lastMessage, std::nullopt);
            return;
        }

        Look want = before;
        switch (GameOp(op)) {
        case GameOp::playerTurnStarted:
            // The clock starts again at the table speed's seconds on the new seat only.
            want.active = 3;
            want.seconds[1] = 0;
            want.seconds[3] = model()->summary->speed.getTimeToPlay();
            QVERIFY(want.seconds[3] > 0);
            break;
        case GameOp::turnTimeChanged: want.seconds[1] = 17; break;
        case GameOp::playerActed:
            // Nobody acts; the seats redraw from the model, which has no turn either.
            want.active = std::nullopt;
            want.seconds[1] = 0;
            break;
        case GameOp::betsCollected:
            // Both bets take off; the seats' chips are empty from the start of the flight.
            want.flying = 2;
            want.bets[0] = want.bets[2] = 0;
            break;
        case GameOp::winnersAnnounced:
            // The pot leaves the row and flies to the winner, the toast slides in, the winner
            // hears his sound; the clock stops but the seat stays marked.
            want.flying = 1;
            want.pots = 0;
            want.bets[2] = 0;
            want.toasts = 1;
            want.seconds[1] = 0;
            QCOMPARE(SoundManager::shared()->playCount(), sounds + 1);
            break;
        case GameOp::tableReset:
            want.active = std::nullopt;
            want.seconds[1] = 0;
            want.bets = after.bets; // the seats redraw from the model
            break;
        case GameOp::gameStatusChanged:
            want.status = GameStatusType(GameStatusType::showdown).stringValue();
            want.seconds[1] = 0;
            QVERIFY(game->preBettingButtonsView()->isHidden());
            break;
        case GameOp::chipsMovedFromPot:
        case GameOp::chipsMovedToPot: want.flying = 1; break;
        case GameOp::rabbitHuntingRequested:
        case GameOp::variantChanged: want.toasts = 1; break;
        case GameOp::showCardsRequested:
        case GameOp::addonOffered: want.popup = true; break;
        case GameOp::chatMessageReceived:
            QCOMPARE(game->gameContainerView()->seatCell(4)->chatBubble()->lastMessage, QStringLiteral("nice hand"));
            break;
        case GameOp::activePlayerChanged:
            want.active = 4;
            want.seconds[1] = 0;
            break;
        case GameOp::tournamentEnded: want.alerts = 1; break;
        default: break;
        }
        QVERIFY2(after == want, qPrintable(after.text() + QStringLiteral("\n want ") + want.text()));
        if (op == toInt(GameOp::variantChanged) || op == toInt(GameOp::rabbitHuntingRequested)) {
            const QString text = toasts(game).first()->findChild<QWidget*>(QStringLiteral("toastLabel"))->property("text").toString();
            QVERIFY2(text == QStringLiteral("Rabbit hunting requested by Carmen") || text == Variant2(Variant2::omaha).getStringName(),
                     qPrintable(text));
        }
        QVERIFY(settled(game));
    }

    // The flights end on their targets and leave nothing behind: a bet lands on the main pot row,
    // a paid pot (a run-it-twice pot from its own row) on the winner's chip.
    void chipsLandWhereTheyGo_data()
    {
        QTest::addColumn<bool>("twice");
        QTest::newRow("main pot") << false;
        QTest::newRow("run-it-twice pot") << true;
    }
    void chipsLandWhereTheyGo()
    {
        QFETCH(bool, twice);
        QVERIFY(openStillTable());
        Animations::setSpeedFactor(1);
        TableContainerView* t = game->gameContainerView();
        // Where each flight ends, taken when the chip leaves.
        QList<QRect> landed;
        struct Watch : QObject {
            QList<QRect>* out;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Hide || e->type() == QEvent::DeferredDelete)
                    if (auto* w = qobject_cast<QWidget*>(o); w && !out->contains(w->geometry()))
                        out->append(w->geometry());
                return false;
            }
        } watch;
        watch.out = &landed;

        emit model()->betsCollected();
        QCOMPARE(t->flyingChips().size(), 2);
        for (ChipView* chip : t->flyingChips())
            chip->installEventFilter(&watch);
        // On its way a chip shows its picture and amount where a still chip of its amount and
        // height has them, and looks the same to the pixel.
        const auto drawn = [](QWidget* w) {
            QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        const auto itemsAsStill = [t, drawn](ChipView* chip) {
            ChipView still;
            still.setAmount(chip->moneyAmount(), model()->tableCurrency(), bySize(TableSizing::kChipFonts, t->size()));
            still.resize(chip->size());
            Anchors::layoutSubtree(&still);
            return chip->chipIcon()->geometry() == still.chipIcon()->geometry()
                   && chip->moneyAmountLabel()->geometry() == still.moneyAmountLabel()->geometry()
                   && chip->moneyAmountLabel()->text() == still.moneyAmountLabel()->text()
                   && drawn(chip) == drawn(&still);
        };
        const QList<ChipView*> betChips = t->flyingChips();
        ChipView* first = t->flyingChips().first();
        const QPoint start = first->pos();
        QTRY_VERIFY(first->pos() != start);
        QVERIFY(itemsAsStill(first));
        QVERIFY(settled(game));
        const QRect row = t->firstPotChipView()->geometry();
        QVERIFY(!landed.isEmpty());
        // A landed chip kept for the next flights holds no picture of its items.
        for (ChipView* chip : betChips)
            QVERIFY(chip && !chip->holdsItems() && chip->chipIcon()->isVisibleTo(chip));
        for (const QRect& r : std::as_const(landed))
            QCOMPARE(r.topLeft(), row.topLeft());

        landed.clear();
        const PotDetail pot{60, 0, 0, twice, false};
        model()->info->pots = {pot};
        t->refreshPots();
        Anchors::layoutSubtree(TableWindowFixture::windowOf(game));
        const QRect source = (twice ? t->r2tPotChipView() : t->firstPotChipView())->geometry();
        t->animatePotToWinners(3, pot, std::nullopt);
        QCOMPARE(t->flyingChips().size(), 1);
        ChipView* flying = t->flyingChips().first();
        QCOMPARE(flying->geometry(), source);
        QCOMPARE(flying->moneyAmount(), 60.0); // the pot's own amount
        // A chip kept from the flights before shows as a new one.
        QVERIFY(betChips.contains(flying));
        QVERIFY(itemsAsStill(flying));
        QVERIFY(model()->info->pots.isEmpty());
        QVERIFY(t->firstPotChipView()->potViews().isEmpty() && t->r2tPotChipView()->potViews().isEmpty());
        flying->installEventFilter(&watch);
        QVERIFY(settled(game));
        ChipView* seatChip = nullptr;
        for (ChipView* chip : t->playerChipViews())
            if (chip->tag() == 3)
                seatChip = chip;
        QVERIFY(seatChip);
        QCOMPARE(landed.size(), 1);
        QVERIFY(std::abs(landed.first().center().x() - seatChip->geometry().center().x()) <= 1);
        QVERIFY(std::abs(landed.first().center().y() - seatChip->geometry().center().y()) <= 1);
        QVERIFY(t->findChildren<ChipView*>(QStringLiteral("flyingChip")).isEmpty());

        // A seat no chip carries sends nothing to the pot.
        t->animateSeatToPot(42, 10);
        t->animateBetToPot(42);
        QVERIFY(t->flyingChips().isEmpty());
        Animations::setSpeedFactor(0);
    }

    // Hand after hand of flights (every seat's bet to the pot, the pots straight on to the
    // winners while the bets still fly): after the first hand the window makes and deletes no
    // chip, and the kept chips still land where they go.
    void steadyFlightsMakeNoChips()
    {
        QVERIFY(openStillTable());
        Animations::setSpeedFactor(1);
        TableContainerView* t = game->gameContainerView();
        QWidget* window = TableWindowFixture::windowOf(game);
        QSet<ChipView*> known;
        int deleted = 0;
        QObject counting; // goes before `deleted`
        for (int hand = 0; hand < 4; ++hand) {
            auto info = model()->info;
            // The first hand has the most pots: the later ones need no chip more.
            const int potCount = hand % 2 == 0 ? 3 : 1;
            info->pots.clear();
            for (int i = 0; i < potCount; ++i)
                info->pots.append(PotDetail {100 * (i + 1) + hand, 0, i, false, false});
            t->refreshPots();
            Anchors::layoutSubtree(window);
            const QRect row = t->firstPotChipView()->geometry();

            struct Watch : QObject {
                QList<QPoint> landed;
                bool eventFilter(QObject* o, QEvent* e) override
                {
                    if (e->type() == QEvent::Hide)
                        landed.append(static_cast<QWidget*>(o)->pos());
                    return false;
                }
            } watch;
            // Two betting rounds whose chips are in the air together.
            int betting = 0;
            for (int round = 0; round < 2; ++round) {
                for (const auto& player : info->players)
                    if (!player->isEmpty()) {
                        player->betAmount = 10 * (hand + round + 1) + player->seatNumber;
                        ++betting;
                    }
                t->updateSeats();
                Anchors::layoutSubtree(window); // the bets as the player sees them
                emit model()->betsCollected();
                QCOMPARE(t->flyingChips().size(), betting);
                for (ChipView* chip : t->flyingChips())
                    chip->installEventFilter(&watch); // once each
            }
            const QList<PotDetail> pots = info->pots;
            for (qsizetype i = 0; i < pots.size(); ++i)
                t->animatePotToWinners(info->players[i]->seatNumber, pots[i]);
            QCOMPARE(t->flyingChips().size(), betting + pots.size());
            QVERIFY(settled(game));
            QCOMPARE(watch.landed.size(), betting);
            for (const QPoint& at : std::as_const(watch.landed))
                QCOMPARE(at, row.topLeft());
            QVERIFY(t->firstPotChipView()->potViews().isEmpty());

            const QList<ChipView*> now = window->findChildren<ChipView*>();
            if (hand == 0) {
                for (ChipView* chip : now) {
                    known.insert(chip);
                    connect(chip, &QObject::destroyed, &counting, [&deleted] { ++deleted; });
                }
                continue;
            }
            QCOMPARE(deleted, 0);
            for (ChipView* chip : now)
                QVERIFY2(known.contains(chip), qPrintable(QStringLiteral("a chip made in hand %1").arg(hand + 1)));
        }
        Animations::setSpeedFactor(0);
    }

    // A window whose table has gone from the engine, and one whose view never loaded, hear
    // everything their table's model says without failing; the second builds nothing.
    void missingModelOrViewEndsSilently()
    {
        QVERIFY(openStillTable());
        const auto gone = model();
        TableManager::shared()->removeActiveTable(kTable);
        hearEverything(*gone, botAt(2));
        QVERIFY(settled(game));
        QVERIFY(game->gameContainerView()->flyingChips().isEmpty());

        auto otherTable = std::make_shared<ActiveTableModel>(kOther);
        TableManagerTestAccess::add(otherTable);
        GameViewController unloaded(kOther);
        unloaded.gameListener()->start();
        QCOMPARE(unloaded.gameListener()->listenedModel(), otherTable.get());
        hearEverything(*otherTable, TableWindowFixture::me);
        QTest::qWait(400); // the delayed redraws
        QVERIFY(!unloaded.isViewLoaded());
    }

    // The room's hand ends with a payout: the window hears the chips move to each winner, they
    // fly and land, and the stacks are redrawn.
    void roomPaysOutWithChipMoves()
    {
        TableWindowFixture fx;
        QVERIFY(fx.start());
        fx.addTable(812, 6, 6);
        struct Moves : testsupport::CallbackCounter {
            using CallbackCounter::CallbackCounter;
            QList<int> paid;
            void chipsMovedFromPot(int, qint64 amount) override { paid.append(int(amount)); }
        } counter(812);
        GameViewController* g = fx.open(812, 6);
        QVERIFY(g);
        QTRY_VERIFY_WITH_TIMEOUT(counter.winners >= 1 && !counter.paid.isEmpty(), 15000);
        fx.room->setActionDelay(60'000);
        QVERIFY(std::all_of(counter.paid.begin(), counter.paid.end(), [](int v) { return v > 0; }));
        QVERIFY(settled(g));
        QVERIFY(g->gameContainerView()->findChildren<ChipView*>(QStringLiteral("flyingChip")).isEmpty());
    }
};

QTEST_MAIN(TestGameViewControllerCallbacks)
#include "tst_gameviewcontrollercallbacks.moc"
