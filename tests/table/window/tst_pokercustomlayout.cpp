// The seat layout: its distances per size class, where every seat of every table size goes in
// every class (inside the table, apart, mirrored), the mini table, missing items, and the same
// rules applied as constraints to real views.
#include "engine/core/UserDefaults.h"
#include "engine/table/LobbyTable.h"
#include "table/widgets/SeatLook.h"
#include "table/window/PokerCustomLayout.h"
#include "table/window/TableSizing.h"
#include "widgets/platform/Anchors.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Frames = PokerCustomLayout::Frames;
using Scene = PokerCustomLayout::Scene;

// Chip widths of a table in play: short and long amounts.
double chipWidth(int position) { return 24 + 7 * (position % 4); }

// Every item at all ten positions, the table at `origin` with the class's base size.
Scene fullScene(TableSizeClass size, QPointF origin = {})
{
    Scene s;
    s.container = QRectF(origin, TableSizing::baseTableSize(size));
    s.backgroundCenterY = s.container.center().y();
    for (int p = 0; p < 10; ++p) {
        s.users[std::size_t(p)] = true;
        s.chipWidths[std::size_t(p)] = chipWidth(p);
        s.folded[std::size_t(p)] = true;
    }
    return s;
}

QList<int> positionsFor(int seats)
{
    const auto table = LobbyTable::fromJson(QJsonObject{{"gameType", 0}, {"maxPlayers", seats}, {"id", 1}});
    return table->seatPositions;
}

bool near(double a, double b) { return std::abs(a - b) < 0.01; }

// A seat item for the constraint test: a plain widget with its seat position.
class Item : public QWidget, public Designable {
public:
    Item(int position, QWidget* parent) : QWidget(parent), position_(position) {}
    std::optional<CellPosition> cellPosition() const override { return CellPosition(position_); }
    QWidget* view() override { return this; }

private:
    int position_;
};

} // namespace

