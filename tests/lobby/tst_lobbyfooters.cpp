// The lobby's footers and feature buttons: the statistics line and its colours, the support
// links' row and the addresses they may open, the feature button's icon, press and action.

#include "engine/core/ObservableClass.h"
#include "engine/core/Strings.h"
#include "engine/lobby/SupportLinkType.h"
#include "engine/skin/Skin.h"
#include "engine/table/TableManager.h"
#include "lobby/LobbyFooterView.h"
#include "lobby/LobbyStatusFooterView.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/LobbyFeatureButton.h"

#include <QPainter>
#include <QtTest>

// Drives the lobby's footer views and a feature button as real widgets and checks the text,
// colours, geometry and actions that result. Qt Test runs the private slots in the order declared,
// and a slot whose name ends in _data feeds its rows to the slot it is named after. The tests fill
// engine state, build a view from it, then change that state or send mouse events and read the
// view again. The table counters and the language are shared by the whole process, so a value set
// in one slot is still there in the next.
class TestLobbyFooters : public QObject {
    Q_OBJECT

private slots:
    void statisticsLine()
    {
        // The counters are set before the footer is made, because the first checks expect them in
        // its text with no notification posted.
        auto* tm = TableManager::shared();
        tm->playersOnlineCount = 1234;
        tm->ringPlayersCount = 56;
        tm->tournamentCount = 7;
        std::unique_ptr<LobbyStatusFooterView> footer(BaseView::make<LobbyStatusFooterView>());
        QVERIFY(!footer->isHidden()); // shown once filled
        const QString expected = String::playersOnline() + QStringLiteral(": 1234 | ") + String::ringPlayers()
                               + QStringLiteral(": 56 | ") + String::tournament() + QStringLiteral(": 7");
        QCOMPARE(footer->textLabel()->text(), expected);
        const SkinPalette palette = *Skin::current().palette;
        // The plain text carries no colours, so they are looked for in the HTML. The closing "<"
        // in ">1234<" proves that the coloured run holds the number and nothing else.
        const QString html = footer->textLabel()->attributedText();
        // Words and separators in the text colour, the numbers in the value colour.
        QVERIFY(html.contains(QStringLiteral("color:%1\">1234<").arg(palette.valueTextColor.name())));
        QVERIFY(html.contains(QStringLiteral("color:%1\"> | ").arg(palette.textColor.name())));
        QVERIFY(html.contains(QStringLiteral("color:%1\">7<").arg(palette.valueTextColor.name())));

        // lobbyStatsUpdated builds it again from the engine's counters.
        tm->tournamentCount = 8;
        // The text is compared right after this call without running the event loop, so the footer
        // has to rebuild within the post itself.
        postNotification(NotificationNames::lobbyStatsUpdated);
        QVERIFY(footer->textLabel()->text().endsWith(QStringLiteral(": 8")));
    }

    void webAddressesOnly_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://support.pokerroom.invalid/help" << true;
        QTest::newRow("http") << "http://support.pokerroom.invalid/help" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("relative") << "/help" << false;
        // The scheme alone is not enough: this one is allowed, but no host follows it.
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("mail") << "mailto:support@pokerroom.invalid" << false;
        QTest::newRow("empty") << "" << false;
    }

    void webAddressesOnly()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QCOMPARE(LobbyFooterView::isWebAddress(address), opens);
    }

    void supportLinksRow()
    {
        QWidget window;
        window.resize(1100, 36);
        // The footer becomes a child of the window on the stack, which deletes it, so the test
        // must not.
        auto* footer = BaseView::make<LobbyFooterView>();
        footer->setParent(&window);
        footer->setGeometry(0, 0, 1100, 36);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<double> widths = LobbyFooterView::buttonWidths();
        int x = 0;
        for (int k = 0; k < SupportLinkType::count; ++k) {
            // One index picks the button, its width and its link type, so the three must keep the
            // same order.
            LobbyFeatureButton* b = footer->buttons().at(k);
            QCOMPARE(b->geometry().left(), x);
            QCOMPARE(b->width(), int(widths.at(k)));
            QCOMPARE(b->type(), LobbyFeatureType::big);
            QCOMPARE(b->label()->text(), SupportLinkType(k).text().value_or(QString()));
            QVERIFY(LobbyFooterView::isWebAddress(SupportLinkType(k).url()));
            // Adds the width cut to a whole number, as the button has it, so the next left edge is
            // expected with no gap or overlap.
            x += int(widths.at(k));
        }
        QCOMPARE(x, 1034); // not stretched to the footer's width
        QCOMPARE(footer->backgroundColor(), Colors::navigationSolid());

        // The titles follow the player's language.
        String::setLanguage(QStringLiteral("de"));
        QCOMPARE(footer->publicChatRoomButton()->label()->text(), QStringLiteral("Öffentlicher Chatraum"));
        QCOMPARE(footer->generalInfoButton()->label()->text(), QStringLiteral("Allgemeine Informationen"));
        QCOMPARE(footer->learnEverythingButton()->label()->text(), QStringLiteral("Alles Wissenswerte"));
        String::setLanguage(QStringLiteral("en"));
        QCOMPARE(footer->publicChatRoomButton()->label()->text(), QStringLiteral("Public chat room"));
    }

    void featureButtonTintsItsIconAndActsOnRelease()
    {
        QWidget window;
        window.resize(200, 40);
        auto* button = BaseView::make<LobbyFeatureButton>();
        button->setParent(&window);
        button->setGeometry(0, 0, 160, 30);
        int runs = 0;
        QPixmap icon(20, 20);
        icon.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixmap is handed on. The square covers
            // pixels 4 to 15, so (10, 10) lies inside it and (1, 1) outside.
            QPainter p(&icon);
            p.fillRect(4, 4, 12, 12, QColor(200, 30, 30));
        }
        button->configure(QStringLiteral("Resize"), icon, Qt::white, [&runs] { ++runs; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shown = button->imageView()->image().toImage();
        QCOMPARE(shown.pixelColor(10, 10), QColor(Qt::white)); // the shape, in the colour
        // Tinting must keep the transparency, or the icon would become a solid white square.
        QCOMPARE(shown.pixelColor(1, 1).alpha(), 0);
        QCOMPARE(button->label()->textColor(), QColor(Qt::white));

        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 15));
        QCOMPARE(button->backgroundColor(), Colors::accentGradientTo()); // pressed
        QCOMPARE(runs, 0);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 15));
        QCOMPARE(runs, 1);
        QVERIFY(button->backgroundColor() != Colors::accentGradientTo()); // the press look ended

        // Released outside: no action.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 15));
        // The point (190, 35) is outside the 160 by 30 button, yet the event still goes to the
        // button, as it does when a drag leaves a pressed widget.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(190, 35));
        QCOMPARE(runs, 1);

        // A link keeps its icon's own colours.
        button->configure(SupportLinkType(SupportLinkType::generalInfo), {});
        // Equal cache keys mean the same pixmap contents, whereas a tinted copy would have a key
        // of its own.
        QCOMPARE(button->imageView()->image().cacheKey(), SupportLinkType(SupportLinkType::generalInfo).imageToShow().cacheKey());
    }
};

QTEST_MAIN(TestLobbyFooters)
#include "tst_lobbyfooters.moc"
