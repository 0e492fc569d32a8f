/*
 * Checks the geometry, colours, texts and mouse behaviour of the small widgets that panels and
 * rows are built from. Most tests make a view through BaseView::make, give it a fixed size with
 * layOut, and compare exact rectangles; frames and labelTexts turn a row of labels into lists that
 * one comparison can cover. Animation speed and the current skin are shared by all the tests, so
 * the first is set once at the start and the second is put back after every test.
 */
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/CircleView.h"
#include "widgets/ContainerView.h"
#include "widgets/FiveLabelView.h"
#include "widgets/FourLabelView.h"
#include "widgets/HoverView.h"
#include "widgets/Labels.h"
#include "widgets/SectionTitleView.h"
#include "widgets/SettingContainerView.h"
#include "widgets/SwitchControl.h"
#include "widgets/ThreeLabelView.h"
#include "widgets/ToggleView.h"
#include "widgets/TwoLabelView.h"
#include "widgets/ViewExtensions.h"

#include <QtTest>

namespace {

// Shows a view at the given size and lays its children out by the kit's solver.
void layOut(QWidget* view, const QSize& size)
{
    // The size is set before the solver runs, and the solver is called directly, so callers can
    // read child geometry on their next line without running the event loop.
    view->resize(size);
    view->show();
    Anchors::layoutSubtree(view);
}

QList<QRect> frames(const QList<LabelText*>& labels)
{
    // Rectangles are in the parent's coordinates and in list order, so a mismatch in one column
    // also shows up by its index.
    QList<QRect> out;
    for (LabelText* l : labels)
        out.append(l->geometry());
    return out;
}

QStringList labelTexts(const QList<LabelText*>& labels)
{
    QStringList out;
    for (LabelText* l : labels)
        out.append(l->text());
    return out;
}

} // namespace

