// Hole cards: card frames, picking cards of a draw hand by clicks, face-down cards; and the row of
// draw counts.

#include "engine/core/UserDefaults.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "table/widgets/ContainerLabelView.h"
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/SingleCardView.h"
#include "table/widgets/TableCardBack.h"
#include "widgets/platform/Animations.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Cards = QList<std::optional<Card>>;
// An entry without a value stands for a face-down card.
const Cards threeDown {std::nullopt, std::nullopt, std::nullopt};

// A container whose cards are 60 high, shown.
struct Shown {
    // The container is 80 high and its cards 60, which leaves 20 points above the row: a resting
    // card has its top at 20, a picked one at 0.
    Shown()
    {
        host.resize(300, 200);
        cards = BaseView::make<PlayerCardContainer>(&host);
        cards->setGeometry(50, 50, 80, 80);
        cards->setCardHeight(60);
        host.show();
    }
    QWidget host;
    PlayerCardContainer* cards = nullptr;
};

// One hand as a seat shows it: cards written "As Td* 9h^ ?" (* dimmed, ^ the winning card raised,
// ? face down), whether the user picks cards, and his pick.
struct Hand {
    QString cards;
    bool picking = false;
    // Indexes from 0 in the order of picking. show() passes them on only when picking is set.
    QList<int> picks;
};

// Reads one word per card: "Td*" gives the card "Td" dimmed, "?" gives a face-down entry. Both
// marks are looked for at the end of the word, so a card can carry one of them. Extra spaces are
// skipped, and an empty text gives no cards.
Cards parse(const QString& text)
{
    Cards out;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("?")) {
            out.append(std::nullopt);
            continue;
        }
        Card card = Card::fromText(word.left(2));
        card.isPublic = true;
        card.isDimmed = word.endsWith(QLatin1Char('*'));
        card.isShifted = word.endsWith(QLatin1Char('^'));
        out.append(card);
    }
    return out;
}

// The order matters. Switching picking off clears an earlier pick before the new cards come, and
// the picks are set last, when there are cards to raise. An empty pick is set too, because new
// cards alone would keep the old one.
void show(PlayerCardContainer* container, const Hand& hand)
{
    container->setSelectionEnabled(hand.picking);
    container->setCards(parse(hand.cards));
    if (hand.picking)
        container->setSelectedIndexes(hand.picks);
}

// Everything the card views show and do, in stacking order: what a player sees and can click.
QStringList cardsState(PlayerCardContainer* container)
{
    // Describes the container as lines of text, so that a failed comparison prints what differs.
    // Views hidden in the container are left out, and the number of listed card views is added at
    // the end, so a spare view that is still listed is noticed.
    QStringList out;
    // Qt keeps child widgets in stacking order, so the order of the lines also shows which card
    // covers which.
    for (QObject* child : container->children()) {
        auto* view = qobject_cast<SingleCardView*>(child);
        if (!view || !view->isVisibleTo(container))
            continue;
        const QRect g = view->geometry();
        // The face is compared by a hash of its pixels, not by cache key, so two pictures drawn
        // separately still count as equal when they look alike.
        const QImage face = view->imageV()->image().toImage();
        out << QStringLiteral("tag %1 at %2,%3 %4x%5 face %6 %7 selected %8 dimmed %9 clickable %10 moving %11")
                   .arg(view->tag())
                   .arg(g.x())
                   .arg(g.y())
                   .arg(g.width())
                   .arg(g.height())
                   .arg(qHashBits(face.constBits(), size_t(face.sizeInBytes())))
                   .arg(view->card ? view->card->text() : QStringLiteral("down"))
                   .arg(view->isSelected)
                   .arg(view->isDimmedShown())
                   .arg(bool(view->onClick))
                   .arg(Animations::isAnimating(view, QStringLiteral("frame")));
    }
    out << QStringLiteral("%1 listed").arg(container->cardViews().size());
    return out;
}
} // namespace

// Lets QList<Hand> be used as a data column. The macro specialises a Qt template and so has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Hand)

