#include "widgets/platform/Anchors.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

#include <cstddef>
#include <functional>

namespace {

// A child whose size hint a case may set (invalid by default, like a plain QWidget).
class HintWidget : public QWidget {
public:
    using QWidget::QWidget;
    QSize hint{-1, -1};
    QSize sizeHint() const override { return hint; }
};

// A child whose height follows its width (a wrapping text), twice the hint's height per 100 px less.
class WrapWidget : public HintWidget {
public:
    using HintWidget::HintWidget;
    int lineHeight = 10;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return lineHeight * std::max(1, 300 / std::max(1, w)); }
};

// A 300 x 200 container with two children: `a` (the one checked) and `b`, which starts at
// (10, 20, 50, 40) and keeps that frame unless a case constrains it.
struct Scene {
    QWidget super;
    HintWidget* a = nullptr;
    HintWidget* b = nullptr;
    Scene()
    {
        super.resize(300, 200);
        a = new HintWidget(&super);
        b = new HintWidget(&super);
        b->setGeometry(10, 20, 50, 40);
    }
};

using Build = std::function<void(Scene&)>;

// A child whose hint is asked only when a solve needs it: it counts the asks.
// (The layout's own check, POKER_ANCHOR_CHECK=1, solves again beside every solve and asks more.)
bool countsAsks() { return qEnvironmentVariableIntValue("POKER_ANCHOR_CHECK") != 1; }

class CountingHintWidget : public HintWidget {
public:
    using HintWidget::HintWidget;
    mutable int asks = 0;
    QSize sizeHint() const override
    {
        ++asks;
        return hint;
    }
};

// A shown window with a panel pinned inside it; in the panel `sized` takes its width from its
// hint and is centred vertically, `follower` hangs below it, `loose` is placed by nothing and
// `chip` only has its size from constraints.
struct LiveScene {
    QWidget window;
    QWidget* panel = nullptr;
    CountingHintWidget* sized = nullptr;
    QWidget* follower = nullptr;
    QWidget* loose = nullptr;
    QWidget* chip = nullptr;
    ConstraintPtr sizedLeft;
    LiveScene()
    {
        window.resize(300, 200);
        panel = new QWidget(&window);
        anchors(panel).pinEdgesToSuperview(0);
        sized = new CountingHintWidget(panel);
        sized->hint = QSize(70, 20);
        sizedLeft = anchors(sized).left.equalTo(5);
        anchors(sized).height.equalTo(20);
        anchors(sized).centerY.equalToSuperview();
        follower = new QWidget(panel);
        anchors(follower).top.equalTo(anchors(sized).bottom);
        anchors(follower).left.equalTo(anchors(sized).right);
        anchors(follower).size(10, 10);
        loose = new QWidget(panel);
        loose->setGeometry(200, 10, 30, 30);
        chip = new QWidget(panel);
        chip->move(150, 150);
        anchors(chip).size(20, 10);
    }
};

using Act = std::function<void(LiveScene&)>;

// A top-level widget that is always made at the same address, as the allocator may do for a
// window made right after another one was destroyed.
class RecycledWindow : public QWidget {
public:
    using QWidget::QWidget;
    static void* operator new(std::size_t size)
    {
        Q_ASSERT(size <= sizeof(storage));
        return storage;
    }
    static void operator delete(void*) {}

private:
    alignas(std::max_align_t) static inline unsigned char storage[sizeof(QWidget)];
};

void settle(QWidget* w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    Anchors::layoutSubtree(w);
}

} // namespace

Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(Act)

class TestAnchors : public QObject {
    Q_OBJECT
private slots:
    void solves_data();
    void solves();
    void changedConstantRelayoutsOnItsOwn();
    void childsNewHintRelayouts();
    void lookupsAndRemoval();
    void remakeReplacesOnlyTheViewsOwn();
    void followsContainerResize();
    void crossContainerItemsMapThroughTheirAncestor();
    void reparentingAndDestructionDropConstraints();
    void containerMadeWhereADestroyedOneWasIsLaidOut();
    void cycleSettlesConsistently();
    void fixedLengthOutranksNaturalOneAcrossACycle_data();
    void fixedLengthOutranksNaturalOneAcrossACycle();
    void hiddenViewsAndHeightForWidth();
    void textChangedWhileHiddenIsLaidOutWhenShown_data();
    void textChangedWhileHiddenIsLaidOutWhenShown();
    void solvesOnlyWhatChanged_data();
    void solvesOnlyWhatChanged();
    void lengthFromTwoEdgesAsksNoHint();
};

