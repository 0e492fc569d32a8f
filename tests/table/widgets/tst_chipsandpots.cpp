// Chip views (width by amount text, height and pot look), the pots row and the bounty pill.

#include "engine/cashier/CurrencyManager.h"
#include "engine/protocol/Protocol.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"
#include "support/Felt.h"
#include "table/widgets/BountyLabel.h"
#include "table/widgets/ChipView.h"
#include "table/widgets/PotsView.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QPointer>
#include <QtTest>

namespace {
const Currency dollars {1, QStringLiteral("Dollar"), QStringLiteral("USD"), QStringLiteral("$"), 100, false, false};
const Currency chips {2, QStringLiteral("Chips"), QStringLiteral("CHP"), QString(), 1, true, false};

double textWidth(const QString& text, double size)
{
    return QFontMetricsF(Fonts::customBoldFont(size)).boundingRect(QRectF(0, 0, 100, 100), Qt::AlignLeft, text).width();
}

void settle(QWidget* root)
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        Anchors::layoutSubtree(root);
    }
}
} // namespace

class TestChipsAndPots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        UserDefaults::setPath(dir_.filePath(QStringLiteral("settings.ini")));
    }
    void init()
    {
        Skin::shared()->setSkinID(SkinIDs::house);
        UserDefaults::setOrientationPortrait(false);
    }

    void chipWidthByAmountText_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("inChips");
        QTest::addColumn<double>("height"); // 0: none given by the owner
        QTest::addColumn<bool>("pot");
        QTest::addColumn<QString>("text");
        QTest::newRow("bet") << 150.0 << false << 0.0 << false << QStringLiteral("$1.50");
        QTest::newRow("owner's height") << 150.0 << false << 24.0 << false << QStringLiteral("$1.50");
        QTest::newRow("pot chip") << 150.0 << false << 0.0 << true << QStringLiteral("$1.50");
        QTest::newRow("whole dollars") << 2500.0 << false << 0.0 << false << QStringLiteral("$25");
        QTest::newRow("play chips") << 12500.0 << true << 0.0 << false << QStringLiteral("12,500");
        QTest::newRow("shortened") << 25'000'000.0 << true << 0.0 << false << QStringLiteral("25M");
        QTest::newRow("nothing") << 0.0 << false << 0.0 << false << QString();
        QTest::newRow("negative") << -300.0 << false << 0.0 << true << QString();
    }
    void chipWidthByAmountText()
    {
        QFETCH(double, amount);
        QFETCH(bool, inChips);
        QFETCH(double, height);
        QFETCH(bool, pot);
        QFETCH(QString, text);
        QWidget host;
        auto* chip = BaseView::make<ChipView>(&host);
        if (height > 0)
            anchors(chip).height.equalTo(height);
        if (pot)
            chip->updateChipImage();
        const Currency currency = inChips ? chips : dollars;
        chip->setAmount(amount, currency, 11);
        const QString expected = text.isEmpty()
            ? QString()
            : CurrencyManager::manager()->formatAmount(amount / currency.multiplier, true, currency.chipFormatFlag, true, currency);
        QCOMPARE(chip->moneyAmountLabel()->text(), expected);
        if (!text.isEmpty()) // the engine's text for the amount
            QCOMPARE(expected, text);
        const double h = height > 0 ? height : ChipView::kDefaultHeight;
        const double width = text.isEmpty() ? 0 : h + textWidth(text, 11) + 6 + (pot ? 16 : 0);
        QCOMPARE(chip->widthConstraint()->constant(), width);
        QCOMPARE(chip->chipIcon()->isHidden(), text.isEmpty());
        QCOMPARE(chip->moneyAmount(), amount);
        if (pot && !text.isEmpty()) {
            QColor tint = Colors::navigationSolid();
            tint.setAlphaF(0.7f);
            QCOMPARE(chip->backgroundColor(), tint);
        }
    }

    // A seat's chip whose place the table does not use rests at alpha 0: out of the paint walk
    // (no opacity effect drawing nothing), and back with the same look once the place is used.
    void chipAtZeroAlphaLeavesThePaintWalk()
    {
        struct Host {
            QWidget widget;
            ChipView* chip;
            Host()
            {
                widget.setFixedSize(120, 40);
                testsupport::fillAsFelt(widget);
                chip = BaseView::make<ChipView>(&widget);
                chip->move(6, 6);
                anchors(chip).height.equalTo(22);
                chip->setAmount(150, dollars, 11);
                settle(&widget);
            }
        };
        Host empty;
        delete empty.chip;
        Host seat;
        const QImage shown = seat.widget.grab().toImage();
        Animations::setOpacity(seat.chip, 0);
        QVERIFY(!seat.chip->isVisible() && seat.chip->isHiddenByAlpha());
        QVERIFY(!seat.chip->graphicsEffect());
        QCOMPARE(seat.widget.grab().toImage(), empty.widget.grab().toImage());
        seat.chip->setAmount(250, dollars, 11); // a bet made meanwhile is there when it shows
        seat.chip->setAmount(150, dollars, 11);
        Animations::setOpacity(seat.chip, 1);
        QVERIFY(seat.chip->isVisibleTo(&seat.widget));
        settle(&seat.widget);
        QCOMPARE(seat.widget.grab().toImage(), shown);
    }

    // The pots in rows centred on the view, the main pot first and each further one right of
    // the one before (on either board and orientation); a row no wider than allowed, the next
    // row where the owner says.
    void potsRow_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<bool>("secondBoard");
        QTest::newRow("landscape") << false << false;
        QTest::newRow("landscape, second board") << false << true;
        QTest::newRow("portrait, first board") << true << false;
        QTest::newRow("portrait, second board") << true << true;
    }
    void potsRow()
    {
        QFETCH(bool, portrait);
        QFETCH(bool, secondBoard);
        UserDefaults::setOrientationPortrait(portrait);
        QWidget host;
        host.resize(800, 300);
        auto* pots = BaseView::make<PotsView>(&host);
        pots->setGeometry(395, 100, 10, 26);
        pots->gameSize = TableSizeClass::medium;
        pots->currency = dollars;
        for (int i = 0; i < 3; ++i)
            pots->pots.append(PotDetail {1000 * (i + 1), 0, i, false, secondBoard});
        pots->updatePots();
        host.show();
        settle(&host);
        QList<ChipView*> chipViews = pots->potViews();
        QCOMPARE(chipViews.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(chipViews[i]->parentWidget(), &host); // beside the view: never clipped by it
            QCOMPARE(chipViews[i]->tag(), i);
            QCOMPARE(chipViews[i]->height(), 26);
            QVERIFY(chipViews[i]->isVisible());
            QVERIFY(chipViews[i]->isHighlight());
            QCOMPARE(chipViews[i]->geometry().center().y(), pots->geometry().center().y());
        }
        for (int i = 1; i < 3; ++i)
            QCOMPARE(chipViews[i]->x(), chipViews[i - 1]->geometry().right() + 1 + 2);
        const int left = chipViews.first()->x(), right = chipViews.last()->geometry().right() + 1;
        QVERIFY(std::abs((left + right) / 2 - 400) <= 1); // centred on the view

        // Two to a row: the third pot goes where the owner says, centred as well.
        pots->maxRowWidth = chipViews[0]->widthConstraint()->constant() + chipViews[1]->widthConstraint()->constant() + 2.5;
        pots->rowOffsets = {-60};
        pots->updatePots();
        settle(&host);
        chipViews = pots->potViews();
        QCOMPARE(chipViews[1]->geometry().center().y(), pots->geometry().center().y());
        QCOMPARE(chipViews[2]->geometry().center().y(), pots->geometry().center().y() - 60);
        QVERIFY(std::abs(chipViews[2]->geometry().center().x() - 400) <= 1);
        // A new list rebuilds the row; no pots hide it.
        pots->pots.clear();
        pots->updatePots();
        QVERIFY(pots->isHidden());
        QVERIFY(pots->potViews().isEmpty());
    }

    // New amounts, one pot less and a bigger size class: the chips there are show the new pots
    // (none made again), the extra one hides, and the row is placed as a fresh one would be.
    void potsKeepTheirChips()
    {
        QWidget host;
        host.resize(800, 300);
        auto* pots = BaseView::make<PotsView>(&host);
        pots->setGeometry(395, 100, 10, 26);
        pots->gameSize = TableSizeClass::small;
        pots->currency = dollars;
        for (int i = 0; i < 3; ++i)
            pots->pots.append(PotDetail {1000 * (i + 1), 0, i, false, false});
        pots->updatePots();
        host.show();
        settle(&host);
        const QList<ChipView*> before = pots->potViews();
        QCOMPARE(before.size(), 3);
        QPointer<ChipView> third = before[2];

        pots->gameSize = TableSizeClass::big;
        pots->pots = {PotDetail {123400, 0, 5, false, false}, PotDetail {700, 0, 6, false, false}};
        pots->updatePots();
        settle(&host);
        const QList<ChipView*> after = pots->potViews();
        QCOMPARE(after.size(), 2);
        QCOMPARE(after[0], before[0]);
        QCOMPARE(after[1], before[1]);
        QVERIFY(third && !third->isVisible()); // kept for a later pot, hidden
        QCOMPARE(after[0]->tag(), 5);
        QCOMPARE(after[1]->tag(), 6);
        QCOMPARE(after[0]->moneyAmountLabel()->text(), QStringLiteral("$1,234"));
        for (ChipView* chip : after) {
            QCOMPARE(chip->height(), 28);
            QCOMPARE(chip->width(), int(std::lround(chip->widthConstraint()->constant())));
            QCOMPARE(chip->geometry().center().y(), pots->geometry().center().y());
        }
        QCOMPARE(after[1]->x(), after[0]->geometry().right() + 1 + 2);
        const int left = after[0]->x(), right = after[1]->geometry().right() + 1;
        QVERIFY(std::abs((left + right) / 2 - 400) <= 1);

        // The same pots again change nothing; a pot more is made beside them.
        const QRect first = after[0]->geometry();
        pots->updatePots();
        settle(&host);
        QCOMPARE(pots->potViews(), after);
        QCOMPARE(after[0]->geometry(), first);
        pots->pots.append(PotDetail {50, 0, 7, false, false});
        pots->updatePots();
        settle(&host);
        QCOMPARE(pots->potViews().size(), 3);
        QCOMPARE(pots->potViews()[2], third.data()); // the hidden one again
        QVERIFY(third->isVisible());
        QCOMPARE(pots->potViews()[2]->x(), after[1]->geometry().right() + 1 + 2);
    }

    // A pot chip made for a new pot covers nothing until the layout places it: shown at a new
    // widget's size (640 by 480) it repainted the whole table each hand, or drew a giant chip.
    void newPotChipCoversNothingUntilPlaced()
    {
        QWidget host;
        host.resize(800, 300);
        auto* pots = BaseView::make<PotsView>(&host);
        pots->setGeometry(395, 100, 10, 26);
        pots->currency = dollars;
        host.show();
        settle(&host);
        pots->pots = {PotDetail {1000, 0, 0, false, false}, PotDetail {500, 0, 1, false, false}};
        pots->updatePots();
        const QList<ChipView*> made = pots->potViews();
        QCOMPARE(made.size(), 2);
        for (ChipView* chip : made) {
            QVERIFY(chip->isVisible());
            QVERIFY2(chip->geometry().isEmpty(), qPrintable(QStringLiteral("%1x%2").arg(chip->width()).arg(chip->height())));
        }
        settle(&host);
        for (ChipView* chip : made) {
            QVERIFY(!chip->geometry().isEmpty());
            QCOMPARE(chip->geometry().center().y(), pots->geometry().center().y());
        }
    }

    // Pots shown as A, then B, then A again: each time the table looks as if the pots were new
    // (pixels and chips alike), the chips of one set showing the next, none made again for A.
    void potsShownAgainLookNew_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::newRow("one pot, side pots, one pot") << 1 << 3;
        QTest::newRow("side pots, one pot, side pots") << 3 << 1;
        QTest::newRow("side pots, none, side pots") << 3 << 0;
        QTest::newRow("none, side pots, none") << 0 << 3;
        QTest::newRow("one row, two rows, one row") << 2 << 5;
        QTest::newRow("two rows, one pot, two rows") << 5 << 1;
    }
    void potsShownAgainLookNew()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        struct Table {
            QWidget host;
            PotsView* pots;
            Table()
            {
                host.resize(500, 200);
                testsupport::fillAsFelt(host);
                pots = BaseView::make<PotsView>(&host);
                pots->setGeometry(245, 120, 10, 22);
                pots->gameSize = TableSizeClass::small;
                pots->currency = dollars;
                pots->maxRowWidth = 200;
                pots->rowOffsets = {-60};
                host.show();
            }
            void show(int count, qint64 base)
            {
                pots->pots.clear();
                for (int i = 0; i < count; ++i)
                    pots->pots.append(PotDetail {base * (i + 1) + 7 * i, 0, i, false, false});
                pots->updatePots();
                settle(&host);
            }
        };
        Table reused;
        const QList<std::pair<int, qint64>> steps {{a, 1250}, {b, 48'000}, {a, 1250}};
        qsizetype made = 0;
        for (qsizetype step = 0; step < steps.size(); ++step) {
            const auto [count, base] = steps[step];
            reused.show(count, base);
            Table fresh;
            fresh.show(count, base);
            const QList<ChipView*> chips = reused.pots->potViews(), freshChips = fresh.pots->potViews();
            QCOMPARE(chips.size(), count);
            QCOMPARE(reused.pots->isVisible(), count > 0);
            for (qsizetype i = 0; i < count; ++i) {
                QVERIFY(chips[i]->isVisible());
                QCOMPARE(chips[i]->tag(), freshChips[i]->tag());
                QCOMPARE(chips[i]->geometry(), freshChips[i]->geometry());
                QCOMPARE(chips[i]->moneyAmountLabel()->text(), freshChips[i]->moneyAmountLabel()->text());
            }
            QCOMPARE(reused.host.grab().toImage(), fresh.host.grab().toImage());
            const qsizetype now = reused.host.findChildren<ChipView*>().size();
            if (step == 2)
                QCOMPARE(now, made); // A again: nothing made
            made = now;
            QCOMPARE(made, qsizetype(std::max(a, step == 0 ? 0 : b)));
        }
    }

    void potAmountAndSize_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("font");
        QTest::newRow("extra counted") << SkinIDs::royalFlushClub << 2 << QStringLiteral("$1.20") << 26 << 11.0;
        QTest::newRow("extra not counted") << SkinIDs::greenRoom << 2 << QStringLiteral("$1") << 26 << 11.0;
        QTest::newRow("verySmall") << SkinIDs::house << 0 << QStringLiteral("$1") << 18 << 6.5;
        QTest::newRow("big") << SkinIDs::house << 3 << QStringLiteral("$1") << 28 << 13.0;
    }
    void potAmountAndSize()
    {
        QFETCH(int, skin);
        QFETCH(int, size);
        QFETCH(QString, text);
        QFETCH(int, height);
        QFETCH(double, font);
        Skin::shared()->setSkinID(skin);
        QWidget host;
        host.resize(400, 200);
        auto* pots = BaseView::make<PotsView>(&host);
        pots->setGeometry(200, 100, 10, 30);
        pots->gameSize = TableSizeClass(size);
        pots->currency = dollars;
        pots->pots = {PotDetail {100, 20, 0, false, false}};
        pots->updatePots();
        settle(&host);
        ChipView* chip = pots->potViews().value(0);
        QVERIFY(chip);
        QCOMPARE(chip->moneyAmountLabel()->text(), text);
        QCOMPARE(chip->height(), height);
        QCOMPARE(Fonts::sizeOf(chip->moneyAmountLabel()->font()), font);
    }

    void potsWithoutCurrencyDoNotFail()
    {
        QWidget host;
        auto* pots = BaseView::make<PotsView>(&host);
        pots->pots = {PotDetail {500, 0, 0, false, false}};
        pots->updatePots();
        QCOMPARE(pots->potViews().size(), 1);
    }

    void bountyPill()
    {
        QWidget host;
        host.resize(300, 100);
        auto* pill = BaseView::make<BountyLabel>(&host);
        anchors(pill).height.equalTo(18);
        anchors(pill).left.equalTo(20);
        anchors(pill).top.equalTo(20);
        host.show();
        QVERIFY(pill->isHidden());
        pill->setTextFont(Fonts::customBoldFont(11));
        pill->setBounty(0, dollars);
        QVERIFY(pill->isHidden());
        QVERIFY(!pill->textLabel()); // a pill that never showed a bounty holds no items
        pill->setBounty(500, dollars);
        settle(&host);
        QVERIFY(pill->isVisible());
        QCOMPARE(pill->textLabel()->text(), CurrencyManager::manager()->formatAmount(5, true, false, false, dollars));
        QCOMPARE(pill->textLabel()->text(), QStringLiteral("$5"));
        QCOMPARE(pill->textLabel()->font(), Fonts::customBoldFont(11)); // the font set before it was made
        // Picture at the right end, the text left of it; the pill as wide as both need.
        QCOMPARE(pill->bountyImage()->geometry().right() + 1, pill->width() - 3);
        QCOMPARE(pill->bountyImage()->width(), 15);
        QVERIFY(pill->textLabel()->geometry().right() < pill->bountyImage()->x());
        QVERIFY(pill->width() >= pill->textLabel()->sizeHint().width() + 15 + 10);
        pill->setBounty(0, dollars);
        QVERIFY(pill->isHidden());
        QCOMPARE(pill->textLabel()->text(), QStringLiteral("$5")); // kept while hidden
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestChipsAndPots)
#include "tst_chipsandpots.moc"