class TestPlayerCardContainer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        UserDefaults::setPath(dir_.filePath(QStringLiteral("settings.ini")));
        // With a factor of 0 the tests can read positions right after a pick.
        // newCardsStopTheLastMove is the one that needs real movement, and it sets the factor to 1
        // for itself.
        Animations::setSpeedFactor(0); // animated frames land at once
        // No stored card back: face-down cards show the 2 : 3 placeholder (40 x 60).
        UserDefaults::setValue(SkinControllerDataSource::keyFor(SkinHeaderSection::cardBack), 99);
    }

    void cardFrames_data()
    {
        QTest::addColumn<QList<int>>("picked");
        QTest::addColumn<QList<int>>("tops"); // in the view; the row is its upper 60 points
        QTest::newRow("none picked") << QList<int>{} << QList<int>{20, 20, 20};
        QTest::newRow("middle picked") << QList<int>{1} << QList<int>{20, 0, 20};
        // The picks are given out of order to show that the frames depend on which cards are
        // picked, not on when.
        QTest::newRow("all picked") << QList<int>{2, 0, 1} << QList<int>{0, 0, 0};
    }
    void cardFrames()
    {
        QFETCH(QList<int>, picked);
        QFETCH(QList<int>, tops);
        Shown s;
        s.cards->setCards(threeDown);
        s.cards->setSelectedIndexes(picked);
        const QList<SingleCardView*> views = s.cards->cardViews();
        QCOMPARE(views.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // 2 : 3 cards 60 high are 40 wide, half a card apart.
            QCOMPARE(views[i]->geometry(), QRect(20 * i, tops[i], 40, 60));
            // Tags count from 1 while picks count from 0: the card with tag 2 is index 1.
            QCOMPARE(views[i]->tag(), i + 1);
            QCOMPARE(views[i]->isDimmedShown(), picked.contains(i)); // a face-down card dims only while picked
        }
    }

    void winningCardStandsAFifthLower()
    {
        Shown s;
        Card winner(3, 14, true);
        winner.isShifted = true;
        s.cards->setCards(Cards {winner, Card(1, 13, true)});
        const QSizeF face = winner.image(false).deviceIndependentSize();
        // A face-up card takes its width from its own picture's proportions at a height of 60, not
        // from the 2 : 3 placeholder. The second card starts half that width along.
        const double w = 60 * face.width() / face.height();
        // The top of 12 is 60 / 5. The winner therefore stands 8 points above its neighbour at 20
        // and 12 below where a picked card would be.
        QCOMPARE(s.cards->cardViews()[0]->geometry(), QRectF(0, 12, w, 60).toRect());
        QCOMPARE(s.cards->cardViews()[1]->geometry(), QRectF(w / 2, 20, w, 60).toRect());
    }

    void picksFollowClicksInOrder_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("reported"); // the last report
        QTest::addColumn<int>("reports");
        QTest::newRow("two cards") << QList<int>{2, 0} << QList<int>{2, 0} << 2;
        QTest::newRow("picked and unpicked") << QList<int>{1, 1} << QList<int>{} << 2;
        // The reports run {0}, {0, 1}, {0, 1, 2}, {0, 2}: a second click takes the card out and
        // the others keep their order.
        QTest::newRow("all three, then one back") << QList<int>{0, 1, 2, 1} << QList<int>{0, 2} << 4;
    }
    void picksFollowClicksInOrder()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, reported);
        QFETCH(int, reports);
        Shown s;
        s.cards->setCards(threeDown);
        QList<QList<int>> seen;
        s.cards->cardSelectionChange = [&](const QList<int>& p) { seen << p; };
        s.cards->setSelectionEnabled(true);
        QVERIFY(QTest::qWaitForWindowExposed(&s.host));
        // The cards are 40 wide and 20 apart, so the point 5, 5 lies in the strip of a card that
        // its right neighbour leaves uncovered.
        for (int c : clicks)
            QTest::mouseClick(s.cards->cardViews()[c], Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(seen.size(), reports);
        QCOMPARE(seen.last(), reported);
        QCOMPARE(s.cards->selectedIndexes(), reported);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(s.cards->cardViews()[i]->isSelected, reported.contains(i));
            QCOMPARE(s.cards->cardViews()[i]->y(), reported.contains(i) ? 0 : 20);
        }
    }

    void clicksDoNothingWithPickingOff()
    {
        Shown s;
        s.cards->setCards(threeDown);
        int reports = 0;
        // The callback is set but picking is not switched on, so a count above 0 would mean that
        // the click got through.
        s.cards->cardSelectionChange = [&](const QList<int>&) { ++reports; };
        QVERIFY(QTest::qWaitForWindowExposed(&s.host));
        QTest::mouseClick(s.cards->cardViews()[0], Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(reports, 0);
        QVERIFY(s.cards->selectedIndexes().isEmpty());
    }

    void switchingPickingOffClearsThePick()
    {
        Shown s;
        s.cards->setCards(threeDown);
        QList<QList<int>> seen;
        s.cards->cardSelectionChange = [&](const QList<int>& p) { seen << p; };
        s.cards->setSelectionEnabled(true);
        s.cards->setSelectionEnabled(true); // no change: nothing happens
        // The handlers are called with the card's tag, so 2 and 3 pick the indexes 1 and 2.
        s.cards->cardViews()[1]->onClick(2);
        s.cards->cardViews()[2]->onClick(3);
        // Switching off reports the emptied pick as well, which is the third entry in the list.
        // The owner thus hears of the change without asking.
        s.cards->setSelectionEnabled(false);
        QCOMPARE(seen, (QList<QList<int>>{{1}, {1, 2}, {}}));
        for (SingleCardView* v : s.cards->cardViews()) {
            QVERIFY(!v->onClick);
            QVERIFY(!v->isSelected);
            QVERIFY(!v->isDimmedShown());
            QCOMPARE(v->y(), 20);
        }
    }

    void rebuiltCardsKeepThePick()
    {
        Shown s;
        // Picking is switched on before there are cards, so the views made afterwards must get
        // their click handlers from setCards.
        s.cards->setSelectionEnabled(true);
        s.cards->setCards(threeDown);
        s.cards->cardViews()[0]->onClick(1);
        // The same hand given again keeps the pick, and index 0 must come out selected, clickable
        // and raised, not merely listed as picked.
        s.cards->setCards(threeDown);
        QCOMPARE(s.cards->selectedIndexes(), QList<int>{0});
        QVERIFY(s.cards->cardViews()[0]->isSelected);
        QVERIFY(s.cards->cardViews()[0]->onClick);
        QCOMPARE(s.cards->cardViews()[0]->y(), 0);
    }

    void emptyAndFaceDownCards()
    {
        Shown s;
        s.cards->setCards(Cards {});
        QVERIFY(s.cards->cardViews().isEmpty());
        s.cards->layoutCardsAnimated(); // nothing to move
        s.cards->setCards(Cards {std::nullopt, Card(2, 12, true)});
        // Card back 99 does not exist, so the face-down card shows the 40 x 60 placeholder, while
        // the card beside it shows its own face.
        QCOMPARE(s.cards->cardViews()[0]->imageV()->image().deviceIndependentSize(), QSizeF(40, 60));
        QCOMPARE(s.cards->cardViews()[1]->imageV()->image().cacheKey(), Card(2, 12, true).image(false).cacheKey());
        // The engine's list: a card with no face is face down.
        s.cards->setCards(std::optional<QList<Card>>(QList<Card> {Card(), Card()}));
        QCOMPARE(s.cards->cards(), (Cards {std::nullopt, std::nullopt}));
    }

    // A seat's container keeps its card views from hand to hand; whatever it showed before, it
    // looks and acts as a fresh container showing the same hand.
    void reusedViewsLookFresh_data()
    {
        QTest::addColumn<QList<Hand>>("hands");
        const Hand holdem {QStringLiteral("As Kd")};
        const Hand omaha {QStringLiteral("2c 7h Jd Qs")};
        const Hand omaha6 {QStringLiteral("Ah Ad 3c 4c 9s Th")};
        const Hand draw {QStringLiteral("2c 3d 7h 9s Kc"), true, {3, 1}};
        // The hand after the draw: the two picked cards, at indexes 1 and 3, have been replaced
        // and the pick is empty.
        const Hand replaced {QStringLiteral("2c 4h 7h Ts Kc"), true, {}};
        // The sequences grow and shrink the number of cards, so views are added, put aside and
        // used again. In the draw rows the leftovers to look for are picks, click handlers and
        // raised positions.
        QTest::newRow("hold'em, Omaha, hold'em") << QList<Hand>{holdem, omaha, holdem};
        QTest::newRow("six cards, five, six") << QList<Hand>{omaha6, {QStringLiteral("? ? ? ? ?")}, omaha6};
        QTest::newRow("face down, shown with a winner, face down")
            << QList<Hand>{{QStringLiteral("? ?")}, {QStringLiteral("As^ Kd*")}, {QStringLiteral("? ?")}};
        // The empty braces are a hand with no cards and no picking.
        QTest::newRow("folded between hands") << QList<Hand>{holdem, {}, holdem};
        QTest::newRow("draw: picked, replaced, picked again") << QList<Hand>{draw, replaced, draw};
        QTest::newRow("draw game, then hold'em") << QList<Hand>{draw, holdem, draw};
        QTest::newRow("hold'em, then a draw game") << QList<Hand>{holdem, draw, {}, replaced};
    }
    void reusedViewsLookFresh()
    {
        QFETCH(QList<Hand>, hands);
        // The kept container lives through the whole sequence, while a new one is made for each
        // hand. The two are compared after every step, so a leftover is caught at the hand where
        // it first shows.
        Shown kept;
        QVERIFY(QTest::qWaitForWindowExposed(&kept.host));
        for (const Hand& hand : hands) {
            show(kept.cards, hand);
            Shown fresh;
            show(fresh.cards, hand);
            QVERIFY(QTest::qWaitForWindowExposed(&fresh.host));
            QCOMPARE(cardsState(kept.cards), cardsState(fresh.cards));
            // The grab catches what the listed properties do not cover, such as leftover painting
            // outside the cards.
            QCOMPARE(kept.cards->grab().toImage(), fresh.cards->grab().toImage());
        }
    }

    // New cards arriving while the last pick still moves the cards: they stand at once where a
    // fresh container puts them, and stay there.
    void newCardsStopTheLastMove()
    {
        Animations::setSpeedFactor(1);
        // A failed check returns from the slot early. The guard then still restores the factor
        // that the other tests rely on.
        const auto restore = qScopeGuard([] { Animations::setSpeedFactor(0); });
        Shown kept;
        show(kept.cards, {QStringLiteral("2c 3d 7h 9s Kc"), true, {}});
        kept.cards->setSelectedIndexes({0, 2}); // the picked cards start moving up
        // Makes sure that a move is under way. Without it the test would pass with nothing to
        // stop.
        QVERIFY(Animations::isAnimating(kept.cards->cardViews()[0], QStringLiteral("frame")));
        const Hand next {QStringLiteral("As Kd Qh")};
        // Goes from five cards with a pick to three without picking, so two views go out of use
        // while cards are still moving.
        show(kept.cards, next);
        Shown fresh;
        show(fresh.cards, next);
        QCOMPARE(cardsState(kept.cards), cardsState(fresh.cards));
        // The views no longer shown are still; nothing moves the shown ones later either.
        for (QObject* child : kept.cards->children())
            QVERIFY(!Animations::isAnimating(child));
    }

    void drawCountPills_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("active");
        QTest::newRow("middle marked") << QList<int>{1, 3, 0} << 1;
        QTest::newRow("none marked") << QList<int>{1, 3, 0} << -1;
        // Index 2 of two values matches no pill, so none is marked and nothing fails.
        QTest::newRow("mark beyond the last") << QList<int>{2, 1} << 2;
        QTest::newRow("empty") << QList<int>{} << 0;
    }
    void drawCountPills()
    {
        QFETCH(QList<int>, values);
        QFETCH(int, active);
        QWidget host;
        auto* row = BaseView::make<ContainerLabelView>(&host);
        row->setGeometry(10, 10, 60, 19);
        host.show();
        // The mark is set before there are values to mark. It is reloadLabels that brings the two
        // together.
        row->setActiveIndex(active);
        row->setValues(values);
        row->reloadLabels();
        row->reloadLabels(); // twice: still one set of pills
        QCOMPARE(row->labels().size(), values.size());
        // An empty row is made transparent rather than taken away.
        QCOMPARE(Animations::opacity(row), values.isEmpty() ? 0.0 : 1.0);
        QCOMPARE(row->geometry(), QRect(10, 10, 60, 19)); // an empty row keeps its place
        for (int i = 0; i < values.size(); ++i) {
            LabelText* pill = row->labels()[i];
            QCOMPARE(pill->text(), QString::number(values[i]));
            QCOMPARE(pill->backgroundColor(), i == active ? QColor(195, 0, 30) : ContainerLabelView::plainColor());
            // The pills share the width equally: 20 for three values, 30 for two. With no values
            // the loop does not run, so there is no division by zero.
            QCOMPARE(pill->width(), 60 / int(values.size()));
        }
    }

private:
    // Holds the settings file for the whole run and deletes it afterwards.
    QTemporaryDir dir_;
};

QTEST_MAIN(TestPlayerCardContainer)
#include "tst_playercardcontainer.moc"