void TestAnchors::solves_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("edges with offsets") << Build([](Scene& s) {
        anchors(s.a).left.equalTo(&s.super).offset(10);
        anchors(s.a).right.equalTo(&s.super).offset(-20);
        anchors(s.a).top.equalTo(anchors(s.b).bottom).offset(5);
        anchors(s.a).height.equalTo(30);
    }) << QRect(10, 65, 270, 30);
    QTest::newRow("sibling edge, declared before the sibling is placed") << Build([](Scene& s) {
        anchors(s.a).left.equalTo(anchors(s.b).right).offset(4);
        anchors(s.a).top.equalTo(s.b);
        anchors(s.a).size(20, 20);
        anchors(s.b).left.equalToSuperview().offset(100);
    }) << QRect(154, 20, 20, 20);
    QTest::newRow("multipliers of the superview") << Build([](Scene& s) {
        anchors(s.a).left.equalToSuperview().offset(6);
        anchors(s.a).bottom.equalToSuperview();
        anchors(s.a).width.equalTo(anchors(&s.super).width).multipliedBy(0.3);
        anchors(s.a).height.equalTo(anchors(&s.super).height).multipliedBy(0.34).offset(-6);
    }) << QRect(6, 138, 90, 62);
    QTest::newRow("bottom as a multiple of the superview's bottom") << Build([](Scene& s) {
        anchors(s.a).bottom.equalTo(anchors(&s.super).bottom).multipliedBy(0.4);
        anchors(s.a).left.equalToSuperview();
        anchors(s.a).size(10, 20);
    }) << QRect(0, 60, 10, 20);
    QTest::newRow("centred") << Build([](Scene& s) {
        anchors(s.a).size(40, 20);
        anchors(s.a).centerInSuperview();
    }) << QRect(130, 90, 40, 20);
    QTest::newRow("width equals its own height") << Build([](Scene& s) {
        anchors(s.a).right.equalToSuperview().offset(-2);
        anchors(s.a).centerY.equalToSuperview();
        anchors(s.a).height.equalTo(anchors(&s.super).height).multipliedBy(0.3).offset(-6);
        anchors(s.a).width.equalTo(anchors(s.a).height);
    }) << QRect(244, 73, 54, 54);
    QTest::newRow("superview as first item") << Build([](Scene& s) {
        anchors(&s.super).bottom.equalTo(anchors(s.a).bottom).offset(8);
        anchors(s.a).left.equalToSuperview();
        anchors(s.a).size(10, 20);
    }) << QRect(0, 172, 10, 20);
    QTest::newRow("negative positions") << Build([](Scene& s) {
        anchors(s.a).left.equalToSuperview().offset(-10);
        anchors(s.a).top.equalTo(-5);
        anchors(s.a).size(20, 20);
    }) << QRect(-10, -5, 20, 20);
    QTest::newRow("missing size from the size hint") << Build([](Scene& s) {
        s.a->hint = QSize(70, 25);
        anchors(s.a).left.equalToSuperview().offset(5);
        anchors(s.a).centerY.equalTo(s.b);
    }) << QRect(5, 28, 70, 25);
    QTest::newRow("a sibling placed by nothing keeps its frame, not its hint") << Build([](Scene& s) {
        s.b->hint = QSize(70, 25);
        anchors(s.a).left.equalTo(anchors(s.b).right).offset(4);
        anchors(s.a).top.equalTo(s.b);
        anchors(s.a).size(5, 5);
    }) << QRect(64, 20, 5, 5);
    QTest::newRow("missing position keeps the current one") << Build([](Scene& s) {
        s.a->setGeometry(33, 44, 1, 1);
        anchors(s.a).size(20, 10);
    }) << QRect(33, 44, 20, 10);
    QTest::newRow("<= clamps a weaker width") << Build([](Scene& s) {
        anchors(s.a).left.equalToSuperview();
        anchors(s.a).top.equalToSuperview();
        anchors(s.a).height.equalTo(10);
        anchors(s.a).width.equalTo(250).priority(LayoutPriority::DefaultHigh);
        anchors(s.a).width.lessThanOrEqualTo(220);
    }) << QRect(0, 0, 220, 10);
    QTest::newRow("<= clamps a width from the hint, centre kept") << Build([](Scene& s) {
        s.a->hint = QSize(280, 44);
        anchors(s.a).centerX.equalToSuperview();
        anchors(s.a).bottom.equalToSuperview().offset(-20);
        anchors(s.a).width.lessThanOrEqualTo(220);
    }) << QRect(40, 136, 220, 44);
    QTest::newRow("<= on an edge shortens, top kept") << Build([](Scene& s) {
        s.a->setGeometry(0, 0, 100, 100);
        anchors(s.a).top.equalToSuperview().offset(10);
        anchors(s.a).bottom.lessThanOrEqualTo(anchors(&s.super).bottom).offset(-120);
    }) << QRect(0, 10, 100, 70);
    QTest::newRow(">= raises a width") << Build([](Scene& s) {
        anchors(s.a).left.equalTo(5);
        anchors(s.a).top.equalTo(5);
        anchors(s.a).height.equalTo(5);
        anchors(s.a).width.equalTo(30).priority(LayoutPriority::DefaultLow);
        anchors(s.a).width.greaterThanOrEqualTo(anchors(s.b).width).offset(10);
    }) << QRect(5, 5, 60, 5);
    QTest::newRow("superview first in a clamp") << Build([](Scene& s) {
        s.a->hint = QSize(10, 300);
        anchors(s.a).left.equalTo(0);
        anchors(s.a).top.equalTo(0);
        anchors(&s.super).bottom.greaterThanOrEqualTo(anchors(s.a).bottom).offset(50);
    }) << QRect(0, 0, 10, 150);
    QTest::newRow("a weaker width yields to two edges") << Build([](Scene& s) {
        anchors(s.a).left.equalToSuperview();
        anchors(s.a).right.equalToSuperview();
        anchors(s.a).width.equalTo(50).priority(LayoutPriority::DefaultLow);
        anchors(s.a).top.equalTo(0);
        anchors(s.a).height.equalTo(1);
    }) << QRect(0, 0, 300, 1);
    QTest::newRow("the stronger of two widths") << Build([](Scene& s) {
        anchors(s.a).width.equalTo(100).priority(LayoutPriority::DefaultHigh);
        anchors(s.a).width.equalTo(40);
        anchors(s.a).left.equalTo(0);
        anchors(s.a).top.equalTo(0);
        anchors(s.a).height.equalTo(1);
    }) << QRect(0, 0, 40, 1);
    QTest::newRow("inactive and deactivated constraints do nothing") << Build([](Scene& s) {
        anchors(s.a).left.equalTo(0);
        anchors(s.a).top.equalTo(0);
        anchors(s.a).size(40, 1);
        ConstraintPtr off = anchors(s.a).width.equalTo(90);
        off->setActive(false);
        ConstraintPtr never = anchors(s.a).left.equalTo(77).inactive();
        QVERIFY(!never->isActive());
    }) << QRect(0, 0, 40, 1);
    QTest::newRow("leading follows right-to-left") << Build([](Scene& s) {
        s.super.setLayoutDirection(Qt::RightToLeft);
        anchors(s.a).leading.equalToSuperview().offset(8);
        anchors(s.a).top.equalTo(0);
        anchors(s.a).size(20, 5);
    }) << QRect(272, 0, 20, 5);
    QTest::newRow("betting row: slider between minus and plus") << Build([](Scene& s) {
        // minus = b, square, left at 40; slider = a from minus.right + 5 to plus.left + 5.
        auto* plus = new QWidget(&s.super);
        anchors(s.b).left.equalTo(40);
        anchors(s.b).centerY.equalToSuperview();
        anchors(s.b).height.equalTo(anchors(&s.super).height).multipliedBy(0.3).offset(-6);
        anchors(s.b).width.equalTo(anchors(s.b).height);
        anchors(plus).right.equalToSuperview().offset(-2);
        anchors(plus).centerY.equalToSuperview();
        anchors(plus).height.equalTo(s.b);
        anchors(plus).width.equalTo(anchors(plus).height);
        anchors(s.a).left.equalTo(anchors(s.b).right).offset(5);
        anchors(s.a).right.equalTo(anchors(plus).left).offset(5);
        anchors(s.a).centerY.equalToSuperview();
        anchors(s.a).height.equalTo(s.b);
    }) << QRect(99, 73, 150, 54);
}

