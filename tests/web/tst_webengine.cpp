// The web pages on a real web engine (run on a virtual X display of its own): the navigation
// rules, the terms line of the login screen and the casino window.
#include "account/SignUpWebView.h"
#include "app/CasinoWebController.h"
#include "engine/account/UserManager.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "support/EngineTestState.h"
#include "support/ScreenGrab.h"
#include "support/RunningClient.h"
#include "web/WebModule.h"
#include "web/WebPolicy.h"
#include "widgets/Labels.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <utility>
#include <unistd.h>

using Navigation = WebViewOptions::Navigation;
using Decision = WebPolicy::Decision;
Q_DECLARE_METATYPE(Navigation)
Q_DECLARE_METATYPE(Decision)

namespace {

// What a page is given to do before a test fails: the web engine's processes start slowly on a
// busy machine (a page that loads in a second alone took twelve with the whole suite running).
constexpr int kPageWaitMs = 30000;

// Stands in for the desktop's opener of web addresses.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// Runs a script in the page and waits for its result.
QVariant evaluate(WebView* view, const QString& script)
{
    QVariant result;
    bool done = false;
    view->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, kPageWaitMs))
        qWarning() << "no answer from the page to" << script;
    return result;
}

// Clicks the page's element with that id where the player would, through the view's input.
void clickElement(WebView* view, const QString& id)
{
    const QVariantList box = evaluate(view, QStringLiteral("(function(){var r=document.getElementById('%1')"
                                                           ".getBoundingClientRect();return [r.left+r.width/2,"
                                                           "r.top+r.height/2];})()")
                                                .arg(id))
                                 .toList();
    QCOMPARE(box.size(), 2);
    const QPoint at(qRound(box[0].toDouble()), qRound(box[1].toDouble()));
    // Input reaches the page through the widget the engine draws in, the end of the focus chain.
    QWidget* input = view;
    while (input->focusProxy())
        input = input->focusProxy();
    QVERIFY(input != view);
    QTest::mouseMove(input, at);
    QTest::mouseClick(input, Qt::LeftButton, {}, at);
}

// A small web server on the loopback for the casino's pages: "/download" answers with a file to
// save, everything else with a page. It notes each request's first line and browser name.
class GameServer : public QObject {
public:
    QTcpServer server;
    QStringList requests;
    QStringList userAgents;

    GameServer()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

private:
    void answer(QTcpSocket* socket)
    {
        const QString head = QString::fromLatin1(socket->readAll());
        const QStringList lines = head.split(QStringLiteral("\r\n"));
        const QString request = lines.value(0);
        requests.append(request);
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String("User-Agent:"), Qt::CaseInsensitive))
                userAgents.append(line.mid(11).trimmed());
        if (request.contains(QLatin1String(" /slow")))
            return; // a game that never answers
        QByteArray body = "<html><body><h1 id=game>Game</h1></body></html>";
        QByteArray extra;
        if (request.contains(QLatin1String(" /download"))) {
            body = "not a page";
            extra = "Content-Disposition: attachment; filename=\"game.exe\"\r\n";
        } else if (request.contains(QLatin1String(" /favicon"))) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + QByteArray(extra.isEmpty() ? "text/html" : "application/octet-stream")
                      + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extra
                      + "Connection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
};

// A process that has ended (gone, or left for its parent to collect).
bool processEnded(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "Z";
}

} // namespace

class TestWebEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // no secret service: the login stays in memory
        qputenv("POKER_KEYCHAIN_SERVICE", "PokerRoom web test");
        qputenv("POKER_ROOM_DIR", dir_.filePath("room").toLocal8Bit());
        Animations::setSpeedFactor(0);
        // The web engine's sandbox does not run for the superuser (a test machine's usual user).
        if (::geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#ifdef POKER_WEB_MODULE
        WebModule::setModulePath(QStringLiteral(POKER_WEB_MODULE));
#endif
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &opener_, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &opener_, "open");
    }
    void init()
    {
        opener_.opened.clear();
        testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings%1.ini").arg(++file_)));
    }
    void cleanup()
    {
        client_.delegate.reset();
        DialogFactory::shared()->hide();
        String::setLanguage(QStringLiteral("en"));
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    // Rules -----------------------------------------------------------------------------------

    void navigationRules_data()
    {
        QTest::addColumn<Navigation>("rule");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<Decision>("expected");
        const auto own = Navigation::ownPageOnly;
        const auto web = Navigation::webOnly;
        QTest::newRow("own: web link leaves") << own << "https://example.invalid/t" << true << Decision::openExternally;
        QTest::newRow("own: capitals") << own << "HTTP://Example.invalid/t" << true << Decision::openExternally;
        QTest::newRow("own: file naming http") << own << "file:///etc/passwd?http" << true << Decision::refuse;
        QTest::newRow("own: other scheme naming http") << own << "smb://http.example/x" << true << Decision::refuse;
        QTest::newRow("own: script link") << own << "javascript:alert('http')" << true << Decision::refuse;
        QTest::newRow("own: local anchor") << own << "qrc:/TermsHtml.html#top" << true << Decision::refuse;
        QTest::newRow("own: the page loads") << own << "qrc:/TermsHtml.html" << false << Decision::allow;
        QTest::newRow("own: another page") << own << "qrc:/Other.html" << false << Decision::refuse;
        QTest::newRow("own: sent away by script") << own << "https://example.invalid/" << false << Decision::refuse;
        QTest::newRow("web: page") << web << "https://casino.invalid/game?x=1" << false << Decision::allow;
        QTest::newRow("web: clicked http") << web << "http://127.0.0.1:8088/x" << true << Decision::allow;
        QTest::newRow("web: file") << web << "file:///tmp/x.html" << false << Decision::refuse;
        QTest::newRow("web: data") << web << "data:text/html,hi" << false << Decision::refuse;
        QTest::newRow("web: resource") << web << "qrc:/TermsHtml.html" << false << Decision::refuse;
        QTest::newRow("web: no host") << web << "https:///nohost" << false << Decision::refuse;
        QTest::newRow("web: ftp") << web << "ftp://files.invalid/x" << true << Decision::refuse;
        QTest::newRow("web: the room's casino page") << web << "qrc:/room/casino/index.html?game=roulette" << false
                                                     << Decision::allow;
        QTest::newRow("web: out of the casino pages") << web << "qrc:/room/casino/../seed.json" << false << Decision::refuse;
        QTest::newRow("web: beside the casino pages") << web << "qrc:/room/casinos/index.html" << true << Decision::refuse;
        QTest::newRow("web: file naming the casino pages") << web << "file:///room/casino/index.html" << false
                                                           << Decision::refuse;
        QTest::newRow("own: not the casino pages") << own << "qrc:/room/casino/index.html" << false << Decision::refuse;
    }
    void navigationRules()
    {
        QFETCH(Navigation, rule);
        QFETCH(QString, target);
        QFETCH(bool, clicked);
        QFETCH(Decision, expected);
        QCOMPARE(WebPolicy::decide(rule, QUrl(target), clicked, QUrl(QStringLiteral("qrc:/TermsHtml.html")),
                                   CasinoWebController::roomCasinoPages),
                 expected);
    }

    void scriptStringsKeepTheirText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << QStringLiteral("https://example.invalid/t?a=\"x\"");
        QTest::newRow("breakout") << QStringLiteral("\"); document.title = 'taken'; (\"");
        QTest::newRow("backslash and line") << QStringLiteral("a\\\"b\nc\r\td");
        QTest::newRow("line separators") << QString::fromUtf16(u"a\u2028b\u2029c");
        QTest::newRow("script end") << QStringLiteral("</script><script>x()</script>");
    }
    void scriptStringsKeepTheirText()
    {
        QFETCH(QString, text);
        const QString literal = WebPolicy::scriptString(text);
        QVERIFY(literal.startsWith(QLatin1Char('"')) && literal.endsWith(QLatin1Char('"')));
        for (QChar c : literal)
            QVERIFY2(c >= QLatin1Char(' ') && c != QChar(0x2028) && c != QChar(0x2029), "a raw control character");
        const QJsonArray back = QJsonDocument::fromJson(QStringLiteral("[%1]").arg(literal).toUtf8()).array();
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.first().toString(), text);
        QCOMPARE(WebPolicy::scriptCall(QStringLiteral("addUrl"), text), QStringLiteral("addUrl(") + literal + ")");
    }

    // The casino window closed while the web engine is still coming in (the first page of this
    // program): nothing runs for the closed window afterwards, and nothing crashes.
    void casinoWindowClosedWhileTheEngineLoads()
    {
        // The two-column login has no terms line: the engine stays out until the casino asks.
        const auto restore = qScopeGuard([skin = Skin::current().skinID] { Skin::shared()->setSkinID(skin); });
        UserDefaults::setSkinID(SkinIDs::royalFlushClub);
        Skin::shared()->setSkinID(SkinIDs::royalFlushClub);
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        if (WebModule::isLoaded())
            QSKIP("the web engine came in with the login screen");
        QPointer<CasinoWebController> closing;
        QObject context;
        // Asked before the window asks: runs when the engine is ready, just before the window's turn.
        WebModule::prepare(&context, [&closing] {
            if (closing)
                testsupport::RunningClient::windowOf(closing)->close();
        });
        client_.delegate->rootController()->openCasinoWindow(casino("roulette", "http://127.0.0.1:9/r?t={token}"),
                                                             std::nullopt);
        QTRY_COMPARE(client_.delegate->casinoControllers().size(), 1);
        closing = client_.delegate->casinoControllers().first();
        QVERIFY(!closing->webView());
        QTRY_VERIFY_WITH_TIMEOUT(WebModule::isLoaded(), kPageWaitMs);
        QTRY_VERIFY(!closing);
        QVERIFY(client_.delegate->casinoControllers().isEmpty());
    }

    // The terms line --------------------------------------------------------------------------

    // The line reads in the player's language, the terms' words still the link, and follows a
    // change of language.
    void termsLineInThePlayersLanguage()
    {
        String::setLanguage(QStringLiteral("de"));
        const auto english = qScopeGuard([] { String::setLanguage(QStringLiteral("en")); });
        QWidget window;
        window.resize(300, 120);
        SignUpWebView* terms = openTermsPage(window);
        QVERIFY(terms);
        WebView* web = terms->webView();
        const QString german = QStringLiteral("Mit der Anmeldung akzeptieren Sie unsere Allgemeinen Geschäftsbedingungen.");
        QTRY_COMPARE(evaluate(web, QStringLiteral("document.getElementById('line').textContent")).toString(), german);
        QCOMPARE(evaluate(web, QStringLiteral("document.getElementById('terms').tagName")).toString(), QStringLiteral("A"));
        QCOMPARE(evaluate(web, QStringLiteral("document.getElementById('line').style.visibility")).toString(),
                 QStringLiteral("visible"));
        String::setLanguage(QStringLiteral("en"));
        QTRY_COMPARE(evaluate(web, QStringLiteral("document.getElementById('line').textContent")).toString(),
                     QStringLiteral("By logging in you accept our Terms and Conditions."));
        QCOMPARE(evaluate(web, QStringLiteral("document.getElementById('terms').textContent")).toString(),
                 QStringLiteral("Terms and Conditions"));
    }

    void termsPageGetsTheAddressAsOneString()
    {
        QWidget window;
        window.resize(300, 120);
        SignUpWebView* terms = openTermsPage(window);
        QVERIFY(terms);
        WebView* web = terms->webView();
        // Filled with the skin's address on load.
        QCOMPARE(evaluate(web, QStringLiteral("termsAddress")).toString(), *Skin::current().termsURL);
        QCOMPARE(evaluate(web, QStringLiteral("document.getElementById('terms').href")).toString(),
                 *Skin::current().termsURL);

        testsupport::grabScreen(&window, QStringLiteral("terms"));

        const QString hostile = QStringLiteral("https://example.invalid/terms?q=\"x\"&b=\\y\n'); document.title='taken'; ('");
        QSignalSpy applied(terms, &SignUpWebView::settingsApplied);
        terms->applyTermsPageSettings(hostile);
        QVERIFY(applied.wait(kPageWaitMs));
        QCOMPARE(evaluate(web, QStringLiteral("termsAddress")).toString(), hostile);
        QVERIFY(evaluate(web, QStringLiteral("document.title")).toString() != QStringLiteral("taken"));
        QCOMPARE(evaluate(web, QStringLiteral("document.body.style.color")).toString(), QStringLiteral("rgb(255, 255, 255)"));
        QCOMPARE(evaluate(web, QStringLiteral("document.body.style.fontSize")).toString(), QStringLiteral("12px"));

        // An address that is not a web address makes no link.
        terms->applyTermsPageSettings(QStringLiteral("javascript:document.title='taken'"));
        QVERIFY(applied.wait(kPageWaitMs));
        QCOMPARE(evaluate(web, QStringLiteral("document.getElementById('terms').tagName")).toString(), QStringLiteral("A"));
        QVERIFY(evaluate(web, QStringLiteral("document.getElementById('terms').href")).toString().startsWith("https:"));
    }

    // The terms line shows once its page is filled, and lies under a popup's dimmed backdrop as
    // the rest of the screen does (the engine draws its page over every widget, translucent ones
    // too): on the display, its white words are dimmed while the popup shows and bright again
    // once it is gone.
    void termsLineDimsUnderAPopup()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a display to read back");
        QWidget window;
        window.resize(800, 600);
        QPalette dark = window.palette();
        const QColor ground(90, 90, 90); // dark enough for the white words, light enough to see a black box
        dark.setColor(QPalette::Window, ground);
        window.setPalette(dark);
        window.setAutoFillBackground(true);
        // Nothing of the page shows before it is filled: not the engine's empty (black) box.
        auto* terms = BaseView::make<SignUpWebView>();
        terms->setParent(&window);
        terms->setGeometry(0, 0, 300, 120);
        QSignalSpy applied(terms, &SignUpWebView::settingsApplied);
        terms->loadResourcePage(QStringLiteral("TermsHtml"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QTest::qWaitFor([&] { return terms->webView() != nullptr; }, 5000));
        bool shownEmpty = false;
        QVERIFY(QTest::qWaitFor([&] {
            shownEmpty = shownEmpty || (applied.isEmpty() && terms->webView()->isVisible());
            return !applied.isEmpty();
        }, 20000));
        QVERIFY(!shownEmpty);
        QTRY_VERIFY(terms->webView()->isVisible());
        const QRect line(250, 500, 300, 80); // below the popup's panel
        terms->setGeometry(line);
        const auto grays = [&] {
            const QImage shot = window.screen()->grabWindow(window.winId(), line.x(), line.y(), line.width(), line.height()).toImage();
            int most = 0, least = 255;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    most = std::max(most, qGray(shot.pixel(x, y)));
                    least = std::min(least, qGray(shot.pixel(x, y)));
                }
            return std::pair{least, most};
        };
        const auto brightest = [&] { return grays().second; };
        QTRY_VERIFY_WITH_TIMEOUT(brightest() > 200, 5000); // white words on the grey
        QVERIFY(!terms->isCovered());

        QivMessagePopup* popup = showMessage(QStringLiteral("Title"), QStringLiteral("Words"), &window);
        QVERIFY(popup);
        QTRY_VERIFY(terms->isCovered());
        QVERIFY(!terms->webView()->isVisible());
        QTRY_VERIFY2_WITH_TIMEOUT(brightest() < 160, qPrintable(QString::number(brightest())), 5000);
        // Dimmed as the ground beside it is: the words on it, no black box behind them.
        const int dimmedGround = qGray(window.screen()->grabWindow(window.winId(), 20, line.y(), 1, 1).toImage().pixel(0, 0));
        QVERIFY2(grays().first >= dimmedGround - 4, qPrintable(QStringLiteral("%1 under a ground of %2").arg(grays().first).arg(dimmedGround)));
        testsupport::grabScreen(&window, QStringLiteral("terms-under-popup"));

        popup->hide();
        QTRY_VERIFY(!terms->isCovered());
        QVERIFY(terms->webView()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(brightest() > 200, 5000);
    }

    void termsLinksGoToTheBrowserAndNowhereElse()
    {
        QWidget window;
        window.resize(300, 120);
        SignUpWebView* terms = openTermsPage(window);
        QVERIFY(terms);
        WebView* web = terms->webView();
        const QUrl page = web->url();

        // Links of every kind, one per line, as a page could hold them.
        evaluate(web, QStringLiteral(R"(
            document.body.innerHTML = '';
            [['file', 'file:///etc/hostname'], ['script', "javascript:document.title='taken'"],
             ['anchor', '#line'], ['web', 'https://example.invalid/terms?from=page']].forEach(function (l) {
                var a = document.createElement('a');
                a.id = l[0]; a.href = l[1]; a.textContent = l[0];
                a.style.display = 'block'; a.style.height = '20px';
                document.body.appendChild(a);
            }); true)"));

        // A local file is refused (by the engine itself already, or by the view's rule).
        clickElement(web, QStringLiteral("file"));
        clickElement(web, QStringLiteral("script"));
        clickElement(web, QStringLiteral("anchor"));
        clickElement(web, QStringLiteral("web"));
        // The last click has been handled once the browser is asked: so have the earlier ones.
        QTRY_COMPARE_WITH_TIMEOUT(opener_.opened.size(), 1, kPageWaitMs);
        QCOMPARE(opener_.opened.first(), QUrl(QStringLiteral("https://example.invalid/terms?from=page")));
        QVERIFY(evaluate(web, QStringLiteral("document.title")).toString() != QStringLiteral("taken"));
        QCOMPARE(web->url(), page); // the page stayed
        QVERIFY(evaluate(web, QStringLiteral("!!document.getElementById('web')")).toBool());
    }

    // The casino window -------------------------------------------------------------------------

    void casinoPageIsAWebAddressWithItsOwnTokenAndEndsWithItsWindow()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        GameServer games;
        QVERIFY(games.server.isListening());
        PokerRootController* root = client_.delegate->rootController();
        root->openCasinoWindow(casino("roulette", games.base() + "/casino/{product}?user={username}&token={token}"),
                               std::nullopt);
        QTRY_COMPARE(client_.delegate->casinoControllers().size(), 1);
        CasinoWebController* casinoWindow = client_.delegate->casinoControllers().first();
        Window* window = testsupport::RunningClient::windowOf(casinoWindow);
        QVERIFY(window);
        QCOMPARE(window->contentSize(), QSize(1080, 620));
        QCOMPARE(window->minimumSize(), window->maximumSize()); // it cannot be resized
        QCOMPARE(window->windowTitle(), QStringLiteral("roulette"));

        // The page view comes once the web engine is ready (it is loaded beside the window).
        QTRY_VERIFY_WITH_TIMEOUT(casinoWindow->webView(), kPageWaitMs);
        WebView* page = casinoWindow->webView();
        QSignalSpy loaded(page, &WebView::loadFinished);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kPageWaitMs);
        QVERIFY(loaded.first().first().toBool());
        QVERIFY(casinoWindow->authResponse());
        const QString token = casinoWindow->authResponse()->token;
        QVERIFY(!token.isEmpty());
        QCOMPARE(games.requests.first(), QStringLiteral("GET /casino/roulette?user=alice&token=%1 HTTP/1.1").arg(token));
        QCOMPARE(games.userAgents.first(), CasinoWebController::mobileUserAgent);
        testsupport::grabScreen(window, QStringLiteral("casino-window"));

        // What a game page may not do.
        QCOMPARE(evaluate(page, QStringLiteral("window.open('%1/popup') === null").arg(games.base())).toBool(), true);
        evaluate(page, QStringLiteral("window.where = 'asking'; navigator.geolocation.getCurrentPosition("
                                      "function () { window.where = 'granted'; },"
                                      "function (e) { window.where = 'refused ' + e.code; }); true"));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(page, QStringLiteral("window.where")).toString(), QStringLiteral("refused 1"),
                                  kPageWaitMs);
        QSignalSpy refused(page, &WebView::navigationRefused);
        evaluate(page, QStringLiteral("location.href = '%1/download'; true").arg(games.base()));
        QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty(), kPageWaitMs);
        QCOMPARE(refused.last().first().toUrl().path(), QStringLiteral("/download"));
        QVERIFY(!games.requests.join(' ').contains(QLatin1String("/popup")));
        QCOMPARE(page->url().path(), QStringLiteral("/casino/roulette")); // the game stayed

        // Closing the window gives the token back and ends the page's process.
        const qint64 pid = page->renderProcessID();
        QVERIFY(pid > 0);
        QVERIFY(!processEnded(pid));
        window->close();
        QTRY_VERIFY(client_.delegate->casinoControllers().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(processEnded(pid), kPageWaitMs);
    }

    void casinoAddressThatIsNoWebAddressIsNotLoaded()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        // The engine ready first, so the view is there before the room's token.
        QObject context;
        bool ready = false;
        WebModule::prepare(&context, [&] { ready = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ready, kPageWaitMs);
        client_.delegate->rootController()->openCasinoWindow(casino("blackjack", "file:///etc/hostname?t={token}"),
                                                             std::nullopt);
        QTRY_COMPARE(client_.delegate->casinoControllers().size(), 1);
        CasinoWebController* casinoWindow = client_.delegate->casinoControllers().first();
        QVERIFY(casinoWindow->webView());
        QSignalSpy refused(casinoWindow->webView(), &WebView::navigationRefused);
        QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty(), kPageWaitMs); // the token came, the page did not load
        QVERIFY(casinoWindow->authResponse());
        QVERIFY(casinoWindow->webView()->url().isEmpty());
        QTRY_VERIFY(casinoWindow->pageFailed()); // and the window says so
    }

    // The local room's games are pages it ships: the window shows the chosen game for the
    // player, in his language, with nothing to reach over the network.
    void roomCasinoGameShowsItsPage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("welcome");
        QTest::addColumn<QString>("buyIn"); // as every amount of the client reads
        QTest::newRow("English") << "en" << "Welcome to the table, alice." << "Buy-in: $100";
        QTest::newRow("German") << "de" << "Willkommen am Tisch, alice." << "Buy-in: 100 $";
    }
    void roomCasinoGameShowsItsPage()
    {
        QFETCH(QString, language);
        QFETCH(QString, welcome);
        QFETCH(QString, buyIn);
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        String::setLanguage(language);
        QTRY_COMPARE(UserManager::shared()->casinos.size(), 2);
        const auto roulette = UserManager::shared()->casinos.first();
        QCOMPARE(roulette->name, QStringLiteral("Roulette"));
        client_.delegate->rootController()->openCasinoWindow(roulette, 100);
        QTRY_COMPARE(client_.delegate->casinoControllers().size(), 1);
        CasinoWebController* casinoWindow = client_.delegate->casinoControllers().first();
        QTRY_VERIFY_WITH_TIMEOUT(casinoWindow->webView(), kPageWaitMs);
        WebView* page = casinoWindow->webView();
        QTRY_COMPARE_WITH_TIMEOUT(page->url().scheme(), QStringLiteral("qrc"), kPageWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(page, QStringLiteral("document.readyState")).toString(), QStringLiteral("complete"),
                                  kPageWaitMs);
        QCOMPARE(evaluate(page, QStringLiteral("document.getElementById('title').textContent")).toString(),
                 QStringLiteral("Roulette"));
        QCOMPARE(evaluate(page, QStringLiteral("document.getElementById('welcome').textContent")).toString(), welcome);
        QCOMPARE(evaluate(page, QStringLiteral("document.getElementById('amount').textContent")).toString(), buyIn);
        QVERIFY(!casinoWindow->pageFailed());
        QTRY_VERIFY(!casinoWindow->spinningIndicator()->isAnimating());
        testsupport::grabScreen(testsupport::RunningClient::windowOf(casinoWindow), QStringLiteral("casino-room-page-") + language);
    }

    // A page that cannot be reached, or that never comes, leaves the window saying so in the
    // player's words instead of turning its spinner for ever; the web engine's own page (in its
    // own language, with its own buttons) shows at no moment, not while the window waits to
    // see whether another load comes.
    void unreachableCasinoPageIsSaid_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("refused") << "";
        QTest::newRow("no answer") << "/slow";
    }
    void unreachableCasinoPageIsSaid()
    {
        QFETCH(QString, path);
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        String::setLanguage(QStringLiteral("de"));
        GameServer games;
        CasinoWebController::setPageTimeout(3000);
        // Port 9 of the loopback: nothing listens there.
        const QString base = path.isEmpty() ? QStringLiteral("http://127.0.0.1:9/r") : games.base() + path;
        client_.delegate->rootController()->openCasinoWindow(casino("roulette", base + "?t={token}"), std::nullopt);
        CasinoWebController::setPageTimeout(CasinoWebController::defaultPageTimeoutMs);
        QTRY_COMPARE(client_.delegate->casinoControllers().size(), 1);
        CasinoWebController* casinoWindow = client_.delegate->casinoControllers().first();
        QList<bool> shownAfterAFailure;
        QVERIFY(QTest::qWaitFor([&] { return casinoWindow->webView() != nullptr; }, kPageWaitMs));
        connect(casinoWindow->webView(), &WebView::loadFinished, this, [&](bool ok) {
            if (!ok && !casinoWindow->pageFailed())
                shownAfterAFailure << casinoWindow->webView()->isVisible();
        });
        QTRY_VERIFY_WITH_TIMEOUT(casinoWindow->pageFailed(), kPageWaitMs);
        if (path.isEmpty()) {
            QVERIFY(!shownAfterAFailure.isEmpty());
            QVERIFY(!shownAfterAFailure.contains(true));
            // Nor is there an engine's page to show, should the view ever be.
            const QString words = evaluate(casinoWindow->webView(), QStringLiteral("document.body ? document.body.innerText : ''")).toString();
            QVERIFY2(words.trimmed().isEmpty(), qPrintable(words));
        }
        QCOMPARE(casinoWindow->failureLabel()->text(),
                 QStringLiteral("Die Seite ist nicht erreichbar. Bitte versuchen Sie es später noch einmal."));
        QVERIFY(casinoWindow->failureLabel()->isVisible());
        QVERIFY(!casinoWindow->spinningIndicator()->isVisible());
        QVERIFY(!casinoWindow->webView() || !casinoWindow->webView()->isVisible());
        testsupport::grabScreen(testsupport::RunningClient::windowOf(casinoWindow),
                                QStringLiteral("casino-unreachable-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    }

    void twoGamesEachTakeTheirOwnToken()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        GameServer games;
        PokerRootController* root = client_.delegate->rootController();
        root->openCasinoWindow(casino("roulette", games.base() + "/r?token={token}"), std::nullopt);
        root->openCasinoWindow(casino("blackjack", games.base() + "/b?token={token}"), std::nullopt);
        QTRY_COMPARE(client_.delegate->casinoControllers().size(), 2);
        const auto windows = client_.delegate->casinoControllers();
        QTRY_VERIFY_WITH_TIMEOUT(windows[0]->authResponse() && windows[1]->authResponse(), kPageWaitMs);
        QCOMPARE(windows[0]->authResponse()->product, QStringLiteral("roulette"));
        QCOMPARE(windows[1]->authResponse()->product, QStringLiteral("blackjack"));
        QVERIFY(windows[0]->authResponse()->token != windows[1]->authResponse()->token);
    }

    void casinoBuyInIsAskedAndChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: the game opens
        QTest::newRow("nothing") << "" << String::enterAmount();
        QTest::newRow("negative") << "-5" << String::enterAmount();
        QTest::newRow("zero") << "0" << String::enterAmount();
        QTest::newRow("more than held") << "2501" << String::notEnoughFunds();
        QTest::newRow("all of it") << "2500" << QString();
        QTest::newRow("some") << "10" << QString();
    }
    void casinoBuyInIsAskedAndChecked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        PokerRootController* root = client_.delegate->rootController();
        auto item = casino("roulette", "http://127.0.0.1:9/{product}?amount={buyInAmount}&t={token}");
        item->parameters.insert(QStringLiteral("buyInAmount"), QStringLiteral("##"));
        root->launchCasinoItem(item);
        QCOMPARE(root->alertManager()->alerts.size(), 1);
        auto* field = root->view()->findChild<PokerTextField*>(QStringLiteral("casinoAmount"));
        QVERIFY(field);
        field->setText(typed);
        QTest::mouseClick(root->view()->findChild<QAbstractButton*>(QStringLiteral("casinoAmountConfirm")), Qt::LeftButton);
        if (message.isEmpty()) {
            QTRY_COMPARE(client_.delegate->casinoControllers().size(), 1);
            QCOMPARE(client_.delegate->casinoControllers().first()->parameters().value("buyInAmount"), typed);
        } else {
            QTRY_VERIFY(root->view()->findChild<QivMessagePopup*>());
            QVERIFY(client_.delegate->casinoControllers().isEmpty());
        }
    }

