#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/TableManager.h"
#include "support/TableManagerTestAccess.h"
#include "table/widgets/TableExtraDetailView.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QTest>

class TestTableExtraDetailView : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        String::setLanguage(QStringLiteral("en"));
        TableManager::shared()->clear();
    }

    // The strip shows each of its lines whole in the place it is given: a line longer than the
    // strip (the German blind line of the last seconds) is written smaller.
    void linesShowWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("blindsIn");
        QTest::newRow("German, blinds rise next hand") << QStringLiteral("de") << 0;
        QTest::newRow("German, counting down") << QStringLiteral("de") << 560;
        QTest::newRow("English, blinds rise next hand") << QStringLiteral("en") << 0;
        QTest::newRow("English, counting down") << QStringLiteral("en") << 560;
    }
    void linesShowWhole()
    {
        QFETCH(QString, language);
        QFETCH(int, blindsIn);
        String::setLanguage(language);
        constexpr int tableID = 7001;
        auto table = std::make_shared<ActiveTableModel>(tableID);
        table->tournamentID = 3001;
        table->summary = std::make_shared<LobbyTable>();
        table->summary->totalPlayers = 300;
        table->summary->secondsToBlindIncrease = blindsIn;
        table->summary->secondsToBreak = 2360;
        TableManagerTestAccess::add(table);

        // Placed as the table window places it.
        QWidget root;
        root.resize(700, 500);
        auto* strip = BaseView::make<TableExtraDetailView>();
        strip->setParent(&root);
        anchors(strip).top.equalToSuperview().offset(4);
        anchors(strip).left.equalToSuperview().offset(6);
        anchors(strip).width.equalTo(134);
        anchors(strip).height.equalTo(92);
        strip->updateExtraDetails(tableID);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        Anchors::layoutSubtree(&root);

        QCOMPARE(strip->width(), 134); // its place stays clear of the seats
        for (LabelText* line : {strip->myPositionLabel(), strip->playersInLabel(), strip->blindIncreaseLabel(),
                                strip->gameBreakLabel(), strip->firstPrizeLabel()}) {
            const QString what = QStringLiteral("%1 in %2 at %3 pt").arg(line->text()).arg(line->width()).arg(Fonts::sizeOf(line->font()));
            QVERIFY2(line->width() >= line->sizeHint().width(), qPrintable(what));
            QVERIFY2(line->geometry().right() < strip->width(), qPrintable(what));
            // Only a line that needs it is written smaller.
            LabelText full;
            full.setFont(Fonts::systemFont(12));
            full.setMaximumNumberOfLines(1);
            full.setText(line->text());
            const bool fits = full.sizeHint().width() <= line->width();
            QVERIFY2((Fonts::sizeOf(line->font()) == 12) == fits, qPrintable(what));
        }

        // Each tick writes the lines again: a line that reads the same keeps its font (it was
        // measured at 12 pt and set smaller again, two changes of font a second).
        struct FontChanges : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                count += e->type() == QEvent::FontChange;
                return false;
            }
        } changes;
        for (LabelText* line : {strip->myPositionLabel(), strip->playersInLabel(), strip->blindIncreaseLabel(),
                                strip->gameBreakLabel(), strip->firstPrizeLabel()})
            line->installEventFilter(&changes);
        strip->updateExtraDetails(tableID);
        QCOMPARE(changes.count, 0);
    }
};

QTEST_MAIN(TestTableExtraDetailView)
#include "tst_tableextradetailview.moc"
