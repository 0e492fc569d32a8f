// A forgotten password, in the whole client on the local room: the player asks for a code by
// e-mail from the login screen, reads it from the room's outbox and logs in with it; codes that
// are wrong, spent or worn out by wrong tries are refused with the room's reason; no code ever
// reaches a log. Also the popup versions of the two steps.
#include "account/CongratulationsView.h"
#include "account/EmailSentPopup.h"
#include "account/ForgotPasswordPopup.h"
#include "account/LoginSwitch.h"
#include "engine/account/User.h"
#include "engine/core/CredentialStore.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/store/Database.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "support/EngineTestState.h"
#include "support/ScreenGrab.h"
#include "support/RunningClient.h"
#include "widgets/SwitchControl.h"
#include "widgets/controllers/DialogFactory.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/AlertManager.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QDir>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Every line any category would log, captured instead of printed. Threads other than the test's
// (the credential store's, Qt's own) log too, so the lines are kept under a lock.
QMutex loggedLock;
QStringList loggedLines;
QStringList logged()
{
    const QMutexLocker lock(&loggedLock);
    return loggedLines;
}
void clearLogged()
{
    const QMutexLocker lock(&loggedLock);
    loggedLines.clear();
}
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    const QMutexLocker lock(&loggedLock);
    loggedLines.append(message);
}

} // namespace

