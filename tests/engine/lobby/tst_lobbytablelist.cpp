// The engine's lobby list kept in the room's form: entries are made only when read, the orders
// and the search read the room's form the way the made entries read it, live changes of made
// entries count, and odd entries (other fields, missing fields) are read by name.

#include "engine/core/Currency.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/LobbyTableList.h"
#include "engine/skin/Skin.h"

#include <QJsonArray>
#include <QtTest>

namespace {

QJsonObject ringWire(int id, const QString& name, int players, qint64 bigBlind, int currency, qint64 pot, int waiting)
{
    return {{"id", id},           {"gameType", 0},         {"name", name},         {"variant", id % 3},
            {"limitType", id % 2}, {"speed", id % 3},       {"currencyID", currency}, {"smallBlind", bigBlind / 2},
            {"bigBlind", bigBlind}, {"ante", 0},            {"maxPlayers", 6},      {"playersCount", players},
            {"waitingCount", waiting}, {"waitingList", QJsonArray()}, {"averagePot", pot}, {"handsPerHour", 60},
            {"minBuyIn", bigBlind * 40}, {"maxBuyIn", bigBlind * 200}, {"isPrivate", false}};
}

QJsonObject tournamentWire(int id, const QString& name, int status, qint64 startIn, qint64 buyIn, qint64 guarantee)
{
    return {{"id", id},           {"gameType", 2},      {"name", name},       {"variant", 0},
            {"limitType", 0},     {"speed", 0},         {"currencyID", 18},   {"buyIn", buyIn},
            {"fee", buyIn / 10},  {"guarantee", guarantee}, {"maxEntries", 100}, {"startingChips", 1500},
            {"registeredCount", id % 50}, {"totalPlayers", id % 50}, {"playersCount", id % 50}, {"status", status},
            {"secondsToStart", startIn}, {"secondsToLateRegistrationEnd", 0}, {"secondsToRegistrationOpens", 0},
            {"isPrivate", false}, {"isBounty", false}, {"isRegistered", false}};
}

// A mixed list: ring tables in two currencies with ties, and tournaments in every state.
QJsonArray mixedWire()
{
    QJsonArray a;
    const QStringList names{"Aurora", "boreal", "Cirrus", "delta", "Équinoxe", "fjord", "Glacier", "harbor"};
    for (int i = 0; i < 24; ++i)
        a.append(ringWire(1000 + i, names.at(i % names.size()) + QString::number(i), i % 4, 10 << (i % 5),
                          i % 2 ? 16 : 18, (i * 37) % 11 * 100, i % 3));
    for (int i = 0; i < 10; ++i)
        a.append(tournamentWire(3000 + i, QStringLiteral("Cup %1").arg(9 - i), 1 + i % 5, i % 3 ? 600 * i : 0,
                                1000 * (i % 4), 50000 * (i % 3)));
    return a;
}

QList<int> ids(const LobbyTableList& list)
{
    QList<int> out;
    for (qsizetype i = 0; i < list.size(); ++i)
        out << list.tableID(i);
    return out;
}

QList<int> ids(const QList<std::shared_ptr<LobbyTable>>& list)
{
    QList<int> out;
    for (const auto& t : list)
        out << t->tableID;
    return out;
}

} // namespace

