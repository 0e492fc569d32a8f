#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QGraphicsOpacityEffect>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// A shown window with a panel (with a child, so it cannot be scaled directly) and a backdrop.
struct Stage {
    QWidget window;
    QWidget* backdrop = nullptr;
    QWidget* panel = nullptr;
    QObject value;
    Stage()
    {
        window.resize(400, 300);
        backdrop = new QWidget(&window);
        backdrop->setGeometry(window.rect());
        panel = new QWidget(&window);
        panel->setGeometry(100, 50, 200, 120);
        panel->setAutoFillBackground(true);
        new QPushButton(QStringLiteral("OK"), panel);
        value.setProperty("scale", 1.0);
        window.show();
    }
    QWidget* overlay() const { return window.findChild<QWidget*>(QStringLiteral("snapshotOverlay")); }
};

using Start = std::function<AnimationGroup*(Stage&, AnimationCompletion)>;
using Check = std::function<void(Stage&)>;

} // namespace

Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Check)

class TestAnimations : public QObject {
    Q_OBJECT
private slots:
    void init() { Animations::setSpeedFactor(1); }
    void cleanupTestCase() { Animations::setSpeedFactor(1); }

    void completionRunsOnceAndEndStateHolds_data();
    void completionRunsOnceAndEndStateHolds();
    void replacedAnimationStillCompletes();
    void cancelStopsLateCompletion();
    void showDuringHideStaysShown();
    void springSettlesAtItsTarget();
    void animatedLayoutEndsAtTheSolvedFrame();
    void snapshotShowsTheConstraintsOfNow();
};

void TestAnimations::completionRunsOnceAndEndStateHolds_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<Start>("start");
    QTest::addColumn<Check>("check");

    const Start fadeOut = [](Stage& s, AnimationCompletion done) {
        return Animations::fade(s.backdrop, 1.0, 0.0, 0.05, done);
    };
    const Check faded = [](Stage& s) { QCOMPARE(Animations::opacity(s.backdrop), 0.0); };
    const Start fadeBack = [](Stage& s, AnimationCompletion done) {
        return Animations::fade(s.backdrop, std::nullopt, 0.2, Timing(0.03).reversing(), done);
    };
    const Check back = [](Stage& s) {
        QCOMPARE(Animations::opacity(s.backdrop), 1.0);
        QVERIFY(!s.backdrop->graphicsEffect()); // full opacity leaves no effect behind
    };
    const Start frame = [](Stage& s, AnimationCompletion done) {
        return Animations::frame(s.panel, QRect(-20, 10, 50, 60), 0.05, done);
    };
    const Check framed = [](Stage& s) { QCOMPARE(s.panel->geometry(), QRect(-20, 10, 50, 60)); };
    const Start scaleIn = [](Stage& s, AnimationCompletion done) {
        s.panel->hide();
        return Animations::scaleFadeIn(s.panel, 0.5, 0.05, done);
    };
    const Check shown = [](Stage& s) {
        QVERIFY(s.panel->isVisible());
        QCOMPARE(s.panel->geometry(), QRect(100, 50, 200, 120));
        QCOMPARE(Animations::opacity(s.panel), 1.0);
        QVERIFY(!s.panel->graphicsEffect());
        QTRY_VERIFY(!s.overlay());
    };
    const Start scaleOut = [](Stage& s, AnimationCompletion done) {
        return Animations::scaleFadeOut(s.panel, 0.5, 0.05, done);
    };
    const Check hidden = [](Stage& s) {
        QVERIFY(s.panel->isHidden());
        QCOMPARE(Animations::opacity(s.panel), 1.0);
        QTRY_VERIFY(!s.overlay());
    };
    const Start group = [](Stage& s, AnimationCompletion done) {
        return Animations::group(
            0.05,
            [&] {
                Animations::fade(s.backdrop, std::nullopt, 0.0);
                Animations::frame(s.panel, QRect(0, 0, 10, 10), 0.02);
                Animations::property(&s.value, "scale", std::nullopt, 2.0);
            },
            done);
    };
    const Check grouped = [](Stage& s) {
        QCOMPARE(Animations::opacity(s.backdrop), 0.0);
        QCOMPARE(s.panel->geometry(), QRect(0, 0, 10, 10));
        QCOMPARE(s.value.property("scale").toDouble(), 2.0);
    };
    const Start empty = [](Stage&, AnimationCompletion done) { return Animations::group(0.05, {}, done); };
    const Check nothing = [](Stage&) {};

    for (const double speed : {1.0, 0.0}) {
        const QByteArray suffix = speed == 0 ? " (immediate)" : "";
        QTest::newRow("fade" + suffix) << speed << fadeOut << faded;
        QTest::newRow("fade, autoreverse" + suffix) << speed << fadeBack << back;
        QTest::newRow("frame" + suffix) << speed << frame << framed;
        QTest::newRow("scale in" + suffix) << speed << scaleIn << shown;
        QTest::newRow("scale out" + suffix) << speed << scaleOut << hidden;
        QTest::newRow("group of three" + suffix) << speed << group << grouped;
        QTest::newRow("empty group" + suffix) << speed << empty << nothing;
    }
}

