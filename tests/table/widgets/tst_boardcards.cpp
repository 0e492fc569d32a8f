// Card cells of the board (one card, a run-it-twice pair, badges, dimming, a winning card) and
// the board's items for the common and the two run-it-twice boards.

#include "engine/core/UserDefaults.h"
#include "engine/skin/art/SkinImages.h"
#include "table/widgets/PokerCardCell.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
using OptCard = std::optional<Card>;

// The text gives rank and suit as in "Qh"; the three flags are set afterwards, so a test names
// just the state it needs and leaves the others off.
Card card(const char* text, bool dimmed = false, bool shifted = false, bool rabbit = false)
{
    Card c = Card::fromText(QString::fromLatin1(text));
    c.isDimmed = dimmed;
    c.isShifted = shifted;
    c.showsRabbitBadge = rabbit;
    return c;
}

// A cell of 50 x 75 (slot) in a view with room above and below, as the board makes it.
struct Cell {
    // Type, parent and geometry are set before a test calls setCard(), so the first layout already
    // has its final size. The view is taller than the slot by kOverflow above and below, which
    // leaves 75 points for the slot itself. The host is declared before the cell, so the cell is
    // destroyed first, while the parent widget still exists.
    explicit Cell(PokerCardCellType type = PokerCardCellType::big) : cell(PokerTableCardsCollection::kOverflow)
    {
        cell.type = type;
        cell.view()->setParent(&host);
        cell.view()->setGeometry(0, 0, 50, int(75 + 2 * PokerTableCardsCollection::kOverflow));
        host.resize(200, 200);
    }
    QRect slot() const { return cell.slot(); }
    QRect first() const { return cell.cardImageView()->geometry(); }
    QRect second() const { return cell.runItTwiceCardImageView()->geometry(); }
    QWidget host;
    PokerCardCell cell;
};

// Brings a widget tree to its final geometry without showing it or running an event loop. Posted
// layout requests are delivered to their receivers first, then the anchors are solved. Several
// rounds are made because one layout pass can post requests for the next.
void settle(QWidget* root)
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        Anchors::layoutSubtree(root);
    }
}

// Any opacity above zero counts as dimmed; the exact strength of the overlay is not pinned down
// here.
bool dimmed(QWidget* overlay) { return Animations::opacity(overlay) > 0; }
// The host is never shown, so isVisible() would be false for everything. isVisibleTo() asks
// instead whether the overlay would show if its parent did.
bool overlayShown(QWidget* overlay) { return overlay->isVisibleTo(overlay->parentWidget()); }
} // namespace

