/*
 * Exercises the widget helpers for corners, borders, gradients, constraints, animation and
 * tinting. Some tests read back the state a helper leaves on the layer or in the constraint list,
 * others grab the widget or convert the pixmap to an image and compare pixels. Animated results
 * are awaited with the event loop running. The shared skin outlives a test, so cleanup() puts it
 * back.
 */
#include "engine/skin/Skin.h"
#include "widgets/Buttons.h"
#include "widgets/ViewExtensions.h"

#include <QPainter>
#include <QtTest>

class TestViewExtensions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setSpeedFactor(0); }
    // QtTest runs this after each data row too, so a skin chosen by one row cannot reach the next
    // test.
    void cleanup() { Skin::shared()->setSkinID(SkinIDs::greenRoom); }

    void roundCornersFollowTheSkin_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<bool>("rounded");
        QTest::newRow("royal flush square") << SkinIDs::royalFlushClub << false;
        QTest::newRow("house rounded") << SkinIDs::greenRoom << true;
        QTest::newRow("blue felt rounded") << SkinIDs::blueFelt << true;
    }
    void roundCornersFollowTheSkin()
    {
        QFETCH(int, skin);
        QFETCH(bool, rounded);
        // The skin is set before the view is made and rounded, so both happen under the row's
        // skin.
        Skin::shared()->setSkinID(skin);
        auto* view = BaseView::make<BaseView>();
        roundCorners(view);
        QCOMPARE(view->layer().cornerRadius, rounded ? 10.0 : 0.0);
        QCOMPARE(view->layer().masksToBounds, rounded);
        // This call also changes the radius, from the default 10 to 4 on a rounded skin, which the
        // next line checks.
        QCOMPARE(roundCorners(view, 4), view); // returned either way
        QCOMPARE(view->layer().cornerRadius, rounded ? 4.0 : 0.0);

        QWidget plain; // no layer change at all on a square skin
        roundCorners(&plain, 6);
        QCOMPARE(ViewLayer::hasLayer(&plain), rounded);
        delete view;
    }

    void borderOnAnyWidgetIsPaintedOverItsDrawing()
    {
        QWidget plain;
        plain.resize(30, 20);
        plain.setAttribute(Qt::WA_NoSystemBackground);
        QCOMPARE(setBorder(&plain, QColor(255, 0, 0), 2), &plain);
        QVERIFY(ViewLayer::hasLayer(&plain));
        // Read, change one field, write back: a fresh look would drop the border that setBorder()
        // has just stored.
        LayerLook look = ViewLayer::look(&plain);
        look.backgroundColor = QColor(0, 0, 255);
        ViewLayer::setLook(&plain, look);
        const QImage img = plain.grab().toImage();
        // With a border 2 wide, x = 0 lies inside the left edge, while (15, 10) is the middle of
        // the 30 by 20 widget.
        QCOMPARE(img.pixelColor(0, 10), QColor(255, 0, 0));
        QCOMPARE(img.pixelColor(15, 10), QColor(0, 0, 255));
    }

    void gradientIsOneNamedLayer()
    {
        auto* view = BaseView::make<BaseView>();
        addGradient(view, kGradientName, false);
        addGradient(view, kGradientName, true);
        QCOMPARE(gradientName(view), kGradientName);
        const QGradientStops stops = view->layer().gradient->stops();
        QCOMPARE(stops.size(), 2);
        QCOMPARE(stops.first().second, Colors::inactiveText()); // the second call's colours
        QCOMPARE(stops.last().second, Colors::navigationSolid());

        // Removal goes by name, so a name that does not match leaves the gradient in place.
        removeGradient(view, QStringLiteral("other"));
        QVERIFY(view->layer().gradient);
        removeGradient(view, kGradientName);
        QVERIFY(!view->layer().gradient);
        QCOMPARE(gradientName(view), QString());

        // First colour at the bottom edge.
        view->resize(10, 40);
        addGradient(view, kGradientName, false);
        const QImage img = view->grab().toImage();
        // The tolerance allows for sampling inside the edge: over 40 rows the centre of the last
        // row is half a pixel in, 1.25% of the way, or about 3 levels of 255 at most.
        QVERIFY(qAbs(img.pixelColor(5, 39).red() - Colors::navigationSolid().red()) < 8);
        QVERIFY(qAbs(img.pixelColor(5, 0).red() - Colors::inactiveText().red()) < 8);
        delete view;
    }

    void heightConstraintsFoundOnViewAndAncestors()
    {
        QWidget root;
        auto* container = new QWidget(&root);
        auto* view = new QWidget(container);
        auto* sibling = new QWidget(container);
        ConstraintPtr own = anchors(view).height.equalTo(18);
        ConstraintPtr width = anchors(view).width.equalTo(40);
        // Made from the sibling's side, with the view's height only as its second item; it must
        // still count as one of the view's height constraints.
        ConstraintPtr shared =
            anchors(sibling).height.equalTo(anchors(view).height).priority(LayoutPriority::DefaultLow);
        const QList<ConstraintPtr> heights = heightConstraints(view);
        QCOMPARE(heights.size(), 2);
        QVERIFY(heights.contains(own));
        QVERIFY(heights.contains(shared));
        QVERIFY(!heights.contains(width));
        // The two height constraints and the width one, as this lookup does not filter by
        // attribute.
        QCOMPARE(relatedConstraints(view).size(), 3);
    }

    void springScaleEndsAtItsTarget()
    {
        BaseButton button;
        button.resize(100, 30);
        springScale(&button, 1.03, 0.3);
        QTRY_COMPARE(button.scale(), 1.03);
        springScale(&button, 1.0, 0.3);
        QTRY_COMPARE(button.scale(), 1.0);
        QWidget plain; // no scale to animate: left alone
        springScale(&plain, 1.5, 0.3);
        QVERIFY(!Animations::isAnimating(&plain));
    }

    void fadeWithScaleAndCompletion_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("endScale");
        // Scaling follows the direction of the fade: going to 0 ends at half size, going to 1 ends
        // at full size.
        QTest::newRow("fade out shrinks") << 1.0 << 0.0 << 0.5;
        QTest::newRow("fade in grows") << 0.0 << 1.0 << 1.0;
    }
    void fadeWithScaleAndCompletion()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, endScale);
        QWidget host;
        auto* button = new BaseButton(&host);
        button->resize(80, 30);
        int completions = 0;
        animateOpacity(button, from, to, true, [&] { ++completions; });
        // Once the completion has run, opacity and scale are compared without further waiting, so
        // both must have reached their end values by then.
        QTRY_COMPARE(completions, 1);
        QCOMPARE(button->alpha(), to);
        QCOMPARE(button->scale(), endScale);
        // Keeps the event loop going a little longer so that a second completion call would be
        // counted.
        QTest::qWait(20);
        QCOMPARE(completions, 1);
    }

    void centreScaleKeepsTheCentre()
    {
        // Scaling by 0.5 about (50, 20) halves each distance from it: the corner (0, 0) moves to
        // (50 - 25, 20 - 10) = (25, 10).
        const QTransform t = centreScaleTransform(QSizeF(100, 40), 0.5);
        QCOMPARE(t.map(QPointF(50, 20)), QPointF(50, 20));
        QCOMPARE(t.map(QPointF(0, 0)), QPointF(25, 10));
        QCOMPARE(t.map(QPointF(100, 40)), QPointF(75, 30));
    }

    void tintedKeepsTransparency()
    {
        QImage source(4, 4, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialised pixels, so it is cleared before the single opaque pixel
        // is set.
        source.fill(Qt::transparent);
        source.setPixelColor(1, 1, QColor(10, 20, 30));
        const QPixmap original = QPixmap::fromImage(source);
        const QImage out = tinted(original, Qt::white).toImage();
        QCOMPARE(out.pixelColor(1, 1), QColor(Qt::white));
        QCOMPARE(out.pixelColor(3, 3).alpha(), 0);
        QCOMPARE(original.toImage().pixelColor(1, 1), QColor(10, 20, 30)); // the source is unchanged
        QVERIFY(tinted(QPixmap(), Qt::white).isNull());
    }
};

QTEST_MAIN(TestViewExtensions)
#include "tst_viewextensions.moc"