void TestAnimations::completionRunsOnceAndEndStateHolds()
{
    QFETCH(double, speed);
    QFETCH(Start, start);
    QFETCH(Check, check);
    Animations::setSpeedFactor(speed);
    Stage s;
    int runs = 0;
    QPointer<AnimationGroup> g = start(s, [&runs] { ++runs; });
    QCOMPARE(runs, 0); // never inside the call that starts it
    QTRY_COMPARE(runs, 1);
    QTest::qWait(80);
    QCOMPARE(runs, 1);
    QTRY_VERIFY(!g);
    check(s);
}

void TestAnimations::replacedAnimationStillCompletes()
{
    // A new animation under the same key ends the old one; the old completion still runs (once),
    // and the new target wins.
    Stage s;
    int first = 0;
    int second = 0;
    Animations::fade(s.backdrop, 1.0, 0.0, 0.2, [&] { ++first; });
    QTest::qWait(30);
    Animations::fade(s.backdrop, std::nullopt, 0.6, 0.05, [&] { ++second; });
    QTRY_COMPARE(first, 1);
    QTRY_COMPARE(second, 1);
    QTest::qWait(250);
    QCOMPARE(first, 1);
    QCOMPARE(Animations::opacity(s.backdrop), 0.6);
}

void TestAnimations::cancelStopsLateCompletion()
{
    Stage s;
    // Cancelled while running.
    int runs = 0;
    Animations::frame(s.panel, QRect(0, 0, 5, 5), 1.0, [&] { ++runs; });
    QTest::qWait(20);
    QVERIFY(Animations::isAnimating(s.panel, QStringLiteral("frame")));
    Animations::cancel(s.panel);
    QVERIFY(!Animations::isAnimating(s.panel));
    QTest::qWait(50);
    QCOMPARE(runs, 0);
    QVERIFY(s.panel->geometry() != QRect(0, 0, 5, 5)); // stopped where it was

    // Cancelled after it ended, while its completion is only queued.
    Animations::setSpeedFactor(0);
    Animations::fade(s.panel, 1.0, 0.0, 0.4, [&] { ++runs; });
    Animations::cancel(s.panel);
    QTest::qWait(20);
    QCOMPARE(runs, 0);

    // Cancelling one widget drops the completion of the group it belongs to.
    Animations::setSpeedFactor(1);
    AnimationGroup* g = Animations::group(0.05, [&] {
        Animations::fade(s.backdrop, std::nullopt, 0.5);
        Animations::fade(s.panel, std::nullopt, 0.5);
    }, [&] { ++runs; });
    QPointer<AnimationGroup> watch(g);
    Animations::cancel(s.panel);
    QVERIFY(g->isCancelled());
    QTRY_VERIFY(!watch);
    QCOMPARE(runs, 0);
    QCOMPARE(Animations::opacity(s.backdrop), 0.5); // the others run to their end
}

void TestAnimations::showDuringHideStaysShown()
{
    // Hide: backdrop and panel fade out, and the completion takes the popup down. A show during
    // that hide cancels it and plays the entry, and the popup stays up.
    Stage s;
    bool removed = false;
    Animations::group(1.0, [&] {
        Animations::fade(s.backdrop, std::nullopt, 0.0);
        Animations::scaleFadeOut(s.panel, 0.5, Timing());
    }, [&] { removed = true; s.panel->hide(); });
    QTest::qWait(40);
    QVERIFY(s.overlay());

    Animations::cancel(s.panel);
    Animations::cancel(s.backdrop);
    Animations::fade(s.backdrop, std::nullopt, 1.0, 0.05);
    int shown = 0;
    Animations::scaleFadeIn(s.panel, 0.5, 0.05, [&] { ++shown; });
    QTRY_COMPARE(shown, 1);
    QTest::qWait(200);
    QVERIFY(!removed);
    QVERIFY(s.panel->isVisible());
    QVERIFY(!Animations::isAnimating(s.panel));
    QCOMPARE(s.panel->geometry(), QRect(100, 50, 200, 120));
    QCOMPARE(Animations::opacity(s.panel), 1.0);
    QCOMPARE(Animations::opacity(s.backdrop), 1.0);
    QVERIFY(!s.overlay());
}