void TestAnchors::solves()
{
    QFETCH(Build, build);
    QFETCH(QRect, expected);
    Scene s;
    build(s);
    settle(&s.super);
    QCOMPARE(s.a->geometry(), expected);
}

void TestAnchors::childsNewHintRelayouts()
{
    // A child sized by its hint tells only Qt (updateGeometry) that the hint changed: the
    // container lays out again, and what hangs on the child follows; the same hint again keeps
    // every frame.
    QWidget super;
    super.resize(300, 200);
    auto* label = new WrapWidget(&super);
    auto* below = new HintWidget(&super);
    label->hint = QSize(80, 10);
    anchors(label).left.equalTo(5);
    anchors(label).top.equalTo(5);
    anchors(below).left.equalTo(label);
    anchors(below).top.equalTo(anchors(label).bottom).offset(2);
    anchors(below).size(20, 20);
    super.show();
    settle(&super);
    QCOMPARE(label->geometry(), QRect(5, 5, 80, 30)); // 300 / 80 = 3 lines
    QCOMPARE(below->geometry(), QRect(5, 37, 20, 20));

    label->updateGeometry();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(label->geometry(), QRect(5, 5, 80, 30));

    label->hint = QSize(150, 10); // a longer text: 2 lines
    label->updateGeometry();
    QTRY_COMPARE(label->geometry(), QRect(5, 5, 150, 20));
    QCOMPARE(below->geometry(), QRect(5, 27, 20, 20));

    label->lineHeight = 15; // a bigger font at the same width
    label->updateGeometry();
    QTRY_COMPARE(label->geometry(), QRect(5, 5, 150, 30));
    QCOMPARE(below->geometry(), QRect(5, 37, 20, 20));
}