class TestForgotPassword : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    int file_ = 0;
    testsupport::RunningClient client_;

    LoginViewController* login() const { return client_.login(); }
    QString outbox() const { return dir_.filePath(QStringLiteral("room/outbox")); }

    template <class T>
    T* shown(const QString& name) const
    {
        for (T* w : login()->view()->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    // The newest login code mailed to the address, or an empty text.
    QString mailedCode(const QString& email) const
    {
        QStringList mails = QDir(outbox()).entryList({QStringLiteral("*") + email + QStringLiteral("*")}, QDir::Files,
                                                     QDir::Name);
        if (mails.isEmpty())
            return {};
        QFile mail(QDir(outbox()).filePath(mails.last()));
        if (!mail.open(QIODevice::ReadOnly))
            return {};
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("code is (\\d{6})")).match(QString::fromUtf8(mail.readAll()));
        return m.hasMatch() ? m.captured(1) : QString();
    }
    int mailCount() const { return int(QDir(outbox()).entryList(QDir::Files).size()); }

    // Forgotten password -> address -> Send, by mouse and keyboard.
    void askForCode(const QString& email)
    {
        QTest::mouseClick(login()->forgotPassBtn, Qt::LeftButton);
        PokerTextField* field = nullptr;
        QTRY_VERIFY((field = shown<PokerTextField>(QStringLiteral("forgotPasswordEmail"))));
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, email);
        QTest::mouseClick(shown<QAbstractButton>(QStringLiteral("forgotPasswordSend")), Qt::LeftButton);
    }
    // Types the code into the code alert and confirms.
    void enterCode(const QString& code)
    {
        PokerTextField* field = nullptr;
        QTRY_VERIFY((field = shown<PokerTextField>(QStringLiteral("loginCode"))));
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll(); // a code refused before is typed over
        QTest::keyClicks(field, code);
        QTest::mouseClick(shown<QAbstractButton>(QStringLiteral("loginCodeConfirm")), Qt::LeftButton);
    }
    bool onLobbyRoot() const
    {
        return qobject_cast<PokerRootController*>(client_.delegate->mainWindow()->contentViewController());
    }
    // How many of the room's refusals of a code the login screen shows.
    int refusals() const
    {
        int n = 0;
        for (const auto& alert : login()->alertManager()->alerts)
            n += alert->descriptionText == QStringLiteral("The code is wrong or has expired.");
        return n;
    }
    // The open alerts with a field of that name.
    qsizetype alertsWithField(const QString& name) const
    {
        qsizetype n = 0;
        for (const auto& alert : login()->alertManager()->alerts)
            for (const auto& field : alert->textfields)
                n += field && field->objectName() == name && !alert->isDismissing();
        return n;
    }
    void backToLogin()
    {
        Socket::shared()->logout();
        client_.delegate->goToLogin();
        QTRY_VERIFY(login());
    }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // no secret service: the login stays in memory
        qputenv("POKER_KEYCHAIN_SERVICE", "PokerRoom forgotten password test");
        qputenv("POKER_ROOM_DIR", dir_.filePath("room").toLocal8Bit());
        Animations::setSpeedFactor(0);
    }

    void init() { testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings%1.ini").arg(++file_))); }

    void cleanup()
    {
        client_.delegate.reset();
        DialogFactory::shared()->hide();
        QDir(outbox()).removeRecursively();
    }

    void codeFromTheOutboxLogsInAndIsNeitherLoggedNorKept()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        clearLogged();
        const QtMessageHandler previous = qInstallMessageHandler(captureLog);
        client_.startOnLogin();
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(login()->rememberMeBtn, Qt::LeftButton);
        QVERIFY(UserDefaults::rememberMe());

        askForCode(QStringLiteral("Alice@Demo.localhost"));
        // forgotPasswordCodeReceived: the code alert
        QTRY_VERIFY(shown<PokerTextField>(QStringLiteral("loginCode")));
        testsupport::grabScreen(login()->view(), QStringLiteral("code-alert"));
        QTRY_VERIFY(!shown<PokerTextField>(QStringLiteral("forgotPasswordEmail")));
        QVERIFY(!DialogFactory::shared()->isShowing()); // no loader for the request
        QCOMPARE(login()->lastEmail, QStringLiteral("Alice@Demo.localhost"));
        const QString code = mailedCode(QStringLiteral("alice@demo.localhost"));
        QVERIFY(!code.isEmpty());

        enterCode(code);
        QTRY_VERIFY_WITH_TIMEOUT(onLobbyRoot(), 10000);
        QCOMPARE(UserManager::shared()->currentUser->userName, QStringLiteral("alice"));
        QVERIFY(!UserDefaults::credentials()); // a code login is never remembered

        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!logged().isEmpty()); // the debug log did run
        for (const QString& line : logged())
            QVERIFY2(!line.contains(code), qPrintable(line));
    }

    void refusedCodesLeaveThePlayerOnTheLoginScreen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("wrong") << "wrong";
        QTest::newRow("spent") << "spent";
        QTest::newRow("after three wrong tries") << "worn out";
        QTest::newRow("replaced by a newer code") << "replaced";
        QTest::newRow("expired") << "expired";
    }
    void refusedCodesLeaveThePlayerOnTheLoginScreen()
    {
        QFETCH(QString, how);
        client_.startOnLogin();
        if (QTest::currentTestFailed())
            return;
        const QString email = QStringLiteral("bob@demo.localhost");
        askForCode(email);
        QTRY_VERIFY(!mailedCode(email).isEmpty());
        QString code = mailedCode(email);
        const QString wrong = code == QStringLiteral("999999") ? QStringLiteral("100000") : QStringLiteral("999999");
        if (how == QLatin1String("spent")) {
            enterCode(code);
            QTRY_VERIFY_WITH_TIMEOUT(onLobbyRoot(), 10000);
            backToLogin();
            login()->lastEmail = email; // as typed before
            login()->showLoginCodeAlert();
        } else if (how == QLatin1String("worn out")) {
            for (int i = 0; i < 3; ++i) {
                enterCode(wrong);
                QTRY_COMPARE_WITH_TIMEOUT(refusals(), i + 1, 10000);
            }
        } else if (how == QLatin1String("replaced")) {
            QTRY_VERIFY(shown<PokerTextField>(QStringLiteral("loginCode")));
            QTRY_VERIFY(!shown<PokerTextField>(QStringLiteral("forgotPasswordEmail"))); // the e-mail alert has gone
            login()->alertManager()->alerts.first()->dismiss();
            QTRY_VERIFY(!shown<PokerTextField>(QStringLiteral("loginCode")));
            const int mails = mailCount();
            askForCode(email);
            QTRY_COMPARE(mailCount(), mails + 1);
        } else if (how == QLatin1String("expired")) {
            // Its quarter of an hour is over.
            QVERIFY(client_.room()->accountStore().database().exec(
                QStringLiteral("UPDATE login_codes SET expires = ?"),
                {QDateTime::currentDateTimeUtc().addSecs(-1).toMSecsSinceEpoch()}));
        } else {
            code = wrong;
        }
        const int before = refusals();
        enterCode(code);
        QTRY_COMPARE_WITH_TIMEOUT(refusals(), before + 1, 10000);
        QVERIFY(login());
        QVERIFY(!UserManager::shared()->isLoggedIn());
        QVERIFY(!DialogFactory::shared()->isShowing());
        // The code alert stays open under the refusal with the code as typed, to be corrected.
        PokerTextField* field = shown<PokerTextField>(QStringLiteral("loginCode"));
        QVERIFY(field);
        QCOMPARE(field->text(), code);
        QCOMPARE(int(alertsWithField(QStringLiteral("loginCode"))), 1);
    }

    void badAddressesAndEmptyCodes()
    {
        client_.startOnLogin();
        if (QTest::currentTestFailed())
            return;
        login()->lastEmail = QStringLiteral("carol@demo.localhost");
        askForCode(QStringLiteral("not an address"));
        QTRY_VERIFY(login()->view()->findChild<QivMessagePopup*>());
        testsupport::grabScreen(login()->view(), QStringLiteral("bad-address"));
        // The alert stays open with the address as typed, under the refusal.
        PokerTextField* email = shown<PokerTextField>(QStringLiteral("forgotPasswordEmail"));
        QVERIFY(email);
        QCOMPARE(email->text(), QStringLiteral("not an address"));
        QCOMPARE(login()->lastEmail, QStringLiteral("carol@demo.localhost"));
        QCOMPARE(mailCount(), 0);
        login()->view()->findChild<QivMessagePopup*>()->hide();

        // Corrected, the address gets its code; the code alert takes the e-mail alert's place.
        email->selectAll();
        QTest::keyClicks(email, QStringLiteral("carol@demo.localhost"));
        QTest::mouseClick(shown<QAbstractButton>(QStringLiteral("forgotPasswordSend")), Qt::LeftButton);
        QTRY_VERIFY(shown<PokerTextField>(QStringLiteral("loginCode")));
        QCOMPARE(mailCount(), 1);
        QTRY_VERIFY(!shown<PokerTextField>(QStringLiteral("forgotPasswordEmail")));

        // An empty code sends nothing; the code alert waits, empty.
        enterCode(QString());
        QTRY_COMPARE(login()->alertManager()->alerts.size(), 1);
        QVERIFY(shown<PokerTextField>(QStringLiteral("loginCode")));
        QVERIFY(shown<PokerTextField>(QStringLiteral("loginCode"))->text().isEmpty());
    }

    // Each step of the forgotten password has the typing in its field as soon as it shows.
    void eachStepTakesTheTypingInItsField()
    {
        client_.startOnLogin();
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(login()->forgotPassBtn, Qt::LeftButton);
        PokerTextField* field = nullptr;
        QTRY_VERIFY((field = shown<PokerTextField>(QStringLiteral("forgotPasswordEmail"))));
        QTRY_COMPARE(field->window()->focusWidget(), field);

        QPointer<ForgotPasswordPopup> ask = BaseView::make<ForgotPasswordPopup>();
        ask->show(login()->view());
        QTRY_COMPARE(ask->window()->focusWidget(), static_cast<QWidget*>(ask->emailTextField()));
        ask->hide();
        QPointer<EmailSentPopup> code = BaseView::make<EmailSentPopup>();
        code->show(login()->view());
        QTRY_COMPARE(code->window()->focusWidget(), static_cast<QWidget*>(code->codeTextField()));
        code->hide();
        delete ask;
        delete code;
    }

    void popupStepsSendTheSameRequests()
    {
        client_.startOnLogin();
        if (QTest::currentTestFailed())
            return;
        QPointer<ForgotPasswordPopup> ask = BaseView::make<ForgotPasswordPopup>();
        QStringList submitted;
        ask->onSubmitEmail = [&submitted](const QString& email) { submitted.append(email); };
        ask->show(login()->view());
        ask->emailTextField()->setText(QStringLiteral("dave@"));
        QTest::mouseClick(ask->sendButton(), Qt::LeftButton);
        QVERIFY(submitted.isEmpty()); // silently ignored
        ask->emailTextField()->setText(QStringLiteral("dave@demo.localhost"));
        QTest::mouseClick(ask->sendButton(), Qt::LeftButton);
        QCOMPARE(submitted, QStringList{QStringLiteral("dave@demo.localhost")});
        QVERIFY(ask->isShowing()); // it does not hide itself
        QTRY_VERIFY(!mailedCode(QStringLiteral("dave@demo.localhost")).isEmpty());
        ask->hide();

        QPointer<EmailSentPopup> code = BaseView::make<EmailSentPopup>();
        code->lastEmail = ask->lastEmail;
        code->show(login()->view());
        QTest::mouseClick(code->loginButton(), Qt::LeftButton); // empty: nothing
        code->codeTextField()->setText(mailedCode(QStringLiteral("dave@demo.localhost")));
        QTest::mouseClick(code->loginButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(onLobbyRoot(), 10000);
        QCOMPARE(UserManager::shared()->currentUser->userName, QStringLiteral("dave"));
        delete ask;
        delete code;
    }

    void congratulationsGreetTheNameAndAskForVerificationWhereTheRoomDoes_data()
    {
        QTest::addColumn<bool>("verifies");
        QTest::newRow("room verifies addresses") << true;
        QTest::newRow("room does not") << false;
    }
    void congratulationsGreetTheNameAndAskForVerificationWhereTheRoomDoes()
    {
        QFETCH(bool, verifies);
        UserDefaults::setServerIsUsingEmailVerification(verifies);
        std::unique_ptr<CongratulationsView> view(BaseView::make<CongratulationsView>());
        QCOMPARE(view->congratzLabel()->text(), QStringLiteral("Congratulations!"));
        view->setUser(QStringLiteral("erin"));
        QCOMPARE(view->congratzLabel()->text(), QStringLiteral("Congratulations erin!"));
        QCOMPARE(view->descLbl()->text(),
                 verifies ? QStringLiteral("Registration successfull. Please verify your email, and then log in!")
                          : String::accountCreated());
    }
};

QTEST_MAIN(TestForgotPassword)
#include "tst_forgotpassword.moc"
