// The main window's two contents and the lobby root's tabs.
#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "app/MainWindowController.h"
#include "app/PokerRootController.h"
#include "cashier/CashierController.h"
#include "engine/core/Socket.h"
#include "support/RecordingTransport.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "lobby/LobbyOptionsSettingsCell.h"
#include "lobby/LobbyTopHeader.h"
#include "lobby/LobbyViewController.h"
#include "settings/SettingsController.h"
#include "settings/SkinSettingsController.h"
#include "support/EngineTestState.h"
#include "widgets/BaseView.h"
#include "widgets/Cells.h"
#include "widgets/controllers/Window.h"
#include "widgets/controllers/WindowController.h"
#include "widgets/platform/Animations.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QScreen>
#include <QtTest>

#include <functional>

namespace {
// Calls back when the watched widget is shown.
class ShowWatcher : public QObject {
public:
    explicit ShowWatcher(std::function<void()> onShow) : onShow_(std::move(onShow)) {}

protected:
    // Runs before the watched widget handles the event, so the callback sees the state at the
    // moment of showing. The base class returns false, which lets the event go on to the widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            onShow_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onShow_;
};
} // namespace

// Each test gets a launched delegate of its own from init() and loses it in cleanup(). The skin,
// the animation speed and the settings are shared by the whole process, so they are set back
// around each test.
class TestMainWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<AppDelegate> delegate_;

    // isVisible() is also false when a parent is hidden, so the main window must be showing for
    // this list to hold anything. It keeps the order of the child controllers, which the
    // comparisons rely on.
    QList<QWidget*> visibleChildren() const
    {
        QList<QWidget*> out;
        for (BaseController* c : delegate_->rootController()->childControllers())
            if (c->view()->isVisible())
                out.append(c->view());
        return out;
    }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        // Set before init() makes the first delegate, so that sockets get a recording transport
        // from the start.
        Socket::setTransportFactory([] { return std::make_unique<RecordingTransport>(); });
    }

    void init()
    {
        // Needed before every test, because tabSwitchFadesToExactlyOneScreen() leaves the factor
        // at 1.
        Animations::setSpeedFactor(0);
        testsupport::EngineTestState::reset(dir_.filePath("settings.ini"));
        delegate_ = std::make_unique<AppDelegate>();
        // Replaced before launch, so a request to terminate does nothing to the test process.
        delegate_->terminate = [] {};
        delegate_->loadMainWindow()->show();
        delegate_->applicationDidFinishLaunching();
        QTRY_VERIFY(delegate_->isLaunched());
    }

    void cleanup()
    {
        delegate_.reset();
        // The skin outlives the delegate; without this the next test would start with the skin of
        // the last data row.
        Skin::shared()->setSkinID(120);
    }

    void switchingContentKeepsTheCentre_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QSize>("login");
        QTest::newRow("house skin") << 120 << QSize(600, 600);
        QTest::newRow("two-column login") << 113 << QSize(800, 600);
    }
    void switchingContentKeepsTheCentre()
    {
        QFETCH(int, skin);
        QFETCH(QSize, login);
        Skin::shared()->setSkinID(skin);
        Window* main = delegate_->mainWindow();
        MainWindowController* wc = delegate_->mainWindowController();
        wc->showLogin();
        QCOMPARE(main->size(), login);
        // the login in the middle of the screen, 100 points from its top
        const QRect area = main->screen()->availableGeometry();
        // QRect::center() rounds down, hence the + 1: in an area 1920 wide from 0 it gives 959,
        // and 960 - 300 puts a 600 wide login at 660, with 660 left on the right. The 100 points
        // above are what the lobby needs: it is 200 taller than the login and grows half of that
        // upwards.
        main->setGeometry(QRect(QPoint(area.center().x() + 1 - login.width() / 2, area.top() + 100), login));
        // Worked out from half the size, not with QRect::center(), which would be one short for
        // these even sizes. The lobby's half, 512 by 400, is exact in the same way.
        const QPoint centre = main->geometry().topLeft() + QPoint(login.width() / 2, login.height() / 2);

        wc->showLobbyRoot();
        QCOMPARE(main->contentViewController(), delegate_->rootController());
        QCOMPARE(main->size(), QSize(1024, 800));
        QCOMPARE(main->geometry().topLeft() + QPoint(512, 400), centre);
        QCOMPARE(delegate_->mainWindowController(), wc);

        PokerRootController* root = delegate_->rootController();
        delegate_->mainWindowController()->showLogin();
        QVERIFY(qobject_cast<LoginViewController*>(main->contentViewController()));
        QCOMPARE(main->size(), login);
        QCOMPARE(main->geometry().topLeft() + QPoint(login.width() / 2, login.height() / 2), centre);
        // one lobby root for the whole run
        wc->showLobbyRoot();
        QCOMPARE(delegate_->rootController(), root);
        QVERIFY(!main->isResizable());
    }

    // The lobby appears in a window of its own size, not in the login's (what it shows on
    // appearing, such as the announcement, is sized over the whole lobby).
    void lobbyAppearsAtItsOwnSize()
    {
        Window* main = delegate_->mainWindow();
        MainWindowController* wc = delegate_->mainWindowController();
        wc->showLogin();
        QCOMPARE(main->size(), QSize(MainWindowController::loginWidth(), MainWindowController::loginHeight));
        QWidget* root = delegate_->rootController()->view();
        QList<QSize> windowAtShow;
        ShowWatcher watcher([&] { windowAtShow.append(main->size()); });
        root->installEventFilter(&watcher);
        wc->showLobbyRoot();
        root->removeEventFilter(&watcher);
        // Comparing the whole list also proves that the root was shown exactly once.
        QCOMPARE(windowAtShow, QList<QSize>{QSize(1024, 800)});
        QCOMPARE(root->size(), QSize(1024, 800));
    }

    // A window that would grow past the screen's edge moves inwards where it fits.
    void growingWindowStaysOnTheScreen()
    {
        Skin::shared()->setSkinID(120);
        Window* main = delegate_->mainWindow();
        MainWindowController* wc = delegate_->mainWindowController();
        wc->showLogin();
        const QRect area = main->screen()->availableGeometry();
        // Keeping the centre from here would put the lobby 212 points left of the area (300 - 512)
        // and 100 above it (300 - 400), so both edges have to be corrected.
        main->setGeometry(QRect(area.topLeft(), QSize(600, 600)));
        wc->showLobbyRoot();
        QCOMPARE(main->size(), QSize(1024, 800));
        // Each direction is checked only if the lobby fits in it.
        if (area.height() >= 800)
            QCOMPARE(main->geometry().top(), area.top()); // not 100 points above the screen
        if (area.width() >= 1024)
            QCOMPARE(main->geometry().left(), area.left());
    }

    void tabsFollowTheCashierFlag_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<bool>("cashier");
        QTest::newRow("with cashier") << 120 << true;
        QTest::newRow("without cashier") << 142 << false;
    }
    void tabsFollowTheCashierFlag()
    {
        QFETCH(int, skin);
        QFETCH(bool, cashier);
        Skin::shared()->setSkinID(skin);
        if (Skin::current().cashierEnabled != cashier)
            QSKIP("the skin's cashier flag differs from the case");
        delegate_->mainWindowController()->showLobbyRoot();
        PokerRootController* root = delegate_->rootController();
        auto tag = [](BaseController* c) { return qobject_cast<BaseView*>(c->view())->tag(); };
        QCOMPARE(tag(root->lobby), 0);
        // Without the cashier, which has tag 1, the later tabs move down by one.
        QCOMPARE(tag(root->settings), cashier ? 2 : 1);
        QCOMPARE(tag(root->skin), cashier ? 3 : 2);
        if (cashier)
            QCOMPARE(tag(root->cashier), 1);
        QCOMPARE(root->topHeaderView->tabCount(), cashier ? 4 : 3);
        QCOMPARE(root->topHeaderView->geometry(), QRect(0, 0, 1024, 50));
        // The lobby takes what the header leaves: 800 - 50 = 750.
        QCOMPARE(root->lobby->view()->geometry(), QRect(0, 50, 1024, 750));
    }

    void tabSwitchFadesToExactlyOneScreen()
    {
        delegate_->mainWindowController()->showLobbyRoot();
        PokerRootController* root = delegate_->rootController();
        QTRY_COMPARE(visibleChildren(), QList<QWidget*>{root->lobby->view()});
        // a click on the header's third tab
        QWidget* third = root->topHeaderView->tab(2)->view();
        // The click goes to the collection view, so the tab's geometry has to be in that view's
        // coordinates.
        QTest::mouseClick(root->topHeaderView->optionsCollectionView(), Qt::LeftButton, {}, third->geometry().center());
        QCOMPARE(root->selectedIndex(), 2);
        QCOMPARE(root->topHeaderView->currentSelectedIndexPath(), 2);
        // the old screen fades out while the new one stays hidden; it appears when the fade ends
        QTRY_COMPARE(visibleChildren(), QList<QWidget*>{root->childControllers()[2]->view()});

        // the same tab again still animates and still leaves one screen
        Animations::setSpeedFactor(1);
        root->setSelectedIndex(0);
        // Takes no index, so the selection must be set first.
        root->switchToSelectedTab();
        // while the fade runs the lobby is not shown yet and the old screen is still there
        QCOMPARE(visibleChildren(), QList<QWidget*>{root->childControllers()[2]->view()});
        QTRY_COMPARE(visibleChildren(), QList<QWidget*>{root->lobby->view()});
        root->setSelectedIndex(2);
        root->switchToSelectedTab();
        QTRY_COMPARE(visibleChildren(), QList<QWidget*>{root->childControllers()[2]->view()});
        // Switches to the tab already on screen, where the old and the new view are the same one.
        root->switchToSelectedTab();
        QTRY_VERIFY(!Animations::isAnimating(root->lobby->view()));
        // The count below is not retried, so anything still pending gets time to run first.
        QTest::qWait(260);
        QCOMPARE(visibleChildren().size(), 1);
        QCOMPARE(qobject_cast<BaseView*>(visibleChildren().first())->tag(), 2);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
