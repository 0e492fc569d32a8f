// Links the player chooses go to the browser; on a machine with no browser to take them the
// player is told, with the address to open himself, instead of nothing happening.
#include "widgets/ExternalLink.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QDesktopServices>
#include <QLabel>
#include <QtTest>

class TestExternalLink : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened << url; }

private slots:
    void init() { Animations::setSpeedFactor(0); }
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        opened.clear();
    }

    void browserOrMessage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("browser"); // the machine opens web pages
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("told");
        QTest::newRow("a browser takes it") << "https://help.example.invalid/start" << true << true << false;
        QTest::newRow("no browser") << "https://help.example.invalid/start" << false << false << true;
        QTest::newRow("no web address") << "file:///etc/passwd" << true << false << false;
    }
    void browserOrMessage()
    {
        QFETCH(QString, address);
        QFETCH(bool, browser);
        QFETCH(bool, opens);
        QFETCH(bool, told);
        // A handler that cannot be called stands for a desktop with no browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, browser ? "open" : "noBrowser");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
        if (!browser)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("noBrowser")));
        QWidget window;
        window.resize(600, 400);
        auto* button = new QWidget(&window);
        window.show();
        QCOMPARE(ExternalLink::openOrTell(address, button), opens);
        QCOMPARE(opened.size(), opens ? 1 : 0);
        auto* message = window.findChild<QivMessagePopup*>();
        QCOMPARE(message != nullptr, told);
        if (message)
            QVERIFY(message->mainLabel()->text().contains(address));
    }

private:
    QList<QUrl> opened;
};

QTEST_MAIN(TestExternalLink)
#include "tst_externallink.moc"
