// The login screen end to end: the client starts on the local room, a demo player logs in
// (right, wrong and remembered), and the main window switches to the lobby root.
#include "account/LoginSwitch.h"
#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "app/MainWindowController.h"
#include "app/PokerRootController.h"
#include "app/StatusItem.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/CredentialStore.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "engine/skin/art/SkinImages.h"
#include "support/EngineTestState.h"
#include "support/ScreenGrab.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/controllers/DialogFactory.h"
#include "widgets/controllers/OverlayManager.h"
#include "widgets/controllers/Window.h"
#include "widgets/popups/QivMessagePopup.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/TextFields.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

class TestLoginViewController : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    int file_ = 0;
    std::unique_ptr<AppDelegate> delegate_;

    LoginViewController* login() const
    {
        return qobject_cast<LoginViewController*>(delegate_->mainWindow()->contentViewController());
    }
    bool onLobbyRoot() const
    {
        return qobject_cast<PokerRootController*>(delegate_->mainWindow()->contentViewController());
    }

    // Starts the client and waits until the room has answered the connection.
    void start()
    {
        delegate_ = std::make_unique<AppDelegate>();
        delegate_->terminate = [] {};
        delegate_->loadMainWindow()->show();
        delegate_->applicationDidFinishLaunching();
        QTRY_VERIFY(delegate_->isLaunched());
        QTRY_VERIFY_WITH_TIMEOUT(Socket::shared()->status() == ConnectionStatus::connected, 10000);
        QTRY_VERIFY(!DialogFactory::shared()->isShowing());
        QVERIFY(login());
    }

    void type(const QString& user, const QString& password)
    {
        login()->userTF->setText(user);
        login()->passTF->setText(password);
    }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        // Keep the test away from the desktop's secret service: memory only.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("POKER_KEYCHAIN_SERVICE", "PokerRoom login test");
        qputenv("POKER_ROOM_DIR", dir_.filePath("room").toLocal8Bit());
        Animations::setSpeedFactor(0);
    }

    void init()
    {
        testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings%1.ini").arg(++file_)));
    }

    void cleanup()
    {
        delegate_.reset();
        DialogFactory::shared()->hide();
    }

    void loginButtonNeedsBothFields()
    {
        start();
        ZeltaButton* button = login()->loginButton;
        QVERIFY(!button->isEnabled());
        QTest::keyClick(login()->userTF, Qt::Key_A);
        QVERIFY(!button->isEnabled());
        QTest::keyClick(login()->passTF, Qt::Key_Space); // blanks count
        QVERIFY(button->isEnabled());
        login()->userTF->clear();
        QVERIFY(!button->isEnabled());
    }

    void returnMovesOnThenLogsIn()
    {
        start();
        login()->userTF->setText("alice");
        login()->userTF->setFocus();
        QTest::keyClick(login()->userTF, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() == login()->passTF || login()->passTF->hasFocus()
                || QGuiApplication::platformName() == QLatin1String("offscreen"));
        QCOMPARE(login()->passTF->cursorPosition(), 0);
        // Return in the password field logs in even with the button disabled (empty password)
        QTest::keyClick(login()->passTF, Qt::Key_Return);
        QVERIFY(DialogFactory::shared()->isShowing());
        QTRY_VERIFY(!DialogFactory::shared()->isShowing()); // wrong password hides it
        QVERIFY(login());
    }

    void rightPasswordOpensTheLobbyRoot()
    {
        start();
        UserDefaults::store().remove("table_setting");
        type("alice", "river-alice-21");
        login()->loginButton->click();
        QVERIFY(DialogFactory::shared()->isShowing());
        QTRY_VERIFY_WITH_TIMEOUT(onLobbyRoot(), 10000);
        QVERIFY(!DialogFactory::shared()->isShowing());
        QCOMPARE(UserManager::shared()->currentUser->userName, QStringLiteral("alice"));
        QCOMPARE(delegate_->mainWindow()->size(), QSize(1024, 800));
        QCOMPARE(UserDefaults::value("table_setting").toInt(), 1); // selections reloaded
        // remember-me was off: nothing is kept
        QVERIFY(!UserDefaults::credentials());
        // the status-area menu now offers everything
        QVERIFY(delegate_->statusItem()->actions()[0]->isEnabled());
    }

    // The backdrop and the logo are painted for the size they are shown at (the backdrop without
    // alpha, so no opaque copy of it is made to show it), and let go once the lobby shows.
    void picturesArePaintedAtTheirShownSizeAndGoWithTheLogin()
    {
        start();
        QTRY_VERIFY(!login()->logoView->image().isNull());
        LoginViewController* screen = login();
        const qreal dpr = screen->view()->devicePixelRatioF();
        screen->view()->grab();
        const QSizeF backdropSize = screen->backgroundView->size();
        qint64 backdropKey = 0;
        {
            const QPixmap backdrop = screen->backgroundView->shown();
            QCOMPARE(backdrop.size(), backdropSize.toSize() * dpr);
            QVERIFY(!backdrop.hasAlphaChannel());
            backdropKey = backdrop.cacheKey();
            const QPixmap logo = screen->logoView->image();
            const QSizeF box = screen->logoView->size();
            const QSizeF drawn = SkinImages::sizeOf(QStringLiteral("loginLogo"));
            QCOMPARE(logo.size(), (drawn.width() > box.width() || drawn.height() > box.height()
                                       ? drawn.scaled(box, Qt::KeepAspectRatio) : drawn).toSize() * dpr);
        }

        QPointer<LoginViewController> gone(screen);
        type("alice", "river-alice-21");
        screen->loginButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(onLobbyRoot(), 10000);
        QTRY_VERIFY(!gone);
        QVERIFY(SkinImages::namedForView(QStringLiteral("macLoginBg"), backdropSize, dpr).cacheKey() != backdropKey);
    }

    // A client playing in the local room starts without the network stack: it is a module loaded
    // with the first download, and nothing at start downloads.
    void theLocalRoomStartsWithoutTheNetworkStack()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            QSKIP("no /proc/self/maps here");
        maps.close();
        start();
        QTRY_VERIFY(!login()->logoView->image().isNull());
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(!mapped.contains("libQt6Network"));
        QVERIFY(!mapped.contains("poker_network"));
    }

    // The connection's words ("Connecting...") stand at the screen's centre, over the login's
    // fields (the password field of the one-column form): they are said in the player's
    // language, read whole, nothing under them reads through them, and they leave before the
    // layer fades.
    void connectionWordsHideWhatLiesUnderThem_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("said");
        QTest::newRow("English") << "en" << "Connecting...";
        QTest::newRow("German") << "de" << "Verbindung wird hergestellt...";
    }
    void connectionWordsHideWhatLiesUnderThem()
    {
        QFETCH(QString, language);
        QFETCH(QString, said);
        start();
        String::setLanguage(language);
        QTRY_VERIFY(!OverlayManager::findOverlay(login()->view()));
        QWidget* view = login()->view();
        login()->showConnectionStatus(ConnectionStatus::connecting);
        OverlayView* overlay = OverlayManager::findOverlay(view);
        QVERIFY(overlay);
        QTRY_VERIFY(!Animations::isAnimating(overlay, QStringLiteral("opacity")));
        Anchors::layoutIfNeeded(overlay);
        QLabel* words = overlay->label();
        QCOMPARE(words->text(), said); // in the player's language
        QVERIFY(QFontMetrics(words->font()).horizontalAdvance(words->text()) <= words->contentsRect().width());
        // The plate's rounded corners aside.
        const QRect plate = QRect(words->mapTo(view, QPoint(0, 0)), words->size()).adjusted(8, 4, -8, -4);
        QList<QWidget*> under;
        for (QObject* child : view->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && w != overlay && w != login()->backgroundView
                                                          && w->isVisible() && w->geometry().intersects(plate))
                under << w;
        QVERIFY2(!under.isEmpty(), "nothing under the words to show");
        const QImage over = view->grab(plate).toImage();
        testsupport::grabWidget(view, QStringLiteral("connecting-") + language);
        for (QWidget* w : std::as_const(under))
            w->hide();
        const QImage bare = view->grab(plate).toImage();
        for (QWidget* w : std::as_const(under))
            w->show();
        int differ = 0;
        for (int y = 0; y < over.height(); ++y)
            for (int x = 0; x < over.width(); ++x)
                differ += over.pixel(x, y) != bare.pixel(x, y);
        QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels of what is under the words read through").arg(differ)));
        // As the layer fades away, the words are gone already: no faint words over the field.
        Animations::setSpeedFactor(1);
        const QPointer<OverlayView> fading(overlay);
        OverlayManager::hideOverlay(view, true);
        QVERIFY(fading && fading->isVisible());
        QVERIFY(!words->isVisible());
        QTRY_VERIFY(!fading);
        Animations::setSpeedFactor(0);
        String::setLanguage(QStringLiteral("en"));
    }

    void wrongPasswordStaysAndStoresNothing()
    {
        start();
        login()->rememberMeBtn->click();
        QVERIFY(UserDefaults::rememberMe());
        type("alice", "not-her-password");
        login()->loginButton->click();
        QVERIFY(DialogFactory::shared()->isShowing());
        QTRY_VERIFY_WITH_TIMEOUT(!DialogFactory::shared()->isShowing(), 10000);
        QVERIFY(login());
        QCOMPARE(login()->userTF->text(), QStringLiteral("alice"));
        QVERIFY(!UserDefaults::credentials());
        QTRY_VERIFY(!OverlayManager::findOverlay(login()->view())); // its fade ends on the event loop
    }

    void rememberedLoginIsStoredAfterAcceptanceAndFilledNextTime()
    {
        start();
        login()->rememberMeBtn->click();
        QVERIFY(login()->rememberMeBtn->isOn());
        type("bob", "turn-bob-34");
        login()->loginButton->click();
        QVERIFY(!UserDefaults::credentials()); // not before the room accepts it
        QTRY_VERIFY_WITH_TIMEOUT(onLobbyRoot(), 10000);
        QCOMPARE(UserDefaults::credentials(), std::optional<Credentials>(Credentials{"bob", "turn-bob-34"}));

        // back to the login screen: the fields fill themselves 0.2 s after it shows
        delegate_->mainWindowController()->showLogin();
        LoginViewController* screen = login();
        QVERIFY(screen->rememberMeBtn->isOn());
        QVERIFY(screen->userTF->text().isEmpty());
        QTRY_COMPARE(screen->userTF->text(), QStringLiteral("bob"));
        QCOMPARE(screen->passTF->text(), QStringLiteral("turn-bob-34"));
        QVERIFY(screen->loginButton->isEnabled());

        // remember-me off: a stored login is not filled in
        screen->rememberMeBtn->click();
        delegate_->mainWindowController()->showLogin();
        QTest::qWait(LoginViewController::rememberedFillDelayMs + 100);
        QVERIFY(login()->userTF->text().isEmpty());
        QVERIFY(UserDefaults::credentials()); // the switch does not touch the stored login
    }

    // No secret service keeps the login (none runs here): the player who asked for it to be
    // remembered is told, over the lobby, and logs in all the same.
    void aLoginTheKeyringDidNotKeepIsToldToThePlayer()
    {
        start();
        login()->rememberMeBtn->click();
        type("bob", "turn-bob-34");
        login()->loginButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(onLobbyRoot(), 10000);
        QWidget* lobbyRoot = delegate_->rootController()->view();
        auto told = [lobbyRoot] {
            for (auto* popup : lobbyRoot->findChildren<QivMessagePopup*>())
                if (popup->isVisible() && popup->mainLabel()->text().contains(String::passwordNotRemembered()))
                    return true;
            return false;
        };
        QTRY_VERIFY(told());
        for (auto* popup : lobbyRoot->findChildren<QivMessagePopup*>())
            if (popup->isVisible())
                popup->okButton()->click();
        QTRY_VERIFY(!told());
        QVERIFY(UserManager::shared()->isLoggedIn());
        QCOMPARE(UserDefaults::credentials(), std::optional<Credentials>(Credentials{"bob", "turn-bob-34"})); // this run

        // Not asked to remember: nothing to tell.
        delegate_->mainWindowController()->showLogin();
        QTRY_VERIFY(login());
        login()->rememberMeBtn->click();
        QVERIFY(!login()->rememberMeBtn->isOn());
        type("carol", "flop-carol-55");
        login()->loginButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(onLobbyRoot() && UserManager::shared()->currentUser->userName == "carol", 10000);
        QTest::qWait(100);
        QVERIFY(!told());
    }

    // The secret service answers after the fill time (it was waiting to be unlocked): the
    // remembered login is filled in then, but never over what the player has typed meanwhile.
    void rememberedLoginArrivingLateIsFilledIn_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("fields untouched") << false;
        QTest::newRow("player typing") << true;
    }
    void rememberedLoginArrivingLateIsFilledIn()
    {
        QFETCH(bool, typed);
        UserDefaults::setRememberMe(true);
        start();
        QTest::qWait(LoginViewController::rememberedFillDelayMs + 100);
        QVERIFY(login()->userTF->text().isEmpty());
        if (typed)
            login()->userTF->setText(QStringLiteral("carol"));
        CredentialStore::shared().saveCredentials({"bob", "turn-bob-34"});
        emit CredentialStore::shared().loaded();
        QCOMPARE(login()->userTF->text(), typed ? QStringLiteral("carol") : QStringLiteral("bob"));
        QCOMPARE(login()->passTF->text(), typed ? QString() : QStringLiteral("turn-bob-34"));
    }

    // The last run ended while logged in and left its session flag behind: the new run starts
    // logged out, so "Connected" fades away instead of covering the login screen for good.
    void staleSessionOfTheLastRunIsForgotten()
    {
        UserDefaults::setAppStateLoggedIn(true);
        start();
        QTRY_VERIFY(!OverlayManager::findOverlay(login()->view()));
        QVERIFY(!UserDefaults::appStateLoggedIn());
        // nothing lies over the login button any more
        const QPoint centre = login()->loginButton->geometry().center();
        QWidget* hit = login()->view()->childAt(centre);
        QVERIFY(hit == login()->loginButton || login()->loginButton->isAncestorOf(hit));
        type("alice", "river-alice-21");
        login()->loginButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(onLobbyRoot(), 10000);
    }

    // The loader blocks the mouse, not the keyboard: a second login can be sent before the
    // first is answered. The room answers them in order; the login kept is the last one it
    // accepted, which is also the session that goes on.
    void twoLoginsInFlightKeepTheAcceptedOne_data()
    {
        QTest::addColumn<QString>("firstUser");
        QTest::addColumn<QString>("firstPassword");
        QTest::addColumn<QString>("secondUser");
        QTest::addColumn<QString>("secondPassword");
        QTest::addColumn<QString>("kept"); // user kept and logged in; empty: still on the login screen
        QTest::newRow("refused, then accepted") << "alice" << "wrong" << "alice" << "river-alice-21" << "alice";
        QTest::newRow("accepted, then refused") << "bob" << "turn-bob-34" << "bob" << "wrong" << "bob";
        QTest::newRow("both accepted") << "alice" << "river-alice-21" << "bob" << "turn-bob-34" << "bob";
        QTest::newRow("both refused") << "alice" << "wrong" << "bob" << "wrong" << "";
    }
    void twoLoginsInFlightKeepTheAcceptedOne()
    {
        QFETCH(QString, firstUser);
        QFETCH(QString, firstPassword);
        QFETCH(QString, secondUser);
        QFETCH(QString, secondPassword);
        QFETCH(QString, kept);
        const QHash<QString, QString> passwords{{"alice", "river-alice-21"}, {"bob", "turn-bob-34"}};
        start();
        login()->rememberMeBtn->click();
        type(firstUser, firstPassword);
        login()->loginButton->click();
        // Tab back, retype, Return: the second login leaves before the first is answered
        type(secondUser, secondPassword);
        QTest::keyClick(login()->passTF, Qt::Key_Return);

        if (kept.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!DialogFactory::shared()->isShowing(), 10000);
            QTest::qWait(100);
            QVERIFY(login());
            QVERIFY(!UserDefaults::credentials());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(onLobbyRoot(), 10000);
        QVERIFY(!DialogFactory::shared()->isShowing());
        QCOMPARE(UserManager::shared()->currentUser->userName, kept);
        QCOMPARE(UserDefaults::credentials(), std::optional<Credentials>(Credentials{kept, passwords.value(kept)}));
    }

    // The remembered fields fill in before the link is up: a login pressed then goes out once
    // the link is up instead of being dropped.
    void loginBeforeTheLinkIsUpWaitsForIt()
    {
        delegate_ = std::make_unique<AppDelegate>();
        delegate_->terminate = [] {};
        delegate_->loadMainWindow()->show();
        delegate_->applicationDidFinishLaunching();
        QVERIFY(!Socket::shared()->isConnected());
        type("carol", "flop-carol-55");
        login()->loginButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(onLobbyRoot(), 10000);
        QCOMPARE(UserManager::shared()->currentUser->userName, QStringLiteral("carol"));
        QVERIFY(!DialogFactory::shared()->isShowing());
    }

    void loggedInElsewhereHidesTheLoader()
    {
        start();
        DialogFactory::shared()->show(login()->view());
        postNotification(NotificationNames::loggedInFromAnotherDevice);
        QVERIFY(!DialogFactory::shared()->isShowing());
        QVERIFY(login());
    }

    void registerButtonFollowsTheSkin()
    {
        start();
        QCOMPARE(login()->registerBtn->isHidden(), !Skin::current().allowsRegistration);
        postNotification(NotificationNames::serverSettingsReceived);
        QCOMPARE(login()->registerBtn->isHidden(), !Skin::current().allowsRegistration);
    }
};

QTEST_MAIN(TestLoginViewController)
#include "tst_loginviewcontroller.moc"