class TestPokerCustomLayout : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase() { UserDefaults::setPath(dir_.filePath("settings.ini")); }
    void init() { UserDefaults::setOrientationPortrait(false); }

    // The distances of the four classes and the mini table, as the rounded table of values.
    void metrics_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("mini");
        QTest::addColumn<QList<double>>("expected"); // cell w, h, side inset, centre shift, chip h,
                                                     // top margin, bottom inset, chip lift, chip gap
        QTest::newRow("verySmall") << 0 << false << QList<double>{98.08, 34, 71.89, 12, 14.96, 4.86, 29.14, 22.44, 3.4};
        QTest::newRow("small") << 1 << false << QList<double>{115.38, 40, 84.57, 14.4, 17.6, 5.71, 34.29, 26.4, 4};
        QTest::newRow("medium") << 2 << false << QList<double>{150.00, 52, 109.94, 19.2, 22.88, 7.43, 44.57, 34.32, 5.2};
        QTest::newRow("big") << 3 << false << QList<double>{201.92, 70, 148.00, 26.4, 30.8, 10.00, 60, 46.2, 7};
        QTest::newRow("mini (medium)") << 2 << true << QList<double>{150.00, 52, 7, 8, 22.88, 7.43, 44.57, 34.32, 5.2};
    }
    void metrics()
    {
        QFETCH(int, size);
        QFETCH(bool, mini);
        QFETCH(QList<double>, expected);
        const auto m = PokerCustomLayout::metrics(TableSizeClass(size), mini, false);
        const QList<double> got{m.cellWidth, m.cellHeight, m.sideInset, m.centreShift, m.chipHeight,
                                m.topMargin, m.bottomInset, m.chipLift, m.chipSideGap};
        for (int i = 0; i < got.size(); ++i)
            QVERIFY2(std::abs(got[i] - expected[i]) < 0.006, qPrintable(QStringLiteral("value %1: %2 != %3").arg(i).arg(got[i]).arg(expected[i])));
        // The full table shifts the side seats by exactly the gap between them.
        if (!mini)
            QVERIFY(near(m.centreShift, m.centerGap));
        // The custom portrait option makes every chip a seat high.
        QVERIFY(near(PokerCustomLayout::metrics(TableSizeClass(size), mini, true).chipHeight, m.cellHeight));
    }

    // Every class with every table size: the seats the table uses lie inside the table (the side
    // seats reach out by exactly the overhang), never overlap, face their partner across the
    // middle, and have their bets on the side towards the middle.
    void seatsOfEveryTable_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("seats");
        const char* names[] = {"verySmall", "small", "medium", "big"};
        for (int size = 0; size < 4; ++size)
            for (int seats = 2; seats <= 10; ++seats)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 seats").arg(names[size]).arg(seats))) << size << seats;
    }
    void seatsOfEveryTable()
    {
        QFETCH(int, size);
        QFETCH(int, seats);
        const TableSizeClass s = TableSizeClass(size);
        const auto m = PokerCustomLayout::metrics(s, false, false);
        const Scene scene = fullScene(s, QPointF(37, 23));
        const Frames f = PokerCustomLayout::frames(scene, s, false, false);
        const QRectF table = scene.container;
        const QList<int> used = positionsFor(seats);
        QCOMPARE(used.size(), seats);

        for (int p : used) {
            const QRectF u = *f.users[std::size_t(p)];
            const QRectF c = *f.chips[std::size_t(p)];
            const QRectF fold = *f.folded[std::size_t(p)];
            QVERIFY(near(u.width(), m.cellWidth) && near(u.height(), m.cellHeight));
            QVERIFY(near(c.height(), m.chipHeight));
            // Inside the table; the side seats reach out by the overhang and no further.
            const QRectF reach = table.adjusted(-m.sideOverhang - 0.01, -0.01, m.sideOverhang + 0.01, 0.01);
            QVERIFY2(reach.contains(u), qPrintable(QStringLiteral("seat %1").arg(p)));
            QVERIFY2(table.adjusted(-0.01, -0.01, 0.01, 0.01).contains(c), qPrintable(QStringLiteral("chip %1").arg(p)));
            QVERIFY2(reach.contains(fold), qPrintable(QStringLiteral("folded %1").arg(p)));
            const bool sideSeat = p == 2 || p == 3 || p == 7 || p == 8;
            QCOMPARE(near(u.right(), table.right() + m.sideOverhang) || near(u.left(), table.left() - m.sideOverhang), sideSeat);
            // The bet lies towards the middle of the table.
            if (p == 0)
                QVERIFY(c.top() > u.bottom());
            else if (p == 5)
                QVERIFY(c.bottom() < u.top());
            else if (p < 5)
                QVERIFY2(c.center().x() < u.center().x(), qPrintable(QStringLiteral("chip %1").arg(p)));
            else
                QVERIFY2(c.center().x() > u.center().x(), qPrintable(QStringLiteral("chip %1").arg(p)));
            for (int q : used)
                if (q != p)
                    QVERIFY2(!u.intersects(*f.users[std::size_t(q)]), qPrintable(QStringLiteral("seats %1 and %2").arg(p).arg(q)));
        }

        // Mirrored pairs, whichever of them this table uses.
        const double mid = table.center().x();
        for (auto [a, b] : {std::pair{1, 9}, {2, 8}, {3, 7}, {4, 6}}) {
            const QRectF ua = *f.users[std::size_t(a)], ub = *f.users[std::size_t(b)];
            QVERIFY(near(ua.right() - mid, mid - ub.left()));
            QVERIFY(near(ua.top(), ub.top()));
            const QRectF fa = *f.folded[std::size_t(a)], fb = *f.folded[std::size_t(b)];
            QVERIFY(near(fa.right() - mid, mid - fb.left()));
            QVERIFY(near(fa.top(), fb.top()));
        }
        QVERIFY(near(f.users[0]->center().x(), mid));
        QVERIFY(near(f.users[5]->center().x(), mid));
    }

    // The distances the Part names, in a medium table at the origin.
    void landmarks()
    {
        const Scene scene = fullScene(TableSizeClass::medium);
        const Frames f = PokerCustomLayout::frames(scene, TableSizeClass::medium, false, false);
        const auto m = PokerCustomLayout::metrics(TableSizeClass::medium, false, false);
        // u2 ends 2 x centerGap above the table's centre line, u3 starts on it.
        QVERIFY(near(f.users[2]->bottom(), 208 - 2 * m.centerGap));
        QVERIFY(near(f.users[3]->top(), 208));
        // u1 one row below u0; u4 and u6 one row above u5.
        QVERIFY(near(f.users[1]->top(), f.users[0]->top() + m.rowStep));
        QVERIFY(near(f.users[4]->top(), f.users[5]->top() - m.rowStep));
        // Chip 1's right edge 2 left of u1's left edge, clear of the seat's corner, wherever the
        // table is.
        QVERIFY(near(f.chips[1]->right(), f.users[1]->left() - 2));
        const Frames moved = PokerCustomLayout::frames(fullScene(TableSizeClass::medium, QPointF(100, 50)),
                                                       TableSizeClass::medium, false, false);
        QVERIFY(near(moved.chips[1]->right(), moved.users[1]->left() - 2));
        // Chip 6 centred on u6's right edge; chip 9 2 right of u9's right edge, as chip 1 lies
        // left of its seat (clear of the seat, however wide chip 6 is).
        QVERIFY(near(f.chips[6]->center().x(), f.users[6]->right()));
        QVERIFY(near(f.chips[9]->left(), f.users[9]->right() + 2));
        // Chip 5 a lift above u5; folded cards of seat 5 sit on its top.
        QVERIFY(near(f.chips[5]->bottom(), f.users[5]->top() - m.chipLift));
        QVERIFY(near(f.folded[5]->bottom(), f.users[5]->top()));
        QVERIFY(near(f.folded[2]->right(), f.users[2]->left() - 10));
        QVERIFY(near(f.folded[8]->left(), f.users[8]->right() + 10));
    }

    void chip4Lift_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("lift");
        QTest::newRow("verySmall") << 0 << 14.0;
        QTest::newRow("small") << 1 << 22.0;
        QTest::newRow("medium") << 2 << 28.0;
        QTest::newRow("big") << 3 << 28.0;
    }
    void chip4Lift()
    {
        QFETCH(int, size);
        QFETCH(double, lift);
        const Frames f = PokerCustomLayout::frames(fullScene(TableSizeClass(size)), TableSizeClass(size), false, false);
        QVERIFY(near(f.users[4]->top() - f.chips[4]->bottom(), lift));
    }

    void miniTable()
    {
        Scene scene = fullScene(TableSizeClass::medium);
        scene.folded = {};
        const Frames f = PokerCustomLayout::frames(scene, TableSizeClass::medium, true, false);
        for (int p = 0; p < 10; ++p) {
            QVERIFY(f.users[std::size_t(p)].has_value());
            QVERIFY(f.chips[std::size_t(p)].has_value());
            QVERIFY(!f.folded[std::size_t(p)].has_value());
        }
        QVERIFY(near(f.users[1]->right(), scene.container.right() - 7));
        QVERIFY(near(f.users[6]->left(), scene.container.left() + 7));
        const auto m = PokerCustomLayout::metrics(TableSizeClass::medium, true, false);
        QVERIFY(near(f.users[2]->bottom(), scene.backgroundCenterY - m.centerGap - 8));
        QVERIFY(near(f.users[3]->top(), scene.backgroundCenterY - m.centerGap + 8));
    }

    // A missing item skips its own seat and every seat that refers to it, nothing else; the pure
    // layout then places each other item where the full table has it, or nowhere when it hangs
    // on an item that got no place.
    void missingItems_data()
    {
        QTest::addColumn<QString>("missing"); // "u4", "c4", "f3"
        QTest::addColumn<QList<int>>("skipped");
        QTest::newRow("chip 4") << "c4" << QList<int>{4, 6};
        QTest::newRow("user 5") << "u5" << QList<int>{4, 5, 6};
        QTest::newRow("user 0") << "u0" << QList<int>{0, 1};
        QTest::newRow("chip 2") << "c2" << QList<int>{2, 3, 8};
        QTest::newRow("user 7") << "u7" << QList<int>{7, 8};
        QTest::newRow("folded 3") << "f3" << QList<int>{};
    }
    void missingItems()
    {
        QFETCH(QString, missing);
        QFETCH(QList<int>, skipped);
        Scene scene = fullScene(TableSizeClass::small);
        PokerCustomLayout::Presence present;
        present.users.fill(true);
        present.chips.fill(true);
        present.folded.fill(true);
        const std::size_t at = std::size_t(missing.mid(1).toInt());
        if (missing[0] == 'u')
            scene.users[at] = present.users[at] = false;
        else if (missing[0] == 'c')
            scene.chipWidths[at].reset(), present.chips[at] = false;
        else
            scene.folded[at] = present.folded[at] = false;

        const auto m = PokerCustomLayout::metrics(TableSizeClass::small, false, false);
        for (int p = 0; p < 10; ++p) {
            const auto rules = PokerCustomLayout::seatRules(p, m, present);
            QCOMPARE(rules.user.has_value(), !skipped.contains(p));
            QCOMPARE(rules.chip.has_value(), !skipped.contains(p));
            QCOMPARE(rules.folded.has_value(), !skipped.contains(p) && !(missing == QStringLiteral("f%1").arg(p)));
        }

        const Frames f = PokerCustomLayout::frames(scene, TableSizeClass::small, false, false);
        const Frames all = PokerCustomLayout::frames(fullScene(TableSizeClass::small), TableSizeClass::small, false, false);
        int placed = 0;
        for (int p = 0; p < 10; ++p) {
            const std::size_t i = std::size_t(p);
            if (skipped.contains(p))
                QVERIFY2(!f.users[i] && !f.chips[i] && !f.folded[i], qPrintable(QStringLiteral("seat %1").arg(p)));
            for (const auto* list : {&f.users, &f.chips, &f.folded}) {
                const auto& got = (*list)[i];
                const auto& want = list == &f.users ? all.users[i] : list == &f.chips ? all.chips[i] : all.folded[i];
                if (got) {
                    QCOMPARE(*got, *want);
                    ++placed;
                }
            }
        }
        QVERIFY(placed >= 15); // the rest of the table stands
    }

    // The same rules as constraints on real views: the views end where the pure layout puts them,
    // in every class, with the table inside a larger parent; a chip that grows keeps its edge.
    void constraintsMatchFrames_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("mini");
        QTest::addColumn<bool>("portrait");
        QTest::newRow("verySmall") << 0 << false << false;
        QTest::newRow("small") << 1 << false << false;
        QTest::newRow("medium") << 2 << false << false;
        QTest::newRow("big") << 3 << false << false;
        QTest::newRow("big, custom portrait") << 3 << false << true;
        QTest::newRow("mini table") << 2 << true << false;
    }
    void constraintsMatchFrames()
    {
        QFETCH(int, size);
        QFETCH(bool, mini);
        QFETCH(bool, portrait);
        UserDefaults::setOrientationPortrait(portrait);
        const TableSizeClass s = TableSizeClass(size);
        const QSizeF base = TableSizing::baseTableSize(s);
        const QPointF origin(61, 44);

        QWidget parent;
        parent.resize(int(base.width() + 2 * origin.x()), int(base.height() + 2 * origin.y()));
        auto* table = new QWidget(&parent);
        anchors(table).left.equalToSuperview().offset(origin.x());
        anchors(table).top.equalToSuperview().offset(origin.y());
        anchors(table).size(base.width(), base.height());
        auto* background = new QWidget(&parent);
        anchors(background).center(table);
        anchors(background).width.equalTo(anchors(table).width).multipliedBy(0.97);
        anchors(background).height.equalTo(anchors(table).height).multipliedBy(0.97);

        QList<Designable*> users, chips, folded;
        QList<ConstraintPtr> chipWidths;
        for (int p = 9; p >= 0; --p) { // any order: the layout looks items up by position
            users.append(new Item(p, &parent));
            auto* chip = new Item(p, &parent);
            chipWidths.append(anchors(chip).width.equalTo(chipWidth(p)));
            chips.append(chip);
            if (!mini)
                folded.append(new Item(p, &parent));
        }
        PokerCustomLayout layout(background, users, chips, folded);
        layout.size = s;
        layout.isMiniSize = mini;
        layout.setContainerView(table, origin);
        layout.layoutSeats();
        Anchors::layoutSubtree(&parent);

        Scene scene = fullScene(s, origin);
        if (mini)
            scene.folded = {};
        scene.backgroundCenterY = background->geometry().y() + background->height() / 2.0;
        const Frames f = PokerCustomLayout::frames(scene, s, mini, portrait);
        auto close = [](const QRect& got, const QRectF& want) {
            return std::abs(got.x() - want.x()) <= 1 && std::abs(got.y() - want.y()) <= 1
                && std::abs(got.width() - want.width()) <= 1 && std::abs(got.height() - want.height()) <= 1;
        };
        for (Designable* d : users)
            QVERIFY2(close(d->view()->geometry(), *f.users[std::size_t(int(*d->cellPosition()))]),
                     qPrintable(QStringLiteral("seat %1").arg(int(*d->cellPosition()))));
        for (Designable* d : chips)
            QVERIFY2(close(d->view()->geometry(), *f.chips[std::size_t(int(*d->cellPosition()))]),
                     qPrintable(QStringLiteral("chip %1").arg(int(*d->cellPosition()))));
        for (Designable* d : folded)
            QVERIFY(close(d->view()->geometry(), *f.folded[std::size_t(int(*d->cellPosition()))]));

        // Chip 1 grows: its right edge stays, chip 4 (right on chip 1's) and chip 9 follow theirs.
        QWidget* chip1 = chips[8]->view();
        const int right1 = chip1->geometry().right();
        chipWidths[8]->setConstant(90);
        Anchors::layoutSubtree(&parent);
        QCOMPARE(chip1->width(), 90);
        QCOMPARE(chip1->geometry().right(), right1);
        QCOMPARE(chips[5]->view()->geometry().right(), right1);
    }

    // The player's own four cards, large, over the bottom centre seat, and wide bets at the three
    // bottom seats: his bet lies beside his cards, no bet lies on them or on another, and the
    // views placed by constraints (the floor that keeps chip 4 off his cards an inequality) end
    // where the pure layout puts them.
    void betsBesideOwnCards_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("chipWidth"); // "$2,500.00" in the class's font
        QTest::newRow("verySmall") << 0 << 61.0;
        QTest::newRow("small") << 1 << 75.0;
        QTest::newRow("medium") << 2 << 91.0;
        QTest::newRow("big") << 3 << 110.0;
    }
    void betsBesideOwnCards()
    {
        QFETCH(int, size);
        QFETCH(double, chipWidth);
        const TableSizeClass s = TableSizeClass(size);
        const QPointF origin(61, 44);
        Scene scene = fullScene(s, origin);
        for (int p : {4, 5, 6})
            scene.chipWidths[std::size_t(p)] = chipWidth;
        const Frames seats = PokerCustomLayout::frames(scene, s, false, false);
        const double h = bySize(SeatLook::kHoleCardHeights, s) * bySize(SeatLook::kOwnCardScales, s);
        const double w = 2.5 * h * 2 / 3;
        const QRectF seat5 = *seats.users[5];
        scene.cards[5] = QRectF(seat5.center().x() - w / 2, seat5.top() - h * 4 / 3, w, h * 4 / 3);
        const Frames f = PokerCustomLayout::frames(scene, s, false, false);
        const QRectF cards = *scene.cards[5];

        // What two rectangles share beyond a touch of a point or two.
        auto meet = [](const QRectF& a, const QRectF& b) {
            const QRectF common = a & b;
            return common.width() > 2 && common.height() > 2;
        };
        QVERIFY(f.chips[5]->left() > cards.right());
        for (int p : {4, 5, 6}) {
            const QRectF chip = *f.chips[std::size_t(p)];
            QVERIFY2(!meet(chip, cards), qPrintable(QStringLiteral("chip %1 on the cards").arg(p)));
            for (int q : {4, 5, 6})
                if (q != p) {
                    QVERIFY2(!meet(chip, *f.chips[std::size_t(q)]), qPrintable(QStringLiteral("chips %1 and %2").arg(p).arg(q)));
                    QVERIFY2(!meet(chip, *f.users[std::size_t(q)]), qPrintable(QStringLiteral("chip %1 on seat %2").arg(p).arg(q)));
                }
        }
        // The other seats stand where they stood.
        for (int p = 0; p < 10; ++p) {
            QCOMPARE(*f.users[std::size_t(p)], *seats.users[std::size_t(p)]);
            if (p != 4 && p != 5)
                QCOMPARE(*f.chips[std::size_t(p)], *seats.chips[std::size_t(p)]);
        }

        QWidget parent;
        const QSizeF base = TableSizing::baseTableSize(s);
        parent.resize(int(base.width() + 2 * origin.x()), int(base.height() + 2 * origin.y()));
        auto* table = new QWidget(&parent);
        table->setGeometry(QRectF(origin, base).toRect());
        auto* background = new QWidget(&parent);
        anchors(background).top.equalToSuperview().offset(scene.backgroundCenterY - 10);
        anchors(background).height.equalTo(20);
        QList<Designable*> users, chips;
        QList<QWidget*> rows(10, nullptr);
        for (int p = 0; p < 10; ++p) {
            users.append(new Item(p, &parent));
            auto* chip = new Item(p, &parent);
            anchors(chip).width.equalTo(*scene.chipWidths[std::size_t(p)]);
            chips.append(chip);
        }
        rows[5] = new QWidget(&parent);
        anchors(rows[5]).left.equalToSuperview().offset(cards.left());
        anchors(rows[5]).top.equalToSuperview().offset(cards.top());
        anchors(rows[5]).size(cards.width(), cards.height());
        PokerCustomLayout layout(background, users, chips, {});
        layout.size = s;
        layout.setContainerView(table, origin);
        layout.setCardRows(rows);
        layout.layoutSeats();
        Anchors::layoutSubtree(&parent);
        for (int p : {4, 5, 6}) {
            const QRect got = chips[p]->view()->geometry();
            const QRectF want = *f.chips[std::size_t(p)];
            QVERIFY2(std::abs(got.x() - want.x()) <= 1 && std::abs(got.y() - want.y()) <= 1,
                     qPrintable(QStringLiteral("chip %1 at %2,%3, not %4,%5").arg(p).arg(got.x()).arg(got.y()).arg(want.x()).arg(want.y())));
        }
    }

    // A second run after the old constraints are removed rescales every distance.
    void relayoutInAnotherClass()
    {
        QWidget parent;
        parent.resize(1200, 700);
        auto* background = new QWidget(&parent);
        anchors(background).pinEdgesToSuperview();
        QList<Designable*> users, chips;
        for (int p = 0; p < 10; ++p) {
            users.append(new Item(p, &parent));
            auto* chip = new Item(p, &parent);
            anchors(chip).width.equalTo(30);
            chips.append(chip);
        }
        PokerCustomLayout layout(background, users, chips, {});
        layout.size = TableSizeClass::verySmall;
        layout.layoutSeats();
        Anchors::layoutSubtree(&parent);
        QCOMPARE(users[5]->view()->height(), 34);
        for (Designable* d : users + chips)
            Anchors::removeConstraints(d->view());
        for (Designable* d : chips)
            anchors(d->view()).width.equalTo(30);
        layout.size = TableSizeClass::big;
        layout.layoutSeats();
        Anchors::layoutSubtree(&parent);
        QCOMPARE(users[5]->view()->height(), 70);
        QCOMPARE(users[5]->view()->geometry().bottom() + 1, 700 - 60);
        QVERIFY(std::abs(chips[0]->view()->height() - 30.8) <= 1);
    }
};

QTEST_MAIN(TestPokerCustomLayout)
#include "tst_pokercustomlayout.moc"