void TestAnimations::springSettlesAtItsTarget()
{
    QCOMPARE(SpringAnimation::curve(0, 0.5), 0.0);
    QCOMPARE(SpringAnimation::curve(1, 0.5), 1.0);
    QVERIFY(qAbs(SpringAnimation::curve(0.98, 0.5) - 1.0) < 0.01); // no visible snap at the end
    QVERIFY(qAbs(SpringAnimation::curve(0.98, 1.0) - 1.0) < 0.01);
    double highest = 0;
    double highestDamped = 0;
    for (int i = 0; i <= 100; ++i) {
        highest = qMax(highest, SpringAnimation::curve(i / 100.0, 0.4));
        highestDamped = qMax(highestDamped, SpringAnimation::curve(i / 100.0, 1.0));
    }
    QVERIFY2(highest > 1.2, "an underdamped spring overshoots");
    QVERIFY(highestDamped <= 1.0);

    QObject button;
    button.setProperty("scale", 1.0);
    int done = 0;
    Animations::spring(&button, "scale", 1.03, 0.15, 0.4, [&] { ++done; });
    QTRY_COMPARE(done, 1);
    QCOMPARE(button.property("scale").toDouble(), 1.03);

    // Back to rest while still moving: the hover leaves quickly.
    Animations::spring(&button, "scale", 1.03, 0.15);
    QTest::qWait(30);
    Animations::spring(&button, "scale", 1.0, 0.1, 0.5, [&] { ++done; });
    QTRY_COMPARE(done, 2);
    QCOMPARE(button.property("scale").toDouble(), 1.0);
}

void TestAnimations::animatedLayoutEndsAtTheSolvedFrame()
{
    // A constraint changes, the layout animates to it, and a relayout while it runs neither
    // jumps nor loses a later change.
    Stage s;
    auto* bar = new QWidget(&s.window);
    ConstraintPtr width = anchors(bar).width.equalTo(100);
    anchors(bar).right.equalToSuperview().offset(-10);
    anchors(bar).top.equalTo(5);
    anchors(bar).height.equalTo(8);
    bar->show();
    QTRY_COMPARE(bar->geometry(), QRect(290, 5, 100, 8));

    width->setConstant(40);
    Anchors::layoutAnimated(&s.window, 2.0);
    QTRY_VERIFY(bar->width() < 100);
    QVERIFY(bar->width() > 40); // on its way, not jumped to the end by the queued relayout
    QVERIFY(Animations::isAnimating(bar, QStringLiteral("frame")));
    width->setConstant(20);
    QTRY_COMPARE(bar->geometry(), QRect(370, 5, 20, 8));
    QTRY_VERIFY(!Animations::isAnimating(bar));
    QCOMPARE(bar->geometry(), QRect(370, 5, 20, 8));
}

void TestAnimations::snapshotShowsTheConstraintsOfNow()
{
    // A popup whose constraints changed just before its entry: the snapshot that scales in is
    // taken where the constraints put the popup and its content now, not where the last pass
    // left them (that pass is only queued).
    Stage s;
    auto* popup = new QWidget(&s.window);
    auto* line = new QWidget(popup);
    ConstraintPtr left = anchors(popup).left.equalTo(20);
    anchors(popup).top.equalTo(30);
    anchors(popup).size(160, 90);
    ConstraintPtr lineWidth = anchors(line).width.equalTo(40);
    anchors(line).left.equalTo(10);
    anchors(line).top.equalTo(10);
    anchors(line).height.equalTo(4);
    popup->hide();
    Anchors::layoutSubtree(&s.window);
    QCOMPARE(popup->geometry(), QRect(20, 30, 160, 90));

    left->setConstant(120);
    lineWidth->setConstant(100);
    Animations::scaleFadeIn(popup, 0.5, 0.3);
    QCOMPARE(popup->geometry(), QRect(120, 30, 160, 90));
    QCOMPARE(line->geometry(), QRect(10, 10, 100, 4));
    QVERIFY(s.overlay());
    QCOMPARE(s.overlay()->geometry(), QRect(120, 30, 160, 90));
    QTRY_VERIFY(!s.overlay());
}

QTEST_MAIN(TestAnimations)
#include "tst_Animations.moc"