// Cells are tested alone first, then through the board that makes and reuses them. Each data row
// builds its own widgets, so the only state carried between rows is the stored orientation, which
// init() sets back to landscape.
class TestBoardCards : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // Orientation is written through UserDefaults, so the settings go to a temporary file and
        // the tests leave the user's own settings alone.
        UserDefaults::setPath(dir_.filePath(QStringLiteral("settings.ini")));
    }
    // Runs before every data row, so the portrait row of runItTwicePair() cannot leak into the
    // rows after it.
    void init() { UserDefaults::setOrientationPortrait(false); }

    void oneCard_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("hasCard");
        QTest::addColumn<bool>("dimmedCard");
        QTest::addColumn<bool>("shifted");
        QTest::addColumn<bool>("rabbit");
        // How many points the bottom edge of the card lies below the bottom of its slot.
        QTest::addColumn<int>("dropsBy");
        QTest::newRow("plain") << int(PokerCardCellType::big) << true << false << false << false << 0;
        QTest::newRow("no card: an empty slot") << int(PokerCardCellType::big) << false << false << false << false << 0;
        QTest::newRow("dimmed") << int(PokerCardCellType::normal) << true << true << false << false << 0;
        QTest::newRow("winning card stands lower") << int(PokerCardCellType::big) << true << false << true << false << 20;
        QTest::newRow("preview ignores the shift") << int(PokerCardCellType::preview) << true << false << true << false << 0;
        QTest::newRow("rabbit card") << int(PokerCardCellType::big) << true << false << false << true << 0;
    }
    void oneCard()
    {
        QFETCH(int, type);
        QFETCH(bool, hasCard);
        QFETCH(bool, dimmedCard);
        QFETCH(bool, shifted);
        QFETCH(bool, rabbit);
        QFETCH(int, dropsBy);
        Cell c{PokerCardCellType(type)};
        const Card k = card("Qh", dimmedCard, shifted, rabbit);
        // The row without a card still goes through the geometry checks below: the image view
        // keeps its place and size when there is nothing to draw.
        c.cell.setCard(hasCard ? OptCard(k) : std::nullopt);
        QCOMPARE(c.cell.cornerRadius(), 9.0);
        QVERIFY(!c.cell.isRunItTwice());
        const QRect slot = c.slot();
        QCOMPARE(c.first().height(), slot.height());
        // The height was just compared with the slot's, so a bottom edge 20 lower means the whole
        // card has moved, not stretched.
        QCOMPARE(c.first().bottom(), slot.bottom() + dropsBy);
        QVERIFY(qAbs(c.first().center().x() - slot.center().x()) <= 1);
        // For a slot 75 high this gives a width of about 55.3, some 5 points more than the slot's
        // 50. A single card therefore reaches a little past both sides, and centring is checked
        // instead of the left and right edges. The tolerance of 1 absorbs rounding to whole
        // pixels.
        QVERIFY(qAbs(c.first().width() - 0.7378 * slot.height()) <= 1);
        QCOMPARE(dimmed(c.cell.disolveOverlayView()), dimmedCard);
        // An undimmed card's overlay is out of the paint walk; it comes back when dimmed.
        QCOMPARE(overlayShown(c.cell.disolveOverlayView()), dimmedCard);
        QVERIFY(!overlayShown(c.cell.runItTwiceDisolveOverlayView()));
        // Dims and undims the same cell in both directions, since a reused cell must not keep the
        // overlay state of its previous card.
        if (hasCard) {
            c.cell.setCard(card("Qh", !dimmedCard, shifted, rabbit));
            QCOMPARE(overlayShown(c.cell.disolveOverlayView()), !dimmedCard);
            c.cell.setCard(k);
            QCOMPARE(overlayShown(c.cell.disolveOverlayView()), dimmedCard);
        }
        // isHidden() reads the widget's own hide flag, so it gives a useful answer although the
        // host is not on screen.
        QCOMPARE(c.cell.rabbitHuntingImageView()->isHidden(), !rabbit);
        QPixmap face;
        if (hasCard)
            face = type == int(PokerCardCellType::preview) ? k.previewImage() : k.image(type == int(PokerCardCellType::big));
        // Equal cache keys mean the view holds the very pixmap the card supplies, not a lookalike.
        // A null pixmap has the key 0, which covers the row without a card.
        QCOMPARE(c.cell.cardImageView()->image().cacheKey(), face.isNull() ? 0 : face.cacheKey());
        QVERIFY(c.cell.runItTwiceCardImageView()->image().isNull());
    }

    void runItTwicePair_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("second");
        QTest::newRow("landscape") << false << true;
        QTest::newRow("portrait") << true << true;
        QTest::newRow("first board only") << false << false;
    }
    void runItTwicePair()
    {
        QFETCH(bool, vertical);
        QFETCH(bool, second);
        // Stored before the cell is filled, because both the gap and the position of the pair
        // depend on the orientation.
        UserDefaults::setOrientationPortrait(vertical);
        Cell c;
        // Passing a second argument is what makes a pair, even when it holds no card. The last row
        // relies on this: the cell keeps the two-card layout and leaves the second place empty.
        c.cell.setCard(card("Ah", false, false, true), second ? OptCard(card("2c", true)) : std::nullopt);
        QVERIFY(c.cell.isRunItTwice());
        QCOMPARE(c.cell.cornerRadius(), 6.0);
        const QRect slot = c.slot();
        // Each card 2 points in from the sides, 1.2716 times as high as wide; 4 points apart.
        QCOMPARE(c.first().left(), slot.left() + 2);
        QCOMPARE(c.first().right(), slot.right() - 2);
        // A slot 50 wide gives cards 46 wide and about 58.5 high. In landscape the pair is about
        // 121 high and centred, so it passes the 75-point slot by some 23 at each end. In portrait
        // it starts at the slot's top and reaches about 44 below it, so kOverflow has to cover the
        // larger figure.
        QVERIFY(qAbs(c.first().height() - 1.2716 * c.first().width()) <= 1);
        QCOMPARE(c.second().width(), c.first().width());
        QVERIFY(qAbs(c.second().height() - c.first().height()) <= 1);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap: 4
        // points in landscape and 2 in portrait.
        QVERIFY(qAbs(c.second().top() - (c.first().bottom() + 1 + (vertical ? 2 : 4))) <= 1);
        if (vertical)
            QCOMPARE(c.first().top(), slot.top());
        else
            QVERIFY(qAbs((c.first().bottom() + c.second().top()) / 2.0 - slot.center().y()) <= 1);
        // The pair fits in the cell's view: never cut off.
        QVERIFY(c.cell.view()->rect().contains(c.first()) && c.cell.view()->rect().contains(c.second()));
        QCOMPARE(dimmed(c.cell.runItTwiceDisolveOverlayView()), second);
        QCOMPARE(overlayShown(c.cell.runItTwiceDisolveOverlayView()), second);
        QVERIFY(!c.cell.rabbitHuntingImageView()->isHidden()); // follows the first card
        QVERIFY(c.cell.runItTwiceRabbitHuntingImageView()->isHidden());
        QCOMPARE(c.cell.runItTwiceCardImageView()->image().isNull(), !second);

        // Back to one card: the second image goes, overlays clear, radius 9.
        c.cell.setCard(card("Kd"));
        QVERIFY(c.cell.runItTwiceCardImageView()->image().isNull());
        QVERIFY(!dimmed(c.cell.disolveOverlayView()) && !dimmed(c.cell.runItTwiceDisolveOverlayView()));
        QVERIFY(!overlayShown(c.cell.disolveOverlayView()) && !overlayShown(c.cell.runItTwiceDisolveOverlayView()));
        QCOMPARE(c.cell.cornerRadius(), 9.0);
        // The cell still shows the king here, so an empty image afterwards can only come from
        // prepareForReuse().
        c.cell.prepareForReuse();
        QVERIFY(c.cell.cardImageView()->image().isNull());
    }

    void boardItems_data()
    {
        QTest::addColumn<QStringList>("common");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pairs");
        QTest::newRow("empty") << QStringList{} << QStringList{} << QStringList{} << 0 << 0;
        QTest::newRow("five common") << QStringList{"Ah", "Kd", "7c", "2s", "Th"} << QStringList{} << QStringList{} << 5 << 0;
        QTest::newRow("run twice from the flop")
            << QStringList{"Ah", "Kd", "7c"} << QStringList{"2s", "3s"} << QStringList{"4h", "5h"} << 5 << 2;
        // The first board decides which items are pairs: 4 common cards and 1 of the first board
        // give 5 items, and the last is a pair though its second card is missing.
        QTest::newRow("second board shorter") << QStringList{"Ah", "Kd", "7c", "2s"} << QStringList{"3s"} << QStringList{} << 5 << 1;
        QTest::newRow("second board longer is cut")
            << QStringList{"Ah", "Kd", "7c", "2s"} << QStringList{"3s"} << QStringList{"4h", "5h"} << 5 << 1;
        QTest::newRow("second board alone adds nothing") << QStringList{"Ah"} << QStringList{} << QStringList{"4h"} << 1 << 0;
    }
    void boardItems()
    {
        QFETCH(QStringList, common);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(int, items);
        QFETCH(int, pairs);
        // Turns the short texts of the data rows into the card lists that setCards() takes.
        const auto cards = [](const QStringList& l) {
            QList<Card> out;
            for (const QString& t : l)
                out << Card::fromText(t);
            return out;
        };
        QWidget host;
        host.resize(500, 300);
        auto* board = BaseView::make<PokerTableCardsCollection>(&host);
        board->setGeometry(100, 100, 270, 90);
        board->setCards(cards(common), cards(first), cards(second));
        // Cell positions are read below, so the pending layout has to be finished first.
        settle(&host);
        QCOMPARE(board->numberOfItems(), items);
        QCOMPARE(board->collection()->itemCount(), items);
        QCOMPARE(board->collection()->parentWidget(), &host); // cards can reach beyond the board
        int twoCard = 0;
        // Slots are in the cell view's coordinates; adding the view's and then the collection's
        // position gives host coordinates. The third slot, i = 2, must start at x = 100 + 104 =
        // 204.
        for (int i = 0; i < items; ++i) {
            PokerCardCell* cell = board->cell(i);
            twoCard += cell->isRunItTwice() ? 1 : 0;
            QCOMPARE(cell->type, PokerCardCellType::big);
            // 50 x 75 slots in one row, 2 points apart, at the board's top.
            QCOMPARE(cell->slot().translated(cell->view()->pos()).translated(board->collection()->pos()),
                     QRect(100 + 52 * i, 100, 50, 75));
        }
        QCOMPARE(twoCard, pairs);
        if (!common.isEmpty())
            QCOMPARE(board->cell(0)->card()->text(), common.first());
        // A reset gives three empty lists: nothing of the old board stays.
        QList<QWidget*> views;
        // The widgets are remembered before the reset, because cell() returns null for an index
        // once the board is empty.
        for (int i = 0; i < items; ++i)
            views << board->cell(i)->view();
        board->setCards({}, {}, {});
        QCOMPARE(board->numberOfItems(), 0);
        QCOMPARE(board->cell(0), nullptr);
        for (QWidget* v : std::as_const(views)) // kept for the next hand, out of sight
            QVERIFY(v->isHidden());
        board->setCards(cards({"9c", "9d", "9h"}), {}, {});
        settle(&host);
        QCOMPARE(board->cards(), cards({"9c", "9d", "9h"}));
        // The next flop shows in the cells kept, as a new board shows it.
        for (int i = 0; i < 3; ++i) {
            PokerCardCell* cell = board->cell(i);
            // Where the old board had a cell at this index, the same widget must come back; beyond
            // that a new one is expected. The row with one common card, for example, reuses one
            // view and gains two.
            QVERIFY(i >= views.size() || cell->view() == views[i]);
            QVERIFY(!cell->view()->isHidden());
            QVERIFY(!cell->isRunItTwice());
            QCOMPARE(cell->card()->text(), cards({"9c", "9d", "9h"})[i].text());
            QCOMPARE(cell->cardImageView()->image().cacheKey(), cards({"9c", "9d", "9h"})[i].image(true).cacheKey());
            QCOMPARE(cell->slot().translated(cell->view()->pos()).translated(board->collection()->pos()),
                     QRect(100 + 52 * i, 100, 50, 75));
        }
    }

private:
    // Lives as long as the test object and removes the settings file with its directory at the
    // end.
    QTemporaryDir dir_;
};

QTEST_MAIN(TestBoardCards)
#include "tst_boardcards.moc"
