// Looks at table windows as a player would: each size class with 2, 6 and 10 seats in play.
#include "support/TableWindowFixture.h"

#include "table/window/MacGameContainerView.h"

using testsupport::TableWindowFixture;
using testsupport::CallbackCounter;

class TestTableWindowLook : public QObject {
    Q_OBJECT
private slots:
    void grabs_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<int>("seats");
        const QList<QPair<const char*, QSize>> sizes{{"verySmall", {650, 467}}, {"small", {800, 600}},
                                                    {"medium", {1000, 750}}, {"big", {1400, 950}}};
        for (const auto& [name, size] : sizes)
            for (int seats : {2, 6, 10})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name).arg(seats))) << size << seats;
    }
    void grabs()
    {
        QFETCH(QSize, content);
        QFETCH(int, seats);
        TableWindowFixture f;
        QVERIFY(f.start());
        const int id = 700 + seats;
        f.addTable(id, seats, seats);
        CallbackCounter counter(id);
        bool frozen = false;
        counter.onStatus = [&](int status) {
            if (status == 2 && !frozen) { // the flop: the players stop thinking fast
                frozen = true;
                f.room->setActionDelay(60'000);
            }
        };
        GameViewController* game = f.open(id, seats);
        QVERIFY(game);
        Window* window = TableWindowFixture::windowOf(game);
        window->resize(content);
        QTRY_VERIFY_WITH_TIMEOUT(TableWindowFixture::model(id)->info != nullptr, 5000);
        qDebug() << "players" << TableWindowFixture::model(id)->info->players.size() << counter.resets << counter.turns;
        QTRY_VERIFY_WITH_TIMEOUT(frozen, 10000);
        QTest::qWait(300);
        auto* table = game->gameContainerView();
        auto* board = table->communityCardsCollection();
        qDebug() << "board" << board->geometry() << board->isVisible() << board->numberOfItems() << TableWindowFixture::model(id)->info->communityCards.size();
        if (board->collection())
            qDebug() << "collection" << board->collection()->parentWidget() << board->collection()->geometry() << board->collection()->isVisible() << board->collection()->itemCount();
        qDebug() << "pots" << table->firstPotChipView()->geometry() << table->firstPotChipView()->isVisible() << table->firstPotChipView()->potViews().size();
        for (auto* c : table->firstPotChipView()->potViews())
            qDebug() << " pot" << c->geometry() << c->isVisible() << c->parentWidget();
        for (auto* c : table->playerChipViews())
            qDebug() << " chip" << c->tag() << c->geometry() << c->isVisible() << c->moneyAmount();
        const QImage image = window->grab().toImage();
        const QString dir = qEnvironmentVariable("POKER_GRAB_DIR", QStringLiteral("/tmp"));
        image.save(QStringLiteral("%1/table_%2.png").arg(dir, QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    }
};

QTEST_MAIN(TestTableWindowLook)
#include "tst_tablewindowlook.moc"
