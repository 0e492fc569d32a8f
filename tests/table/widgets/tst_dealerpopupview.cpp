#include "engine/skin/Skin.h"
#include "engine/table/DealerStatus.h"
#include "table/widgets/DealerOptionView.h"
#include "table/widgets/DealerPopupView.h"
#include "widgets/BetButton.h"
#include "widgets/ImageViews.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QSignalSpy>
#include <QTest>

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
        QTest::newRow("both tips") << std::optional<qint64>(500) << std::optional<qint64>(1000) << "Tip 5 To\nStrip Dealer "
                                   << "Tip 10 To\nReplace Dealer ";
        QTest::newRow("cents") << std::optional<qint64>(550) << std::optional<qint64>(10) << "Tip 5.50 To\nStrip Dealer "
                               << "Tip 0.10 To\nReplace Dealer ";
        QTest::newRow("only the change") << std::optional<qint64>() << std::optional<qint64>(1000) << none
                                         << "Tip 10 To\nReplace Dealer ";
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
        QCOMPARE(h.popup->option1()->title(), QStringLiteral("Tip 5 To\nStrip Dealer "));
    }

    // A currency whose multiplier cannot divide shows the tip as it is.
    void unusableMultiplierShowsTheTip()
    {
        QCOMPARE(DealerPopupView::tipTitle(500, 0, "Strip Dealer"), QStringLiteral("Tip 500 To\nStrip Dealer "));
        QCOMPARE(DealerPopupView::tipTitle(500, std::nan(""), "Strip Dealer"), QStringLiteral("Tip 500 To\nStrip Dealer "));
        QCOMPARE(DealerPopupView::tipTitle(500, 0.5, "Strip Dealer"), QStringLiteral("Tip 500 To\nStrip Dealer "));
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
        QCOMPARE(o1.left(), 20);
        QCOMPARE(o1.top(), 10);
        QCOMPARE(o1.bottom() + 1, 150 - 10);
        QCOMPARE(o1.width(), 135 - 40);
        QCOMPARE(o2.right() + 1, 270 - 20);
        QCOMPARE(o2.size(), o1.size());
        // The picture is a square as wide as the option, the button under it.
        const QRect picture = h.popup->option1()->imageView()->geometry();
        QCOMPARE(picture.width(), picture.height());
        QCOMPARE(h.popup->option1()->button()->geometry().top(), picture.bottom() + 1 + 4);
        QCOMPARE(h.popup->closeButton()->geometry(), QRect(270 - 8 - 40, 8, 40, 40));
    }
};

QTEST_MAIN(TestDealerPopupView)
#include "tst_dealerpopupview.moc"