void TestAnchors::changedConstantRelayoutsOnItsOwn()
{
    // A chip keeps its width constraint and only changes the constant; the height the owner
    // gave it is read back through heightConstraints.
    Scene s;
    ConstraintPtr width = anchors(s.a).width.equalTo(30);
    anchors(s.a).height.equalTo(24);
    anchors(s.a).left.equalTo(anchors(s.b).right);
    anchors(s.a).top.equalTo(0);
    settle(&s.super);
    QCOMPARE(s.a->geometry(), QRect(60, 0, 30, 24));

    const QList<ConstraintPtr> heights = Anchors::heightConstraints(s.a);
    QCOMPARE(heights.size(), 1);
    width->setConstant(heights.last()->constant() + 30 + 6);
    QTRY_COMPARE(s.a->width(), 60); // no explicit layout call: the change schedules one
    QCOMPARE(s.a->x(), 60);
    width->setConstant(0);
    QTRY_COMPARE(s.a->width(), 0);
}

void TestAnchors::lookupsAndRemoval()
{
    Scene s;
    ConstraintPtr own = anchors(s.a).height.equalTo(24);                      // held by a
    ConstraintPtr shared = anchors(s.b).height.equalTo(anchors(s.a).height); // held by super
    ConstraintPtr width = anchors(s.a).width.equalTo(anchors(s.b).width);
    ConstraintPtr superHeight = anchors(&s.super).height.equalTo(anchors(s.a).height).multipliedBy(3);
    superHeight->setIdentifier(QStringLiteral("outer"));

    // Held by the view first, then by its ancestors; width constraints never count.
    QCOMPARE(Anchors::heightConstraints(s.a), (QList<ConstraintPtr>{own, shared, superHeight}));
    QCOMPARE(Anchors::heightConstraints(s.b), (QList<ConstraintPtr>{shared}));
    QCOMPARE(Anchors::relatedConstraints(s.a).size(), 4);
    QCOMPARE(Anchors::relatedConstraints(s.a, LayoutAttribute::Width), (QList<ConstraintPtr>{width}));
    QCOMPARE(Anchors::constraints(s.a), (QList<ConstraintPtr>{own, width}));
    QCOMPARE(Anchors::heightConstraints(s.a).last()->identifier(), QStringLiteral("outer"));

    // Removing a view's constraints leaves the ones that only refer to it.
    QCOMPARE(Anchors::removeConstraints(s.a), 2);
    QVERIFY(!own->isActive());
    QVERIFY(!width->isActive());
    QVERIFY(shared->isActive());
    QCOMPARE(Anchors::heightConstraints(s.a), (QList<ConstraintPtr>{shared, superHeight}));

    // A removed constraint can come back.
    own->setActive(true);
    QCOMPARE(Anchors::constraints(s.a), (QList<ConstraintPtr>{own}));
}