private:
    static std::shared_ptr<CasinoInfo> casino(const QString& product, const QString& url)
    {
        auto item = std::make_shared<CasinoInfo>();
        item->name = product;
        item->url = url;
        item->parameters = {{QStringLiteral("product"), product}, {QStringLiteral("username"), QStringLiteral("##")}};
        return item;
    }

    // A terms line shown in `window`, its page loaded and filled; null when that fails.
    SignUpWebView* openTermsPage(QWidget& window)
    {
        auto* terms = BaseView::make<SignUpWebView>();
        terms->setParent(&window);
        terms->setGeometry(0, 0, 300, 120);
        QSignalSpy applied(terms, &SignUpWebView::settingsApplied);
        terms->loadResourcePage(QStringLiteral("TermsHtml"));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return nullptr;
        if (!QTest::qWaitFor([&] { return terms->webView() != nullptr; }, 5000)) {
            qWarning() << "no web view: is the web module at" << WebModule::modulePath() << "?";
            return nullptr;
        }
        if (!applied.wait(20000))
            return nullptr;
        return terms;
    }

    DesktopOpener opener_;
    QTemporaryDir dir_;
    int file_ = 0;
    testsupport::RunningClient client_;
};

QTEST_MAIN(TestWebEngine)
#include "tst_webengine.moc"
