// Ten computer players in a hand at a table of the local room, drawn by the table widgets at the
// four size classes and in both seat orientations. The grabs go to /tmp/tablescene_*.png.

#include "engine/room/tst_room_table_support.h"
#include "tst_tablescene_scene.h"

#include "engine/core/UserDefaults.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/PokerCardCell.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Freezes the table at the first turn of a hand that has come far enough to show everything:
// a board (or, in a draw game, draws made), bets in front of the players and a pot. The turn's
// player still acts once; after that the computer players wait.
class Freezer : public QObject {
public:
    Freezer(RoomFixture& f, int tableID, bool draw) : f_(f), tableID_(tableID), draw_(draw)
    {
        if (const auto model = TableManager::shared()->getActiveTable(tableID))
            connect(model.get(), &ActiveTableModel::turnStarted, this, &Freezer::turnStarted);
    }

    bool frozen = false;

    void turnStarted(const std::shared_ptr<PlayerTurnChange>& turn)
    {
        if (frozen || turn->tableID != tableID_)
            return;
        const auto model = TableManager::shared()->getActiveTable(tableID_);
        if (!model || !model->info || model->info->pots.isEmpty())
            return;
        int betting = 0;
        for (const auto& p : model->info->players)
            betting += p->betAmount > 0 ? 1 : 0;
        const bool far = draw_ ? model->tripleDrawValues.size() >= 3 : model->info->communityCards.size() >= 3;
        if (far && betting >= 1) {
            frozen = true;
            f_.room->setActionDelay(3600 * 1000);
        }
    }

private:
    RoomFixture& f_;
    int tableID_;
    bool draw_;
};

QString sizeName(TableSizeClass s)
{
    switch (s) {
    case TableSizeClass::verySmall: return QStringLiteral("verySmall");
    case TableSizeClass::small: return QStringLiteral("small");
    case TableSizeClass::medium: return QStringLiteral("medium");
    case TableSizeClass::big: return QStringLiteral("big");
    }
    return {};
}

} // namespace

class TestTableScene : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        qputenv("POKER_ROOM_DIR", dir_.path().toUtf8());
        UserDefaults::setPath(dir_.filePath(QStringLiteral("settings.ini")));
        SkinControllerDataSource::resetShared();
        SkinControllerDataSource::shared(); // seeds the table-look choices
    }

    void tenComputerPlayersInAHand_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("skin");
        QTest::newRow("holdem") << 0 << 0 << SkinIDs::greenRoom;
        QTest::newRow("draw") << 14 << 2 << SkinIDs::greenRoom;
        QTest::newRow("holdem-142") << 0 << 0 << SkinIDs::blueFelt;
        QTest::newRow("holdem-113") << 0 << 0 << SkinIDs::royalFlushClub;
    }
    void tenComputerPlayersInAHand()
    {
        QFETCH(int, variant);
        QFETCH(int, limit);
        QFETCH(int, skin);
        Skin::shared()->setSkinID(skin);
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 4100 + variant;
        room::table::TableDef d = f.def(id, 10, 10, limit, variant);
        d.minBuyIn = 200;
        d.maxBuyIn = 5000;
        // Ten computer players: every seat taken, names short and long, stacks of all sizes.
        const char* names[] = {"Ana", "Maximilian", "Li", "Rosalind", "Tomás", "Grace", "Oluwaseun", "Kai", "Bea", "Wojciech"};
        for (int seat = 0; seat < 10; ++seat)
            d.seatedComputers.append({seat, 2'000'000 + id * 16 + seat, QString::fromUtf8(names[seat]), 600 + 430 * seat});
        f.service->addDefinition(d);
        auto* dealer = f.service->table(id);
        f.room->setActionDelay(0);
        auto model = f.openModel(id);
        Freezer freezer(f, id, variant == 14);
        Socket::shared()->joinTable(id);
        QTRY_VERIFY_WITH_TIMEOUT(freezer.frozen, 30000);
        QTest::qWait(60); // the turn that was under way is played
        QVERIFY(model->info);
        QCOMPARE(model->info->players.size(), 10);

        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        for (TableSizeClass size : {TableSizeClass::verySmall, TableSizeClass::small, TableSizeClass::medium, TableSizeClass::big}) {
            for (bool swap : {false, true}) {
                scene::TableScene table(size);
                table.swapSides = swap;
                table.refresh(model);
                table.show();
                table.settle();
                QTest::qWait(130); // the cards are laid out again 0.1 s after a size change
                table.settle();

                // Every seat shows its player: name, stack text, the dealer button on the button seat.
                int dealers = 0;
                for (int i = 0; i < 10; ++i) {
                    const auto& p = model->info->players[i];
                    PokerPlayerCell* seat = table.seats[scene::TableScene::positionOf(*model, i, 10)];
                    QVERIFY(seat->isVisible());
                    QCOMPARE(seat->playerNameLabel()->text(), p->playerName);
                    QVERIFY(!seat->detailLabel()->text().isEmpty());
                    dealers += seat->itemShown(seat->dealerImage()) ? 1 : 0;
                    // Items that reach beyond the seat live beside it, never clipped by it.
                    QCOMPARE(seat->dealerImage()->parentWidget(), &table);
                    QCOMPARE(seat->cardsView()->parentWidget(), &table);
                    QCOMPARE(seat->cardsView()->isVisible(), p->hasCards());
                    if (p->hasCards())
                        QCOMPARE(seat->cardsView()->cardViews().size(), p->cards->size());
                    const ChipView* chip = table.chips[scene::TableScene::positionOf(*model, i, 10)];
                    QCOMPARE(chip->widthConstraint()->constant() > 0, p->betAmount > 0);
                }
                QCOMPARE(dealers, 1);
                QCOMPARE(table.board->numberOfItems(), model->info->communityCards.size());
                QCOMPARE(table.pots[0]->potViews().size() + table.pots[1]->potViews().size(), model->info->pots.size());
                if (variant == 14) {
                    int counted = 0;
                    for (PokerPlayerCell* seat : table.seats)
                        counted += seat->drawCardsAmountLabel()->labels().isEmpty() ? 0 : 1;
                    QCOMPARE(counted, model->tripleDrawValues.size());
                }

                const QString file = QStringLiteral("/tmp/tablescene_%1_%2%3.png")
                                         .arg(tag, sizeName(size), swap ? QStringLiteral("_swapped") : QString());
                QVERIFY(table.grab().save(file));
            }
        }
        dealer->setPaused(true);
        Skin::shared()->setSkinID(SkinIDs::house);
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestTableScene)
#include "tst_tablescene.moc"