void TestAnchors::remakeReplacesOnlyTheViewsOwn()
{
    Scene s;
    anchors(s.a).pinEdgesToSuperview(10);
    ConstraintPtr follower = anchors(s.b).top.equalTo(anchors(s.a).top);
    anchors(s.b).left.equalTo(0);
    anchors(s.b).size(5, 5);
    settle(&s.super);
    QCOMPARE(s.a->geometry(), QRect(10, 10, 280, 180));
    QCOMPARE(s.b->y(), 10);

    for (int round = 0; round < 3; ++round) { // replaced each refresh, never piling up
        Anchors::remakeConstraints(s.a, [](ViewAnchors& a) {
            a.pinEdgesToSuperview(QMarginsF(1, 2, 3, 4));
        });
    }
    QCOMPARE(Anchors::constraints(s.a).size(), 4);
    QVERIFY(follower->isActive());
    settle(&s.super);
    QCOMPARE(s.a->geometry(), QRect(1, 2, 296, 194));
    QCOMPARE(s.b->y(), 2);
}

void TestAnchors::followsContainerResize()
{
    QWidget window;
    window.resize(200, 100);
    auto* panel = new QWidget(&window);
    auto* inner = new QWidget(panel);
    anchors(panel).pinEdgesToSuperview(10);
    anchors(inner).width.equalTo(anchors(panel).width).multipliedBy(0.5);
    anchors(inner).height.equalTo(10);
    anchors(inner).trailing.equalTo(panel);
    anchors(inner).bottom.equalTo(panel);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(inner->geometry(), QRect(90, 70, 90, 10));

    window.resize(400, 300); // the panel follows, then its child
    QTRY_COMPARE(panel->geometry(), QRect(10, 10, 380, 280));
    QTRY_COMPARE(inner->geometry(), QRect(190, 270, 190, 10));
}

void TestAnchors::crossContainerItemsMapThroughTheirAncestor()
{
    // root -> left (at 10,10) -> marker;  root -> right (at 100,50) -> follower
    QWidget root;
    root.resize(400, 300);
    auto* left = new QWidget(&root);
    left->setGeometry(10, 10, 80, 80);
    auto* marker = new QWidget(left);
    marker->setGeometry(20, 0, 30, 10);
    auto* right = new QWidget(&root);
    right->setGeometry(100, 50, 200, 200);
    auto* follower = new QWidget(right);
    anchors(follower).left.equalTo(anchors(marker).right).offset(5);
    anchors(follower).centerY.equalTo(marker);
    anchors(follower).size(10, 4);
    settle(&root);
    // marker's right in root: 10 + 50 = 60; in right: 60 - 100 = -40.
    QCOMPARE(follower->geometry(), QRect(-35, -37, 10, 4));

    root.show(); // a hidden view reports its move only when shown
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    left->move(200, 60); // the follower's container is told
    QTRY_COMPARE(follower->geometry(), QRect(155, 13, 10, 4));
}

