#include "tst_lobbylist_fixture.h"

using namespace lobbytest;

class TestLobbyList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("POKER_TEST", "1");
        roomtest::RoomFixture::pristineFolder();
    }

    void everyModeListsItsEntries_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::newRow("ring games") << 0 << 12;
        QTest::newRow("sit & go") << 1 << 3;
        QTest::newRow("tournaments") << 2 << 6;
        QTest::newRow("Vazi&Za") << 3 << 3;
    }

    void everyModeListsItsEntries()
    {
        QFETCH(int, mode);
        QFETCH(int, count);
        LobbyScreen s;
        QVERIFY(s.open(mode));
        QCOMPARE(s.table()->rowCount(), count);
        QVERIFY(s.list()->resultsLabel()->isHidden());
        s.grab(QStringLiteral("lobby-mode-%1").arg(mode));
    }
};

QTEST_MAIN(TestLobbyList)
#include "tst_lobbylist.moc"
