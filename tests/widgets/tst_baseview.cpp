/*
 * Runs the base view through real Qt widgets: set-up and localisation, tag lookup, the background
 * fill, and above all how a view's alpha is drawn and when alpha 0 hides it. The alpha tests call
 * Animations::setOpacity() and then look at visibility, the graphics effect or grabbed pixels. Two
 * of them replay a list of step words from a data row, so the order of words in the row is the
 * order of calls. The language is file-wide state which the localisation test changes and puts
 * back.
 */
#include "engine/core/ObservableClass.h"
#include "widgets/BaseView.h"
#include "widgets/OverhangingViews.h"
#include "widgets/platform/Animations.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QtTest>

namespace {
// Read by GreetingView::localize() at each call; changing it has no effect on a label until
// localize() runs again.
QString g_language = QStringLiteral("en");

// The smallest view with localised content. Its label stays null until setupView() has run, so a
// test can tell from it whether set-up took place.
class GreetingView : public BaseView {
public:
    using BaseView::BaseView;
    QLabel* label = nullptr;
    int localizeCalls = 0;

protected:
    // The label has to exist before localize() is called, which uses it without a null check.
    void setupView() override
    {
        label = new QLabel(this);
        localize();
    }

public:
    // Picks the text from the language of the moment, so running it again is all a language change
    // needs. A value other than "de" gives "Hello".
    void localize() override
    {
        ++localizeCalls;
        label->setText(g_language == QLatin1String("de") ? QStringLiteral("Hallo") : QStringLiteral("Hello"));
    }
};
} // namespace

class TestBaseView : public QObject {
    Q_OBJECT
private slots:
    // An untagged view has tag -1, and looking for a tag that no view carries gives null. The
    // second view shows that the lookup tells siblings apart.
    void tagDefaultsAndLookup()
    {
        QWidget root;
        auto* v = BaseView::make<BaseView>(&root);
        auto* other = BaseView::make<BaseView>(&root);
        QCOMPARE(v->tag(), -1);
        QCOMPARE(BaseView::viewWithTag(&root, 7), nullptr);
        v->setTag(7);
        QCOMPARE(BaseView::viewWithTag(&root, 7), v);
        other->setTag(8);
        QCOMPARE(BaseView::viewWithTag(&root, 8), other);
    }

    // Grabs right after each colour change, without returning to the event loop, so the new fill
    // has to be in force by then. Pixel 10, 10 is the middle of the 20 x 20 view.
    void backgroundColorPaintsAtOnce()
    {
        auto* v = BaseView::make<BaseView>();
        v->resize(20, 20);
        QCOMPARE(v->backgroundColor(), QColor(Qt::transparent));
        v->setBackgroundColor(QColor(200, 10, 30));
        const QImage img = v->grab().toImage();
        QCOMPARE(img.pixelColor(10, 10), QColor(200, 10, 30));
        v->setBackgroundColor(QColor(0, 128, 0));
        QCOMPARE(v->grab().toImage().pixelColor(10, 10), QColor(0, 128, 0));
        delete v;
    }

    // The text is compared as soon as postNotification() returns, so the notification has to reach
    // localize() within that call and not through a later event.
    void localizeAfterLanguageEvent()
    {
        auto* v = BaseView::make<GreetingView>();
        QCOMPARE(v->label->text(), QStringLiteral("Hello"));
        g_language = QStringLiteral("de");
        postNotification(NotificationNames::languageChanged);
        QCOMPARE(v->label->text(), QStringLiteral("Hallo"));
        delete v;
        postNotification(NotificationNames::languageChanged); // a released view gets nothing
        // Later slots run in the same process and would otherwise start in German.
        g_language = QStringLiteral("en");
    }

    // A virtual call made while BaseView is being constructed would not reach
    // GreetingView::setupView(), so a view built with plain new is still not set up and show() has
    // to see to it. The label proves that the override ran, not just that the flag changed.
    void setupRunsBeforeFirstShowWithoutMake()
    {
        auto* v = new GreetingView;
        QVERIFY(!v->isSetUp());
        v->show();
        QVERIFY(v->isSetUp());
        QVERIFY(v->label);
        delete v;
    }

