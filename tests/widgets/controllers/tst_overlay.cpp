/*
 * Exercises the message overlay that a controller puts over its view, and the shared loading
 * indicator that covers a view in the same manner. The tests drive real widgets: a small
 * controller builds its screen on demand, an overlay or backdrop goes over it, and clicks are sent
 * to whatever lies on top at a point. State is read back both through the lookup by tag and
 * through the view's direct children. Timed cases run the event loop and measure the delay and the
 * fade against a clock, so they depend on animations running at normal speed.
 */
#include "engine/core/ConnectionStatus.h"
#include "widgets/controllers/BaseController.h"
#include "widgets/controllers/DialogFactory.h"
#include "widgets/controllers/OverlayManager.h"
#include "widgets/platform/Animations.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// A screen with a button and a text field, shown in its own window.
class Screen : public BaseController {
public:
    // Null until the first view() call runs setupController(), as is field; a test must load the
    // view before it touches either.
    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
    int clicks = 0;

protected:
    // The button covers x 250 to 349 and y 180 to 219, so the point (300, 200) used by the click
    // tests falls inside it. Moving or shrinking it would make the "blocked" checks pass for the
    // wrong reason.
    void setupController() override
    {
        view()->resize(600, 400);
        button = new QPushButton(QStringLiteral("Join"), view());
        button->setGeometry(250, 180, 100, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        field = new QLineEdit(view());
        field->setGeometry(10, 10, 150, 30);
        view()->show();
    }
};

QList<OverlayView*> overlaysOf(QWidget* view)
{
    return view->findChildren<OverlayView*>(Qt::FindDirectChildrenOnly);
}

// Centres may differ by the half point a centred odd size rounds away.
bool nearlyCentred(QRect inner, QRect outer)
{
    // Both rectangles must be in the same coordinates: callers pass a child's geometry() and its
    // parent's rect().
    const QPoint d = inner.center() - outer.center();
    return std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1;
}

// Looks up the topmost visible child at pos, as a real click would. Sending the event straight to
// the button would bypass an overlay lying above it and prove nothing about blocking.
void clickAt(QWidget* root, QPoint pos)
{
    QWidget* target = root->childAt(pos);
    if (!target)
        target = root;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(root, pos));
}
} // namespace

