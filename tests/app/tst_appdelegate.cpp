// The application delegate against a recording transport: the launch sequence, the connection
// events and the loading indicator, wake, the status-area menu, and the last window closing.
#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "app/CrashReporter.h"
#include "app/MainWindowController.h"
#include "app/PokerRootController.h"
#include "app/StatusItem.h"
#include "app/WakeObserver.h"
#include "cashier/RakeBackDialogueView.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/CredentialStore.h"
#include "engine/core/ReachabilityManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "lobby/LobbyTopHeader.h"
#include "support/EngineTestState.h"
#include "support/RecordingTransport.h"
#include "table/window/HandHistoryView.h"
#include "widgets/Buttons.h"
#include "widgets/LobbyFeatureButton.h"
#include "widgets/controllers/DialogFactory.h"
#include "widgets/controllers/Window.h"
#include "widgets/platform/Animations.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Counts how often the socket opens and closes its link.
class CountingTransport : public RecordingTransport {
public:
    int opens = 0;
    int closes = 0;
    void open() override
    {
        ++opens;
        RecordingTransport::open();
    }
    void close() override
    {
        ++closes;
        RecordingTransport::close();
    }
};
CountingTransport* gTransport = nullptr;
} // namespace

class TestAppDelegate : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    int file_ = 0;
    std::unique_ptr<AppDelegate> delegate_;
    int terminations_ = 0;
    QStringList commandsAtTermination_;

    void launch(bool waitForTheEnd = true)
    {
        delegate_ = std::make_unique<AppDelegate>();
        delegate_->terminate = [this] {
            ++terminations_;
            commandsAtTermination_ = gTransport ? gTransport->sentCommands() : QStringList();
        };
        delegate_->loadMainWindow()->show();
        delegate_->applicationDidFinishLaunching();
        if (waitForTheEnd)
            QTRY_VERIFY(delegate_->isLaunched());
    }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        Animations::setSpeedFactor(0);
        Socket::setTransportFactory([] {
            auto t = std::make_unique<CountingTransport>();
            gTransport = t.get();
            return t;
        });
    }

    void init()
    {
        testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings%1.ini").arg(++file_)));
        gTransport = nullptr;
        terminations_ = 0;
        commandsAtTermination_.clear();
    }

    void cleanup()
    {
        delegate_.reset();
        DialogFactory::shared()->hide();
    }

    void launchSequence()
    {
        const int launchesBefore = UserDefaults::launchCount();
        QElapsedTimer sinceLaunch;
        sinceLaunch.start();
        launch(false);
        // the login screen is in the main window at once; what does not show follows its drawing
        QVERIFY(qobject_cast<LoginViewController*>(delegate_->mainWindow()->contentViewController()));
        QVERIFY(!delegate_->isLaunched());
        // The listeners, in this order, are there from the launch on, before the window is drawn:
        // an event posted at once reaches its handler.
        const QList<NotificationNames> expected{
            NotificationNames::returnToLogin, NotificationNames::socketConnecting, NotificationNames::socketConnected,
            NotificationNames::socketDisconnected, NotificationNames::reconnectionFailed,
            NotificationNames::connectResponseReceived, NotificationNames::tournamentTableAssigned};
        QCOMPARE(delegate_->notificationsListening, expected);
        UserManager::shared()->currentUser = std::make_shared<User>();
        postNotification(NotificationNames::returnToLogin);
        QVERIFY(!UserManager::shared()->currentUser);
        QSignalSpy finished(delegate_.get(), &AppDelegate::launchFinished);
        const bool watchingBefore = ReachabilityManager::shared()->isRunning();
        int opensAtFinish = -1;
        bool watchingAtFinish = false;
        connect(delegate_.get(), &AppDelegate::launchFinished, this, [&] {
            opensAtFinish = gTransport ? gTransport->opens : 0;
            watchingAtFinish = ReachabilityManager::shared()->isRunning();
        });
        QTRY_VERIFY(delegate_->isLaunched());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(delegate_->notificationsListening, expected);
        QCOMPARE(UserDefaults::value("NSApplicationCrashOnExceptions").toBool(), true);
        QVERIFY(CrashReporter::isStarted());
        // the main window shows a login screen at its size
        Window* main = delegate_->mainWindow();
        QVERIFY(qobject_cast<LoginViewController*>(main->contentViewController()));
        QCOMPARE(main->size(), QSize(600, 600));
        QVERIFY(delegate_->rootController());
        QVERIFY(!delegate_->rootController()->isViewLoaded());
        QVERIFY(delegate_->statusItem());
        // the socket exists, the skin keys are seeded, the launch is counted
        QVERIFY(Socket::exists() && gTransport);
        QCOMPARE(UserDefaults::value("cards_back_setting").toInt(), 1);
        QCOMPARE(UserDefaults::launchCount(), launchesBefore + 1);
        QVERIFY(UserManager::shared()->onUserStateChanged);
        // the client sends no connect command: reachability starts the link half a second after
        // the launch finished (a loaded machine only makes it later)
        QCOMPARE(opensAtFinish, 0);
        if (!watchingBefore) {
            QVERIFY(!watchingAtFinish);
            QTRY_VERIFY(gTransport->isOpen());
            QVERIFY(sinceLaunch.elapsed() >= 450);
        }
        QTRY_VERIFY(gTransport->isOpen());
        QCOMPARE(gTransport->sentCommands(), QStringList());
    }

    void loadingIndicatorFollowsTheConnection_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QList<int>>("events");
        QTest::addColumn<bool>("showing");
        QTest::newRow("connecting") << false << QList<int>{70} << true;
        QTest::newRow("connected, nothing stored") << false << QList<int>{70, 71} << false;
        QTest::newRow("connected, login stored") << true << QList<int>{70, 71} << true;
        QTest::newRow("stored, then the answer") << true << QList<int>{70, 71, 16} << false;
        QTest::newRow("stored, then lost") << true << QList<int>{70, 71, 72} << false;
        QTest::newRow("lost while connecting") << false << QList<int>{70, 72} << false;
        QTest::newRow("connecting again") << false << QList<int>{70, 71, 70} << true;
    }
    void loadingIndicatorFollowsTheConnection()
    {
        QFETCH(bool, stored);
        QFETCH(QList<int>, events);
        QFETCH(bool, showing);
        launch();
        QTRY_VERIFY(gTransport->isOpen()); // let the launch's own 70/71 pass
        DialogFactory::shared()->hide();
        if (stored)
            CredentialStore::shared().saveCredentials({"alice", "secret"});
        for (int e : events)
            postNotification(static_cast<NotificationNames>(e));
        QCOMPARE(DialogFactory::shared()->isShowing(), showing);
        // nothing shows on screen while connecting: the indicator covers a view in no window
        if (showing)
            QVERIFY(!DialogFactory::shared()->backgroundView()->isVisible());
    }

    void oneReconnectPerWake()
    {
        launch();
        QTRY_VERIFY(gTransport->isOpen());
        const int before = gTransport->opens + gTransport->closes;
        delegate_->wakeObserver()->prepareForSleep(true); // going to sleep: nothing
        QCOMPARE(gTransport->opens + gTransport->closes, before);
        delegate_->wakeObserver()->prepareForSleep(false);
        QCOMPARE(gTransport->opens + gTransport->closes, before + 1);
        delegate_->wakeObserver()->prepareForSleep(false);
        QCOMPARE(gTransport->opens + gTransport->closes, before + 2);
    }

    void menuFollowsTheLoginState()
    {
        launch();
        auto enabled = [this] {
            QList<bool> out;
            for (QAction* a : delegate_->statusItem()->actions())
                out.append(a->isEnabled());
            return out;
        };
        QCOMPARE(delegate_->statusItem()->actions().size(), 4);
        QCOMPARE(delegate_->statusItem()->actions()[0]->text(), QStringLiteral("Resize windows"));
        QCOMPARE(delegate_->statusItem()->actions()[2]->text(), QStringLiteral("Preferences\u2026"));
        QCOMPARE(enabled(), (QList<bool>{false, false, false, true}));

        QPointer<StatusItem> before = delegate_->statusItem();
        UserManager::shared()->setLoggedIn(true);
        QVERIFY(before.isNull()); // rebuilt (the new one may reuse the old address)
        QCOMPARE(enabled(), (QList<bool>{true, true, true, true}));

        // show lobby brings the root forward on its first tab
        delegate_->rootController()->setSelectedIndex(2);
        delegate_->statusItem()->actions()[1]->trigger();
        QCOMPARE(delegate_->rootController()->selectedIndex(), 0);

        // the preferences entry opens the preferences window
        UserManager::shared()->currentUser = std::make_shared<User>();
        delegate_->statusItem()->actions()[2]->trigger();
        QVERIFY(delegate_->preferencesWindowController());

        UserManager::shared()->setLoggedIn(false);
        QCOMPARE(enabled(), (QList<bool>{false, false, false, true}));
        delegate_->statusItem()->actions()[0]->trigger(); // no action while logged out
        delegate_->statusItem()->actions()[3]->trigger();
        QCOMPARE(terminations_, 1);
    }

    void closingTheLastWindowLogsOutThenQuits()
    {
        launch();
        QTRY_VERIFY(gTransport->isOpen());
        gTransport->clear();
        delegate_->mainWindow()->close();
        QCOMPARE(terminations_, 1);
        QCOMPARE(commandsAtTermination_, QStringList{"logout"});
    }

    // The header's popups over the lobby root: the hand history asks for its list each time it
    // opens, never when it closes; rakeback and tickets share one popup.
    void headerPopupsToggle()
    {
        launch();
        delegate_->mainWindowController()->showLobbyRoot();
        QTRY_VERIFY(gTransport->isOpen());
        gTransport->clear();
        // the header's button reaches the delegate
        LobbyFeatureButton* history = delegate_->rootController()->topHeaderView->replayerButtonView();
        QVERIFY(history);
        QTest::mouseClick(history, Qt::LeftButton);
        QVERIFY(delegate_->handHistoryView()->isShowing());
        delegate_->toggleHandHistory();
        QVERIFY(!delegate_->handHistoryView()->isShowing());
        QCOMPARE(gTransport->sentCommands(), QStringList{"getHandHistory"});

        delegate_->toggleTickets();
        QVERIFY(delegate_->rakeBackView()->isShowing());
        QCOMPARE(delegate_->rakeBackView()->type, 1);
        delegate_->toggleRakeback();
        QVERIFY(!delegate_->rakeBackView()->isShowing());
        QCOMPARE(delegate_->rakeBackView()->type, 0);

        // The bonus popup closes with Esc and with its close button.
        QTRY_VERIFY(!delegate_->rakeBackView()->parentWidget());
        delegate_->toggleRakeback();
        QVERIFY(delegate_->rakeBackView()->isShowing());
        QWidget* focus = delegate_->mainWindow()->focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(!delegate_->rakeBackView()->isShowing());
        QTRY_VERIFY(!delegate_->rakeBackView()->parentWidget());
        delegate_->toggleRakeback();
        QVERIFY(delegate_->rakeBackView()->closeButton()->isVisible());
        QTest::mouseClick(delegate_->rakeBackView()->closeButton(), Qt::LeftButton);
        QVERIFY(!delegate_->rakeBackView()->isShowing());
    }

    void preferencesNeedALogin()
    {
        launch();
        delegate_->showPreferences();
        QVERIFY(!delegate_->preferencesWindowController());
        UserManager::shared()->currentUser = std::make_shared<User>();
        delegate_->showPreferences();
        QVERIFY(delegate_->preferencesWindowController());
        QPointer<WindowController> first = delegate_->preferencesWindowController();
        delegate_->showPreferences(); // the open one comes forward
        QCOMPARE(delegate_->preferencesWindowController(), first.data());
    }

    // Ctrl+, reaches the preferences on every desktop, also where the desktop names no key.
    void preferencesHaveAKey()
    {
        launch();
        bool found = false;
        for (QAction* action : delegate_->mainWindow()->actions())
            found = found || action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Comma));
        QVERIFY(found);
    }
};

QTEST_MAIN(TestAppDelegate)
#include "tst_appdelegate.moc"