void TestAnchors::reparentingAndDestructionDropConstraints()
{
    Scene s;
    QWidget elsewhere;
    ConstraintPtr tie = anchors(s.a).left.equalTo(anchors(s.b).right);
    ConstraintPtr size = anchors(s.a).size(10, 10).first();
    ConstraintPtr toB = anchors(s.b).top.equalTo(anchors(s.a).bottom);
    s.a->setParent(&elsewhere);
    QVERIFY(!tie->isActive());
    QVERIFY(!toB->isActive());
    QVERIFY(size->isActive()); // its own size goes with it

    s.a->setParent(&s.super);
    ConstraintPtr again = anchors(s.a).left.equalTo(anchors(s.b).right);
    s.a->setParent(&s.super); // the same parent again changes nothing
    QVERIFY(again->isActive());

    delete s.b;
    QVERIFY(!again->isActive());
    QVERIFY(again->secondItem() == nullptr);
    settle(&s.super); // nothing left to read the deleted view
    QVERIFY(Anchors::relatedConstraints(s.a).size() == 2);
}

void TestAnchors::containerMadeWhereADestroyedOneWasIsLaidOut()
{
    // Destroying a container also destroys its children, whose constraints ask the container for
    // a new layout on their way out; the new container at that address must still be watched.
    auto* old = new RecycledWindow;
    old->resize(200, 100);
    auto* child = new QWidget(old);
    anchors(child).pinEdgesToSuperview(10);
    settle(old);
    QCOMPARE(child->geometry(), QRect(10, 10, 180, 80));
    const auto oldAddress = reinterpret_cast<quintptr>(old);
    delete old;

    auto* fresh = new RecycledWindow;
    QCOMPARE(reinterpret_cast<quintptr>(fresh), oldAddress);
    fresh->resize(300, 200);
    auto* inner = new QWidget(fresh);
    anchors(inner).pinEdgesToSuperview(10);
    fresh->show();
    QVERIFY(QTest::qWaitForWindowExposed(fresh));
    QTRY_COMPARE(inner->geometry(), QRect(10, 10, 280, 180));
    fresh->resize(400, 300);
    QTRY_COMPARE(inner->geometry(), QRect(10, 10, 380, 280));
    delete fresh;
}

void TestAnchors::cycleSettlesConsistently()
{
    Scene s;
    anchors(s.a).left.equalTo(anchors(s.b).left).offset(10);
    anchors(s.b).left.equalTo(anchors(s.a).left).offset(-10);
    anchors(s.a).top.equalTo(anchors(s.b).bottom);
    anchors(s.b).top.equalTo(anchors(s.a).top).offset(-40);
    anchors(s.a).size(5, 5);
    settle(&s.super);
    QCOMPARE(s.a->x() - s.b->x(), 10);
    QCOMPARE(s.a->y(), s.b->y() + s.b->height());
    QCOMPARE(s.a->y() - s.b->y(), 40);
}

void TestAnchors::fixedLengthOutranksNaturalOneAcrossACycle_data()
{
    QTest::addColumn<bool>("tallHoldsTheLink");
    QTest::newRow("the tall view's bottom on the lower one's") << true;
    QTest::newRow("the lower view's bottom on the tall one's") << false;
}