class TestOverlay : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test, so the 0.5 s and 0.7 s expected below hold whatever speed was set
    // earlier.
    void init() { Animations::setSpeedFactor(1); }

    void secondShowChangesTheText()
    {
        Screen s;
        s.showOverlay(QStringLiteral("Connecting"), false);
        s.showOverlay(QStringLiteral("Reconnecting"), false);
        const auto overlays = overlaysOf(s.view());
        QCOMPARE(overlays.size(), 1);
        OverlayView* o = overlays.first();
        QCOMPARE(o->tag(), 9872);
        QCOMPARE(OverlayManager::findOverlay(s.view()), o);
        QCOMPARE(o->label()->text(), QStringLiteral("Reconnecting"));
        QCOMPARE(o->geometry(), s.view()->rect());
        QCOMPARE(o->backgroundColor(), QColor::fromRgbF(0, 0, 0, 0.5f));
        // Retried while events run, because the label may be placed only by a later layout pass.
        QTRY_VERIFY(nearlyCentred(o->label()->geometry(), o->rect()));
    }

    void findOverlayTakesOnlyTheFirstTaggedChild()
    {
        QWidget view;
        auto* impostor = BaseView::make<BaseView>(&view);
        impostor->setTag(OverlayView::Tag);
        auto* real = BaseView::make<OverlayView>(&view);
        QVERIFY(real->tag() == OverlayView::Tag);
        // The lookup stops at the first child with the tag and gives null if that is no
        // OverlayView; it doesn't go on to the real one behind it.
        QCOMPARE(OverlayManager::findOverlay(&view), nullptr);
        delete impostor;
        QCOMPARE(OverlayManager::findOverlay(&view), real);
    }

    void hideWithoutOverlayDoesNothing()
    {
        Screen s;
        s.hideOverlay(true);
        s.hideOverlay(false);
        QVERIFY(overlaysOf(s.view()).isEmpty());
        // Hiding must not build the view as a side effect, so a controller whose view was never
        // asked for has to stay unloaded.
        BaseController neverLoaded;
        neverLoaded.hideOverlay(true);
        QVERIFY(!neverLoaded.isViewLoaded());
    }

    void hideAtOnce()
    {
        Screen s;
        s.showOverlay(QStringLiteral("Connecting"), false);
        s.hideOverlay(false);
        // No events run between the hide and these checks, so an unanimated hide has to detach the
        // overlay before it returns.
        QVERIFY(!OverlayManager::findOverlay(s.view()));
        QVERIFY(overlaysOf(s.view()).isEmpty());
    }

    void autoHideFadesAfterHalfASecond()
    {
        Screen s;
        QElapsedTimer clock;
        clock.start();
        s.showOverlay(QStringLiteral("Connected"), true);
        // A QPointer turns null when its object is destroyed, which lets the last check tell
        // deletion from mere removal from the view.
        QPointer<OverlayView> o = OverlayManager::findOverlay(s.view());
        QTest::qWait(350);
        // qWait may overshoot on a busy machine. The opacity is checked only if less than 450 ms
        // have passed, 50 ms short of the fade's start.
        if (clock.elapsed() < 450)
            QCOMPARE(Animations::opacity(o), 1.0); // not fading yet
        QTRY_VERIFY_WITH_TIMEOUT(Animations::opacity(o) < 1.0, 1000);
        QVERIFY(clock.elapsed() >= 500);
        QVERIFY(OverlayManager::findOverlay(s.view())); // still there while it fades
        QTRY_VERIFY_WITH_TIMEOUT(!OverlayManager::findOverlay(s.view()), 2000);
        // The full time is 1200 ms; the bound leaves 50 ms of slack for timers that fire a little
        // early.
        QVERIFY2(clock.elapsed() >= 1150, qPrintable(QString::number(clock.elapsed()))); // 0.5 + 0.7 s
        QTRY_VERIFY(!o);
    }

    void statusChangeInsideTheAutoHideWindow()
    {
        // Reconnecting, then connected (auto-hide), then a late "logging in" within the 0.5 s:
        // the text changes and the pending auto-hide still removes the overlay.
        Screen s;
        s.showOverlay(stringToShow(ConnectionStatus::reconnecting), false);
        s.showOverlay(stringToShow(ConnectionStatus::connected), true);
        QTest::qWait(200);
        s.showOverlay(stringToShow(ConnectionStatus::loggingIn), false);
        OverlayView* o = OverlayManager::findOverlay(s.view());
        QVERIFY(o);
        QCOMPARE(overlaysOf(s.view()).size(), 1);
        QCOMPARE(o->label()->text(), stringToShow(ConnectionStatus::loggingIn));
        QTRY_VERIFY_WITH_TIMEOUT(!OverlayManager::findOverlay(s.view()), 2500);
    }

    void autoHideIsDroppedWithTheController()
    {
        QWidget window;
        window.resize(300, 200);
        {
            Screen s;
            s.view()->setParent(&window);
            s.showOverlay(QStringLiteral("Connected"), true);
        } // the controller and its view go before the half second is over
        // 700 ms passes the moment the 500 ms auto-hide was due, so a callback that outlived its
        // controller would run here, against a deleted view.
        QTest::qWait(700);
        QVERIFY(window.findChildren<OverlayView*>().isEmpty());
    }

    void overlayBlocksClicksButNotKeys()
    {
        Screen s;
        s.view(); // builds the screen and its field
        s.field->setFocus();
        s.showOverlay(QStringLiteral("Connecting"), false);
        clickAt(s.view(), QPoint(300, 200));
        QCOMPARE(s.clicks, 0);
        // No widget has the focus when the window isn't active, as on some test platforms; the
        // keys then go directly to the field.
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : s.field, QStringLiteral("ab"));
        QCOMPARE(s.field->text(), QStringLiteral("ab"));
        s.hideOverlay(false);
        clickAt(s.view(), QPoint(300, 200));
        QCOMPARE(s.clicks, 1);
    }

    void loadingIndicator()
    {
        // One instance serves the whole program, so its state carries over between tests; each
        // test that shows it ends with hide().
        DialogFactory* f = DialogFactory::shared();
        // A hide with no show leaves it hidden and ready.
        f->hide();
        QVERIFY(!f->isShowing());

        Screen a;
        Screen b;
        f->show(a.view());
        QVERIFY(f->isShowing());
        QCOMPARE(f->backgroundView()->parentWidget(), a.view());
        QCOMPARE(f->backgroundView()->geometry(), a.view()->rect());
        QCOMPARE(f->backgroundView()->backgroundColor(), QColor::fromRgbF(1, 1, 1, 0.5f));
        QVERIFY(f->loader()->isAnimating());
        QTRY_VERIFY(nearlyCentred(f->loader()->geometry(), f->backgroundView()->rect()));
        // Comparing with a remembered step shows that the animation advances, which isAnimating()
        // alone would not.
        const int step = f->loader()->step();
        QTRY_VERIFY(f->loader()->step() != step); // it spins

        clickAt(a.view(), QPoint(300, 200));
        QCOMPARE(a.clicks, 0);

        f->show(b.view()); // ignored while shown elsewhere
        QCOMPARE(f->backgroundView()->parentWidget(), a.view());

        f->hide();
        QVERIFY(!f->isShowing());
        QVERIFY(!f->loader()->isAnimating());
        // Hiding takes the backdrop out of the view, so the view's deletion can't take it along
        // and the next show can place it elsewhere.
        QCOMPARE(f->backgroundView()->parentWidget(), nullptr);
        clickAt(a.view(), QPoint(300, 200));
        QCOMPARE(a.clicks, 1);

        f->show(b.view());
        QCOMPARE(f->backgroundView()->parentWidget(), b.view());
        f->hide();
    }

    void loadingIndicatorOutlivesTheViewItCovered()
    {
        DialogFactory* f = DialogFactory::shared();
        {
            Screen gone;
            f->show(gone.view());
        } // the view (and the backdrop in it) is deleted while showing
        // The backdrop was a child of the deleted view and died with it. This hide has to cope
        // with that, and the next show needs a live backdrop and loader again.
        f->hide();
        Screen next;
        f->show(next.view());
        QVERIFY(f->isShowing());
        QCOMPARE(f->backgroundView()->parentWidget(), next.view());
        QVERIFY(f->loader()->isAnimating());
        f->hide();
    }
};

QTEST_MAIN(TestOverlay)
#include "tst_overlay.moc"