class TestControls : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test. The hover test reads a colour straight after sending an
    // event, with no wait for an animation to finish.
    void initTestCase() { Animations::setSpeedFactor(0); }
    // Runs after each test and each data row. The skin is shared, so without this a row that picks
    // another skin would change what the next one is built with.
    void cleanup() { Skin::shared()->setSkinID(SkinIDs::greenRoom); }

    // Section containers ----------------------------------------------------------------------

    void settingContainerHasItsTitleBandAtAnyWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 180;
        QTest::newRow("wide") << 640;
    }
    void settingContainerHasItsTitleBandAtAnyWidth()
    {
        QFETCH(int, width);
        std::unique_ptr<SettingContainerView> panel(BaseView::make<SettingContainerView>());
        panel->nameLabel()->setText(QStringLiteral("Change password"));
        layOut(panel.get(), QSize(width, 200));
        QCOMPARE(panel->topHeaderView()->geometry(), QRect(0, 0, width, 30));
        const QRect title = panel->nameLabel()->geometry();
        QCOMPARE(title.left(), 20);
        // QRect::bottom() is top + height - 1, so the sum is twice the title's centre, compared
        // with twice the band's centre, 30. The slack of 1 is for odd heights: a title 17 high at
        // top 6 gives 29, at top 7 it gives 31.
        QVERIFY(qAbs(title.top() + title.bottom() + 1 - 30) <= 1); // centred in the band
        QCOMPARE(panel->backgroundColor(), Colors::greyBgLight());
        // The band is the dark colour, the body the light one.
        const QImage img = panel->grab().toImage();
        // Both samples lie two pixels in from the right edge: y 2 falls in the band of 30, y 100
        // in the body below it.
        QCOMPARE(img.pixelColor(width - 2, 2), Colors::greyDarkBg());
        QCOMPARE(img.pixelColor(width - 2, 100), Colors::greyBgLight());
    }

    void sectionTitleReadsTitleAndRoundsItsLineOnlyOnRoundedSkins_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<double>("radius");
        QTest::newRow("square skin") << SkinIDs::royalFlushClub << 0.0;
        QTest::newRow("rounded skin") << SkinIDs::greenRoom << 0.8;
    }
    void sectionTitleReadsTitleAndRoundsItsLineOnlyOnRoundedSkins()
    {
        QFETCH(int, skin);
        QFETCH(double, radius);
        // The skin is chosen before the view is made, so that the view is built under it.
        Skin::shared()->setSkinID(skin);
        std::unique_ptr<SectionTitleView> title(BaseView::make<SectionTitleView>());
        layOut(title.get(), QSize(300, 40));
        QCOMPARE(title->titleLabel()->text(), QStringLiteral("Title"));
        QCOMPARE(title->titleLabel()->geometry(), QRect(0, 0, 300, 40));
        QCOMPARE(title->bottomSep()->layer().cornerRadius, radius);
        const QRect line = title->bottomSep()->geometry();
        QCOMPARE(line.left(), 0);
        QCOMPARE(line.width(), 300);
        // QRect::bottom() is inclusive, so 39 is the last pixel row of a view 40 high. The line's
        // height may be 1 or 2, but it has to end there.
        QCOMPARE(line.bottom(), 39);
        QVERIFY(line.height() >= 1 && line.height() <= 2);
    }

    // Switch, toggle row, hover, container, circle ----------------------------------------------

    void switchShowsItsValueAndNeverFlipsItself()
    {
        std::unique_ptr<ToggleView> row(BaseView::make<ToggleView>());
        layOut(row.get(), QSize(300, 44));
        SwitchControl* sw = row->onSwitch();
        // The switch sits 4 from the right edge and is centred in the height: x is 300 - 4 - 58 =
        // 238, and y is 6.5 rounded to 7. The label then runs from 12 up to 238 with no gap.
        QCOMPARE(sw->geometry(), QRect(300 - 4 - 58, qRound((44 - 31) / 2.0), 58, 31));
        QCOMPARE(row->label()->geometry().left(), 12);
        QCOMPARE(row->label()->geometry().right() + 1, sw->geometry().left());

        // The spy proves that the click was announced, so the unchanged value afterwards is not
        // just a click that missed.
        QSignalSpy clicks(sw, &QAbstractButton::clicked);
        row->show();
        QTest::mouseClick(sw, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(!sw->isOn()); // the owner flips it

        // The image is the skin's "on" picture at 42 x 27, whatever the switch's frame.
        sw->setIsOn(true);
        // The device independent size divides out the pixmap's pixel ratio, so 42 x 27 also holds
        // on a scaled screen.
        QCOMPARE(sw->switchImage().deviceIndependentSize(), QSizeF(42, 27));
        const QImage on = sw->switchImage().toImage();
        sw->setIsOn(false);
        QVERIFY(sw->switchImage().toImage() != on);
        sw->setIsOn(true);
        QCOMPARE(sw->switchImage().toImage(), on);
    }

    void hoverViewEndsClearWhenReleasedOutside_data()
    {
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<QColor>("after");
        QTest::newRow("inside") << QPoint(10, 10) << HoverView::hoverColor();
        // The point is in the hover view's own coordinates: (80, 80) is outside its 40 x 40 but
        // still inside the window of 100 x 100.
        QTest::newRow("dragged out") << QPoint(80, 80) << QColor(Qt::transparent);
    }
    void hoverViewEndsClearWhenReleasedOutside()
    {
        QFETCH(QPoint, release);
        QFETCH(QColor, after);
        QWidget window;
        window.resize(100, 100);
        auto* hover = BaseView::make<HoverView>();
        // The window owns the view from here on and deletes it when the test ends.
        hover->setParent(&window);
        hover->setGeometry(0, 0, 40, 40);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The enter event is built and sent by hand, so the result does not depend on where the
        // real pointer is.
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(hover, &enter);
        QCOMPARE(hover->backgroundColor(), HoverView::hoverColor());
        QTest::mousePress(hover, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(hover->backgroundColor(), Colors::accentGradientTo());
        QTest::mouseRelease(hover, Qt::LeftButton, {}, release);
        QCOMPARE(hover->backgroundColor(), after);
    }

    void containerEmbedsItsContentOnceItHasASizeAndReportsItsTag()
    {
        QWidget window;
        window.resize(200, 100);
        auto* box = BaseView::make<ContainerView>();
        box->setParent(&window);
        box->setGeometry(0, 0, 120, 0);
        window.show();
        box->setPadding(6);
        // QPointer turns null when its object is deleted, which is how the test later sees that
        // the replaced content is gone.
        QPointer<BaseView> content = BaseView::make<BaseView>();
        content->setTag(17);
        box->setView(content);
        QVERIFY(!content->isVisibleTo(box)); // no height yet: waiting
        box->resize(120, 60);
        QVERIFY(content->isVisibleTo(box));
        // The padding of 6 comes off each side: 120 - 12 = 108 wide and 60 - 12 = 48 high.
        QCOMPARE(content->geometry(), QRect(6, 6, 108, 48));

        QList<int> clicked;
        box->onClick = [&clicked](int tag) { clicked.append(tag); };
        // (2, 2) lies in the padding, outside the content at (6, 6), so the click lands on the
        // container itself.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(clicked, QList<int>{17}); // the content's tag, not the container's

        // New content after the first layout takes the old one's place at once.
        auto* next = BaseView::make<BaseView>();
        box->setView(next);
        QVERIFY(!content); // the old content went
        QCOMPARE(next->geometry(), QRect(6, 6, 108, 48));
    }

    void circleRadiusIsHalfTheHeight_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("square") << QSize(40, 40);
        // The pill tells height from width: half its height is 20, half its width would be 65.
        QTest::newRow("pill") << QSize(130, 40);
    }
    void circleRadiusIsHalfTheHeight()
    {
        QFETCH(QSize, size);
        std::unique_ptr<CircleView> circle(BaseView::make<CircleView>());
        layOut(circle.get(), size);
        QCOMPARE(circle->layer().cornerRadius, 20.0);
    }

    void separatorLineRunsAlongTheBottomInsetEight()
    {
        std::unique_ptr<BaseView> header(BaseView::make<BaseView>());
        BaseView* line = addSeparatorLine(header.get());
        layOut(header.get(), QSize(300, 30));
        QCOMPARE(line->geometry(), QRect(8, 29, 284, 1));
        QCOMPARE(line->backgroundColor(), QColor(Qt::black));
    }

    // Label rows ------------------------------------------------------------------------------

    void labelRowsPlaceTheirColumns_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("flag"); // stretch (four), first big (five)
        QTest::addColumn<QList<QRect>>("expected");
        // Columns stand 2 apart with 2 at the outer edges: 2 + 95 + 2 = 99, 99 + 95 + 2 = 196, and
        // 196 + 102 = 298, which leaves 2 at the right.
        QTest::newRow("three") << 3 << 300 << false
                               << QList<QRect>{{2, 0, 95, 20}, {99, 0, 95, 20}, {196, 0, 102, 20}};
        QTest::newRow("five") << 5 << 1000 << false
                              << QList<QRect>{{2, 0, 218, 20}, {222, 0, 188, 20}, {412, 0, 188, 20},
                                              {602, 0, 188, 20}, {792, 0, 206, 20}};
        QTest::newRow("five, first big") << 5 << 1000 << true
                                         << QList<QRect>{{2, 0, 373, 20}, {377, 0, 148, 20}, {527, 0, 233, 20},
                                                         {762, 0, 138, 20}, {902, 0, 96, 20}};
        // Unstretched, the four columns end at 383 of 500 and the rest stays empty. Stretched,
        // they start at 0, touch each other and fill the width: 65 + 175 + 125 + 135 = 500.
        QTest::newRow("four") << 4 << 500 << false
                              << QList<QRect>{{2, 0, 75, 20}, {79, 0, 100, 20}, {181, 0, 100, 20}, {283, 0, 100, 20}};
        QTest::newRow("four, stretched") << 4 << 500 << true
                                         << QList<QRect>{{0, 0, 65, 20}, {65, 0, 175, 20}, {240, 0, 125, 20},
                                                         {365, 0, 135, 20}};
        // Margins of 8 and a gap of 20 leave 300 - 16 - 20 = 264, shared as 132 each.
        QTest::newRow("two") << 2 << 300 << false << QList<QRect>{{8, 0, 132, 20}, {160, 0, 132, 20}};
    }
    void labelRowsPlaceTheirColumns()
    {
        QFETCH(int, columns);
        QFETCH(int, width);
        QFETCH(bool, flag);
        QFETCH(QList<QRect>, expected);
        // The row owns the labels' view tree while the list holds plain pointers, so the row has
        // to live until the last comparison.
        std::unique_ptr<BaseView> row;
        QList<LabelText*> labels;
        switch (columns) {
        case 2: {
            auto* r = BaseView::make<TwoLabelView>();
            labels = r->labels();
            row.reset(r);
            break;
        }
        case 3: {
            auto* r = BaseView::make<ThreeLabelView>();
            labels = r->labels();
            row.reset(r);
            break;
        }
        case 4: {
            auto* r = BaseView::make<FourLabelView>();
            // Must be set before the first layout; the columns are placed then and a later change
            // has no effect on them.
            r->stretchLabelsToEdges = flag;
            labels = r->labels();
            row.reset(r);
            break;
        }
        default: {
            auto* r = BaseView::make<FiveLabelView>();
            if (flag) {
                r->useFirstBig = true;
                // The flag is set on a row already made, so its columns are rebuilt, and the
                // labels are read after that.
                r->rebuildColumns();
            }
            labels = r->labels();
            row.reset(r);
            break;
        }
        }
        QStringList numbers;
        for (int i = 0; i < columns; ++i)
            numbers.append(QString::number(i));
        QCOMPARE(labelTexts(labels), numbers); // until the owner sets its own
        for (int i = 0; i < columns; ++i)
            QCOMPARE(labels[i]->tag(), i);
        layOut(row.get(), QSize(width, 20));
        QCOMPARE(frames(labels), expected);
    }

    void fourLabelRowPlacesItsColumnsOnce()
    {
        std::unique_ptr<FourLabelView> row(BaseView::make<FourLabelView>());
        layOut(row.get(), QSize(500, 20));
        const QList<QRect> first = frames(row->labels());
        // Counts the constraints on one label after the first layout. If later layouts placed the
        // columns again, this number would grow.
        const qsizetype placed = Anchors::constraints(row->labels()[1]).size();
        row->stretchLabelsToEdges = true; // too late: the columns stay
        // The widths end at 500, the size of the first layout, so the frames can be compared with
        // the first ones.
        for (int w : {640, 320, 500})
            layOut(row.get(), QSize(w, 20));
        QCOMPARE(Anchors::constraints(row->labels()[1]).size(), placed);
        QCOMPARE(frames(row->labels()), first);
    }

    void headerRowsTitleTheirColumnsOverALine()
    {
        std::unique_ptr<FourLabelView> four(BaseView::make<FourLabelView>());
        four->configureHeader();
        QCOMPARE(labelTexts(four->labels()), (QStringList{QStringLiteral("#"), String::players(), String::low(), String::high()}));
        four->setTexts(QStringLiteral("1"), QStringLiteral("Aurora"), QStringLiteral("25"), QStringLiteral("50"));
        QCOMPARE(labelTexts(four->labels()).last(), QStringLiteral("50"));

        std::unique_ptr<TwoLabelView> two(BaseView::make<TwoLabelView>());
        two->configureHeader();
        QCOMPARE(labelTexts(two->labels()), (QStringList{String::players(), String::chips()}));
        // The casts give both rows one common type, which the braced list needs.
        for (QWidget* header : {static_cast<QWidget*>(four.get()), static_cast<QWidget*>(two.get())}) {
            layOut(header, QSize(300, 24));
            // The line is found by its object name, since the header rows are not asked for it
            // directly; at a height of 24 it lies at y 23.
            auto* line = header->findChild<BaseView*>(QStringLiteral("separatorLine"));
            QVERIFY(line);
            QCOMPARE(line->geometry(), QRect(8, 23, 284, 1));
        }
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
