#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/table/DealerStatus.h"
#include "table/widgets/DealerOptionView.h"
#include "table/widgets/DealerPopupView.h"
#include "widgets/BetButton.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {
struct Host {
    QWidget window;
    DealerPopupView* popup;
    Host()
    {
        window.resize(650, 466);
        window.show();
        popup = BaseView::make<DealerPopupView>(QSizeF(270, 150));
    }
    ~Host() { delete popup; }
    void update(std::optional<qint64> upgrade, std::optional<qint64> change)
    {
        auto s = std::make_shared<DealerStatus>();
        s->upgradeTip = upgrade;
        s->changeTip = change;
        s->dealerImage = QStringLiteral("dealer_3");
        popup->setTipCurrency(Skin::shared()->currency(1)); // the table's dollars
        popup->setDealerStatus(s);
        popup->updateDealerOptions();
    }
};
} // namespace

class TestDealerPopupView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Animations::setSpeedFactor(0); }
    // The lobby's choice of currency (play chips) is not the table's: the tips are in dollars.
    void init() { Skin::shared()->setSelectedCurrency(2); }

    // Tips are shown in the table currency's display unit with its decimals; a missing or zero
    // tip offers nothing.
    void optionTitles_data()
    {
        QTest::addColumn<std::optional<qint64>>("upgrade");
        QTest::addColumn<std::optional<qint64>>("change");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        const QString none = DealerOptionView::noTipTitle();
        QTest::newRow("both tips") << std::optional<qint64>(500) << std::optional<qint64>(1000) << "Tip $5 To\nStrip Dealer "
                                   << "Tip $10 To\nReplace Dealer ";
        QTest::newRow("cents") << std::optional<qint64>(550) << std::optional<qint64>(10) << "Tip $5.50 To\nStrip Dealer "
                               << "Tip $0.10 To\nReplace Dealer ";
        QTest::newRow("only the change") << std::optional<qint64>() << std::optional<qint64>(1000) << none
                                         << "Tip $10 To\nReplace Dealer ";
        QTest::newRow("zero tips") << std::optional<qint64>(0) << std::optional<qint64>(0) << none << none;
    }
    void optionTitles()
    {
        QFETCH(std::optional<qint64>, upgrade);
        QFETCH(std::optional<qint64>, change);
        QFETCH(QString, left);
        QFETCH(QString, right);
        Host h;
        h.update(upgrade, change);
        QCOMPARE(h.popup->option1()->title(), left);
        QCOMPARE(h.popup->option2()->title(), right);
        // Without an address of its own, an option shows the current dealer.
        QVERIFY(!h.popup->option1()->imageView()->image().isNull());
    }

    void beforeAnyStatusNothingIsOffered()
    {
        Host h;
        QCOMPARE(h.popup->option1()->title(), DealerOptionView::noTipTitle());
        QCOMPARE(h.popup->option2()->title(), DealerOptionView::noTipTitle());
        h.update(500, 1000);
        h.popup->setDealerStatus(nullptr);
        h.popup->updateDealerOptions(); // keeps what it shows
        QCOMPARE(h.popup->option1()->title(), QStringLiteral("Tip $5 To\nStrip Dealer "));
    }

    // A tip reads as every amount of its currency does: its sign, grouping and decimals, in the
    // player's language; a currency whose multiplier cannot divide shows the tip as it is.
    void tipInTheCurrencysWords_data()
    {
        QTest::addColumn<int>("currencyID");
        QTest::addColumn<double>("multiplier"); // 0: the currency's own
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("half a dollar") << 1 << 0.0 << "en" << "Tip $0.50 To\nStrip Dealer ";
        QTest::newRow("half a dollar in German") << 1 << 0.0 << "de" << "Tip 0,50 $ To\nStrip Dealer ";
        QTest::newRow("no multiplier") << 1 << -1.0 << "en" << "Tip $50 To\nStrip Dealer ";
        QTest::newRow("not a number") << 1 << std::nan("") << "en" << "Tip $50 To\nStrip Dealer ";
        QTest::newRow("below one") << 1 << 0.5 << "en" << "Tip $50 To\nStrip Dealer ";
    }
    void tipInTheCurrencysWords()
    {
        QFETCH(int, currencyID);
        QFETCH(double, multiplier);
        QFETCH(QString, language);
        QFETCH(QString, title);
        Currency currency = Skin::shared()->currency(currencyID);
        if (multiplier != 0)
            currency.multiplier = multiplier < 0 ? 0 : multiplier;
        QLocale::setDefault(QLocale(language));
        const QString made = DealerPopupView::tipTitle(50, currency, "Strip Dealer");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(made, title);
    }

    // The word between the options reads in the player's language, in a popup built before the
    // switch as in one built after it.
    void orInThePlayersLanguage()
    {
        Host before;
        QCOMPARE(before.popup->orLabel()->text(), QStringLiteral("OR"));
        String::setLanguage("de");
        Host after;
        const QString built = after.popup->orLabel()->text();
        const QString switched = before.popup->orLabel()->text();
        String::setLanguage("en");
        QCOMPARE(built, QStringLiteral("ODER"));
        QCOMPARE(switched, QStringLiteral("ODER"));
        QCOMPARE(before.popup->orLabel()->text(), QStringLiteral("OR"));
    }

    // Pictures come from the skin or from the web; no other scheme is fetched.
    void picturesBySource()
    {
        Host h;
        DealerOptionView* o = h.popup->option1();
        o->showPicture(QStringLiteral("dealer_3"));
        QVERIFY(!o->imageView()->image().isNull());
        o->showPicture(QStringLiteral("file:///etc/passwd"));
        QVERIFY(o->imageView()->image().isNull());
        o->showPicture(QString());
        QVERIFY(o->imageView()->image().isNull());
    }

    void buttonsReportToTheWindow()
    {
        Host h;
        h.popup->show(&h.window);
        Anchors::layoutSubtree(h.popup);
        QSignalSpy close(h.popup, &DealerPopupView::closeDealerButtonTapped);
        QSignalSpy upgrade(h.popup, &DealerPopupView::tipUpgradeTapped);
        QSignalSpy change(h.popup, &DealerPopupView::tipChangeTapped);
        QTest::mouseClick(h.popup->option1()->button(), Qt::LeftButton);
        QTest::mouseClick(h.popup->option2()->button(), Qt::LeftButton);
        QTest::mouseClick(h.popup->closeButton(), Qt::LeftButton);
        QCOMPARE(upgrade.count(), 1);
        QCOMPARE(change.count(), 1);
        QCOMPARE(close.count(), 1);
    }

    void layoutOfThePanel()
    {
        Host h;
        h.popup->show(&h.window);
        Anchors::layoutSubtree(h.popup);
        const QRect o1 = h.popup->option1()->geometry();
        const QRect o2 = h.popup->option2()->geometry();
        QCOMPARE(o1.top(), 10);
        QCOMPARE(o1.bottom() + 1, 150 - 10);
        QCOMPARE(o1.left(), 270 - 1 - o2.right()); // as far in from both sides
        QCOMPARE(o2.size(), o1.size());
        // The close icon lies clear of both pictures (it sat on the right one's ring), and
        // "OR" between the options.
        const QRect close = h.popup->closeButton()->geometry();
        for (DealerOptionView* o : {h.popup->option1(), h.popup->option2()})
            QVERIFY2(!o->geometry().intersects(close), qPrintable(o->objectName()));
        const int orWidth = h.popup->orLabel()->fontMetrics().horizontalAdvance(h.popup->orLabel()->text());
        QVERIFY(o2.left() - o1.right() - 1 >= orWidth);
        QVERIFY(close.width() >= 24 && close.height() >= 24); // still a target for the mouse
        // The picture is a square as wide as the option, the button under it.
        const QRect picture = h.popup->option1()->imageView()->geometry();
        QCOMPARE(picture.width(), picture.height());
        QCOMPARE(h.popup->option1()->button()->geometry().top(), picture.bottom() + 1 + 4);
    }
};

QTEST_MAIN(TestDealerPopupView)
#include "tst_dealerpopupview.moc"