void TestAnchors::fixedLengthOutranksNaturalOneAcrossACycle()
{
    // A tall column beside two panels of a fixed height, one under the other, its bottom linked
    // with the lower panel's: the column reaches down to the lower panel, whose height stays
    // fixed whatever the column's natural height.
    QFETCH(bool, tallHoldsTheLink);
    QWidget super;
    super.resize(1250, 750);
    auto* tall = new HintWidget(&super);
    tall->hint = QSize(270, 480);
    auto* upper = new QWidget(&super);
    auto* lower = new QWidget(&super);
    anchors(tall).left.equalToSuperview().offset(16);
    anchors(tall).top.equalToSuperview().offset(80);
    anchors(tall).width.equalTo(270);
    if (tallHoldsTheLink)
        anchors(tall).bottom.equalTo(anchors(lower).bottom);
    anchors(upper).left.equalTo(anchors(tall).right).offset(8);
    anchors(upper).top.equalTo(anchors(tall).top);
    anchors(upper).size(600, 280);
    anchors(lower).top.equalTo(anchors(upper).bottom).offset(20);
    anchors(lower).width.equalTo(anchors(upper).width);
    anchors(lower).height.equalTo(280);
    anchors(lower).centerX.equalTo(anchors(upper).centerX);
    if (!tallHoldsTheLink)
        anchors(lower).bottom.equalTo(anchors(tall).bottom);
    settle(&super);
    QCOMPARE(upper->geometry(), QRect(294, 80, 600, 280));
    QCOMPARE(lower->geometry(), QRect(294, 380, 600, 280));
    QCOMPARE(tall->geometry(), QRect(16, 80, 270, 580));
}

void TestAnchors::textChangedWhileHiddenIsLaidOutWhenShown_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::newRow("never shown") << false;
    QTest::newRow("shown, then hidden") << true;
}

void TestAnchors::textChangedWhileHiddenIsLaidOutWhenShown()
{
    // A label sized by its text, in a header inside a panel: Qt asks no container of a hidden
    // panel to lay out again when the text changes; the header's next layout is its showing.
    QFETCH(bool, shownBefore);
    QWidget window;
    window.resize(400, 300);
    auto* panel = new QWidget(&window);
    anchors(panel).pinEdgesToSuperview();
    auto* header = new QWidget(panel);
    anchors(header).left.equalToSuperview();
    anchors(header).right.equalToSuperview();
    anchors(header).top.equalToSuperview();
    anchors(header).height.equalTo(30);
    auto* label = new QLabel(QStringLiteral("Bank"), header);
    anchors(label).left.equalToSuperview().offset(8);
    anchors(label).centerY.equalToSuperview();
    if (shownBefore) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        panel->hide();
    }
    settle(&window);
    QCOMPARE(label->width(), label->sizeHint().width());
    label->setText(QStringLiteral("Bank transfer to a long account name"));
    QCoreApplication::processEvents();
    QVERIFY(label->width() < label->sizeHint().width());
    if (shownBefore) {
        panel->show();
    } else {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QCOMPARE(label->width(), label->sizeHint().width()); // before the first paint
}

void TestAnchors::hiddenViewsAndHeightForWidth()
{
    QWidget window;
    window.resize(300, 400);
    auto* label = new QLabel(QStringLiteral("a long text that has to wrap over several lines in a narrow column"),
                             &window);
    label->setWordWrap(true);
    auto* hidden = new QWidget(&window);
    hidden->hide();
    anchors(label).left.equalTo(10);
    anchors(label).top.equalTo(10);
    anchors(label).width.equalTo(80);
    anchors(hidden).top.equalTo(anchors(label).bottom);
    anchors(hidden).left.equalTo(anchors(label).left);
    anchors(hidden).size(3, 3);
    settle(&window);
    QCOMPARE(label->height(), label->heightForWidth(80));
    QVERIFY(label->height() > label->fontMetrics().height() * 2);
    QCOMPARE(hidden->geometry(), QRect(10, 10 + label->height(), 3, 3));
}

