/*
 * Tests the lobby at three depths. Most tests log a player in through a RoomFixture, send commands
 * through the shared Socket, and read the result from TableManager and from the notifications kept
 * by the fixture's recorder. Some also change the room's TableDirectory directly, to see those
 * changes travel back to the client as live updates. The rest use a bare TableDirectory with no
 * login or connection, and compare the JSON made from it before and after changes. Answers arrive
 * asynchronously, so a test clears or counts the recorder first, acts, and then waits for the
 * expected notification before it reads any state.
 */
#include "engine/room/RoomFixture.h"

#include "engine/lobby/BannerManager.h"
#include "engine/skin/Skin.h"
#include "engine/lobby/CasinoInfo.h"
#include "engine/lobby/LiveLobby.h"
#include "engine/table/LobbyTable.h"
#include "engine/lobby/LobbyOrder.h"
#include "engine/room/lobby/LobbyJson.h"
#include "engine/room/lobby/TableDirectory.h"
#include "engine/room/tournament/TournamentService.h"
#include "support/LobbyAnswer.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QUrl>

using namespace roomtest;
using testsupport::entriesOf;
using enum NotificationNames;

namespace {
// Keeps the order of the list, so comparing the result checks lobby order as well as which tables
// are present.
template <class List>
QList<int> ids(const List& list)
{
    QList<int> out;
    for (const auto& t : list)
        out << t->tableID;
    return out;
}

// The same for entries in wire form. An entry without a numeric "id" would show up as 0 rather
// than be skipped, so it still breaks a comparison.
QList<int> ids(const QJsonArray& entries)
{
    QList<int> out;
    for (const auto& v : entries)
        out << v.toObject().value("id").toInt();
    return out;
}

// Every ring table's entry as the directory would make it afresh, in lobby order.
QJsonArray everyRingEntry(const room::lobby::TableDirectory& d)
{
    // Built from ringWire one table at a time, which gives the tests something to hold the
    // assembled list against.
    QJsonArray all;
    for (int id : d.ringIDs())
        all.append(d.ringWire(id));
    return all;
}

// Makes a client-side entry by hand for the sorting test, with just the fields set here. Without a
// name, the table ID serves as the name.
std::shared_ptr<LobbyTable> entry(int id, int players, qint64 bb, const QString& name = {})
{
    auto t = std::make_shared<LobbyTable>();
    t->tableID = id;
    t->name = name.isEmpty() ? QString::number(id) : name;
    t->playersCount = players;
    t->bigBlind = bb;
    t->currencyID = 18;
    return t;
}
} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data fills a table of
// rows, and the slot of the same name without the ending runs once for each row.
class TestRoomLobby : public QObject {
    Q_OBJECT

    // Asks for the lobby of a mode with the filters set in PokerFilters, and waits for it.
    static bool requestLobby(RoomFixture& f, int mode)
    {
        // The mode has to be set before the request: an answer for a mode other than the one in
        // PokerFilters is dropped, and the wait below would then run out.
        PokerFilters::shared()->mode = wire::LobbyMode(mode);
        // Emptied so that tables left from an earlier request cannot pass for the new answer.
        TableManager::shared()->lobbyTables.clear();
        // Counted before sending, so that only a list arriving after this point ends the wait. The
        // recorder may already hold earlier ones.
        const int before = f.recorder->count(lobbyTablesReceived);
        Socket::shared()->getLobbyTables(Filters::createFilterObject(), LobbyGameModel(wire::LobbyMode(mode)).serverGetValue());
        // False after five seconds without a list. Callers wrap the call in QVERIFY, so the test
        // stops there instead of reading an empty lobby.
        return QTest::qWaitFor([&] { return f.recorder->count(lobbyTablesReceived) > before; }, 5000);
    }

private slots:
    void initTestCase()
    {
        // Runs once before the other slots, so the engine's test state, the environment variable
        // and the folder are in place before the first RoomFixture is made.
        testsupport::EngineTestState::initTestCase();
        qputenv("POKER_TEST", "1");
        RoomFixture::pristineFolder();
    }

