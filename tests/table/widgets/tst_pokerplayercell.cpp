// The seat: which seats show, the empty look, clicks, the clock bar, status and shown-hand texts,
// size classes with their hole cards, draw counts, the chat bubble and the dealer button.

#include "engine/room/tst_room_table_support.h"
#include "engine/skin/Skin.h"
#include "tst_tablescene_scene.h"

#include "engine/protocol/NotificationNames.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/PlayerTurnChange.h"
#include "table/widgets/SeatLook.h"
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/SingleCardView.h"
#include "table/widgets/ClockBar.h"
#include "table/widgets/DealerButtonGlint.h"
#include "table/widgets/TableBeat.h"
#include "widgets/ImageViews.h"
#include "table/widgets/TableCardBack.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A null picture gives 0, so two missing pictures compare as equal.
qint64 keyOf(const QPixmap& p) { return p.isNull() ? 0 : p.cacheKey(); }

// A table of the local room with computer players in the first seats after seat 0; the user
// watches it, or sits at seat 0. No hand is dealt.
struct RoomTable {
    // The room's table definition is changed before WatchedTable gets it: buy-ins from 100 to 2000
    // make room for the 1000 chips bought below. A step that fails or takes over 5 seconds returns
    // early and leaves ok false, so a test checks ok before it uses the table.
    RoomTable(RoomFixture& f, int id, int seats, int bots, bool seated)
        : watched(f, [&] {
              auto d = f.def(id, seats, bots);
              d.minBuyIn = 100;
              d.maxBuyIn = 2000;
              return d;
          }())
    {
        if (!watched.ready())
            return;
        // Sitting down takes two answers from the room. The seat is taken, the room asks for the
        // buy-in, the chips are bought, and the model then reports the user as seated.
        if (seated) {
            Socket::shared()->takeSeat(id, 0);
            if (!QTest::qWaitFor([this] { return watched.window.count(GameOp::buyInRequested) > 0; }, 5000))
                return;
            Socket::shared()->buyChips(id, 1000, -1);
            if (!QTest::qWaitFor([this] { return watched.model->info && watched.model->info->isSeated(); }, 5000))
                return;
        }
        ok = true;
    }
    std::shared_ptr<ActiveTableModel> model() const { return watched.model; }
    // Built from the fixture, so the tests declare the fixture first and it is destroyed after the
    // table.
    WatchedTable watched;
    bool ok = false;
};

// Runs the layout passes that are waiting (a pass in one view can call for one in another).
void settle(QWidget* root)
{
    // A layout pass may post new requests, which the next round delivers. Four rounds are a fixed
    // limit, so views that keep asking for layout cannot hang the test.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        Anchors::layoutSubtree(root);
    }
}

std::shared_ptr<Player> seatedPlayer(const std::shared_ptr<ActiveTableModel>& m, int seat)
{
    // Gives null when the table, its info or the seat is missing, so a caller can pass the result
    // on. The seat number is expected to be 0 or more.
    return m && m->info && seat < m->info->players.size() ? m->info->players[seat] : nullptr;
}

// A still table for the look's cases: seats 0 to 3 taken by players 1000 to 1003 (seat 3 is the
// viewer's when he sits), seats 4 and 5 empty; player 1001 to act.
struct LookTable {
    std::shared_ptr<ActiveTableModel> table = std::make_shared<ActiveTableModel>();
    // As made, the viewer has no seat at this table. The words "seated" and "mine" make him player
    // 1003.
    SeatViewer viewer;
    // Whether the seat is marked as acting. This is kept apart from playerTurn, because the clock
    // needs both to agree.
    bool acting = false;
    // The seat whose look is taken. Seat 1 holds player 1001, the one to act.
    int seat = 1;
    LookTable()
    {
        table->tableID = 40;
        table->info = std::make_shared<TableInfo>();
        table->info->tableID = 40;
        table->info->handNumber = 7;
        for (int i = 0; i < 6; ++i)
            table->info->players.append(i < 4 ? Player::createMock(i) : Player::empty(i));
        auto turn = std::make_shared<PlayerTurnChange>();
        turn->tableID = 40;
        turn->playerID = 1001;
        // 9 seconds of 12 are the clock values that the expected looks repeat.
        turn->secondsToPlay = 9;
        turn->totalTime = 12;
        table->playerTurn = turn;
    }
    // The table and viewer of a case, by the words of `setup`.
    explicit LookTable(const QString& setup) : LookTable()
    {
        // Starts from the plain table above and lets the words change it. Words are matched whole,
        // their order in the text does not matter, and a word not handled here changes nothing.
        const QStringList has = setup.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        viewer.showsOthersShownHands = !has.contains(QStringLiteral("noShownHands"));
        viewer.showsEmptySeats = has.contains(QStringLiteral("showEmpty"));
        viewer.size = has.contains(QStringLiteral("verySmall")) ? TableSizeClass::verySmall : TableSizeClass::medium;
        // "mine" implies that the viewer sits, and it also moves the look to his seat 3. "seated"
        // alone seats him there but leaves the look where it was.
        if (has.contains(QStringLiteral("seated")) || has.contains(QStringLiteral("mine")))
            viewer.playerID = 1003;
        if (has.contains(QStringLiteral("mine")))
            seat = 3;
        if (has.contains(QStringLiteral("empty")))
            seat = 4;
        if (has.contains(QStringLiteral("tournament")))
            table->tournamentID = 5;
        if (has.contains(QStringLiteral("replay")))
            table->tableID = TableIDs::replay;
        if (has.contains(QStringLiteral("showdown")))
            phase(GameStatusType::showdown);
        if (has.contains(QStringLiteral("otherTurn")))
            table->playerTurn->playerID = 1002;
        acting = has.contains(QStringLiteral("acting"));
        // Taken after the words that choose the seat, as the reference stays with the seat chosen
        // at this moment. The flags below then go to the right player.
        Player& p = player();
        p.isAllIn = has.contains(QStringLiteral("allIn"));
        // The status words are checked one after another, so with more than one of them the last
        // check wins.
        if (has.contains(QStringLiteral("sitOut")))
            p.status = PlayerStatus::sitOut;
        if (has.contains(QStringLiteral("disconnected")))
            p.status = PlayerStatus::disconnected;
        if (has.contains(QStringLiteral("statusEmpty")))
            p.status = PlayerStatus::empty;
        // One open card and one without a face, which the look has to turn into a face-down entry.
        if (has.contains(QStringLiteral("cards")))
            p.cards = QList<Card>{Card(0, 14, true), Card()};
        p.isFolded = has.contains(QStringLiteral("folded"));
        if (has.contains(QStringLiteral("strength"))) {
            HandStrength strength;
            strength.description = QStringLiteral("Two Pair, Kings and Sevens");
            p.handStrength = strength;
        }
        p.isDealer = has.contains(QStringLiteral("dealer"));
        p.isPro = has.contains(QStringLiteral("pro"));
        p.hasNote = has.contains(QStringLiteral("note"));
        p.bounty = has.contains(QStringLiteral("bounty")) ? 500 : 0;
        // Draw counts are kept by player ID, not by seat number.
        if (has.contains(QStringLiteral("draws")))
            table->tripleDrawValues.insert(p.playerID, {2, 1, 0});
    }
    // Works for an empty seat too, since seats 4 and 5 hold empty Player objects and not null
    // pointers.
    Player& player() { return *table->info->players[seat]; }
    // Puts a new status object in place. Before the first call the table has no phase.
    void phase(int status)
    {
        table->gameStatus = std::make_shared<GameStatusChange>();
        table->gameStatus->status = status;
    }
    // Worked out anew at each call, so a change made to the table or the viewer between two calls
    // shows in the second.
    SeatLook look() const { return seatLookOf(*table, seatPlayer(*table, seat), acting, viewer); }
};
} // namespace