    // A view that hides at alpha 0 leaves the paint walk at 0 and comes back when its alpha
    // rises; show() and hide() meanwhile say whether it comes back. Steps: a number sets the
    // alpha, "show"/"hide" are the view's own, "move" gives it a new parent (then shown there).
    void hidesAtZeroAlpha_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("wasOn"); // what a grab shows at the view's centre: its fill or not
        const auto row = [](const char* name, const char* steps, bool visible, bool on) {
            QTest::newRow(name) << QString::fromLatin1(steps).split(QLatin1Char(' ')) << visible << on;
        };
        row("rests at 0", "0", false, false);
        row("0 then 1", "0 1", true, true);
        row("0 then a fade step", "0 0.5", true, true);
        row("shown at 0 stays out", "0 show", false, false);
        // The view's own hide() cancels the return, so alpha 1 alone does not bring it back; the
        // next row adds a show() and it does.
        row("hidden at 0 stays hidden at 1", "0 hide 1", false, false);
        row("hidden then shown at 0 comes back", "0 hide show 1", true, true);
        // Hidden at full alpha first: passing through 0 must not turn a hidden view into a shown
        // one.
        row("hidden before, 0 and back", "hide 0 1", false, false);
        row("new parent at 0", "0 move show", false, false);
        row("new parent at 0, then 1", "0 move show 1", true, true);
        // Here alpha 0 is set while the view has no parent, so the pending return has to survive
        // being given one.
        row("made at 0 before its parent", "orphan0 move show 1", true, true);
        row("made at 0 before its parent, rests", "orphan0 move show", false, false);
    }
    // Replays the steps on a black view and then checks three separate things: whether Qt calls it
    // visible, whether its fill is in the grab, and whether the alpha reads back as last set.
    void hidesAtZeroAlpha()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, visible);
        QFETCH(bool, wasOn);
        QWidget window;
        window.resize(60, 60);
        auto* holder = new QWidget(&window);
        holder->setGeometry(0, 0, 60, 60);
        // Same size and place as holder, so after a "move" the view's centre is still window pixel
        // 30, 30 (10 + 40 / 2).
        auto* other = new QWidget(&window);
        other->setGeometry(0, 0, 60, 60);
        auto* view = new BaseView;
        view->setHidesAtZeroAlpha(true);
        view->setBackgroundColor(Qt::black);
        // setParent() hides a widget and moves it to 0, 0 of the new parent. The geometry is
        // therefore set again here, and a "move" step needs a "show" after it.
        const auto place = [&](QWidget* parent) {
            view->setParent(parent);
            view->setGeometry(10, 10, 40, 40);
        };
        // An orphan is neither placed nor shown before the steps run; otherwise it would have had
        // a parent at alpha 1 first.
        const bool orphan = steps.first() == QLatin1String("orphan0");
        if (!orphan)
            place(holder);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!orphan)
            view->show();
        // Follows the last alpha set, for the final comparison; "show", "hide" and "move" leave it
        // alone.
        double alpha = 1;
        // On "move" an orphan has a null parent, which is not holder, so it goes to holder; a view
        // already placed there goes to other. A step that is none of the words is read as an
        // alpha.
        for (const QString& step : steps) {
            if (step == QLatin1String("orphan0"))
                Animations::setOpacity(view, alpha = 0);
            else if (step == QLatin1String("show"))
                view->show();
            else if (step == QLatin1String("hide"))
                view->hide();
            else if (step == QLatin1String("move"))
                place(view->parentWidget() == holder ? other : holder);
            else
                Animations::setOpacity(view, alpha = step.toDouble());
        }
        QCOMPARE(view->isVisible(), visible);
        QVERIFY(!view->graphicsEffect()); // a plain view fades by painting
        // Counts on a light window ground: black at alpha 0.5 over a grey of 240 gives about 120,
        // just under the limit of 128.
        const QColor centre = window.grab().toImage().pixelColor(30, 30);
        QCOMPARE(centre.lightness() < 128, wasOn);
        QCOMPARE(Animations::opacity(view), alpha); // as set, hidden or not
    }

    // A view hanging off an owner (shown and hidden with it) that rests at alpha 0 comes back
    // when its alpha rises, whatever its owner did meanwhile; its own hide() still holds.
    void overhangingViewAtZeroAlpha_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("visible");
        const auto row = [](const char* name, const char* steps, bool visible) {
            QTest::newRow(name) << QString::fromLatin1(steps).split(QLatin1Char(' ')) << visible;
        };
        row("added at 0, then 1", "0 add 1", true);
        row("0, owner hidden and shown, 1", "add 0 ownerHide ownerShow 1", true);
        // Alpha 1 is not enough while the owner is hidden; the next row shows that the view then
        // returns together with its owner.
        row("0, 1 while the owner is hidden", "add 0 ownerHide 1", false);
        row("... and the owner shows", "add 0 ownerHide 1 ownerShow", true);
        // An explicit hide() outlasts both the owner's hide and show and the rise of the alpha.
        row("hidden on purpose at 0", "add 0 hide ownerHide ownerShow 1", false);
        row("rests at 0", "add 0 ownerHide ownerShow", false);
    }
    void overhangingViewAtZeroAlpha()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, visible);
        // Hands its events on to the hanging views after BaseView has dealt with them, and returns
        // BaseView's answer, so the forwarding does not change what Qt is told.
        struct Owner : BaseView {
            OverhangingViews hanging{this};
            bool event(QEvent* e) override
            {
                const bool handled = BaseView::event(e);
                hanging.ownerEvent(e);
                return handled;
            }
        };
        QWidget window;
        window.resize(80, 80);
        auto* owner = new Owner;
        owner->setParent(&window);
        owner->setGeometry(10, 10, 20, 20);
        auto* view = new BaseView(owner);
        view->setHidesAtZeroAlpha(true);
        view->setBackgroundColor(Qt::black);
        window.show();
        for (const QString& step : steps) {
            if (step == QLatin1String("add")) {
                owner->hanging.add(view);
                // Comes after add(), because the position is meant in the coordinates of the
                // parent the view has by then.
                view->setGeometry(40, 40, 20, 20);
            } else if (step == QLatin1String("ownerHide")) {
                owner->hide();
            } else if (step == QLatin1String("ownerShow")) {
                owner->show();
            } else if (step == QLatin1String("hide")) {
                view->hide();
            } else {
                Animations::setOpacity(view, step.toDouble());
            }
        }
        // add() has to lift the view out of its owner. As a child it would be clipped to the
        // owner's 20 x 20 and, lying at 40, 40, would not be seen at all.
        QCOMPARE(view->parentWidget(), &window);
        QCOMPARE(view->isVisible(), visible);
    }

    // A view with child widgets is faded by an opacity effect; at 0 it is hidden when asked to,
    // else kept (a popup fading in from 0 keeps its focus), and at 1 the effect goes.
    void viewWithChildrenFadesByAnEffect()
    {
        QWidget window;
        window.resize(60, 60);
        auto* view = new BaseView(&window);
        // This child is what calls for an effect; the leaf further down, without one, fades by
        // painting.
        new QLabel(QStringLiteral("x"), view);
        window.show();
        Animations::setOpacity(view, 0.5);
        QVERIFY(qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect()));
        Animations::setOpacity(view, 0);
        QVERIFY(view->isVisible());
        // Turning the flag on while the alpha already rests at 0 hides the view at once, without
        // another setOpacity().
        view->setHidesAtZeroAlpha(true);
        QVERIFY(!view->isVisible());
        Animations::setOpacity(view, 1);
        QVERIFY(view->isVisible());
        QVERIFY(!view->graphicsEffect());
        // A child added during a fade moves the fade to an effect.
        auto* leaf = new BaseView(&window);
        leaf->setBackgroundColor(Qt::red);
        Animations::setOpacity(leaf, 0.5);
        QVERIFY(!leaf->graphicsEffect());
        // The effect has to appear when the child is added, not at the next alpha change. The leaf
        // was never shown, so this does not hang on visibility either.
        new QLabel(leaf);
        QVERIFY(qobject_cast<QGraphicsOpacityEffect*>(leaf->graphicsEffect()));
        // An opacity effect set by someone else stays, and is the view's opacity.
        auto* row = new BaseView(&window);
        auto* dim = new QGraphicsOpacityEffect(row);
        dim->setOpacity(0.5);
        row->setGraphicsEffect(dim);
        new QLabel(row);
        // QWidget deletes its old effect when it is given a new one, so replacing dim here would
        // also leave its owner with a dangling pointer.
        QCOMPARE(row->graphicsEffect(), dim);
        QCOMPARE(Animations::opacity(row), 0.5);
    }

    // A plain fill repainted in parts (under a changing label) looks as the whole rounded shape.
    void plainFillPaintsAsTheRoundedShape_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<QRect>("part");
        QTest::newRow("whole, rounded") << 8.0 << QRect(0, 0, 60, 40);
        // Covers x 15 to 34 and y 12 to 21, clear of the 8 wide corners and of the edges.
        QTest::newRow("inside, rounded") << 8.0 << QRect(15, 12, 20, 10);
        // A fractional radius, with a part large enough to hold the whole corner arc.
        QTest::newRow("over a corner") << 8.5 << QRect(0, 0, 14, 14);
        // Starts at x 10, past the corner's 8, so it touches the top edge but no arc.
        QTest::newRow("along an edge") << 8.0 << QRect(10, 0, 30, 5);
        QTest::newRow("square corners") << 0.0 << QRect(0, 0, 60, 40);
    }
    // Renders just the part of the view onto one image and paints the whole rounded path, clipped
    // to that part, onto a copy. The two must match exactly, which also shows that nothing outside
    // the part was touched.
    void plainFillPaintsAsTheRoundedShape()
    {
        QFETCH(double, radius);
        QFETCH(QRect, part);
        BaseView view;
        view.resize(60, 40);
        // Alpha 160 of 255 times the opacity 0.8 covers about half. A pixel painted twice would be
        // covered by about three quarters and fail the comparison.
        const QColor fill(200, 40, 40, 160);
        view.setBackgroundColor(fill);
        view.setCornerRadius(radius, false);
        Animations::setOpacity(&view, 0.8);
        QImage shown(view.size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(QColor(20, 90, 160));
        QImage want = shown;
        // DrawChildren alone leaves out DrawWindowBackground, which would cover the blue ground
        // before the view paints.
        view.render(&shown, part.topLeft(), QRegion(part), QWidget::DrawChildren); // the part lands where it lies
        {
            QPainter p(&want);
            p.setClipRect(part);
            p.setRenderHint(QPainter::Antialiasing);
            p.setOpacity(0.8);
            QPainterPath shape;
            shape.addRoundedRect(QRectF(view.rect()), radius, radius);
            p.fillPath(shape, fill);
        }
        QCOMPARE(shown, want);
    }

    // A plain view painting its alpha looks as it did under an opacity effect.
    void paintedAlphaLooksAsUnderAnEffect_data()
    {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("border");
        QTest::newRow("fill") << 0.4 << 0.0 << 0.0;
        QTest::newRow("rounded fill") << 0.7 << 6.0 << 0.0;
        QTest::newRow("fill and border (an effect)") << 0.5 << 4.0 << 2.0;
        QTest::newRow("nearly gone") << 0.05 << 9.0 << 0.0;
    }
    // Grabs the same view twice, first faded by setOpacity() and then by setOpacityEffect(), and
    // looks for the largest difference.
    void paintedAlphaLooksAsUnderAnEffect()
    {
        QFETCH(double, alpha);
        QFETCH(double, radius);
        QFETCH(double, border);
        QWidget window;
        window.resize(60, 60);
        window.setStyleSheet(QStringLiteral("background: #3060a0"));
        window.setAttribute(Qt::WA_StyledBackground);
        auto* view = new BaseView(&window);
        view->setGeometry(5, 5, 50, 50);
        view->setBackgroundColor(QColor(200, 40, 40, 200));
        view->setCornerRadius(radius, false);
        if (border > 0)
            view->setBorder(border, Qt::yellow);
        window.show();
        Animations::setOpacity(view, alpha);
        const QImage painted = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Back to 1 first, so that the effect alone fades the second grab; 0.5 applied twice would
        // come out as 0.25.
        Animations::setOpacity(view, 1);
        Animations::setOpacityEffect(view, alpha);
        const QImage underEffect = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(painted.size(), underEffect.size());
        int worst = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                const QRgb a = painted.pixel(x, y), b = underEffect.pixel(x, y);
                worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
            }
        // An effect blends through an offscreen pixmap, which rounds differently from direct
        // painting, so 2 steps of 255 per channel are allowed.
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("differs by %1").arg(worst)));
    }
};

// Creates the QApplication that widgets need before it runs the slots. As the class with Q_OBJECT
// is defined in a .cpp, its moc output has to be included here too.
QTEST_MAIN(TestBaseView)
#include "tst_baseview.moc"
