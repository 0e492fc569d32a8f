/*
 * Checks the one-button message box that showMessage puts over a view: its layout, its escaping of
 * text, its stacking and its closing. Each case builds its own window, calls showMessage and
 * inspects the popup it returns. Where closing matters, the popup is held in a QPointer, which
 * turns null once clicking OK has led to its destruction.
 */
#include "engine/core/Strings.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

class TestQivMessagePopup : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so a speed factor set
    // elsewhere can't carry over.
    void init() { Animations::setSpeedFactor(0); }

    void layoutKeepsTheTextAboveTheButton_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("short") << QStringLiteral("Password too short.");
        QTest::newRow("long") << QStringLiteral("A long explanation of what went wrong. ").repeated(12);
        // The two line breaks are expected even with no message.
        QTest::newRow("empty") << QString();
    }

    void layoutKeepsTheTextAboveTheButton()
    {
        QFETCH(QString, message);
        QWidget window;
        window.resize(600, 400);
        window.show();
        QPointer<QivMessagePopup> popup = showMessage(QStringLiteral("Error"), message, &window);
        QVERIFY(popup);
        QTest::qWait(30);
        const QWidget* panel = popup->containerView();
        QCOMPARE(panel->size(), QSize(320, 220));
        const QRect label = popup->mainLabel()->geometry();
        QCOMPARE(label.left(), 18);
        QCOMPARE(label.width(), 320 - 36);
        QCOMPARE(label.top(), 10);
        // QRect::bottom() is top + height - 1, hence the + 1. The text must end by y = 140, while
        // the button spans 168 to 208.
        QVERIFY2(label.bottom() + 1 <= 220 - 80, qPrintable(QString::number(label.bottom())));
        const QRect ok = popup->okButton()->geometry();
        QCOMPARE(ok.size(), QSize(100, 40));
        QCOMPARE(ok.bottom() + 1, 220 - 12);
        QCOMPARE(ok.center().x(), panel->rect().center().x());
        QCOMPARE(popup->okButton()->text(), String::ok());

        // Title, two line breaks, message.
        const QString html = popup->mainLabel()->text();
        QVERIFY(html.contains(QStringLiteral(">Error</span>")));
        QCOMPARE(html.count(QStringLiteral("<br>")), 2);
        popup->okButton()->click();
        QTRY_VERIFY(!popup);
    }

    void textIsNotMarkup()
    {
        QWidget window;
        window.resize(400, 300);
        QivMessagePopup* popup = showMessage(QStringLiteral("<b>x</b>"), QStringLiteral("a < b & c"), &window);
        const QString html = popup->mainLabel()->text();
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
        QVERIFY(html.contains(QStringLiteral("a &lt; b &amp; c")));
        // Deleting the popup first detaches it from the window, so the window's destructor won't
        // delete it again.
        delete popup;
    }

    void stackedMessagesCloseOneByOne()
    {
        QWidget window;
        window.resize(600, 400);
        window.show();
        QPointer<QivMessagePopup> first = showMessage(QStringLiteral("One"), QStringLiteral("first"), &window);
        QPointer<QivMessagePopup> second = showMessage(QStringLiteral("Two"), QStringLiteral("second"), &window);
        QTest::qWait(30);
        // The last one is on top.
        QWidget* top = window.childAt(10, 10);
        QCOMPARE(top, second.data());
        second->okButton()->click();
        QTRY_VERIFY(!second);
        QCOMPARE(window.childAt(10, 10), first.data());
        first->okButton()->click();
        QTRY_VERIFY(!first);
        QCOMPARE(window.childAt(10, 10), nullptr);
    }

    void noViewShowsNothing() { QCOMPARE(showMessage(QStringLiteral("t"), QStringLiteral("m"), nullptr), nullptr); }
};

QTEST_MAIN(TestQivMessagePopup)
#include "tst_qivmessagepopup.moc"
