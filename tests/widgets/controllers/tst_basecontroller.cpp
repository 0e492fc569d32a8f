/*
 * Exercises BaseController through a small subclass that counts its hook calls, covering lazy view
 * loading, the first-paint signal, view ownership, language notifications and alerts. Events enter
 * through postNotification or showAlert, and the cases check the counters or the alert manager's
 * list right after the call, so they rely on synchronous delivery. Only the painting cases run the
 * event loop. Controllers are local to each case, but the display-sync hook is static and has to
 * be put back by the case that sets it.
 */
#include "engine/core/ObservableClass.h"
#include "engine/core/WarningMessage.h"
#include "widgets/controllers/BaseController.h"
#include "widgets/platform/Animations.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

// Lets a std::any travel through QTest's data table, which stores and fetches column values by
// their Qt meta-type.
Q_DECLARE_METATYPE(std::any)

namespace {
class ScreenController : public BaseController {
public:
    using BaseController::BaseController;
    int setups = 0;
    int localizations = 0;
    // Belongs to the view as its Qt child, so it dangles once the view is deleted, until the next
    // setupController() replaces it.
    QLabel* title = nullptr;

    void localize() override { ++localizations; }

protected:
    void setupController() override
    {
        ++setups;
        // Calling view() from inside setup must return the view being set up, not start another
        // load; the tests confirm this by finding setups at 1.
        title = new QLabel(QStringLiteral("Lobby"), view());
    }
};

// Returns a shared_ptr because that is the form the warning handler accepts; the same model passed
// by value produces no alert.
std::shared_ptr<WarningMessage> warning(const QString& title, const QString& message)
{
    auto w = std::make_shared<WarningMessage>();
    w->title = title;
    w->message = message;
    return w;
}

QStringList shownTexts(QivAlertView& alert)
{
    QStringList texts;
    for (QLabel* l : alert.blurView()->containerView()->findChildren<QLabel*>())
        texts << l->text();
    return texts;
}
} // namespace