class TestLobbyTableList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Currency dollars, chips;
        dollars.currencyID = 18;
        dollars.multiplier = 100;
        chips.currencyID = 16;
        chips.multiplier = 1;
        Skin::shared()->setCurrencies({dollars, chips});
    }

    void entriesAreMadeOnlyWhenRead()
    {
        const LobbyTableList list = LobbyTableList::fromWire(mixedWire());
        QCOMPARE(list.size(), 34);
        QCOMPARE(list.madeCount(), 0);
        // Ids, names, the orders and the search need no entry made.
        QCOMPARE(list.tableID(5), 1005);
        QCOMPARE(list.indexOf(3002), 26);
        const LobbyTableList sorted = sortRingByFilter(sortedByPoker(list), FilterType::averagePot);
        const LobbyTableList found = sorted.filteredByName(QStringLiteral("GLAC"));
        QCOMPARE(found.size(), 3);
        QCOMPARE(list.madeCount(), 0);
        // Reading an entry makes it once; every list sharing it hands out the same object.
        const auto glacier = found.at(0);
        QVERIFY(glacier);
        QCOMPARE(list.madeCount(), 1);
        QCOMPARE(list.find(glacier->tableID), glacier);
        QCOMPARE(sorted.find(glacier->tableID), glacier);
        QCOMPARE(glacier->stakesText.isEmpty(), false);
        QVERIFY(!list.at(34));
        QVERIFY(!list.at(-1));
    }

    // Sorting the room's form and sorting the same entries made give one order, for every
    // column either way round.
    void ordersReadTheRoomsFormAsTheEntriesReadIt_data()
    {
        QTest::addColumn<int>("filter");
        for (int f = 0; f <= 22; ++f)
            QTest::newRow(qPrintable(QStringLiteral("filter %1").arg(f))) << f;
    }

    void ordersReadTheRoomsFormAsTheEntriesReadIt()
    {
        QFETCH(int, filter);
        const QDateTime received = QDateTime::currentDateTimeUtc();
        const QJsonArray wire = mixedWire();
        const LobbyTableList lazy = LobbyTableList::fromWire(wire, received);
        QList<std::shared_ptr<LobbyTable>> made;
        for (const auto& v : wire)
            made << LobbyTable::fromJson(v.toObject(), nullptr, received);
        QCOMPARE(ids(sortRingByFilter(lazy, filter)), ids(sortRingByFilter(made, filter)));
        QCOMPARE(lazy.madeCount(), 0);
    }

    void aMadeEntrysLiveChangesCount()
    {
        const LobbyTableList list = LobbyTableList::fromWire(mixedWire());
        const LobbyTableList byPlayers = sortRingByFilter(list, FilterType::players);
        QVERIFY(byPlayers.tableID(0) != 1007);
        // Sorted once from the room's form; a live update of the made entry moves it.
        list.find(1007)->playersCount = -1;
        QCOMPARE(sortRingByFilter(list, FilterType::players).tableID(0), 1007);
        list.find(1007)->name = QStringLiteral("Aardvark");
        QCOMPARE(sortRingByFilter(list, FilterType::name).tableID(0), 1007);
        QCOMPARE(list.filteredByName(QStringLiteral("aardv")).size(), 1);
        QCOMPARE(sortedByPoker(list).tableID(23), 1007); // a ring table with no players, in the default order
    }

    void searchIsALowercasedSubstring_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("count");
        QTest::newRow("empty: the whole list") << "" << 34;
        QTest::newRow("any case") << "AURORA" << 3;
        QTest::newRow("accent kept") << "équi" << 3;
        QTest::newRow("accent upper case") << "ÉQUI" << 3;
        QTest::newRow("no accent folding") << "equi" << 0;
        QTest::newRow("blanks kept") << "cup 1" << 1;
        QTest::newRow("digits") << "1" << 13;
    }

    void searchIsALowercasedSubstring()
    {
        QFETCH(QString, search);
        QFETCH(int, count);
        const LobbyTableList list = LobbyTableList::fromWire(mixedWire());
        const LobbyTableList found = list.filteredByName(search);
        QCOMPARE(found.size(), count);
        qsizetype previous = -1;
        for (qsizetype i = 0; i < found.size(); ++i) { // the list's order kept
            const qsizetype at = list.indexOf(found.tableID(i));
            QVERIFY(at > previous);
            previous = at;
        }
    }

    // Entries whose fields differ from the first entry's are read by name, not by place.
    void oddEntriesAreReadByName()
    {
        QJsonArray wire;
        wire.append(ringWire(1, QStringLiteral("first"), 1, 10, 18, 100, 0));
        QJsonObject extra = ringWire(2, QStringLiteral("extra field"), 5, 10, 18, 100, 0);
        extra.insert(QStringLiteral("aaa"), 42); // shifts every field by one place
        extra.remove(QStringLiteral("ante"));    // and keeps the count
        wire.append(extra);
        QJsonObject missing = ringWire(3, QStringLiteral("no currency"), 3, 10, 18, 100, 0);
        missing.remove(QStringLiteral("currencyID"));
        missing.remove(QStringLiteral("waitingCount"));
        missing.insert(QStringLiteral("waitingList"), QJsonArray{"ann", "bo"});
        wire.append(missing);
        const LobbyTableList list = LobbyTableList::fromWire(wire);
        QCOMPARE(ids(sortRingByFilter(list, FilterType::playersReversed)), (QList<int>{2, 3, 1}));
        QCOMPARE(ids(sortRingByFilter(list, FilterType::waitingReversed)), (QList<int>{3, 1, 2}));
        QCOMPARE(list.filteredByName(QStringLiteral("extra")).tableID(0), 2);
        QCOMPARE(ids(sortRingByFilter(list, FilterType::waitingReversed)),
                 ids(sortRingByFilter(list.toList(), FilterType::waitingReversed)));
    }

    void equalityAndIteration()
    {
        const LobbyTableList list = LobbyTableList::fromWire(mixedWire());
        QVERIFY(list == list.filteredByName(QString()));
        QVERIFY(list != sortRingByFilter(list, FilterType::nameReversed));
        int n = 0;
        for (const auto& t : list) {
            QVERIFY(t);
            ++n;
        }
        QCOMPARE(n, 34);
        QCOMPARE(LobbyTableList(list.toList()), list);
        LobbyTableList emptied = list;
        emptied.clear();
        QVERIFY(emptied.isEmpty());
        QCOMPARE(list.size(), 34);
    }
};

QTEST_MAIN(TestLobbyTableList)
#include "tst_lobbytablelist.moc"
