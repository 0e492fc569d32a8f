// The engine's lobby list kept in the room's form: entries are made only when read, the orders
// and the search read the room's form the way the made entries read it, live changes of made
// entries count, and odd entries (other fields, missing fields) are read by name.

#include "engine/core/Currency.h"
#include "engine/lobby/LiveLobby.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/LobbyTableList.h"
#include "engine/lobby/LobbyOrder.h"
#include "engine/skin/Skin.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <limits>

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

    // Counts the room sends out of range (negative, or past an int) are refused where they are
    // read: the entry counts no one, in its made form and in the room's form alike, and the orders
    // place it with the empty tables.
    void countsOutOfRangeReadAsNone_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::newRow("-2^31") << qint64(std::numeric_limits<int>::min());
        QTest::newRow("-1") << qint64(-1);
        QTest::newRow("2^31") << (qint64(1) << 31);
        QTest::newRow("2^40") << (qint64(1) << 40);
    }

    void countsOutOfRangeReadAsNone()
    {
        QFETCH(qint64, raw);
        QJsonArray wire;
        wire.append(ringWire(1, QStringLiteral("full"), 6, 10, 18, 100, 0));
        QJsonObject odd = ringWire(2, QStringLiteral("odd"), 0, 10, 18, 100, 0);
        for (const char* key : {"playersCount", "waitingCount", "maxPlayers"})
            odd.insert(QLatin1String(key), raw);
        wire.append(odd);
        wire.append(ringWire(3, QStringLiteral("empty"), 0, 20, 18, 100, 0));
        QJsonObject tournament = tournamentWire(4, QStringLiteral("cup"), 2, 600, 1000, 0);
        for (const char* key : {"registeredCount", "totalPlayers", "playersCount", "maxEntries"})
            tournament.insert(QLatin1String(key), raw);
        wire.append(tournament);

        const LobbyTableList lazy = LobbyTableList::fromWire(wire);
        const QList<int> byDefault = ids(sortedByPoker(lazy));
        const QList<int> byPlayers = ids(sortRingByFilter(lazy, FilterType::playersReversed));
        QCOMPARE(byDefault, (QList<int>{1, 3, 2, 4})); // the higher stakes first among the empty
        QCOMPARE(byPlayers.first(), 1);
        QCOMPARE(lazy.madeCount(), 0);
        const auto made = lazy.find(2);
        QCOMPARE(made->playersCount, 0);
        QCOMPARE(made->waitingCount, 0);
        QCOMPARE(made->maxPlayers, 0);
        const auto cup = lazy.find(4);
        QCOMPARE(cup->registeredCount, 0);
        QCOMPARE(cup->maxEntries, 0);
        QVERIFY(!cup->isFull());
        // Made, the entries sort the same.
        QCOMPARE(ids(sortedByPoker(lazy.toList())), byDefault);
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

    // An entry is found by id whatever has read the list before: nothing, an order over the
    // whole list or over a part of it, a search, made entries, odd entries with other fields.
    void entriesAreFoundByIdAfterAnyReading_data()
    {
        QTest::addColumn<QString>("before");
        for (const char* before : {"nothing", "order", "narrowed order", "search", "made", "ids"})
            QTest::newRow(before) << QString::fromLatin1(before);
    }

    void entriesAreFoundByIdAfterAnyReading()
    {
        QFETCH(QString, before);
        QJsonArray wire = mixedWire();
        QJsonObject odd = ringWire(std::numeric_limits<int>::min(), QStringLiteral("lowest id"), 1, 10, 18, 100, 0);
        odd.insert(QStringLiteral("aaa"), 1); // other fields than the first entry's: read by name
        wire.append(odd);
        wire.append(ringWire(std::numeric_limits<int>::max(), QStringLiteral("highest id"), 1, 10, 18, 100, 0));
        const LobbyTableList list = LobbyTableList::fromWire(wire);
        if (before == QLatin1String("order"))
            sortRingByFilter(list, FilterType::averagePot);
        else if (before == QLatin1String("narrowed order")) // the orders read only the entries listed
            sortRingByFilter(list.reordered({30, 3, 35, 7}), FilterType::playersReversed);
        else if (before == QLatin1String("search"))
            list.filteredByName(QStringLiteral("cup"));
        else if (before == QLatin1String("made"))
            for (int i : {0, 29, 34})
                list.at(i);
        else if (before == QLatin1String("ids"))
            list.tableID(20);
        for (qsizetype i = 0; i < wire.size(); ++i) {
            const int id = wire.at(i).toObject().value(QStringLiteral("id")).toInt();
            QCOMPARE(list.tableID(i), id);
            QCOMPARE(list.indexOf(id), i);
        }
        QCOMPARE(list.indexOf(999), -1);
        // A list in another order shares what was read and finds its own positions.
        const LobbyTableList reversed = list.reordered({35, 34, 1, 0});
        QCOMPARE(reversed.indexOf(std::numeric_limits<int>::max()), 0);
        QCOMPARE(reversed.indexOf(1000), 3);
        QCOMPARE(reversed.indexOf(1005), -1);
        QCOMPARE(list.find(std::numeric_limits<int>::min())->name, QStringLiteral("lowest id"));
    }

    // A live change of one entry puts it in its place in a sorted list without a sort: the list
    // is then in order for every column either way round (a stable sort leaves it as it is),
    // whatever the entry became and wherever it was.
    void oneChangedEntryIsPlacedInOrder_data()
    {
        QTest::addColumn<int>("filter");
        for (int f = 0; f <= 22; ++f)
            QTest::newRow(qPrintable(QStringLiteral("filter %1").arg(f))) << f;
    }

    void oneChangedEntryIsPlacedInOrder()
    {
        QFETCH(int, filter);
        QRandomGenerator rng(quint32(filter) + 7);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (int round = 0; round < 40; ++round) {
            const LobbyTableList sorted = sortRingByFilter(LobbyTableList::fromWire(mixedWire(), now), filter);
            const qsizetype at = round < 3 ? qsizetype(round) * (sorted.size() - 1) / 2 : rng.bounded(int(sorted.size()));
            LobbyTable& t = *sorted.at(at);
            LobbyTable before = t;
            switch (round % 4) { // extremes, then anything
            case 0: t.playersCount = t.registeredCount = 0, t.averagePot = 0, t.waitingCount = 0, t.name = QStringLiteral("aaa"); break;
            case 1: t.playersCount = t.registeredCount = 9, t.averagePot = 1 << 30, t.waitingCount = 9, t.name = QStringLiteral("zzz"); break;
            default:
                t.playersCount = t.registeredCount = rng.bounded(7);
                t.averagePot = rng.bounded(2000);
                t.waitingCount = rng.bounded(4);
                t.name = QStringLiteral("N%1").arg(rng.bounded(100));
                t.status = wire::TournamentStatus(1 + rng.bounded(5));
                t.startTime = now.addSecs(rng.bounded(4000));
                t.bigBlind = 10 << rng.bounded(5);
                break;
            }
            qsizetype placedAt = -1;
            const LobbyTableList placed = placedInOrder(sorted, at, filter, &placedAt);
            QCOMPARE(placed.size(), sorted.size());
            QCOMPARE(placed.tableID(placedAt), t.tableID);
            QCOMPARE(ids(sortRingByFilter(placed, filter)), ids(placed));
            QVERIFY(orderDependsOn(filter, t.changesSince(before)) || placedAt == at);
        }
    }

    // What a live update says it changed.
    void anUpdateSaysWhatChanged_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<uint>("changes");
        QTest::newRow("nothing") << "" << uint(LobbyTable::noChange);
        QTest::newRow("players") << "playersCount" << uint(LobbyTable::playersChanged);
        QTest::newRow("average pot") << "averagePot" << uint(LobbyTable::averagePotChanged);
        QTest::newRow("waiting") << "waitingCount" << uint(LobbyTable::waitingChanged);
        QTest::newRow("name") << "name" << uint(LobbyTable::nameChanged);
    }

    void anUpdateSaysWhatChanged()
    {
        QFETCH(QString, field);
        QFETCH(uint, changes);
        const QJsonObject wire = ringWire(1001, QStringLiteral("Aurora"), 3, 20, 18, 500, 1);
        auto entry = LobbyTable::fromJson(wire);
        QJsonObject changed = wire;
        if (field == QLatin1String("name"))
            changed.insert(field, QStringLiteral("Borealis"));
        else if (!field.isEmpty())
            changed.insert(field, changed.value(field).toInt() + 1);
        LiveLobbyRing ring{1001, LobbyTable::fromJson(changed)};
        QCOMPARE(uint(entry->update(ring)), changes);
        QCOMPARE(uint(entry->update(ring)), uint(LobbyTable::noChange)); // the same again: nothing
    }

    // A state the lobby does not know is kept as the room sent it: the entry offers neither
    // registration nor a countdown, and the default order reads it alike from the room's form
    // and from the made entry, after the states it knows.
    void anUnknownStateIsKeptAndOffersNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("none") << 0;
        QTest::newRow("past the known") << 9;
        QTest::newRow("negative") << -2;
    }

    void anUnknownStateIsKeptAndOffersNothing()
    {
        QFETCH(int, status);
        const QJsonArray rows{tournamentWire(3100, QStringLiteral("Odd"), status, 600, 1000, 0),
                              tournamentWire(3101, QStringLiteral("Running"), 4, 600, 1000, 0)};
        const auto odd = LobbyTable::fromJson(rows.at(0).toObject());
        QCOMPARE(wire::toInt(odd->status), status);
        QVERIFY(!odd->registrationOpen());
        QVERIFY(!odd->canUnregister());
        QVERIFY(!odd->countdownText());
        QCOMPARE(odd->countdown(), 0);
        const LobbyTableList lazy = LobbyTableList::fromWire(rows);
        QCOMPARE(ids(sortedByPoker(lazy)), (QList<int>{3101, 3100}));
        QCOMPARE(lazy.madeCount(), 0);
        QCOMPARE(ids(sortedByPoker(lazy.toList())), (QList<int>{3101, 3100}));
    }

    // The room sends a list in blocks, whole or as places picked from them: the list holds the
    // entries meant, in order, reads and sorts them as a list of those entries alone, and leaves
    // out places outside the blocks.
    void blocksAndPicksReadAsTheirEntries_data()
    {
        QTest::addColumn<QList<int>>("blockSizes");
        QTest::addColumn<QJsonValue>("picked");
        QTest::addColumn<QList<int>>("places"); // of mixedWire() expected in the list
        QList<int> all;
        for (int i = 0; i < 34; ++i)
            all << i;
        QTest::newRow("one block") << QList<int>{34} << QJsonValue() << all;
        QTest::newRow("blocks of any length") << QList<int>{5, 0, 20, 9} << QJsonValue() << all;
        QTest::newRow("picked") << QList<int>{10, 10, 14} << QJsonValue(QJsonArray{33, 0, 12, 34, -1, 20, 2.5, 9, 10})
                                << QList<int>{33, 0, 12, 20, 9, 10};
        QTest::newRow("picked from uneven blocks") << QList<int>{3, 30, 1} << QJsonValue(QJsonArray{2, 3, 32, 33})
                                                   << QList<int>{2, 3, 32, 33};
        QTest::newRow("nothing picked") << QList<int>{34} << QJsonValue(QJsonArray{}) << QList<int>{};
        QTest::newRow("no blocks") << QList<int>{} << QJsonValue() << QList<int>{};
        QTest::newRow("no blocks, places picked") << QList<int>{} << QJsonValue(QJsonArray{0, 1}) << QList<int>{};
    }

    void blocksAndPicksReadAsTheirEntries()
    {
        QFETCH(QList<int>, blockSizes);
        QFETCH(QJsonValue, picked);
        QFETCH(QList<int>, places);
        const QJsonArray wire = mixedWire();
        QJsonArray blocks;
        int next = 0;
        for (int size : blockSizes) {
            QJsonArray block;
            for (int i = 0; i < size; ++i)
                block.append(wire.at(next++));
            blocks.append(block);
        }
        const QDateTime received = QDateTime::currentDateTimeUtc();
        const LobbyTableList list = LobbyTableList::fromBlocks(blocks, picked, received);
        QList<int> expected;
        QList<std::shared_ptr<LobbyTable>> made;
        for (int p : places) {
            expected << wire.at(p).toObject().value("id").toInt();
            made << LobbyTable::fromJson(wire.at(p).toObject(), nullptr, received);
        }
        QCOMPARE(list.size(), qsizetype(places.size()));
        QCOMPARE(list.isEmpty(), places.isEmpty());
        QCOMPARE(ids(list), expected);
        for (int f : {int(FilterType::players), int(FilterType::name), int(FilterType::averagePot)})
            QCOMPARE(ids(sortRingByFilter(list, f)), ids(sortRingByFilter(made, f)));
        QCOMPARE(ids(sortedByPoker(list)), ids(sortedByPoker(made)));
        QCOMPARE(list.madeCount(), 0);
        for (int i = 0; i < places.size(); ++i) {
            const auto entry = list.find(expected.at(i));
            QVERIFY(entry);
            QCOMPARE(entry->name, made.at(i)->name);
            QCOMPARE(entry->playersCount, made.at(i)->playersCount);
        }
        QVERIFY(!list.find(4242));
    }

    // By name: the lowercased names in text order, either way round, names alike far into them,
    // names that start others, empty names and names beyond Latin-1 included.
    void namesSortAsTheirWholeTexts()
    {
        const QStringList names{"Table 10", "table 1", "Table 2", "A very long table name, second", "a very long table name",
                                "A very long table name, first", "", "Ünïcode", QString("table 1") + QChar(0) + "x",
                                "table 1 ", "Zeta", "a very long table name, first"};
        QJsonArray wire;
        for (int i = 0; i < names.size(); ++i)
            wire.append(ringWire(1000 + i, names.at(i), 1, 10, 18, 0, 0));
        QList<int> expected;
        for (int i = 0; i < names.size(); ++i)
            expected << i;
        std::stable_sort(expected.begin(), expected.end(),
                         [&names](int a, int b) { return names.at(a).toLower().compare(names.at(b).toLower()) < 0; });
        for (int& i : expected)
            i += 1000;
        const LobbyTableList list = LobbyTableList::fromWire(wire);
        QCOMPARE(ids(sortRingByFilter(list, FilterType::name)), expected);
        std::stable_sort(expected.begin(), expected.end(), [&names](int a, int b) {
            return names.at(a - 1000).toLower().compare(names.at(b - 1000).toLower()) > 0;
        });
        QCOMPARE(ids(sortRingByFilter(list, FilterType::nameReversed)), expected);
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