class TestBaseController : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this before every test function and data row. The alert cases check the list
    // straight after click() or dismiss(), without waiting for an animation.
    void init() { Animations::setSpeedFactor(0); }

    void viewLoadsOnFirstUseThenSetsUp()
    {
        ScreenController c;
        // Asking whether the view is loaded must not load it, hence setups is still 0 on the next
        // line.
        QVERIFY(!c.isViewLoaded());
        QCOMPARE(c.setups, 0);
        QWidget* v = c.view();
        QVERIFY(v);
        QVERIFY(c.isViewLoaded());
        QCOMPARE(c.setups, 1);
        QCOMPARE(c.title->parentWidget(), v);
        QCOMPARE(c.view(), v);
        QCOMPARE(c.setups, 1);
    }

    // Work a screen can appear without waits for its first drawing: viewDrawn comes once, after
    // the view has been painted, and not again on later paints.
    void viewDrawnComesOnceAfterTheFirstPaint()
    {
        ScreenController c;
        QSignalSpy drawn(&c, &BaseController::viewDrawn);
        QWidget* v = c.view();
        v->resize(200, 100);
        // Loading and resizing alone must not report a drawing; the spy was attached before the
        // view existed, so an early signal would be counted.
        QCOMPARE(drawn.size(), 0);
        v->show();
        QTRY_COMPARE(drawn.size(), 1);
        // repaint() paints at once while update() only queues a paint, so the wait lets the queued
        // one run before the count is checked again.
        v->repaint();
        v->update();
        QTest::qWait(50);
        QCOMPARE(drawn.size(), 1);
    }

    // Waiting for the display runs the event loop, where anything may happen, the controller's
    // own deletion included: the first-drawing report then ends without it.
    void aControllerDeletedWhileItsFirstDrawingIsReported()
    {
        // Allocated on the heap because the sync hook below deletes it in the middle of the
        // drawing report.
        auto* c = new ScreenController;
        QPointer<ScreenController> alive(c);
        int drawnSignals = 0;
        QObject receiver;
        connect(c, &BaseController::viewDrawn, &receiver, [&drawnSignals] { ++drawnSignals; });
        bool synced = false;
        BaseController::setDisplaySync([&synced, c] {
            synced = true;
            delete c;
        });
        QWidget* v = c->view();
        v->resize(200, 100);
        v->show();
        QTRY_VERIFY(synced);
        // The hook is shared by all controllers and captures a local by reference. Left installed,
        // it would delete the same controller again at another controller's first drawing.
        BaseController::setDisplaySync(nullptr);
        QVERIFY(!alive);
        QTest::qWait(20);
        QCOMPARE(drawnSignals, 0);
    }

    void controllerOwnsItsView()
    {
        QWidget window;
        QPointer<QWidget> view;
        {
            ScreenController c;
            view = c.view();
            // Reparenting gives the view a second possible owner. The window outlives the inner
            // scope, so a null pointer afterwards shows that the controller's destructor deleted
            // the view.
            view->setParent(&window);
        }
        QVERIFY(!view);

        // A view its window deleted is let go; the next use makes a new one, set up once more.
        ScreenController c;
        delete c.view();
        QVERIFY(!c.isViewLoaded());
        QVERIFY(c.view());
        // One setup came from the view deleted above and one from its replacement.
        QCOMPARE(c.setups, 2);
        postNotification(NotificationNames::languageChanged);
        // A single notification gives one localize() call although two views were loaded, so
        // reloading must not subscribe the controller twice.
        QCOMPARE(c.localizations, 1);
    }

    void languageEventOnlyAfterTheViewLoaded()
    {
        ScreenController idle;
        ScreenController loaded;
        loaded.loadViewIfNeeded();
        postNotification(NotificationNames::languageChanged);
        QCOMPARE(idle.localizations, 0);
        QCOMPARE(loaded.localizations, 1);
        {
            ScreenController gone;
            gone.loadViewIfNeeded();
        }
        postNotification(NotificationNames::languageChanged); // a released controller gets nothing
        QCOMPARE(loaded.localizations, 2);
    }

    // Only a shared_ptr to a WarningMessage yields an alert; an empty std::any or any other held
    // type must be ignored without throwing.
    void warningEventShowsAnAlert_data()
    {
        QTest::addColumn<std::any>("object");
        QTest::addColumn<bool>("shown");
        QTest::newRow("warning") << std::any(warning(QStringLiteral("Maintenance"), QStringLiteral("Back at 10"))) << true;
        QTest::newRow("missing") << std::any() << false;
        QTest::newRow("text") << std::any(QStringLiteral("Maintenance")) << false;
        QTest::newRow("warning by value") << std::any(WarningMessage{QStringLiteral("t"), QStringLiteral("m")}) << false;
        QTest::newRow("other model") << std::any(std::make_shared<QString>(QStringLiteral("x"))) << false;
    }

    void warningEventShowsAnAlert()
    {
        QFETCH(std::any, object);
        QFETCH(bool, shown);
        ScreenController c;
        c.view()->resize(500, 400);
        c.addListener(&BaseController::showWarningNotification, NotificationNames::warningMessage);
        postNotification(NotificationNames::warningMessage, object);
        QCOMPARE(c.alertManager()->alerts.size(), shown ? 1 : 0);
        QCOMPARE(c.view()->findChildren<QivPopup*>().size(), shown ? 1 : 0);
        // The remaining checks take the first alert, which does not exist in the rows that expect
        // none.
        if (!shown)
            return;
        auto alert = c.alertManager()->alerts.first();
        QCOMPARE(alert->popupTitle.value_or(QString()), QStringLiteral("Maintenance"));
        QCOMPARE(alert->descriptionText.value_or(QString()), QStringLiteral("Back at 10"));
        QVERIFY(shownTexts(*alert).contains(QStringLiteral("Back at 10")));
        QCOMPARE(alert->alertDelegate.lock(), c.alertManager());
        alert->actionButtons.first()->click();
        QVERIFY(c.alertManager()->alerts.isEmpty());
    }

    void twoWarningsTwoAlerts()
    {
        ScreenController c;
        c.view()->resize(500, 400);
        c.addListener(&BaseController::showWarningNotification, NotificationNames::warningMessage);
        postNotification(NotificationNames::warningMessage, warning(QStringLiteral("One"), QString()));
        postNotification(NotificationNames::warningMessage, warning(QStringLiteral("Two"), QString()));
        // The second warning neither replaces nor merges with the first, and order is kept:
        // dismissing the first leaves "Two".
        QCOMPARE(c.alertManager()->alerts.size(), 2);
        c.alertManager()->alerts.first()->dismiss();
        QCOMPARE(c.alertManager()->alerts.size(), 1);
        QCOMPARE(c.alertManager()->alerts.first()->popupTitle.value_or(QString()), QStringLiteral("Two"));
    }

    void engineAlertRequestRunsTheCompletionBeforeClosing()
    {
        ScreenController c;
        c.view()->resize(500, 400);
        // Starts as true so that a completion that never runs also fails the check. When it does
        // run, the list still holds the one alert, making this false; the list is empty only after
        // click() returns.
        bool closedFirst = true;
        int completions = 0;
        c.showAlert(QStringLiteral("Session"), QStringLiteral("Logged in elsewhere"), [&] {
            ++completions;
            closedFirst = c.alertManager()->alerts.isEmpty();
        });
        QCOMPARE(c.alertManager()->alerts.size(), 1);
        auto alert = c.alertManager()->alerts.first();
        QCOMPARE(alert->actionButtons.size(), 1);
        alert->actionButtons.first()->click();
        QCOMPARE(completions, 1);
        QVERIFY(!closedFirst);
        QVERIFY(c.alertManager()->alerts.isEmpty());
    }
};

QTEST_MAIN(TestBaseController)
#include "tst_basecontroller.moc"
