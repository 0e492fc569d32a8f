// The window registry on its own, with a screen of no particular kind: opening, fronting,
// the window's events reaching the screen, and the three ways a window goes (the screen is
// done, the player closes it, everything closes at once).
#include "app/WindowRegistry.h"
#include "widgets/controllers/Window.h"
#include "widgets/controllers/WindowController.h"
#include "widgets/platform/Animations.h"

#include <QtTest>

namespace {
using Kind = WindowRegistry::Kind;

class Screen : public BaseController {
    Q_OBJECT
public:
    using BaseController::BaseController;
    bool mayClose = true;
    int willCloseCalls = 0;
    QSize frame;
    int closeDelayMs = -1; // closeWithoutAsking: -1 at once, else after this delay

    bool windowShouldClose() override { return mayClose; }
    void windowWillClose() override { ++willCloseCalls; }
    void windowDidResize(const QSize& frameSize) override { frame = frameSize; }
    void closeWithoutAsking() override
    {
        if (closeDelayMs < 0)
            emit closed();
        else
            QTimer::singleShot(closeDelayMs, this, &BaseController::closed);
    }
};

WindowRegistry::Spec spec(const QString& title = QStringLiteral("Casino"))
{
    WindowRegistry::Spec s;
    s.title = title;
    s.contentSize = QSizeF(400, 300);
    s.minimumContentSize = QSizeF(400, 300);
    return s;
}
} // namespace

class TestWindowRegistry : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowRegistry> windows_;

private slots:
    void init()
    {
        Animations::setSpeedFactor(0);
        windows_ = std::make_unique<WindowRegistry>();
    }
    void cleanup() { windows_.reset(); }

    void opensListsAndFrontsByKey()
    {
        auto* screen = new Screen;
        QList<int> placed;
        auto s = spec();
        s.place = [&placed](Window&, int slot) { placed.append(slot); };
        Window* window = windows_->open(Kind::casino, 7, screen, s);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Casino"));
        QCOMPARE(window->size(), QSize(400, 300));
        QCOMPARE(window->contentViewController(), screen);
        QCOMPARE(window->delegate(), windows_->windowControllers(Kind::casino).value(0));
        QCOMPARE(screen->frame, window->frameGeometry().size()); // shown, then laid out
        QCOMPARE(windows_->controller(Kind::casino, 7), screen);
        QCOMPARE(windows_->windowOf(screen), window);
        QCOMPARE(placed, QList<int>{0});

        QVERIFY(windows_->front(Kind::casino, 7));
        QVERIFY(!windows_->front(Kind::casino, 8));
        QVERIFY(!windows_->front(Kind::table, 7)); // kinds are separate lists
        QCOMPARE(windows_->controllers(Kind::casino).size(), 1);
        QVERIFY(windows_->controllers(Kind::table).isEmpty());

        windows_->open(Kind::casino, 8, new Screen, s);
        QCOMPARE(placed, (QList<int>{0, 1}));
        QCOMPARE(windows_->controllers<Screen>(Kind::casino).size(), 2);
    }

    // A screen that is done emits closed(): it leaves the list at once and its window closes,
    // telling the screen first.
    void aScreenThatIsDoneGoes()
    {
        auto* screen = new Screen;
        QPointer<Window> window = windows_->open(Kind::casino, 1, screen, spec());
        emit screen->closed();
        QVERIFY(windows_->controllers(Kind::casino).isEmpty());
        QVERIFY(windows_->windowControllers(Kind::casino).isEmpty());
        QTRY_VERIFY(!window); // deleted with its screen
    }

    void thePlayersCloseAsksTheScreen()
    {
        auto* screen = new Screen;
        screen->mayClose = false;
        Window* window = windows_->open(Kind::casino, 1, screen, spec());
        QSignalSpy closed(windows_.get(), &WindowRegistry::windowClosed);
        QVERIFY(!window->close());
        QCOMPARE(screen->willCloseCalls, 0);
        QCOMPARE(windows_->controllers(Kind::casino).size(), 1);

        screen->mayClose = true;
        QVERIFY(window->close());
        QCOMPARE(screen->willCloseCalls, 1);
        QCOMPARE(closed.size(), 1);
        QVERIFY(windows_->controllers(Kind::casino).isEmpty());
        QVERIFY(windows_->windowControllers(Kind::casino).isEmpty());
    }

    // Closing everything empties the controller list at once; each window goes when its
    // screen says it is done, and only then leaves the window list.
    void closeAllEmptiesTheListAtOnce()
    {
        auto* slow = new Screen;
        slow->closeDelayMs = 50;
        auto* quick = new Screen;
        QPointer<Window> slowWindow = windows_->open(Kind::casino, 1, slow, spec());
        QPointer<Window> quickWindow = windows_->open(Kind::casino, 2, quick, spec());
        auto* other = new Screen;
        windows_->open(Kind::preferences, 0, other, spec(QStringLiteral("Preferences")));

        windows_->closeAll(Kind::casino);
        QVERIFY(windows_->controllers(Kind::casino).isEmpty());
        QCOMPARE(windows_->windowControllers(Kind::casino).size(), 1); // the slow one's window is still open
        QVERIFY(slowWindow && slowWindow->isVisible());
        QTRY_VERIFY(!slowWindow && !quickWindow);
        QVERIFY(windows_->windowControllers(Kind::casino).isEmpty());
        QCOMPARE(windows_->controllers(Kind::preferences), QList<BaseController*>{other});
    }
};

QTEST_MAIN(TestWindowRegistry)
#include "tst_windowregistry.moc"
