// The web pages on a real web engine (run on a virtual X display of its own): the navigation
// rules, the terms line of the login screen and the casino window.
#include "account/SignUpWebView.h"
#include "engine/skin/Skin.h"
#include "web/WebModule.h"
#include "web/WebPolicy.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using Navigation = WebViewOptions::Navigation;
using Decision = WebPolicy::Decision;
Q_DECLARE_METATYPE(Navigation)
Q_DECLARE_METATYPE(Decision)

namespace {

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
    if (!QTest::qWaitFor([&] { return done; }, 10000))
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

} // namespace

class TestWebEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
#ifdef POKER_WEB_MODULE
        WebModule::setModulePath(QStringLiteral(POKER_WEB_MODULE));
#endif
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &opener_, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &opener_, "open");
    }
    void init() { opener_.opened.clear(); }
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
    }
    void navigationRules()
    {
        QFETCH(Navigation, rule);
        QFETCH(QString, target);
        QFETCH(bool, clicked);
        QFETCH(Decision, expected);
        QCOMPARE(WebPolicy::decide(rule, QUrl(target), clicked, QUrl(QStringLiteral("qrc:/TermsHtml.html"))), expected);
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

    // The terms line --------------------------------------------------------------------------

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

        const QString hostile = QStringLiteral("https://example.invalid/terms?q=\"x\"&b=\\y\n'); document.title='taken'; ('");
        QSignalSpy applied(terms, &SignUpWebView::settingsApplied);
        terms->applyTermsPageSettings(hostile);
        QVERIFY(applied.wait(10000));
        QCOMPARE(evaluate(web, QStringLiteral("termsAddress")).toString(), hostile);
        QVERIFY(evaluate(web, QStringLiteral("document.title")).toString() != QStringLiteral("taken"));
        QCOMPARE(evaluate(web, QStringLiteral("document.body.style.color")).toString(), QStringLiteral("rgb(255, 255, 255)"));
        QCOMPARE(evaluate(web, QStringLiteral("document.body.style.fontSize")).toString(), QStringLiteral("12px"));

        // An address that is not a web address makes no link.
        terms->applyTermsPageSettings(QStringLiteral("javascript:document.title='taken'"));
        QVERIFY(applied.wait(10000));
        QCOMPARE(evaluate(web, QStringLiteral("document.getElementById('terms').tagName")).toString(), QStringLiteral("A"));
        QVERIFY(evaluate(web, QStringLiteral("document.getElementById('terms').href")).toString().startsWith("https:"));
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
        QTRY_COMPARE_WITH_TIMEOUT(opener_.opened.size(), 1, 10000);
        QCOMPARE(opener_.opened.first(), QUrl(QStringLiteral("https://example.invalid/terms?from=page")));
        QVERIFY(evaluate(web, QStringLiteral("document.title")).toString() != QStringLiteral("taken"));
        QCOMPARE(web->url(), page); // the page stayed
        QVERIFY(evaluate(web, QStringLiteral("!!document.getElementById('web')")).toBool());
    }

private:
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
};

QTEST_MAIN(TestWebEngine)
#include "tst_webengine.moc"