// The tests work at two levels. Those built on LookTable compute a look from plain data, or hand
// it to a seat directly, and need no room. Those built on RoomTable go through a local room and
// the seat's refresh(), so they also cover the way from the table model to the look.
class TestPokerPlayerCell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        qputenv("POKER_ROOM_DIR", dir_.path().toUtf8());
        UserDefaults::setPath(dir_.filePath(QStringLiteral("settings.ini")));
        // The shared data source is dropped after the settings path has changed and is then made
        // again, so that it starts from the temporary settings and not from ones read earlier.
        SkinControllerDataSource::resetShared();
        SkinControllerDataSource::shared();
    }
    void init()
    {
        // Qt runs this before each test function and each of its data rows. A test may therefore
        // change the skin, the empty-seat option or the card back without putting them back, but
        // the theme and the language are not reset here.
        Skin::shared()->setSkinID(SkinIDs::house);
        UserDefaults::saveShowEmptySeatTo(false);
        UserDefaults::setValue(SkinControllerDataSource::keyFor(SkinHeaderSection::cardBack), 1);
    }

    // A seat's look from the table, the seat and the viewer alone, with no widget: what shows,
    // the line under the name, the frame, the clock, the cards and the sizes.
    void seatLook_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("detailKind");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<double>("clock");
        QTest::addColumn<bool>("cards");
        QTest::addColumn<double>("cardScale");
        using D = SeatLook::Detail;
        const QString def = QStringLiteral("player_frame_default"), folded = QStringLiteral("player_frame_folded");
        const QString active = QStringLiteral("player_frame_active"), take = QStringLiteral("take_a_seat");
        // The sit-out text carries a line break for a button. The seat shows it on one line in
        // capitals, so the expected text is made the same way.
        const QString sitOut = String::sitout().remove(QLatin1Char('\n')).remove(QLatin1Char('\r')).toUpper();
        QTest::newRow("stack") << "" << false << "Player 2" << int(D::stack) << "10,000" << def << 0.0 << false << 1.0;
        QTest::newRow("all in") << "allIn" << false << "Player 2" << int(D::allIn) << String::allIn() << def << 0.0 << false << 1.0;
        // The status wins over the all-in mark: a player who sits out shows that text in the
        // folded frame, even with isAllIn set.
        QTest::newRow("all in, sitting out") << "allIn sitOut" << false << "Player 2" << int(D::status) << sitOut << folded << 0.0 << false << 1.0;
        QTest::newRow("disconnected") << "disconnected" << false << "Player 2" << int(D::status) << String::disconnect() << folded << 0.0 << false << 1.0;
        // Folding takes the cards off and changes the frame, but the line under the name still
        // shows the stack.
        QTest::newRow("folded") << "cards folded" << false << "Player 2" << int(D::stack) << "10,000" << folded << 0.0 << false << 1.0;
        QTest::newRow("cards") << "cards" << false << "Player 2" << int(D::stack) << "10,000" << def << 0.0 << true << 1.0;
        // The clock needs three things: the seat is marked as acting, the turn belongs to its
        // player, and it is not the showdown. The next three rows take away one of them each and
        // expect 0. The active frame depends on the mark alone.
        QTest::newRow("acting: the clock runs") << "acting" << false << "Player 2" << int(D::stack) << "10,000" << active << 9.0 << false << 1.0;
        QTest::newRow("turn not marked here: no clock") << "" << false << "Player 2" << int(D::stack) << "10,000" << def << 0.0 << false << 1.0;
        QTest::newRow("acting at the showdown: no clock") << "acting showdown" << false << "Player 2" << int(D::stack) << "10,000" << active << 0.0 << false << 1.0;
        QTest::newRow("acting, someone else's turn") << "acting otherTurn" << false << "Player 2" << int(D::stack) << "10,000" << active << 0.0 << false << 1.0;
        // A shown hand replaces the stack at the showdown, if the viewer's settings allow it. The
        // two rows below drop one condition each and fall back to the stack.
        QTest::newRow("shown hand at the showdown") << "strength showdown" << false << "Player 2" << int(D::shownHand) << "Two Pair, Kings and Sevens" << def << 0.0 << false << 1.0;
        QTest::newRow("shown hand, skin without it") << "strength showdown noShownHands" << false << "Player 2" << int(D::stack) << "10,000" << def << 0.0 << false << 1.0;
        QTest::newRow("shown hand before the showdown") << "strength" << false << "Player 2" << int(D::stack) << "10,000" << def << 0.0 << false << 1.0;
        // The viewer's own cards are drawn larger, by 1.35, or by 1.6 at the smallest size. His
        // own hand strength is not written on his seat, even at the showdown.
        QTest::newRow("own seat: own cards larger") << "mine cards strength showdown" << false << "Player 4" << int(D::stack) << "10,000" << def << 0.0 << true << 1.35;
        QTest::newRow("own cards at the smallest size") << "mine cards verySmall" << false << "Player 4" << int(D::stack) << "10,000" << def << 0.0 << true << 1.6;
        QTest::newRow("empty, watching") << "empty" << false << String::takeASeat() << int(D::none) << "" << take << 0.0 << false << 1.0;
        // For a viewer who already sits, an empty seat is hidden, and its name changes from the
        // invitation to the plain empty text. The option shows the seat but keeps the plain text.
        QTest::newRow("empty, seated") << "empty seated" << true << String::empty() << int(D::none) << "" << take << 0.0 << false << 1.0;
        QTest::newRow("empty, seated, shown by option") << "empty seated showEmpty" << false << String::empty() << int(D::none) << "" << take << 0.0 << false << 1.0;
        // In a tournament or a replay nobody can sit down, so the empty seat is hidden, in the
        // tournament row even with the option on.
        QTest::newRow("empty, tournament") << "empty tournament showEmpty" << true << "" << int(D::none) << "" << take << 0.0 << false << 1.0;
        QTest::newRow("empty, replay") << "empty replay" << true << String::takeASeat() << int(D::none) << "" << take << 0.0 << false << 1.0;
        // The player object is still at seat 1 but its status is empty, and that is enough for the
        // whole empty look.
        QTest::newRow("player leaving an emptied seat") << "statusEmpty" << false << String::takeASeat() << int(D::none) << "" << take << 0.0 << false << 1.0;
    }
    void seatLook()
    {
        QFETCH(QString, setup);
        QFETCH(bool, hidden);
        QFETCH(QString, name);
        QFETCH(int, detailKind);
        QFETCH(QString, detail);
        QFETCH(QString, frame);
        QFETCH(double, clock);
        QFETCH(bool, cards);
        QFETCH(double, cardScale);
        const QStringList has = setup.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        LookTable t(setup);
        Player& p = t.player();
        const SeatLook look = t.look();
        QCOMPARE(look.hidden, hidden);
        QCOMPARE(look.name, name);
        QCOMPARE(int(look.detailKind), detailKind);
        QCOMPARE(look.detail, detail);
        QCOMPARE(look.frame, frame);
        QCOMPARE(look.clockSeconds, clock);
        // The total stays 12 also when the clock is stopped, so a stopped clock is told by its
        // seconds.
        QCOMPARE(look.clockTotal, 12.0);
        QCOMPARE(look.cardsShown, cards);
        QCOMPARE(look.cardScale, cardScale);
        // Enlarged cards have no lift. Cards at normal scale take theirs from the table of sizes.
        QCOMPARE(look.cardLift, cardScale > 1 ? 0.0 : bySize(SeatLook::kCardLifts, t.viewer.size));
        QCOMPARE(look.textSize, bySize(SeatLook::kTextSizes, t.viewer.size));
        QCOMPARE(look.faded, has.contains(QStringLiteral("replay")));
        if (cards) // the face-down card is none
            QVERIFY((look.cards == SeatCards{QList<std::optional<Card>>{Card(0, 14, true), std::nullopt}}));
        // The same inputs, the same look; any input the seat shows changes it.
        QVERIFY(t.look() == look);
        if (!look.empty) {
            // One chip more has to change the look where the stack is written. Where another text
            // stands in its place, either result passes.
            p.chips += 1;
            QVERIFY(!(t.look() == look) || look.detailKind != SeatLook::Detail::stack);
        }
    }

    // A seat shows its look: the texts' colours and alignment, and a look shown again changes
    // nothing; the clock comes from the look alone.
    void seatShowsItsLook()
    {
        LookTable t;
        t.acting = true;
        QWidget host;
        host.resize(500, 300);
        auto* seat = BaseView::make<PokerPlayerCell>(&host);
        // The seat at position 1 has its stack aligned to the right. The longer texts checked
        // below are centred or coloured, and the alignment must follow the look.
        seat->setCellPosition(1);
        seat->setGeometry(100, 100, 200, 70);
        seat->showLook(t.look());
        host.show();
        settle(&host);
        QCOMPARE(seat->detailLabel()->text(), QStringLiteral("10,000"));
        QCOMPARE(seat->detailLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(seat->clockSeconds(), 9.0);
        QVERIFY(!seat->timeBankLine()->isHidden());
        QCOMPARE(seat->frameArtwork().cacheKey(), SkinImages::named(QStringLiteral("player_frame_active")).cacheKey());

        t.player().isAllIn = true;
        // With no seconds left the line of the clock is hidden, while the total stays as it was.
        t.table->playerTurn->secondsToPlay = 0;
        seat->showLook(t.look());
        QCOMPARE(seat->detailLabel()->text(), String::allIn());
        QCOMPARE(seat->detailLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(seat->timeBankLine()->isHidden());

        // The player is still all in here, so this also shows that the shown hand comes before the
        // all-in text.
        HandStrength flush;
        flush.description = QStringLiteral("A Flush, Ace high");
        t.player().handStrength = flush;
        t.phase(GameStatusType::showdown);
        seat->showLook(t.look());
        QCOMPARE(seat->detailLabel()->text(), QStringLiteral("A Flush, Ace high"));
        QCOMPARE(seat->detailLabel()->textColor(), Colors::accentText());

        // The same look again leaves the views alone.
        seat->detailLabel()->setText(QStringLiteral("untouched"));
        // The label was changed behind the seat's back. As the look equals the last one, the seat
        // skips its update and the odd text stays. The second argument forces the update and
        // brings the right text back.
        seat->showLook(t.look());
        QCOMPARE(seat->detailLabel()->text(), QStringLiteral("untouched"));
        seat->showLook(t.look(), true);
        QCOMPARE(seat->detailLabel()->text(), QStringLiteral("A Flush, Ace high"));
    }

    // A seat drawn over and over shows what a seat drawn once shows: A, then B, then A again
    // each look exactly like a new seat given only that look (pixels, texts, the items shown and
    // where, the clock).
    void seatRedrawnShowsWhatANewSeatShows_data()
    {
        // The pairs are chosen so that one look has something the other lacks: a badge, cards, a
        // clock, a size or the seat itself. An update that sets a thing but forgets to take it
        // away then fails on one of the two changes.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("stack, all in") << "" << "allIn";
        QTest::newRow("clock runs, stops") << "acting" << "";
        QTest::newRow("acting, all in at the showdown") << "acting" << "allIn showdown";
        QTest::newRow("player, empty seat") << "dealer cards" << "empty";
        QTest::newRow("empty seat shown, hidden") << "empty" << "empty seated";
        QTest::newRow("cards, folded") << "cards" << "cards folded";
        QTest::newRow("badges, none") << "dealer pro note bounty" << "";
        QTest::newRow("badges, other badges") << "dealer bounty" << "pro note";
        QTest::newRow("shown hand, stack") << "strength showdown" << "strength";
        QTest::newRow("sitting out, disconnected") << "sitOut" << "disconnected";
        QTest::newRow("draw counts, none") << "draws cards" << "cards";
        QTest::newRow("own cards, smallest size") << "mine cards" << "mine cards verySmall";
        QTest::newRow("replay, watching") << "empty replay" << "empty";
    }
    void seatRedrawnShowsWhatANewSeatShows()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        // The LookTable is gone at the end of the line. The look is kept as a value and does not
        // need the table any more.
        const SeatLook lookA = LookTable(a).look();
        const SeatLook lookB = LookTable(b).look();
        // The redrawn seat and the fresh ones have the same host size, position and geometry, so
        // coordinates and pixels can be compared directly.
        struct Seat {
            QWidget host;
            PokerPlayerCell* seat = nullptr;
            Seat()
            {
                host.resize(400, 300);
                seat = BaseView::make<PokerPlayerCell>(&host);
                seat->setCellPosition(3);
                seat->setGeometry(100, 150, 200, 70);
                host.show();
            }
        };
        // What a seat shows beside its pixels; the clock bar and the glinting dealer button are
        // left out of the pixels (they move with time) and compared here instead.
        const auto state = [](PokerPlayerCell* seat) {
            // Collects the state as text lines, so a difference is readable in the test's output.
            QStringList out;
            const auto item = [&](const char* name, QWidget* w) {
                // A label with no text shows nothing wherever it is.
                const auto* label = qobject_cast<LabelText*>(w);
                // Geometry is written only for an item that shows. A hidden one may keep its old
                // place, since nobody sees it.
                const bool shown = seat->itemShown(w) && !(label && label->text().isEmpty());
                out << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(shown).arg(
                    shown ? QString::number(w->geometry().x()) + QLatin1Char(',')
                            + QString::number(w->geometry().y()) + QLatin1Char(' ') + QString::number(w->width())
                            + QLatin1Char('x') + QString::number(w->height())
                                       : QString());
            };
            out << QStringLiteral("seat %1 %2 %3").arg(seat->isHidden()).arg(Animations::opacity(seat)).arg(seat->toolTip());
            for (LabelText* l : {seat->playerNameLabel(), seat->detailLabel()})
                out << l->text() + QLatin1Char('|') + l->textColor().name() + QLatin1Char('|')
                           + QString::number(int(l->alignment())) + QLatin1Char('|') + l->font().toString()
                           + QLatin1Char('|') + QString::number(l->maximumNumberOfLines());
            item("name", seat->playerNameLabel());
            item("detail", seat->detailLabel());
            item("avatar", seat->profileImageView());
            item("dealer", seat->dealerImage());
            item("pro", seat->markImage());
            item("note", seat->noteIcon());
            item("bounty", seat->bountyAmountLabelView());
            item("cards", seat->cardsView());
            item("clock", seat->timeBankLine());
            out << QStringLiteral("frame %1 avatar %2").arg(keyOf(seat->frameArtwork())).arg(keyOf(seat->profileImageView()->image()));
            QStringList cards;
            for (const auto& c : seat->cardsView()->cards())
                cards << (c ? c->text() : QStringLiteral("back"));
            out << QStringLiteral("hole cards %1 at %2").arg(cards.join(QLatin1Char(' '))).arg(seat->cardsView()->cardHeight());
            QStringList draws;
            for (int v : seat->drawCardsAmountLabel()->values())
                draws << QString::number(v);
            out << QStringLiteral("draws %1 mark %2 %3").arg(draws.join(QLatin1Char(' '))).arg(seat->drawCardsAmountLabel()->activeIndex())
                       .arg(Animations::opacity(seat->drawCardsAmountLabel()));
            // These are the seconds the look gave, not how far the bar has run since, so the two
            // seats compare equal whenever they were drawn.
            out << QStringLiteral("clock %1 %2 %3").arg(seat->timeBankLine()->isHidden()).arg(seat->timeBankLine()->isAnchoredRight())
                       .arg(seat->clockSeconds());
            return out;
        };
        const auto pixels = [](PokerPlayerCell* seat) {
            // The host is grabbed, not the seat, because items such as the hole cards lie outside
            // the seat's own rectangle.
            QImage image = seat->parentWidget()->grab().toImage();
            QPainter p(&image);
            // The two moving items are covered with a flat colour. Their animation cannot spoil
            // the comparison then, but a wrong place or size still shows.
            for (QWidget* moving : {static_cast<QWidget*>(seat->timeBankLine()), static_cast<QWidget*>(seat->dealerImage())})
                if (moving->isVisible())
                    p.fillRect(QRect(moving->mapTo(seat->parentWidget(), QPoint()), moving->size()), Qt::magenta);
            return image;
        };
        // The bar's position is time dependent, so it is compared by itself with a tolerance and
        // not among the texts.
        const auto fractionOf = [](PokerPlayerCell* seat) { return seat->timeBankLine()->fraction(); };

        Seat redrawn;
        redrawn.seat->showLook(lookA);
        settle(&redrawn.host);
        // The kept seat has already shown A. It now gets B and then A again, so both directions of
        // the change are compared.
        for (const SeatLook* look : {&lookB, &lookA}) {
            redrawn.seat->showLook(*look);
            Seat fresh;
            fresh.seat->showLook(*look);
            settle(&redrawn.host);
            settle(&fresh.host);
            QCOMPARE(state(redrawn.seat), state(fresh.seat));
            // The two bars started a moment apart, hence the tolerance of a twentieth of the bar.
            QVERIFY(std::abs(fractionOf(redrawn.seat) - fractionOf(fresh.seat)) < 0.05);
            // Pictures may load and cards settle after the look: the two end alike.
            QTRY_VERIFY(pixels(redrawn.seat) == pixels(fresh.seat));
        }
    }

    // Which seats show, by the table's seat count, the user's seat, the option and the kind of
    // table; and what an empty seat shows.
    void whichSeatsShow_data()
    {
        QTest::addColumn<int>("seats");
        QTest::addColumn<bool>("seated");
        QTest::addColumn<bool>("showEmpty");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("emptyName");
        // Six seats, three computer players (seats 1 to 3); seat 0 is the user's when seated.
        QTest::newRow("6 watching") << 6 << false << false << "cash" << 6 << String::takeASeat();
        QTest::newRow("6 watching, option on") << 6 << false << true << "cash" << 6 << String::takeASeat();
        // The three computer players and the user make 4 seats. With the option on, the two empty
        // seats are added and the count is 6.
        QTest::newRow("6 seated") << 6 << true << false << "cash" << 4 << QString();
        QTest::newRow("6 seated, option on") << 6 << true << true << "cash" << 6 << String::empty();
        // Just the three computer players show, although the option is on.
        QTest::newRow("6 tournament") << 6 << false << true << "tournament" << 3 << QString();
        QTest::newRow("6 replay") << 6 << false << true << "replay" << 3 << QString();
        QTest::newRow("10 watching") << 10 << false << false << "cash" << 10 << String::takeASeat();
        QTest::newRow("10 seated") << 10 << true << false << "cash" << 4 << QString();
        // With two seats there is one computer player, min(3, 2 - 1), and the other seat shows as
        // free.
        QTest::newRow("2 watching") << 2 << false << false << "cash" << 2 << String::takeASeat();
    }
    void whichSeatsShow()
    {
        QFETCH(int, seats);
        QFETCH(bool, seated);
        QFETCH(bool, showEmpty);
        QFETCH(QString, kind);
        QFETCH(int, shown);
        QFETCH(QString, emptyName);
        RoomFixture f;
        QVERIFY(f.connect()); // a settings file of the case's own
        // Stored after the fixture has connected, since connecting brings a settings file of its
        // own. An option stored earlier would be in the other file.
        UserDefaults::saveShowEmptySeatTo(showEmpty);
        // The table ID is built from the seat count and the user's state, such as 5261 for six
        // seats with the user seated. Leaving at least one seat without a computer player keeps
        // seat 0 free.
        RoomTable table(f, 5200 + seats * 10 + (seated ? 1 : 0), seats, std::min(3, seats - 1), seated);
        QVERIFY(table.ok);
        auto model = table.model();
        // The room deals cash tables, so the other kinds are made by changing the ID on a copy.
        // The watched model itself stays a cash table.
        if (kind == QLatin1String("tournament")) {
            model = copyOfTable(*model);
            model->tournamentID = 77;
        } else if (kind == QLatin1String("replay")) {
            model = copyOfTable(*model);
            model->tableID = TableIDs::replay;
        }
        scene::TableScene scene(TableSizeClass::medium);
        scene.refresh(model);
        // Shown before counting, because isVisible() is false for a widget whose window is not
        // shown.
        scene.show();
        int visible = 0;
        PokerPlayerCell* empty = nullptr;
        for (PokerPlayerCell* seat : scene.seats) {
            visible += seat->isVisible() ? 1 : 0;
            if (seat->isVisible() && seat->isEmptySeat())
                empty = seat;
        }
        QCOMPARE(visible, shown);
        // In a tournament or a replay no empty seat may show, and there is nothing further to
        // check.
        if (emptyName.isEmpty() && kind != QLatin1String("cash")) {
            QVERIFY(!empty);
            return;
        }
        // A seated user without the option sees no empty seat, so the checks of its look have
        // nothing to work on.
        if (!empty)
            return;
        QCOMPARE(empty->playerNameLabel()->text(), emptyName);
        // The empty look is the take-a-seat artwork, also after the language changes.
        QCOMPARE(keyOf(empty->frameArtwork()), keyOf(SkinImages::macTakeASeat()));
        QCOMPARE(keyOf(empty->profileImageView()->image()),
                 keyOf(seated && showEmpty ? SkinImages::defaultAvatar() : SkinImages::macAvatarTakeASeat()));
        // The language change writes the texts again and must not swap the artwork for that of a
        // taken seat.
        empty->localize();
        QCOMPARE(keyOf(empty->frameArtwork()), keyOf(SkinImages::macTakeASeat()));
    }

    // Every seat's click reaches the table window: an empty seat is taken, a player's seat opens
    // the note on him.
    void seatClicksReachTheOwner()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        RoomTable table(f, 5301, 6, 3, false);
        QVERIFY(table.ok);
        scene::TableScene scene(TableSizeClass::medium);
        QList<int> clicked;
        // The scene reports the place around the table, not the seat number, so the expected
        // values go through positionOf.
        scene.onSeatClicked = [&](int p) { clicked << p; };
        scene.refresh(table.model());
        scene.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scene));
        // Seat 0 is free because the user only watches, and seat 1 holds a computer player.
        const int emptyPos = scene::TableScene::positionOf(*table.model(), 0, 6);
        const int playerPos = scene::TableScene::positionOf(*table.model(), 1, 6);
        QVERIFY(scene.seats[emptyPos]->isEmptySeat());
        QVERIFY(!scene.seats[playerPos]->isEmptySeat());
        QTest::mouseClick(scene.seats[playerPos], Qt::LeftButton, {}, QPoint(30, 20));
        QCOMPARE(clicked, QList<int>{playerPos});
        QTest::mouseClick(scene.seats[emptyPos], Qt::LeftButton, {}, QPoint(30, 20));
        QCOMPARE(clicked, (QList<int>{playerPos, emptyPos}));
        // A click on a label of the seat reaches the seat too.
        QTest::mouseClick(scene.seats[emptyPos], Qt::LeftButton, {},
                          scene.seats[emptyPos]->playerNameLabel()->geometry().center());
        QCOMPARE(clicked, (QList<int>{playerPos, emptyPos, emptyPos}));
    }

    // The clock bar shows the look's fraction of its full length at once and runs on by itself for
    // one tick's second (the room's next tick moves it on): no layout of the seat, and only the
    // strip the bar's end leaves is painted again.
    void clockBar_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("shown");
        // A seat 200 x 70: the avatar is 60 wide, so the full bar is 200 - 60 - 16 = 124.
        QTest::newRow("half") << 6.5 << 13.0 << 62 << 52 << true;
        // The width is 124 * seconds / total, and "after" is the same with one second less. The
        // full clock goes from 124 to 124 * 12 / 13 = 114, and half a clock from 62 to 124 * 5.5 /
        // 13 = 52.
        QTest::newRow("full") << 13.0 << 13.0 << 124 << 114 << true;
        // 124 / 13 is 9.5, rounded to 10, and a second later the bar has run out.
        QTest::newRow("last second") << 1.0 << 13.0 << 10 << 0 << true;
        QTest::newRow("stopped") << 0.0 << 13.0 << 0 << 0 << false;
        // More seconds than the total, or a total of 0, give an empty bar and no division by zero.
        // The bar still counts as shown because there are seconds left. With 0 seconds it is
        // hidden.
        QTest::newRow("beyond the total") << 20.0 << 13.0 << 0 << 0 << true;
        QTest::newRow("no total") << 5.0 << 0.0 << 0 << 0 << true;
    }
    void clockBar()
    {
        QFETCH(double, seconds);
        QFETCH(double, total);
        QFETCH(int, width);
        QFETCH(int, after);
        QFETCH(bool, shown);
        RoomFixture f;
        QVERIFY(f.connect());
        RoomTable table(f, 5302, 6, 3, false);
        QVERIFY(table.ok);
        QWidget host;
        host.resize(400, 300);
        auto* seat = BaseView::make<PokerPlayerCell>(&host);
        seat->setCellPosition(3);
        seat->setGeometry(100, 100, 200, 70);
        seat->refresh(table.model(), seatedPlayer(table.model(), 1), TableSizeClass::medium);
        host.show();
        settle(&host);
        // The expected widths rest on this avatar width, so it is checked before them.
        QCOMPARE(seat->profileImageView()->width(), 60);
        // Records how wide the region of each paint event is. Returning false lets the event go on
        // to the bar, so it still paints.
        struct Paints : QObject {
            QList<int> widths;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    widths.append(static_cast<QPaintEvent*>(e)->region().boundingRect().width());
                return false;
            }
        } paints;
        ClockBar* bar = seat->timeBankLine();
        // Installed before the look is given, so that the first full paint is recorded too.
        bar->installEventFilter(&paints);
        // Starts from the look the seat has, so only the clock differs and the rest of the seat
        // needs no update.
        SeatLook look = seat->look();
        look.clockTotal = total;
        look.clockSeconds = seconds;
        seat->showLook(look);
        settle(&host);
        QCOMPARE(!bar->isHidden(), shown);
        QVERIFY(qAbs(bar->shownWidth() - width) <= 2); // the bar may have run on for a moment
        if (!shown)
            return;
        const QRect place = bar->geometry();
        QCOMPARE(place.width(), 124);
        QTRY_VERIFY(!paints.widths.isEmpty()); // the whole bar, once, as it shows
        // The full paint is dropped from the record. What follows comes from the running bar
        // alone.
        paints.widths.clear();
        // The bar stops by itself after its one second, and 3 seconds leave room for a slow
        // machine.
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isMoving(), 3000);
        QCOMPARE(bar->shownWidth(), after);
        // Running on changes what is drawn in the bar, not the widget's geometry, so the seat
        // needs no new layout.
        QCOMPARE(bar->geometry(), place);
        // Where the bar had some way to go, it must have painted, and each paint must be narrower
        // than half the bar. The steps uncover about 10 points in the whole second, so a full
        // repaint of 124 stands out.
        if (width - after > 2) {
            QVERIFY(!paints.widths.isEmpty());
            for (int w : std::as_const(paints.widths))
                QVERIFY2(w < 124 / 2, qPrintable(QString::number(w)));
        }
        // The next tick moves it on from where the room says.
        look.clockSeconds = seconds - 1;
        // This tick names the second at which the bar has just stopped, so its width stays where
        // it is and there is no jump.
        seat->showLook(look);
        QVERIFY(qAbs(bar->shownWidth() - after) <= 2);
    }

    void detailTexts()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        RoomTable table(f, 5303, 6, 3, false);
        QVERIFY(table.ok);
        auto model = table.model();
        QWidget host;
        auto* seat = BaseView::make<PokerPlayerCell>(&host);
        seat->setCellPosition(1);
        // A copy of the player, so the changes below do not touch the room's own table. The same
        // object is changed and given again for each text.
        auto p = std::make_shared<Player>(*seatedPlayer(model, 1));

        seat->refresh(model, p, TableSizeClass::medium);
        // A stack at a cash table is written with the currency sign.
        QVERIFY(seat->detailLabel()->text().contains(QLatin1Char('$')));
        QCOMPARE(seat->detailLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

        p->status = PlayerStatus::sitOut; // a sit-out text with a line break, on one line, upper case
        seat->refresh(model, p, TableSizeClass::medium);
        QCOMPARE(seat->detailLabel()->text(), String::sitout().remove(QLatin1Char('\n')).toUpper());
        // A word split with a hyphen over the button's two lines is written whole on the seat.
        String::setLanguage(QStringLiteral("de"));
        // The language change alone is not relied on here: the seat is refreshed to get its text
        // in German.
        seat->refresh(model, p, TableSizeClass::medium);
        const QString german = seat->detailLabel()->text();
        // English is put back before the comparison, since a failed check leaves the slot and
        // would leave German on for the tests after it.
        String::setLanguage(QStringLiteral("en"));
        QCOMPARE(german, QStringLiteral("AUSSETZEN"));
        p->status = PlayerStatus::disconnected;
        seat->refresh(model, p, TableSizeClass::medium);
        QCOMPARE(seat->detailLabel()->text(), String::disconnect());

        // The status has to be playing again first, because a status text would stand in front of
        // the all-in text.
        p->status = PlayerStatus::playing;
        p->isAllIn = true;
        seat->refresh(model, p, TableSizeClass::medium);
        QCOMPARE(seat->detailLabel()->text(), String::allIn());
        QCOMPARE(seat->detailLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(seat->detailLabel()->textColor(), QColor(Qt::white));

        // The player is still marked as all in. The empty status has to win and leave the line
        // blank.
        p->status = PlayerStatus::empty; // shown as an empty seat
        seat->refresh(model, p, TableSizeClass::medium);
        QVERIFY(seat->detailLabel()->text().isEmpty());
    }

    void shownHand_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<bool>("shows");
        QTest::newRow("other player") << SkinIDs::blueFelt << false << true;
        QTest::newRow("own seat") << SkinIDs::blueFelt << true << false;
        // The same hand at the showdown of another player, but under a skin whose seats do not
        // write shown hands.
        QTest::newRow("skin that hides shown hands") << SkinIDs::greenRoom << false << false;
    }
    void shownHand()
    {
        QFETCH(int, skin);
        QFETCH(bool, mine);
        QFETCH(bool, shows);
        // init() sets the house skin again before the next row, so it is not restored here.
        Skin::shared()->setSkinID(skin);
        RoomFixture f;
        QVERIFY(f.connect());
        RoomTable table(f, 5304, 6, 3, false);
        QVERIFY(table.ok);
        auto model = copyOfTable(*table.model());
        model->gameStatus = std::make_shared<GameStatusChange>();
        model->gameStatus->status = GameStatusType::showdown;
        auto p = std::make_shared<Player>(*seatedPlayer(model, 2));
        // The user only watches this table, so the copy is made his own by its player ID. That is
        // what the seat goes by.
        if (mine)
            p->playerID = RoomFixture::me;
        HandStrength strength;
        strength.description = QStringLiteral("Two Pair, Kings and Sevens");
        p->handStrength = strength;
        QWidget host;
        auto* seat = BaseView::make<PokerPlayerCell>(&host);
        seat->setCellPosition(2);
        seat->refresh(model, p, TableSizeClass::medium);
        // Compared as a yes or no, so one line serves the rows that show the hand and those that
        // must not.
        QCOMPARE(seat->detailLabel()->text() == strength.description, shows);
        if (shows)
            QCOMPARE(seat->detailLabel()->textColor(), Colors::accentText());
    }

    // Fonts and hole cards by size class, with a missing card back (a 2 : 3 placeholder).
    void sizeClasses_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("text");
        QTest::addColumn<double>("cardHeight");
        QTest::addColumn<double>("lift");
        QTest::addColumn<double>("note");
        // The columns follow the size class number: text size, card height, how far the cards
        // reach into the seat, and the width of the note icon. The lift levels off at 6 from
        // medium on and the icon at 30 from small on.
        QTest::newRow("verySmall") << 0 << 6.5 << 30.0 << 3.0 << 20.0;
        QTest::newRow("small") << 1 << 9.0 << 40.0 << 3.4 << 30.0;
        QTest::newRow("medium") << 2 << 11.0 << 50.0 << 6.0 << 30.0;
        QTest::newRow("big") << 3 << 13.0 << 65.0 << 6.0 << 30.0;
    }
    void sizeClasses()
    {
        QFETCH(int, size);
        QFETCH(double, text);
        QFETCH(double, cardHeight);
        QFETCH(double, lift);
        QFETCH(double, note);
        RoomFixture f;
        QVERIFY(f.connect());
        // Stored after connecting, in the settings file that the fixture uses. Number 99 has no
        // picture, so the card width follows from the placeholder's 2 : 3 and not from the
        // artwork.
        UserDefaults::setValue(SkinControllerDataSource::keyFor(SkinHeaderSection::cardBack), 99); // no such back
        QVERIFY(SkinControllerDataSource::cardBackImage().isNull());
        RoomTable table(f, 5305, 6, 3, false);
        QVERIFY(table.ok);
        auto p = std::make_shared<Player>(*seatedPlayer(table.model(), 1));
        // Cards without a face show as backs, and showsCardBacks is set with them.
        p->cards = QList<Card>{Card(), Card()}; // two face-down cards
        p->showsCardBacks = true;
        QWidget host;
        host.resize(600, 400);
        auto* seat = BaseView::make<PokerPlayerCell>(&host);
        seat->setCellPosition(1);
        seat->setGeometry(200, 200, 150, 52);
        seat->refresh(table.model(), p, TableSizeClass(size));
        host.show();
        QTest::qWait(130); // the cards are given again 0.1 s after a size change
        settle(&host);

        QCOMPARE(Fonts::sizeOf(seat->playerNameLabel()->font()), text);
        QCOMPARE(Fonts::sizeOf(seat->detailLabel()->font()), text);
        PlayerCardContainer* cards = seat->cardsView();
        // At medium size 50 * 2 / 3 is 33.3 wide. Two cards overlapping by half take one and a
        // half widths, 50 points, plus or minus one for rounding.
        const double w = cardHeight * 2 / 3; // the placeholder back is 2 : 3
        QCOMPARE(seat->holeCardWidth(), w);
        QCOMPARE(cards->cardHeight(), cardHeight);
        QVERIFY(qAbs(cards->width() - (w / 2 + 2 * w / 2)) <= 1);
        // The row of cards ends `lift` below the seat's top, centred on the seat's artwork.
        const QRectF row = cards->rowRect().translated(cards->pos());
        // The cards and the seat are placed in the same host, so after the shift by the
        // container's position both are in its coordinates and can be compared.
        QCOMPARE(qRound(row.bottom()), qRound(seat->y() + lift));
        QVERIFY2(qAbs(row.center().x() - (seat->x() + seat->width() / 2.0)) <= 1,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(row.x()).arg(row.width()).arg(seat->x())));
        QCOMPARE(seat->noteIcon()->width(), int(note));
        QCOMPARE(cards->cardViews().size(), 2);
        QCOMPARE(cards->cardViews()[0]->imageV()->image().deviceIndependentSize(), QSizeF(40, 60));

        // No cards: half a card wide.
        p->cards.reset();
        p->showsCardBacks = false;
        // The same player is given again without cards, and the seat must notice the change
        // although the object is the same.
        seat->refresh(table.model(), p, TableSizeClass(size));
        settle(&host);
        // The formula w / 2 + n * w / 2 with no cards leaves w / 2.
        QVERIFY(qAbs(cards->width() - w / 2) <= 1);
        UserDefaults::setValue(SkinControllerDataSource::keyFor(SkinHeaderSection::cardBack), 1);
    }

    void drawCounts_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<int>("phase"); // -1: none
        QTest::addColumn<int>("marked"); // -1: no pill marked
        // The phase decides which count is marked: the first draw marks index 0, the second index
        // 1, the final bet index 2. The turn would mark index 2 as well, but with two counts there
        // is no such pill.
        QTest::newRow("second draw") << QList<int>{2, 1} << int(GameStatusType::secondDraw) << 1;
        QTest::newRow("first draw") << QList<int>{3} << int(GameStatusType::firstDraw) << 0;
        QTest::newRow("turn marks a third draw that is not there") << QList<int>{2, 1} << int(GameStatusType::turn) << -1;
        QTest::newRow("third of three") << QList<int>{1, 0, 2} << int(GameStatusType::finalBet) << 2;
        QTest::newRow("no phase") << QList<int>{1, 2} << -1 << -1;
        QTest::newRow("no counts") << QList<int>{} << int(GameStatusType::secondDraw) << -1;
    }
    void drawCounts()
    {
        QFETCH(QList<int>, counts);
        QFETCH(int, phase);
        QFETCH(int, marked);
        RoomFixture f;
        QVERIFY(f.connect());
        RoomTable table(f, 5306, 6, 3, false);
        QVERIFY(table.ok);
        auto model = copyOfTable(*table.model());
        auto p = seatedPlayer(model, 1);
        // Takes away the phase that the live table may have, so the row with -1 really has none.
        model->gameStatus.reset();
        if (phase >= 0) {
            model->gameStatus = std::make_shared<GameStatusChange>();
            model->gameStatus->status = phase;
        }
        // With no counts the player gets no entry at all, which is how a game without draws looks
        // to the seat.
        if (!counts.isEmpty())
            model->tripleDrawValues.insert(p->playerID, counts);
        QWidget host;
        auto* seat = BaseView::make<PokerPlayerCell>(&host);
        seat->setCellPosition(1);
        seat->refresh(model, p, TableSizeClass::medium);
        ContainerLabelView* row = seat->drawCardsAmountLabel();
        const QList<LabelText*> pills = row->labels();
        QCOMPARE(pills.size(), counts.size());
        // Without counts the row is transparent, not removed.
        QCOMPARE(Animations::opacity(row), counts.isEmpty() ? 0.0 : 1.0);
        // Runs over the pills that exist, so a marked index of -1 means that each of them must
        // have the plain colour.
        for (int i = 0; i < pills.size(); ++i) {
            QCOMPARE(pills[i]->text(), QString::number(counts[i]));
            QCOMPARE(pills[i]->backgroundColor(),
                     i == marked ? ContainerLabelView::markedColor() : ContainerLabelView::plainColor());
        }
    }

    void drawCountsWidth()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        RoomTable table(f, 5307, 6, 3, false);
        QVERIFY(table.ok);
        auto model = copyOfTable(*table.model());
        auto p = seatedPlayer(model, 1);
        // Three counts make the text "1 2 3", whose width is measured below.
        model->tripleDrawValues.insert(p->playerID, {1, 2, 3});
        QWidget host;
        host.resize(500, 300);
        auto* seat = BaseView::make<PokerPlayerCell>(&host);
        seat->setCellPosition(1);
        seat->setGeometry(100, 100, 150, 52);
        seat->refresh(model, p, TableSizeClass::small); // the counts' font follows the size class ...
        seat->refresh(model, p, TableSizeClass::medium); // ... 11 points at medium
        const QFont font = seat->drawCardsAmountLabel()->labelFont();
        QCOMPARE(Fonts::sizeOf(font), 11.0);
        // The measuring rectangle is far wider than the text, so nothing wraps. The row is
        // expected to be the text width plus a fixed 33.
        const double text = QFontMetricsF(font).boundingRect(QRectF(0, 0, 100000, 19), Qt::AlignLeft, QStringLiteral("1 2 3")).width();
        QCOMPARE(seat->drawCountsWidth(), text + 33);
        settle(&host);
        QCOMPARE(seat->drawCardsAmountLabel()->height(), 19);
        QVERIFY(seat->drawCardsAmountLabel()->width() >= 19);
    }

    // The bubble keeps the last message. Where the table leaves room under the seat it lies
    // there, over no seat and no cards, and stays; where it has none (another seat under it, the
    // table's edge over its cards) it lies on the seat's upper edge and goes after a while; a
    // bubble taller than the room above the seat stays inside the table view all the same.
    void chatBubbleKeepsTheLastMessage_data()
    {
        QTest::addColumn<int>("seatY");
        QTest::addColumn<bool>("crowded"); // another seat right under this one
        QTest::addColumn<QString>("text");
        const QString longer = QStringLiteral("a much longer message that wraps over more than one line of the bubble");
        // A seat at y 200 in a host 400 high ends at 252, so the space beneath it is free for the
        // bubble.
        QTest::newRow("room under the seat") << 200 << false << longer;
        // The crowding seat starts 60 below this one, which is 52 high. The gap of 8 is too small
        // for a bubble.
        QTest::newRow("no room anywhere") << 80 << true << longer;
        // The bubble's lower edge would be at 20 + 0.4 * 52 = 40.8, rounded to 41. A bubble taller
        // than 41 cannot end there, so it starts at the table's top edge and ends at its own
        // height.
        QTest::newRow("no room, a long line at the top edge") << 20 << true << longer;
        // Without a space there is nowhere to wrap, so this row skips the check of the measured
        // size and is about the bubble staying inside the table.
        QTest::newRow("no room, one word of 130 letters at the top edge") << 20 << true << QString(130, QLatin1Char('w'));
    }
    void chatBubbleKeepsTheLastMessage()
    {
        QFETCH(int, seatY);
        QFETCH(bool, crowded);
        QFETCH(QString, text);
        RoomFixture f;
        QVERIFY(f.connect());
        RoomTable table(f, 5308, 6, 3, false);
        QVERIFY(table.ok);
        QWidget host;
        host.resize(600, 400);
        auto* seat = BaseView::make<PokerPlayerCell>(&host);
        seat->setCellPosition(0);
        seat->setGeometry(200, seatY, 150, 52);
        seat->refresh(table.model(), seatedPlayer(table.model(), 1), TableSizeClass::medium);
        PokerPlayerCell* below = nullptr;
        if (crowded) {
            below = BaseView::make<PokerPlayerCell>(&host);
            below->setCellPosition(5);
            below->setGeometry(200, seatY + 60, 150, 52);
            below->refresh(table.model(), seatedPlayer(table.model(), 2), TableSizeClass::medium);
        }
        host.show();
        settle(&host);
        // The time is shared by all bubbles, so the old value is kept and put back at the end. A
        // short time keeps the crowded rows quick.
        const double was = ChatBubble::coveringSeconds();
        ChatBubble::setCoveringSeconds(0.2);
        // Two messages in a row: the second has to replace the first in the same bubble.
        seat->showChatBubble(QStringLiteral("nice hand"));
        seat->showChatBubble(text);
        settle(&host);
        ChatBubble* bubble = seat->chatBubble();
        QCOMPARE(bubble->parentWidget(), &host); // above the seat, never clipped by it
        QVERIFY(bubble->isVisible());
        QCOMPARE(bubble->lbl()->text(), *bubble->lastMessage);
        if (text.contains(QLatin1Char(' '))) { // words wrapped in 140 points (one longer word is broken)
            const QRectF r = QFontMetricsF(Fonts::customBoldFont(11))
                                 .boundingRect(QRectF(0, 0, 140, 1000), Qt::TextWordWrap, *bubble->lastMessage);
            // The bubble is the wrapped text plus fixed margins, 37 across and 24 down, with one
            // point for rounding.
            QVERIFY(qAbs(bubble->width() - (r.width() + 37)) <= 1);
            QVERIFY(qAbs(bubble->height() - (r.height() + 24)) <= 1);
        }
        // The last child is on top in Qt's stacking order, so no seat added earlier can cover the
        // bubble.
        QCOMPARE(host.children().last(), bubble); // drawn above every seat item
        const QRectF shown(bubble->geometry());
        QVERIFY2(host.rect().contains(bubble->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(bubble->x()).arg(bubble->y()).arg(bubble->width()).arg(bubble->height())));
        if (!crowded) {
            QVERIFY(!shown.intersects(QRectF(seat->geometry())));
            QVERIFY(!shown.intersects(seat->cardZone()));
            QVERIFY(!seat->chatBubbleLeaves());
            // Twice the covering time set above. A bubble that wrongly counted as covering the
            // seat would be gone by now.
            QTest::qWait(400);
            QVERIFY(bubble->isVisible()); // until the next message
        } else {
            // On the seat's upper edge, or as near it as the table's top edge lets it.
            QCOMPARE(bubble->geometry().bottom() + 1, std::max(qRound(seat->y() + 0.4 * seat->height()), bubble->height()));
            // A bubble that lies over the seat has to go, as it hides the player's name and stack.
            // The seat under it must stay visible when it does.
            QVERIFY(seat->chatBubbleLeaves());
            QTRY_VERIFY(!bubble->isVisible());
            QVERIFY(below->isVisible());
        }
        ChatBubble::setCoveringSeconds(was);
    }

    void dealerButtonFollowsTheTheme()
    {
        QWidget host;
        auto* seat = BaseView::make<PokerPlayerCell>(&host);
        // The house skin has the button's frames: it glints in a loop.
        QVERIFY(seat->dealerImage()->shouldLoop());
        // The same frames are counted again by key in the glint test.
        QCOMPARE(seat->dealerImage()->loopingImages.size(), 21);
        // A theme without them: the still button.
        UserDefaults::useTheme(true);
        // The theme takes effect at the seat with the notification. It is posted three times to
        // show that repeating it does not bring the loop back.
        UserDefaults::setThemeTo(QStringLiteral("christmas"));
        for (int i = 0; i < 3; ++i)
            postNotification(NotificationNames::themeChanged);
        QVERIFY(!seat->dealerImage()->shouldLoop());
        QCOMPARE(keyOf(seat->dealerImage()->image()), keyOf(SkinImages::macDealer()));
        // init() does not switch the theme off, so this test does it itself. The glint must also
        // come back without a new seat being made.
        UserDefaults::useTheme(false);
        postNotification(NotificationNames::themeChanged);
        QVERIFY(seat->dealerImage()->shouldLoop());
    }

    // The button glints only while it shows; the frames where it rests (equal pictures) are one
    // picture held as long, so a whole glint draws fewer pictures than it has frames, and each
    // picture it draws looks different from the one before (also where the loop comes round).
    void dealerButtonGlintsWhileShown()
    {
        LookTable t;
        QWidget host;
        host.resize(500, 300);
        auto* seat = BaseView::make<PokerPlayerCell>(&host);
        seat->setCellPosition(1);
        seat->setGeometry(100, 100, 200, 70);
        // The plain look has no dealer button, so the glint must not run yet although its frames
        // are loaded.
        SeatLook look = t.look();
        seat->showLook(look);
        host.show();
        AspectFitImage* button = seat->dealerImage();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(!button->isVisible());
        QVERIFY(!seat->dealerButtonGlints());

        look.dealer = true;
        seat->showLook(look);
        QTRY_VERIFY(button->isVisible());
        QVERIFY(seat->dealerButtonGlints());
        // The frames differ by key even where their pixels are equal. Pictures drawn alike are
        // therefore found by comparing pixels further down.
        QSet<qint64> frames;
        for (const QPixmap& frame : std::as_const(button->loopingImages))
            frames.insert(frame.cacheKey());
        QCOMPARE(frames.size(), 21);
        // One whole glint: from a picture until it comes back.
        const qint64 first = button->contents().cacheKey();
        // Follows the picture on the button, by key for a change and by pixels for a change that
        // can be seen.
        qint64 last = first;
        QImage lastPixels = button->contents().toImage();
        int drawn = 0;
        int drawnAlike = 0; // new pictures with the pixels of the one before
        // Ends when the first picture comes back after more than one change, which is one full
        // round. The step back to the first picture is compared too, so the join of the loop is
        // covered. A button standing still runs into the 5 seconds and fails.
        QVERIFY(QTest::qWaitFor([&] {
            const qint64 now = button->contents().cacheKey();
            if (now != last) {
                ++drawn;
                last = now;
                const QImage pixels = button->contents().toImage();
                drawnAlike += pixels == lastPixels ? 1 : 0;
                lastPixels = pixels;
            }
            return drawn > 1 && now == first;
        }, 5000));
        QVERIFY(frames.contains(first));
        // More than one picture, but fewer than the 21 frames, shows that resting frames have been
        // joined into longer holds.
        QVERIFY2(drawn > 1 && drawn < 21, qPrintable(QString::number(drawn)));
        QCOMPARE(drawnAlike, 0);

        look.dealer = false;
        // Taking the button away must stop the glint, not just hide it, or it would go on using
        // time unseen.
        seat->showLook(look);
        QVERIFY(!button->isVisible());
        QVERIFY(!seat->dealerButtonGlints());
    }

    // The button goes while it glints (its view is dropped before the seat): the glint watched it
    // to the end and stops.
    void dealerButtonDeletedWhileItGlints()
    {
        QWidget host;
        auto* button = new AspectFitImage(QPixmap(), QRect(), &host);
        button->resize(24, 24);
        // The glint stands on the stack and does not own the button, so it outlives it when the
        // button is deleted below.
        DealerButtonGlint glint(button);
        glint.loadFrames();
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTRY_VERIFY(glint.isRunning());
        // Deleting a child takes it out of its parent's list, so the host does not delete it a
        // second time at the end of the test.
        delete button;
        QTRY_VERIFY(!glint.isRunning());
    }

    // The glint and a running clock step on one beat: the window draws both in the same frames,
    // not once for each of them.
    void glintAndClockShareFrames()
    {
        LookTable t;
        QWidget host;
        host.resize(500, 300);
        auto* seat = BaseView::make<PokerPlayerCell>(&host);
        seat->setCellPosition(1);
        seat->setGeometry(100, 100, 200, 70);
        SeatLook look = t.look();
        look.dealer = true;
        // A full clock of 13 seconds cannot run out during the two and a half seconds measured
        // here.
        look.clockTotal = 13;
        look.clockSeconds = 13;
        seat->showLook(look);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(seat->dealerButtonGlints());
        QVERIFY(seat->timeBankLine()->isMoving());
        // Counts the update requests of the window. Qt gathers the waiting paints of its child
        // widgets into one such request, so the count is the number of frames drawn.
        struct Frames : QObject {
            int frames = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                frames += e->type() == QEvent::UpdateRequest;
                return false;
            }
        } window;
        // Counts the paints of a single widget. Together with the window's frames it tells whether
        // two widgets were painted in the same frame or in separate ones.
        struct Changes : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                paints += e->type() == QEvent::Paint;
                return false;
            }
        } clock, button;
        host.installEventFilter(&window);
        seat->timeBankLine()->installEventFilter(&clock);
        seat->dealerImage()->installEventFilter(&button);
        QElapsedTimer watch;
        watch.start();
        // Two and a half seconds: a whole glint, the clock ticked on by the room each second.
        for (int second = 1; second <= 3; ++second) {
            // Waits 1, 1 and 0.5 seconds while the clock is set to 12, 11 and 10, as the room's
            // ticks would do.
            QTest::qWait(second < 3 ? 1000 : 500);
            look.clockSeconds = 13 - second;
            seat->showLook(look);
        }
        // The beats are counted from the time that really passed, since the waits can take longer
        // than asked for.
        const qint64 beats = watch.elapsed() / TableBeat::kBeatMs;
        // Makes sure that both were moving. The frame limit below would mean little if one of them
        // had stood still.
        QVERIFY2(clock.paints > beats / 2 && button.paints > 2,
                 qPrintable(QStringLiteral("%1 %2").arg(clock.paints).arg(button.paints)));
        // Two timers out of step would add up to more frames than there are beats. The 2 extra
        // allow for frames at the start and the end.
        QVERIFY2(window.frames <= beats + 2,
                 qPrintable(QStringLiteral("%1 frames in %2 beats").arg(window.frames).arg(beats)));
    }

    void refreshWithoutATableChangesNothing()
    {
        QWidget host;
        auto* seat = BaseView::make<PokerPlayerCell>(&host);
        // Called before the seat has had a look, so it must cope with having nothing to write
        // again.
        seat->localize();
        // Without a table there is no look to work out. The seat stays as it was made: no name, no
        // frame and not hidden.
        seat->refresh(nullptr, nullptr, TableSizeClass::medium);
        QVERIFY(seat->playerNameLabel()->text().isEmpty());
        QVERIFY(seat->frameArtwork().isNull());
        QVERIFY(!seat->isHidden());
    }

    void cardPickingSwitchesOnOnce()
    {
        QWidget host;
        auto* seat = BaseView::make<PokerPlayerCell>(&host);
        PlayerCardContainer* cards = seat->cardsView();
        cards->setCards(QList<std::optional<Card>>{Card(0, 14, true), Card(2, 13, true)});
        QList<int> first, second;
        // Picking is switched on twice with different handlers. The second call must replace the
        // handler even though picking is already on.
        seat->setCardSelection(true, [&](const QList<int>& picked) { first = picked; });
        seat->setCardSelection(true, [&](const QList<int>& picked) { second = picked; });
        QVERIFY(cards->cardViews()[1]->onClick);
        // The click handler takes the tag, which counts from 1. The second card passes 2 and is
        // reported as index 1.
        cards->cardViews()[1]->onClick(cards->cardViews()[1]->tag());
        QCOMPARE(second, QList<int>{1});
        QCOMPARE(first, QList<int>{}); // the first handler was replaced
        // Switching off takes the click handler from the cards and clears the pick, and it accepts
        // having no callback.
        seat->setCardSelection(false, nullptr);
        QVERIFY(!cards->cardViews()[1]->onClick);
        QCOMPARE(cards->selectedIndexes(), QList<int>{});
    }

private:
    // Holds the settings and the room's data for the whole run, and is removed with the test
    // object.
    QTemporaryDir dir_;
};

QTEST_MAIN(TestPokerPlayerCell)
#include "tst_pokerplayercell.moc"