    void everyTabHasEntries_data()
    {
        // The column names and types must match the QFETCH lines in everyTabHasEntries, because Qt
        // Test looks the values up by name at run time.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("filterKey");
        QTest::addColumn<QString>("filterValue");
        QTest::addColumn<QList<int>>("expected");
        const QList<int> allRings{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013};
        // An empty filter key means that no filter is set at all. The next row sets "All"
        // explicitly and must give the same 13 tables.
        QTest::newRow("ring games") << 0 << "" << "" << allRings;
        QTest::newRow("ring, All stakes") << 0 << "Stakes" << "All" << allRings;
        QTest::newRow("pot limit") << 0 << "Limit" << "Pot Limit" << QList<int>{1003, 1007, 1012};
        QTest::newRow("fixed limit") << 0 << "Limit" << "Fixed Limit" << QList<int>{1004, 1006};
        QTest::newRow("mixed") << 0 << "Limit" << "Mixed" << QList<int>{1005};
        QTest::newRow("turbo") << 0 << "Speed" << "Turbo" << QList<int>{1010};
        QTest::newRow("play chips") << 0 << "Currency" << "CHP" << QList<int>{1008, 1010, 1012};
        QTest::newRow("omaha") << 0 << "Variants" << "Omaha" << QList<int>{1003, 1012};
        QTest::newRow("high stakes") << 0 << "Stakes" << "High" << QList<int>{1011};
        QTest::newRow("private") << 0 << "Table options" << "Private" << QList<int>{1009};
        // All ring tables but 1008, the one that is full. ringEntriesCarryWhatTheRowsShow checks
        // the same table with isFull().
        QTest::newRow("hide full") << 0 << "Table options" << "Hide full"
                                   << QList<int>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1009, 1010, 1011, 1012, 1013};
        QTest::newRow("full ring") << 0 << "Table options" << "Full ring" << QList<int>{1001, 1004, 1008, 1012};
        // The modes have separate ID ranges here: 1001 and up for ring games, 2001 for mode 1,
        // 3001 for mode 2 and 4001 for mode 3. A list answered for the wrong tab therefore fails
        // at its first ID.
        QTest::newRow("sit & go") << 1 << "" << "" << QList<int>{2001, 2002, 2003};
        QTest::newRow("tournaments") << 2 << "" << "" << QList<int>{3001, 3002, 3003, 3004, 3005, 3006};
        QTest::newRow("Vazi&Za") << 3 << "" << "" << QList<int>{4001, 4002, 4003};
        QTest::newRow("Vazi&Za in chips") << 3 << "Currency" << "CHP" << QList<int>{4003};
    }

    void everyTabHasEntries()
    {
        QFETCH(int, mode);
        QFETCH(QString, filterKey);
        QFETCH(QString, filterValue);
        QFETCH(QList<int>, expected);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        // Set after the login and before the request, since requestLobby builds its filter object
        // from PokerFilters at the moment of sending.
        if (!filterKey.isEmpty())
            PokerFilters::shared()->setFilter(filterKey, filterValue);
        QVERIFY(requestLobby(f, mode));
        // Compares the order too: the client must hold the tables in the order the row lists them.
        QCOMPARE(ids(TableManager::shared()->lobbyTables), expected);
        // Whatever the tab or filter, an entry must name its own mode and have a name and a buy-in
        // text to show.
        for (const auto& t : TableManager::shared()->lobbyTables) {
            QCOMPARE(t->gameType, wire::LobbyMode(mode));
            QVERIFY(!t->name.isEmpty());
            QVERIFY(!t->buyInText.isEmpty());
        }
    }

    void ringEntriesCarryWhatTheRowsShow()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        QVERIFY(requestLobby(f, 0));
        const auto aurora = TableManager::shared()->lobbyTable(1001);
        QVERIFY(aurora);
        QCOMPARE(aurora->stakesText, QString("$0.25/$0.50"));
        QCOMPARE(aurora->buyInRange, QString("$20 - $100"));
        QCOMPARE(aurora->maxPlayers, 10);
        QCOMPARE(aurora->playersCount, 6);
        // One position for each seat, taken or not: ten here, although only six players sit at the
        // table.
        QCOMPARE(aurora->seatPositions.size(), 10);
        QCOMPARE(aurora->variant.getStringName(), QString("Texas Hold'em"));
        QCOMPARE(LimitType(aurora->limitType).getString(), QString("No Limit"));
        QVERIFY(!aurora->isFull());
        const auto harbor = TableManager::shared()->lobbyTable(1008);
        QVERIFY(harbor->isFull());
        // This table's stakes are written without a currency sign, unlike the "$0.25/$0.50" of
        // table 1001.
        QCOMPARE(harbor->stakesText, QString("1/2"));
        QVERIFY(TableManager::shared()->lobbyTable(1009)->isPrivate);
        QVERIFY(TableManager::shared()->lobbyTable(1005)->isMixed());
        QCOMPARE(TableManager::shared()->lobbyTable(1010)->maxPlayers, 2);
        // The counters came with the list.
        QVERIFY(f.recorder->events.contains(lobbyStatsUpdated));
        // Compares the client's counter with the room's own count, read straight from the
        // directory, so the test does not depend on how many players the tables start with.
        QCOMPARE(TableManager::shared()->ringPlayersCount, f.room()->tableDirectory().ringPlayersCount());
        // Players at ring tables are among those online, so the online count may be equal or
        // higher but not lower.
        QVERIFY(TableManager::shared()->playersOnlineCount >= TableManager::shared()->ringPlayersCount);
    }

    void tournamentStatesAndCountdowns()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        QVERIFY(requestLobby(f, 2));
        auto* tm = TableManager::shared();
        const auto major = tm->lobbyTable(3001);
        QCOMPARE(major->status, wire::TournamentStatus::registering);
        // The countdown is in seconds and already running, so it is checked as a range: above 4800
        // and at most 5400, which leaves ten minutes for a slow run.
        QVERIFY(major->countdown() > 80 * 60 && major->countdown() <= 90 * 60);
        QCOMPARE(major->countdownText(), std::optional<QString>("Starts in"));
        QCOMPARE(major->guaranteeText, QString("$10,000"));
        QCOMPARE(major->buyInText, QString("$100 + $10"));
        QVERIFY(major->canRegister());
        QCOMPARE(tm->lobbyTable(3003)->status, wire::TournamentStatus::lateRegistration);
        QVERIFY(tm->lobbyTable(3003)->countdown() > 0); // late registration still open
        QCOMPARE(tm->lobbyTable(3004)->status, wire::TournamentStatus::notOpen);
        QCOMPARE(tm->lobbyTable(3004)->countdownText(), std::optional<QString>("Registration opens"));
        QVERIFY(!tm->lobbyTable(3004)->canRegister());
        QCOMPARE(tm->lobbyTable(3005)->status, wire::TournamentStatus::finished);
        // A finished tournament has nothing left to count down to, and gives 0 rather than a
        // negative time.
        QCOMPARE(tm->lobbyTable(3005)->countdown(), 0);
        QCOMPARE(tm->lobbyTable(3004)->buyInText, QString("Free"));
        QVERIFY(tm->lobbyTable(3006)->isPasswordProtected);
    }

    void staleAnswerForAnotherModeIsDropped()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        QVERIFY(requestLobby(f, 0));
        // Both counts are taken after the ring list has arrived, so the checks below see only what
        // the second answer causes.
        const int received = f.recorder->count(lobbyTablesReceived);
        const int stats = f.recorder->count(lobbyStatsUpdated);
        PokerFilters::shared()->mode = wire::LobbyMode::ring;
        // Asks for tournaments while the filters say ring games, then moves the filters on to sit
        // & go. The answer comes back for a mode that is no longer selected.
        Socket::shared()->getLobbyTables({}, wire::LobbyMode::tournaments);
        PokerFilters::shared()->mode = wire::LobbyMode::sitAndGo; // the player switched tabs meanwhile
        QTRY_VERIFY(f.recorder->count(lobbyStatsUpdated) > stats); // the counters follow the list
        // The counters come after the list, so once they have arrived the list has been handled
        // too. An unchanged count then means it was dropped, not that it is still on its way.
        QCOMPARE(f.recorder->count(lobbyTablesReceived), received);
        // The 13 ring tables from the first request are still there: a dropped answer does not
        // empty the lobby either.
        QCOMPARE(TableManager::shared()->lobbyTables.size(), 13);
    }

    void liveUpdatesReachTheListenerInOrder()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        QVERIFY(requestLobby(f, 0));
        // The second argument turns the subscription on with 1 and off with 0. Subscribing brings
        // one update at once, which carries the table's details before anything changes.
        Socket::shared()->subscribeToLiveLobbySelected(1007, 1);
        QTRY_VERIFY(f.recorder->count(liveLobbyRingSelectedUpdate) == 1);
        auto glacier = TableManager::shared()->lobbyTable(1007);
        QVERIFY(glacier->selectedDetails);
        // The list has an entry for each of the six seats, with the empty ones included, so a seat
        // number can be used as an index into it.
        QCOMPARE(glacier->selectedDetails->players.size(), 6);
        QCOMPARE(glacier->selectedDetails->seatedCount, 0);

        // Forgets the first update, so that the event list compared below begins with the changes
        // made here.
        f.recorder->clear();
        room::lobby::SeatedPlayer p{555, "Quinn", 4200, true};
        // Seats the player in the room directly, not through the client's socket, the way a change
        // made by someone else would reach this client.
        QVERIFY(f.room()->tableDirectory().seatPlayer(1007, 3, p));
        QVERIFY(f.room()->tableDirectory().setAveragePot(1001, 999));
        // The two changes are made with no wait between them, and a single counters update closes
        // them. Waiting for it means the ring updates before it are in as well.
        QTRY_VERIFY(f.recorder->count(lobbyStatsUpdated) == 1);
        // Table 1007 gives two events because it is subscribed, first the general update and then
        // the selected one. Table 1001 gives only the general one.
        QCOMPARE(f.recorder->events, (Events{liveLobbyRingUpdate, liveLobbyRingSelectedUpdate, liveLobbyRingUpdate, lobbyStatsUpdated}));
        const auto ring = f.recorder->notes.at(0).model<LiveLobbyRing>();
        QVERIFY(ring);
        QCOMPARE(ring->tableID, 1007);
        // glacier was fetched before the change, so this also shows that the update is written
        // into the existing entry and does not replace it.
        QCOMPARE(glacier->playersCount, 1);
        QCOMPARE(glacier->selectedDetails->seatedCount, 1);
        const auto seat = glacier->selectedDetails->players.at(3);
        QCOMPARE(seat->playerName, QString("Quinn"));
        // Money travels as whole hundredths for this currency: 4200 becomes 42.0.
        QCOMPARE(seat->getMoney(Skin::shared()->currency(16)), 42.0);
        // An empty seat is an entry with player ID 0, not a missing one.
        QCOMPARE(glacier->selectedDetails->players.at(0)->playerID, 0);
        QCOMPARE(TableManager::shared()->lobbyTable(1001)->averagePot, 999);

        // Ending the subscription stops liveLobbyRingSelectedUpdate; the ring updates go on.
        Socket::shared()->subscribeToLiveLobbySelected(1007, 0);
        // The unsubscribe goes through the socket while unseat acts on the room at once. Without
        // this pause the seat could change first and still send a selected update.
        QTest::qWait(10);
        f.recorder->clear();
        QVERIFY(f.room()->tableDirectory().unseat(1007, 3));
        QTRY_VERIFY(f.recorder->count(lobbyStatsUpdated) == 1);
        QCOMPARE(f.recorder->events, (Events{liveLobbyRingUpdate, lobbyStatsUpdated}));
        QCOMPARE(glacier->playersCount, 0);
    }

    void waitingListOnAFullTable()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        QVERIFY(requestLobby(f, 0));
        Socket::shared()->subscribeToLiveLobbySelected(1008, 1);
        QTRY_VERIFY(f.recorder->count(liveLobbyRingSelectedUpdate) == 1);
        f.recorder->clear();
        Socket::shared()->joinWaitingList(1001, 1); // free seats: refused
        // The whole event list is compared, so the refusal must send a warning and nothing else.
        QTRY_COMPARE(f.recorder->events, (Events{warningMessage}));
        QVERIFY(f.room()->tableDirectory().ring(1001)->waitingList.isEmpty());

        Socket::shared()->joinWaitingList(1008, 1);
        // The subscription made above is what brings the changed waiting list to the client, so it
        // has to come before joining.
        QTRY_VERIFY(f.recorder->count(liveLobbyRingSelectedUpdate) == 1);
        const auto harbor = TableManager::shared()->lobbyTable(1008);
        QCOMPARE(harbor->waitingList, QStringList{"alice"});
        QCOMPARE(harbor->waitingCount, 1);
        Socket::shared()->joinWaitingList(1008, 1); // already on it: nothing changes
        // Sent right after the repeated join. If the repeat had sent an update, the count could
        // reach 2 with alice still on the list, and the check for an empty list would fail.
        Socket::shared()->joinWaitingList(1008, 0);
        QTRY_VERIFY(f.recorder->count(liveLobbyRingSelectedUpdate) == 2);
        QVERIFY(harbor->waitingList.isEmpty());
    }

    void mixedTableDetails()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        QVERIFY(requestLobby(f, 0));
        f.recorder->clear();
        Socket::shared()->getMixedDetailsForTableWithID(1005);
        // The details arrive as a selected update although nothing is subscribed here. The request
        // alone brings them.
        QTRY_VERIFY(f.recorder->count(liveLobbyRingSelectedUpdate) == 1);
        const auto mix = TableManager::shared()->lobbyTable(1005)->mixRotation;
        QVERIFY(mix);
        QCOMPARE(mix->rotationHands, 8);
        QCOMPARE(mix->games.size(), 2);
        QCOMPARE(mix->games.at(1).variant.rawValue, int(Variant2::omaha));
        QCOMPARE(mix->games.at(1).limit.getString(), QString("Pot Limit"));
        // The details stay through a reload of the list.
        Socket::shared()->getLobbyTables({}, wire::LobbyMode::ring);
        QTRY_VERIFY(f.recorder->count(lobbyTablesReceived) == 1);
        QCOMPARE(TableManager::shared()->lobbyTable(1005)->mixRotation, mix);
    }

    void tournamentLiveUpdate()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        QVERIFY(requestLobby(f, 2));
        const auto major = TableManager::shared()->lobbyTable(3001);
        const int before = major->registeredCount;
        f.recorder->clear();
        // An empty string means the registration went through; a refusal would return its reason.
        // Player 101 is the one logged in here, since isRegistered turns true below.
        QCOMPARE(room::tournament::TournamentService::of(*f.room())->registerPlayer(3001, 101), QString());
        QTRY_VERIFY(f.recorder->count(liveLobbyTournamentUpdate) == 1);
        // The entry fetched before the update must still be the one in the list, so that whoever
        // holds it sees the new count.
        QCOMPARE(TableManager::shared()->lobbyTable(3001), major); // patched in place
        QCOMPARE(major->registeredCount, before + 1);
        QVERIFY(major->isRegistered);
        QVERIFY(major->canUnregister());
    }

    void badInputChangesNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QJsonObject>("arguments");
        QTest::newRow("unknown game type") << "getLobbyTables" << QJsonObject{{"gameType", 9}};
        // The number 0 would be a valid game type. The same value as text must be refused, not
        // converted.
        QTest::newRow("game type as text") << "getLobbyTables" << QJsonObject{{"gameType", "0"}};
        QTest::newRow("subscribe unknown table") << "subscribeLiveLobbySelected" << QJsonObject{{"tableID", 77}, {"value", 1}};
        QTest::newRow("subscribe bad value") << "subscribeLiveLobbySelected" << QJsonObject{{"tableID", 1001}, {"value", 5}};
        QTest::newRow("waiting list unknown table") << "joinWaitingList" << QJsonObject{{"tableID", -3}, {"value", 1}};
        // Table 1008 exists and is full, so joining would be allowed. Only the value 2, neither
        // join nor leave, makes this one fail.
        QTest::newRow("waiting list bad value") << "joinWaitingList" << QJsonObject{{"tableID", 1008}, {"value", 2}};
        QTest::newRow("mixed details of a plain table") << "getMixedDetails" << QJsonObject{{"tableID", 1001}};
        // With no tableID at all, the command is answered with a warning like an unknown table.
        QTest::newRow("mixed details of nothing") << "getMixedDetails" << QJsonObject{};
    }

    void badInputChangesNothing()
    {
        QFETCH(QString, command);
        QFETCH(QJsonObject, arguments);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        QVERIFY(requestLobby(f, 0));
        const auto before = TableManager::shared()->lobbyTables;
        const auto harborWaiting = f.room()->tableDirectory().ring(1008)->waitingList;
        f.recorder->clear();
        // Sent as a raw command, because the Socket methods take typed arguments and could not
        // express rows such as a game type given as text.
        Socket::shared()->send(command, arguments);
        QTRY_COMPARE(f.recorder->events, (Events{warningMessage}));
        // QTRY_COMPARE returns as soon as the first warning is in. The short wait and the second
        // comparison catch a further event that comes late.
        QTest::qWait(10);
        QCOMPARE(f.recorder->events, (Events{warningMessage}));
        QCOMPARE(TableManager::shared()->lobbyTables, before);
        QCOMPARE(f.room()->tableDirectory().ring(1008)->waitingList, harborWaiting);
        // A bad table ID must not create a table on the room's side either.
        QCOMPARE(f.room()->tableDirectory().ringCount(), 13);
    }

    void directoryRefusesBadChanges()
    {
        room::lobby::TableDirectory d;
        room::lobby::RingTable t;
        // Seats are numbered from 0, so with six seats the valid ones are 0 to 5 and seat 6 is the
        // first outside the range.
        t.id = 1;
        t.seats = 6;
        t.password = "pw";
        d.addRing(t);
        int changes = 0;
        // Counts the notifications, so the test can tell that refused calls are silent as well as
        // without effect.
        d.addObserver([&changes](int, room::lobby::TableDirectory::Change) { ++changes; });
        QVERIFY(!d.seatPlayer(1, 6, {7, "x", 10, false}));  // no such seat
        QVERIFY(!d.seatPlayer(1, -1, {7, "x", 10, false}));
        QVERIFY(!d.seatPlayer(1, 0, {0, "x", 10, false}));  // nobody
        QVERIFY(!d.seatPlayer(1, 0, {7, "x", -1, false}));  // negative chips
        QVERIFY(!d.seatPlayer(2, 0, {7, "x", 10, false}));  // no such table
        // The one valid change in this test. The refusals after it need it: player 7 now sits at
        // the table and seat 0 is taken.
        QVERIFY(d.seatPlayer(1, 0, {7, "x", 10, false}));
        QVERIFY(!d.seatPlayer(1, 1, {7, "x", 10, false}));  // already seated
        QVERIFY(!d.seatPlayer(1, 0, {8, "y", 10, false}));  // seat taken
        // Seat 0 is occupied at this point, so it is the negative amount that gets refused and not
        // an empty seat.
        QVERIFY(!d.setChips(1, 0, -5));
        QVERIFY(!d.setAveragePot(1, -1));
        // Eleven attempts to change the table have been made by now, and only the one successful
        // seatPlayer may have told the observer.
        QCOMPARE(changes, 1);
        QVERIFY(d.checkPassword(1, "pw"));
        // Passwords are compared with regard to case, and an unknown table has no password that
        // fits.
        QVERIFY(!d.checkPassword(1, "pW"));
        QVERIFY(!d.checkPassword(99, "pw"));
        QCOMPARE(d.ring(1)->firstEmptySeat(), 1);
    }

    // The lobby's entries are sent from a kept wire form: every kind of change renews it.
    void sentEntriesFollowEveryChange()
    {
        room::lobby::TableDirectory d;
        room::lobby::RingTable t;
        t.id = 1;
        t.name = "First";
        t.seats = 6;
        d.addRing(t);
        // Read before the first change on purpose: the wire form now exists, so one that is not
        // renewed would show up as an old value further down.
        QCOMPARE(d.ringWire(1).value("playersCount").toInt(), 0);
        QCOMPARE(d.ringPlayersCount(), 0);
        QVERIFY(d.seatPlayer(1, 0, {7, "x", 10, false}));
        QCOMPARE(d.ringWire(1).value("playersCount").toInt(), 1);
        QCOMPARE(d.ringPlayersCount(), 1); // the room's count of players seated follows too
        QVERIFY(d.seatPlayer(1, 1, {8, "y", 10, false}));
        // Takes the player's ID, unlike unseat, which takes the seat number. Player 7 leaves and
        // player 8 remains, so the count goes from 2 to 1.
        QVERIFY(d.unseatPlayer(1, 7));
        QCOMPARE(d.ringPlayersCount(), 1);
        QVERIFY(d.setAveragePot(1, 55, 80));
        QCOMPARE(d.ringWire(1).value("averagePot").toInt(), 55);
        t.name = "Renamed";
        // The local t never saw the seats taken in the directory. Adding it under the same ID
        // brings back an empty table, so the players counted for the old entry must be taken off
        // again, from 1 to 0.
        d.addRing(t); // replaces the entry
        QCOMPARE(d.ringWire(1).value("name").toString(), QString("Renamed"));
        QCOMPARE(d.ringPlayersCount(), 0);
        QVERIFY(d.seatPlayer(1, 2, {9, "z", 10, false}));
        QCOMPARE(d.ringPlayersCount(), 1);
        d.clear();
        // An unknown ID gives an empty object, and after clear() every former ID is unknown.
        QVERIFY(d.ringWire(1).isEmpty());
        QCOMPARE(d.ringPlayersCount(), 0);
    }

    // The unfiltered list is kept between answers and renewed where tables changed: it always
    // reads as every entry's own wire form, in lobby order, and an answer already sent keeps
    // what it held.
    void keptListFollowsEveryChange()
    {
        room::lobby::TableDirectory d;
        // Adds a table, or replaces the one with the same ID, which the test uses for both cases
        // further down.
        auto add = [&d](int id, const QString& name) {
            room::lobby::RingTable t;
            t.id = id;
            t.name = name;
            t.seats = 6;
            d.addRing(t);
        };
        auto fresh = [&d] { return everyRingEntry(d); };
        auto answer = [&d] {
            return entriesOf(room::lobby::lobbyTablesJson(d, wire::LobbyMode::ring, {}, [](int) { return 1; }, QDateTime::currentDateTimeUtc(),
                                                          std::nullopt));
        };
        for (int id = 1; id <= 12; ++id)
            add(id, QStringLiteral("T%1").arg(id));
        // Must come before the changes: it makes the kept list, and it is the answer that has to
        // stay as it was.
        const QJsonArray first = answer();
        QCOMPARE(first, fresh());
        QVERIFY(d.seatPlayer(3, 0, {7, "x", 10, false}));
        QVERIFY(d.setAveragePot(5, 90));
        QVERIFY(!d.setAveragePot(99, 90)); // no such table: nothing changes
        QVERIFY(d.joinWaitingList(5, "ann"));
        const QJsonArray second = answer();
        QCOMPARE(second, fresh());
        // The entries are in the order they were added, so table N is at index N - 1: index 2 is
        // table 3, index 4 is table 5.
        QCOMPARE(second.at(2).toObject().value("playersCount").toInt(), 1);
        QCOMPARE(second.at(4).toObject().value("averagePot").toInt(), 90);
        QCOMPARE(first.at(2).toObject().value("playersCount").toInt(), 0); // sent before: unchanged
        QCOMPARE(first.at(4).toObject().value("averagePot").toInt(), 0);
        // A replaced table keeps its place, so the new name is expected at index 3, while the
        // unknown ID 13 goes to the end.
        add(4, "Renamed"); // replaced in its place
        add(13, "New");    // added at the end
        QCOMPARE(answer(), fresh());
        QCOMPARE(answer().at(3).toObject().value("name").toString(), QString("Renamed"));
        QCOMPARE(answer().size(), 13);
        // Each table gets its own value, 1001 to 1013, so an entry renewed from the wrong table
        // would be noticed.
        for (int id = 1; id <= 13; ++id) // most tables change at once
            QVERIFY(d.setAveragePot(id, 1000 + id));
        QCOMPARE(answer(), fresh());
        // Table 5 now has an average pot of 1005 in the directory, while the answer made earlier
        // still says 90.
        QCOMPARE(second.at(4).toObject().value("averagePot").toInt(), 90);
        d.clear();
        QVERIFY(answer().isEmpty());
        // After clear() the lobby starts over: table 2 is now the first and only entry, no longer
        // at index 1.
        add(2, "Again");
        QCOMPARE(answer(), fresh());
        QCOMPARE(answer().size(), 1);
    }

    // A lobby of several blocks: the kept list is renewed in the blocks of the tables that
    // changed, a list sent before keeps what it held, and a filtered list reads each table as it
    // is now, in lobby order, in blocks of the same length.
    void blocksFollowChangesAcrossTheLobby()
    {
        using room::lobby::TableDirectory;
        // Two full blocks and a third with seven tables, whatever the block size is. The number is
        // always odd, which the count of two-seat tables below relies on.
        constexpr int count = 2 * int(TableDirectory::ringBlockSize) + 7;
        TableDirectory d;
        for (int id = 1; id <= count; ++id) {
            room::lobby::RingTable t;
            t.id = id;
            t.name = QStringLiteral("T%1").arg(id);
            // Odd tables have two seats and even ones nine. Two players are therefore enough to
            // fill table 1, and the sixMax filter has something to tell apart.
            t.seats = id % 2 ? 2 : 9;
            d.addRing(t);
        }
        auto fresh = [&d] { return everyRingEntry(d); };
        auto answer = [&d](const room::lobby::Filter& filter = {}) {
            return room::lobby::lobbyTablesJson(d, wire::LobbyMode::ring, filter, [](int) { return 1; }, QDateTime::currentDateTimeUtc(),
                                                std::nullopt);
        };
        // Reads the lengths of the blocks as sent, which entriesOf no longer shows once it has
        // joined them into one list.
        auto blockSizes = [](const QJsonObject& m) {
            QList<qsizetype> sizes;
            for (const auto& b : m.value("blocks").toArray())
                sizes << b.toArray().size();
            return sizes;
        };
        const qsizetype full = TableDirectory::ringBlockSize;
        const QJsonObject first = answer();
        QCOMPARE(blockSizes(first), (QList<qsizetype>{full, full, 7}));
        QCOMPARE(entriesOf(first), fresh());

        // The two tables on either side of a block boundary, where an index that is off by one
        // would renew the wrong block.
        const int lastInFirstBlock = int(full), firstInSecondBlock = int(full) + 1;
        QVERIFY(d.seatPlayer(1, 0, {7, "x", 10, false}));  // table 1 (2 seats) now has a player
        QVERIFY(d.seatPlayer(1, 1, {8, "y", 10, false}));  // ... and is full
        QVERIFY(d.setAveragePot(lastInFirstBlock, 90));
        QVERIFY(d.seatPlayer(firstInSecondBlock, 0, {9, "z", 10, false}));
        // The last table, so that with the changes above all three blocks have something to renew.
        QVERIFY(d.joinWaitingList(count, "ann"));
        const QJsonObject second = answer();
        QCOMPARE(blockSizes(second), (QList<qsizetype>{full, full, 7}));
        QCOMPARE(entriesOf(second), fresh());
        const QJsonArray before = entriesOf(first); // sent before: unchanged
        QCOMPARE(before.at(0).toObject().value("playersCount").toInt(), 0);
        QCOMPARE(before.at(lastInFirstBlock - 1).toObject().value("averagePot").toInt(), 0);
        QCOMPARE(before.at(firstInSecondBlock - 1).toObject().value("playersCount").toInt(), 0);
        QCOMPARE(before.at(count - 1).toObject().value("waitingCount").toInt(), 0);
        QCOMPARE(entriesOf(answer()), fresh()); // nothing changed since: the same list

        // Filtered: the tables as they are now. Table 1 is full, table firstInSecondBlock has a player.
        room::lobby::Filter hideEmpty;
        hideEmpty.options = "hideEmpty";
        // Only tables with players count as not empty. The last table has somebody waiting and
        // table lastInFirstBlock has an average pot, but neither has a player, so both stay out.
        QCOMPARE(ids(entriesOf(answer(hideEmpty))), (QList<int>{1, firstInSecondBlock}));
        room::lobby::Filter hideFull;
        hideFull.options = "hideFull";
        const QJsonObject open = answer(hideFull);
        // Table 1 is the only full one, so the expected list is the whole lobby without its first
        // entry.
        QJsonArray allButTheFirst = fresh();
        allButTheFirst.removeFirst();
        QCOMPARE(entriesOf(open), allButTheFirst); // in lobby order
        // Frees one of the two seats at table 1, which must bring it back at the front of the
        // filtered list.
        QVERIFY(d.unseat(1, 1));
        QCOMPARE(entriesOf(answer(hideFull)), fresh());
        room::lobby::Filter sixMax;
        sixMax.options = "sixMax";
        sixMax.currencyID = 1;
        // sixMax keeps the two-seat tables and leaves out those with nine. With seven tables, the
        // odd ones would be 1, 3, 5 and 7, and (7 + 1) / 2 gives 4.
        QCOMPARE(entriesOf(answer(sixMax)).size(), qsizetype(count + 1) / 2); // the odd ones
        // The tables were added without setting a currency and match 1, so asking for 2 leaves
        // nothing even though the seats still fit.
        sixMax.currencyID = 2; // no table
        QVERIFY(entriesOf(answer(sixMax)).isEmpty());

        d.clear();
        // An empty lobby has no blocks at all, not one empty block, with or without a filter.
        QVERIFY(answer().value("blocks").toArray().isEmpty());
        QVERIFY(answer(hideFull).value("blocks").toArray().isEmpty());
    }

    void bannersAndCasinosAfterLogin()
    {
        RoomFixture f;
        // The manager is shared and may hold banners from an earlier test. Cleared before the
        // login, it can only show what this login brings.
        BannerManager::shared()->clear();
        QVERIFY(f.login("alice", "river-alice-21"));
        QTRY_VERIFY(f.recorder->count(bannersUpdated) == 1);
        QVERIFY(BannerManager::shared()->banners.has_value());
        // One banner for each place, each with its picture and its action.
        const BannerManager* banners = BannerManager::shared();
        QCOMPARE(banners->banners->size(), 2);
        QCOMPARE(banners->banners->at(0)->position, BannerPosition::top);
        QCOMPARE(banners->banners->at(0)->action, std::optional<BannerAction>(BannerAction::rings));
        QCOMPARE(banners->banners->at(0)->imageURL, QString("banner_cash_games"));
        QCOMPARE(banners->banners->at(1)->position, BannerPosition::right);
        QCOMPARE(banners->banners->at(1)->action, std::optional<BannerAction>(BannerAction::tournaments));
        QCOMPARE(banners->banners->at(1)->imageURL, QString("banner_tournaments"));
        QVERIFY(banners->showsTopBanner && banners->showsRightBanner);
        QCOMPARE(banners->topBannerIndex, 0);
        QCOMPARE(banners->rightBannerIndex, 0);
        // The casino games are pages the room ships: nothing to reach over the network.
        const auto& casinos = UserManager::shared()->casinos;
        QCOMPARE(casinos.size(), 2);
        // The values are percent-encoded in the query: the space becomes %20 and the dollar sign
        // %24, so neither can break the address.
        QCOMPARE(casinos.first()->createUrl({{"username", "al ice"}, {"buyInAmount", "100"}, {"buyInText", "$100"}}),
                 QString("qrc:/room/casino/index.html?game=roulette&user=al%20ice&amount=100&amountText=%24100"));
        // path() drops the query and leaves "/room/casino/index.html". With a colon in front it is
        // the form in which QFile finds a file in the Qt resources.
        for (const auto& casino : casinos)
            QVERIFY(QFile::exists(QUrl(casino->createUrl()).path().prepend(QLatin1Char(':'))));
    }

    // A casino token only for a logged-in player and one of the room's games; anything else is
    // refused with a warning.
    void casinoTokens()
    {
        RoomFixture f;
        // Connected but not logged in, so the first request fails for want of a player even though
        // "roulette" is one of the games.
        QVERIFY(f.waitConnected());
        f.recorder->clear();
        Socket::shared()->getCasinoAuthToken("roulette");
        QTRY_COMPARE(f.recorder->events, (Events{warningMessage}));
        QVERIFY(f.login("alice", "river-alice-21"));
        f.recorder->clear();
        Socket::shared()->getCasinoAuthToken("slots");
        Socket::shared()->getCasinoAuthToken("");
        Socket::shared()->getCasinoAuthToken("blackjack");
        // Answers come in the order of the requests: an unknown game, an empty name, then a valid
        // game. The refusals do not keep the third from being answered.
        QTRY_COMPARE(f.recorder->events, (Events{warningMessage, warningMessage, casinoAuthTokenReceived}));
        const auto token = f.recorder->notes.last().model<AuthTokenResponse>();
        QVERIFY(token);
        QCOMPARE(token->token.size(), 48);
        QCOMPARE(token->operatorID, QString("local-room"));
        Socket::shared()->getCasinoAuthToken("blackjack");
        QTRY_COMPARE(f.recorder->count(casinoAuthTokenReceived), 2);
        // Each request makes a new token, even for the same game and player.
        QVERIFY(f.recorder->notes.last().model<AuthTokenResponse>()->token != token->token);
        Socket::shared()->invalidateCasinoAuthToken();
        QTest::qWait(20);
        // Still the two warnings from the refused games above, as the recorder was not cleared
        // since.
        QCOMPARE(f.recorder->count(warningMessage), 2); // invalidating is silent
    }

    void sortOrders()
    {
        // Tables 2 and 3 both have five players and differ in the big blind, 10 against 50, so the
        // order among equals is tested too.
        const auto a = entry(1, 0, 10, "beta"), b = entry(2, 5, 10, "Alpha"), c = entry(3, 5, 50, "gamma"),
                   d = entry(4, 2, 100, "delta");
        const QList<std::shared_ptr<LobbyTable>> list{a, b, c, d};
        // Most players first, and among equals the higher big blind: 3 and 2 with five players
        // each, then 4 with two and 1 with none.
        QCOMPARE(ids(sortedByPoker(list)), (QList<int>{3, 2, 4, 1}));
        QCOMPARE(ids(sortRingByFilter(list, FilterType::name)), (QList<int>{2, 1, 4, 3}));
        QCOMPARE(ids(sortRingByFilter(list, FilterType::nameReversed)), (QList<int>{3, 4, 1, 2}));
        // Ascending by players, exactly the reverse of the default order for these tables: 0, 2, 5
        // and 5 players.
        QCOMPARE(ids(sortRingByFilter(list, FilterType::players)), (QList<int>{1, 4, 2, 3}));
        QCOMPARE(ids(sortRingByFilter(list, FilterType::none)), ids(sortedByPoker(list)));

        // A column cycles sorted, reversed; another column starts over ascending.
        FilterType s;
        s = s.toggledBy(FilterType::name);
        QCOMPARE(s.rawValue, int(FilterType::name));
        QVERIFY(!s.isReversed());
        s = s.toggledBy(FilterType::name);
        QVERIFY(s.isReversed());
        // s is reversed by name here. Choosing another column does not carry the reversal over.
        QCOMPARE(s.toggledBy(FilterType::players).rawValue, int(FilterType::players));
        // A value that is no known column leaves the current order, including its direction, as it
        // is.
        QCOMPARE(s.toggledBy(FilterType(99)).rawValue, s.rawValue);
    }
};

// Makes the main function that runs the slots. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRoomLobby)
#include "tst_room_lobby.moc"