void TestAnchors::solvesOnlyWhatChanged_data()
{
    QTest::addColumn<Act>("act");
    QTest::addColumn<QRect>("sized");
    QTest::addColumn<int>("asks"); // how many times the hint was asked for it; -1: not counted
    QTest::addColumn<QPoint>("chipAt");
    const QPoint chipAt(150, 150);

    QTest::newRow("a child placed by nothing moves") << Act([](LiveScene& s) { s.loose->move(150, 120); })
                                                     << QRect(5, 90, 70, 20) << 0 << chipAt;
    QTest::newRow("a child placed by nothing is resized")
        << Act([](LiveScene& s) { s.loose->resize(60, 5); }) << QRect(5, 90, 70, 20) << 0 << chipAt;
    QTest::newRow("a child sized by constraints alone flies")
        << Act([](LiveScene& s) {
               for (int x = 140; x >= 40; x -= 20)
                   s.chip->move(x, 150);
           })
        << QRect(5, 90, 70, 20) << 0 << QPoint(40, 150);
    QTest::newRow("a child sized by constraints alone is stretched: it gets its size back")
        << Act([](LiveScene& s) { s.chip->resize(50, 50); }) << QRect(5, 90, 70, 20) << -1 << chipAt;
    QTest::newRow("the panel is resized: one solve") << Act([](LiveScene& s) { s.window.resize(400, 300); })
                                                     << QRect(5, 140, 70, 20) << 1 << chipAt;
    // Shown again, the panel asks its children's hints once (one may have changed while it was
    // hidden, which Qt does not tell it), and solves nothing when they are the same.
    QTest::newRow("hidden and shown at the same size") << Act([](LiveScene& s) {
        s.panel->hide();
        QCoreApplication::sendPostedEvents();
        s.panel->show();
    }) << QRect(5, 90, 70, 20) << 1 << chipAt;
    QTest::newRow("resized while hidden, then shown") << Act([](LiveScene& s) {
        s.panel->hide();
        s.window.resize(300, 100);
        QCoreApplication::sendPostedEvents();
        s.panel->show();
    }) << QRect(5, 40, 70, 20) << -1 << chipAt;
    QTest::newRow("a new hint") << Act([](LiveScene& s) {
        s.sized->hint = QSize(90, 20);
        s.sized->updateGeometry();
    }) << QRect(5, 90, 90, 20) << -1 << chipAt;
    QTest::newRow("a constant") << Act([](LiveScene& s) { s.sizedLeft->setConstant(12); })
                                << QRect(12, 90, 70, 20) << 1 << chipAt;
}

void TestAnchors::solvesOnlyWhatChanged()
{
    // A solve reads the constraints, the container's size and the hints of what it sizes by
    // them; when none of those changed it would move nothing, and none runs.
    QFETCH(Act, act);
    QFETCH(QRect, sized);
    QFETCH(int, asks);
    QFETCH(QPoint, chipAt);
    LiveScene s;
    s.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QTRY_COMPARE(s.sized->geometry(), QRect(5, 90, 70, 20));
    QCOMPARE(s.follower->geometry(), QRect(75, 110, 10, 10));
    QCoreApplication::sendPostedEvents();
    s.sized->asks = 0;

    act(s);
    QTRY_COMPARE(s.sized->geometry(), sized);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(s.follower->geometry(), QRect(sized.right() + 1, sized.bottom() + 1, 10, 10));
    QTRY_COMPARE(s.chip->geometry(), QRect(chipAt, QSize(20, 10)));
    if (asks >= 0 && countsAsks())
        QCOMPARE(s.sized->asks, asks);
}

void TestAnchors::lengthFromTwoEdgesAsksNoHint()
{
    // A text pinned on both sides takes its size from the edges; laying its text out for a
    // hint that cannot win costs a chat line's solve most of its time.
    QWidget super;
    super.resize(200, 100);
    auto* pinned = new CountingHintWidget(&super);
    pinned->hint = QSize(500, 500);
    anchors(pinned).pinEdgesToSuperview(QMarginsF(2, 1, 4, 0));
    auto* weak = new CountingHintWidget(&super); // edges weaker than a hint: the hint still wins
    weak->hint = QSize(30, 40);
    anchors(weak).left.equalTo(0).priority(0.4f);
    anchors(weak).right.equalTo(100).priority(0.4f);
    anchors(weak).top.equalTo(0);
    settle(&super);
    QCOMPARE(pinned->geometry(), QRect(2, 1, 194, 99));
    if (countsAsks())
        QCOMPARE(pinned->asks, 0);
    QCOMPARE(weak->geometry(), QRect(0, 0, 30, 40));
    QVERIFY(weak->asks > 0);
}

QTEST_MAIN(TestAnchors)
#include "tst_Anchors.moc"
