#include "engine/room/RoomFixture.h"

#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"
#include "engine/room/store/Database.h"
#include "engine/room/store/Ledger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QtTest>

#include <limits>

using namespace roomtest;
using room::table::TableDealer;
using room::table::TableService;

// The room's money when players lose their link or session, leave, or the room closes: no chip
// is made or lost, and the room survives every hostile id.
namespace {
constexpr int alice = 101, bob = 102;
constexpr int chips = 18; // play chips: alice 50,000, bob 20,000
using wire::Action;

// Wallets plus chips at tables.
qint64 money(room::Room* r, int currency = chips)
{
    return r->wallet().total(currency) + TableService::of(*r)->chipsOnTables(currency);
}

room::table::TableDef testTable(int id, int seats, int computers)
{
    room::table::TableDef d;
    d.id = id;
    d.name = QStringLiteral("Money %1").arg(id);
    d.seats = seats;
    d.computerPlayers = computers;
    d.smallBlind = 5;
    d.bigBlind = 10;
    d.minBuyIn = 10;
    d.maxBuyIn = 1000;
    d.currencyID = chips;
    return d;
}

// Every message the room sends, to find the turns in.
struct Messages : QObject {
    explicit Messages(room::Room* r) { QObject::connect(r, &room::Room::message, this, [this](const QJsonObject& m) { all << m; }); }
    bool turnOf(int playerID) const
    {
        return std::any_of(all.begin(), all.end(), [playerID](const QJsonObject& m) {
            return m.value("op").toString() == "turn" && m.value("turn").toObject().value("playerID").toInt() == playerID;
        });
    }
    // The newest message with this op since message number `from` (the table's chat runs alongside).
    QJsonObject lastOf(const QString& op, qsizetype from = 0) const
    {
        for (qsizetype i = all.size() - 1; i >= from; --i)
            if (all.at(i).value("op").toString() == op)
                return all.at(i);
        return {};
    }
    QList<QJsonObject> all;
};

// What the room's database gives a player on the room's next start: his wallet and his chips
// at tables.
qint64 savedBalance(const QString& folder, int playerID, int currency)
{
    room::store::Database db(folder);
    const auto balances = room::store::ledger::loadBalances(db);
    return balances.value({room::store::Holder::walletOf(playerID), currency})
        + balances.value({room::store::Holder::atTables(playerID), currency});
}

// The room with the player's session, without the cost of a password check.
room::Room* loggedIn(RoomFixture& f, int playerID)
{
    if (!f.waitConnected())
        return nullptr;
    f.room()->setSessionPlayer(playerID);
    return f.room();
}

QJsonObject cmd(const char* name, QJsonObject args = {})
{
    args.insert("cmd", QLatin1String(name));
    return args;
}
} // namespace

class TestRoomMoney : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("POKER_TEST", "1");
        RoomFixture::pristineFolder();
    }

    // The hand a player was dealt into is his, whoever holds the link when it ends.
    void lostSessionMidHandKeepsTheHand_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("logout") << "logout";
        QTest::newRow("another player logs in") << "login";
        QTest::newRow("link dropped") << "drop";
    }
    void lostSessionMidHandKeepsTheHand()
    {
        QFETCH(QString, how);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        room::Room* r = f.room();
        TableService* service = TableService::of(*r);
        const int id = 940;
        service->addDefinition(testTable(id, 2, 1));
        Messages messages(r);
        r->handle(cmd("joinTable", {{"tableID", id}}));
        TableDealer* t = service->table(id, false);
        QVERIFY(t);
        r->handle(cmd("takeSeat", {{"tableID", id}, {"seat", 0}}));
        const qint64 before = money(r);
        r->handle(cmd("buyChips", {{"tableID", id}, {"amount", 500}}));
        QTRY_VERIFY(t->handInProgress());
        QTRY_VERIFY(messages.turnOf(alice)); // heads-up, the button speaks first
        QVERIFY(t->handInProgress());
        const qint64 hand = t->handNumber();

        if (how == "logout")
            r->handle(cmd("logout"));
        else if (how == "login")
            r->handle(cmd("login", {{"user", "bob"}, {"password", "turn-bob-34"}, {"type", 1}}));
        else
            static_cast<LocalRoomTransport*>(Socket::shared()->transport())->close();
        QVERIFY(r->sessionPlayerID() != std::optional<int>(alice));

        // Her seat folds (as her clock would) and the hand ends.
        QVERIFY(t->handInProgress());
        QVERIFY(t->act(alice, Action::fold, 0));
        QCOMPARE(t->handsPlayed(), 1);
        QCOMPARE(t->seatOf(alice), 0);
        QCOMPARE(money(r), before);
        const auto mine = service->history(alice);
        QCOMPARE(mine.size(), 1);
        QCOMPARE(mine.first()->handNumber, hand);
        QCOMPARE(mine.first()->result, -5); // the small blind
        QCOMPARE(mine.first()->cards.split(' ').size(), 2);
        QVERIFY(service->history(bob).isEmpty());
        QVERIFY(service->history(0).isEmpty());
    }

    // A player who folded and leaves takes what he has behind, not what he sat down with.
    void foldThenLeavePaysWhatIsLeft()
    {
        RoomFixture f;
        room::Room* r = loggedIn(f, alice);
        QVERIFY(r);
        TableService* service = TableService::of(*r);
        const int id = 941;
        service->addDefinition(testTable(id, 3, 0));
        TableDealer* t = service->table(id);
        t->setPaused(true);
        r->wallet().setBalance(11, chips, 10'000);
        r->wallet().setBalance(12, chips, 10'000);
        QVERIFY(t->takeSeat(11, 0));
        QVERIFY(t->buyChips(11, 500));
        QVERIFY(t->takeSeat(alice, 1));
        QVERIFY(t->buyChips(alice, 500));
        QVERIFY(t->takeSeat(12, 2));
        QVERIFY(t->buyChips(12, 500));
        const qint64 total = money(r);
        const qint64 wallet = r->wallet().balance(alice, chips);
        t->setPaused(false);
        QTRY_VERIFY(t->handInProgress());
        // Button 0 speaks first three-handed; alice in the small blind folds.
        QVERIFY(t->act(11, Action::call, 0));
        r->handle(cmd("playerAction", {{"tableID", id}, {"action", wire::toInt(Action::fold)}, {"amount", 0}}));
        QCOMPARE(money(r), total);
        r->handle(cmd("leaveTable", {{"tableID", id}}));
        QCOMPARE(t->seatOf(alice), -1);
        QCOMPARE(r->wallet().balance(alice, chips), wallet + 495);
        QCOMPARE(money(r), total);

        // The seat can be taken again while the hand goes on; the pot stays whole.
        t->setPaused(true);
        QVERIFY(t->takeSeat(alice, 1));
        QVERIFY(t->buyChips(alice, 300));
        QCOMPARE(money(r), total);
        for (int i = 0; i < 20 && t->handInProgress(); ++i)
            t->act(12, Action::check, 0) || t->act(11, Action::check, 0);
        QVERIFY(!t->handInProgress());
        QCOMPARE(t->stackOf(0) + t->stackOf(2), 1005);
        QCOMPARE(money(r), total);
        QTest::qWait(5);
        QCOMPARE(t->stackOf(1), 300);
        QCOMPARE(money(r), total);
    }

    // Hand ids of every shape, with and without a login: no crash, only the player's own hands.
    void replayOfAnyHandIDIsSafe_data()
    {
        QTest::addColumn<QJsonValue>("handID");
        QTest::addColumn<bool>("withLogin");
        QTest::addColumn<bool>("answered");
        const qint64 min = std::numeric_limits<qint64>::min();
        const qint64 max = std::numeric_limits<qint64>::max();
        for (bool in : {false, true}) {
            const char* who = in ? "logged in" : "no login";
            QTest::addRow("lowest 64-bit id, %s", who) << QJsonValue(min) << in << false;
            QTest::addRow("lowest plus one, %s", who) << QJsonValue(min + 1) << in << false;
            QTest::addRow("highest 64-bit id, %s", who) << QJsonValue(max) << in << false;
            QTest::addRow("-2, %s", who) << QJsonValue(-2) << in << false;
            QTest::addRow("-1.5, %s", who) << QJsonValue(-1.5) << in << false;
            QTest::addRow("-1e300, %s", who) << QJsonValue(-1e300) << in << false;
            QTest::addRow("NaN, %s", who) << QJsonValue(std::numeric_limits<double>::quiet_NaN()) << in << false;
            QTest::addRow("text, %s", who) << QJsonValue("-1") << in << false;
            QTest::addRow("array, %s", who) << QJsonValue(QJsonArray{-1}) << in << false;
            QTest::addRow("missing, %s", who) << QJsonValue(QJsonValue::Undefined) << in << false;
            QTest::addRow("last hand, %s", who) << QJsonValue(-1) << in << in;
        }
    }
    void replayOfAnyHandIDIsSafe()
    {
        QFETCH(QJsonValue, handID);
        QFETCH(bool, withLogin);
        QFETCH(bool, answered);
        RoomFixture f;
        room::Room* r = loggedIn(f, alice);
        QVERIFY(r);
        TableService* service = TableService::of(*r);
        const int id = 942;
        service->addDefinition(testTable(id, 2, 1));
        TableDealer* t = service->table(id);
        QVERIFY(t->takeSeat(alice, 0));
        QVERIFY(t->buyChips(alice, 500));
        QTRY_VERIFY(t->handInProgress());
        QVERIFY(t->act(alice, Action::fold, 0));
        QCOMPARE(service->history(alice).size(), 1);
        QVERIFY(service->historyBytes() > 1); // the newest is kept whatever its size
        t->setPaused(true);
        if (!withLogin)
            r->handle(cmd("logout"));

        Messages messages(r);
        QJsonObject c = cmd("getReplayer");
        if (!handID.isUndefined())
            c.insert("handID", handID);
        r->handle(c);
        QTest::qWait(5);
        const bool replayed = std::any_of(messages.all.begin(), messages.all.end(),
                                          [](const QJsonObject& m) { return m.value("op").toString() == "replay"; });
        QCOMPARE(replayed, answered);
    }

    // Chips at a table go back to the wallet when the room closes, in the middle of a hand too.
    void chipsAtTablesComeBackAfterRestart_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("between hands") << "idle";
        QTest::newRow("blinds in the pot") << "hand";
        QTest::newRow("bought more during the hand") << "pending";
        QTest::newRow("folded, still seated") << "folded";
    }
    void chipsAtTablesComeBackAfterRestart()
    {
        QFETCH(QString, when);
        RoomFixture f;
        room::Room* r = loggedIn(f, alice);
        QVERIFY(r);
        TableService* service = TableService::of(*r);
        const int id = 943;
        service->addDefinition(testTable(id, 3, 0));
        TableDealer* t = service->table(id);
        t->setPaused(true);
        const qint64 aliceBefore = r->wallet().balance(alice, chips);
        const qint64 bobBefore = r->wallet().balance(bob, chips);
        QVERIFY(t->takeSeat(alice, 0));
        QVERIFY(t->buyChips(alice, 500));
        QVERIFY(t->takeSeat(bob, 1));
        QVERIFY(t->buyChips(bob, 800));
        if (when != "idle") {
            r->wallet().setBalance(11, chips, 10'000);
            QVERIFY(t->takeSeat(11, 2));
            QVERIFY(t->buyChips(11, 500));
            t->setPaused(false);
            QTRY_VERIFY(t->handInProgress());
            t->setPaused(true);
            if (when == "pending")
                QVERIFY(t->buyChips(bob, 100));
            if (when == "folded")
                QVERIFY(t->act(alice, Action::fold, 0)); // the button speaks first
            QVERIFY(t->handInProgress());
        }
        QVERIFY(r->wallet().balance(alice, chips) < aliceBefore);

        Socket::resetShared(); // the room closes
        // An unfinished hand is called off: everyone gets back what he had before it.
        QCOMPARE(savedBalance(f.folder(), alice, chips), aliceBefore);
        QCOMPARE(savedBalance(f.folder(), bob, chips), bobBefore);
        room::Room later;
        QCOMPARE(later.wallet().balance(alice, chips), aliceBefore);
        QCOMPARE(later.wallet().balance(bob, chips), bobBefore);
    }

    // What is saved while the room runs already counts the chips at tables, so a room that
    // ends without closing (a crash) gives them back too.
    void savedBalancesCountChipsAtTables()
    {
        RoomFixture f;
        room::Room* r = loggedIn(f, alice);
        QVERIFY(r);
        TableService* service = TableService::of(*r);
        service->options.turnSeconds = 1;
        service->options.timeBankSeconds = 0;
        service->options.tickMs = 1;
        const int id = 944;
        service->addDefinition(testTable(id, 2, 1));
        TableDealer* t = service->table(id);
        const qint64 before = r->wallet().balance(alice, chips);
        QVERIFY(t->takeSeat(alice, 0));
        QVERIFY(t->buyChips(alice, 500));
        // Her clock plays for her, a second a turn (a test that waited to see the hand running
        // and then called could find, on a loaded machine, that the second had already gone).
        QTRY_VERIFY(t->handsPlayed() >= 1);
        t->setPaused(true);
        QTRY_VERIFY(!t->handInProgress());
        const qint64 atTable = t->stackOf(0);
        QTRY_COMPARE(savedBalance(f.folder(), alice, chips), before - 500 + atTable);
    }

    // A hand number names one hand for good: the room goes on from the numbers its earlier runs
    // took, also when a run ended without closing (nothing is written at the close).
    // Computer players alone at a table lose to the rake and to busts until their bankrolls are
    // spent: each spent bankroll is renewed through the ledger, and the table keeps dealing.
    void computerTableDealsOnWhenBankrollsAreSpent()
    {
        RoomFixture f;
        room::Room r;
        r.setActionDelay(0);
        TableService* service = TableService::of(r);
        auto def = testTable(946, 3, 2);
        def.maxBuyIn = 20; // two big blinds: a player busts within a few hands
        service->addDefinition(def);
        TableDealer* t = service->table(def.id);
        QVERIFY(t);
        QList<int> computers;
        for (int seat = 0; seat < def.seats; ++seat)
            if (const int id = t->state().seats[std::size_t(seat)].playerID)
                computers << id;
        QCOMPARE(computers.size(), 2);
        for (int id : computers)
            r.wallet().setBalance(id, chips, 0); // the bankroll is spent: the stack is all he has
        const qint64 before = money(&r);
        t->kick();
        QTRY_VERIFY_WITH_TIMEOUT(t->handsPlayed() >= 200, 10000);
        for (int id : computers)
            QVERIFY(t->seatOf(id) >= 0);
        // Only whole bankrolls came in.
        QCOMPARE((money(&r) - before) % (def.maxBuyIn * 1000), 0);
        QVERIFY(money(&r) > before);
    }

    void handNumbersAreNeverReused()
    {
        RoomFixture f; // its folder, with the room's file
        QSet<qint64> seen;
        qint64 last = 0;
        for (int run = 0; run < 3; ++run) {
            room::Room r;
            TableService* service = TableService::of(r);
            // The second run deals more hands than the file is asked for at once.
            for (int i = 0; i < (run == 1 ? 2500 : 3); ++i) {
                const qint64 n = service->nextHandNumber();
                QVERIFY2(!seen.contains(n), qPrintable(QString("hand number %1 given twice").arg(n)));
                QVERIFY(n > last);
                seen.insert(n);
                last = n;
            }
        }
    }

    // A ten-seat hand is recorded as its actions, packed: a few kilobytes, not every message
    // with the whole table in it; the history keeps the newest hands only, within its bounds,
    // and what it dropped is no longer replayed.
    void handRecordsAreCompactAndBounded()
    {
        RoomFixture f;
        room::Room* r = loggedIn(f, alice);
        QVERIFY(r);
        TableService* service = TableService::of(*r);
        service->options.historyHands = 3;
        const int id = 943;
        service->addDefinition(testTable(id, 10, 9));
        TableDealer* t = service->table(id);
        QVERIFY(t->takeSeat(alice, 0));
        QVERIFY(t->buyChips(alice, 1000));
        Messages messages(r);
        r->handle(cmd("joinTable", {{"tableID", id}}));
        QList<qint64> played;
        QVERIFY(QTest::qWaitFor([&] {
            if (t->handInProgress() && (played.isEmpty() || played.last() != t->handNumber()))
                played << t->handNumber();
            if (service->history(alice).size() >= 3 && played.size() >= 5) {
                t->setPaused(true);
                return true;
            }
            t->act(alice, Action::check, 0) || t->act(alice, Action::fold, 0);
            return false;
        }, 120'000));
        // The hand in play ends (she goes on acting) and no other starts.
        QVERIFY(QTest::qWaitFor([&] {
            t->act(alice, Action::check, 0) || t->act(alice, Action::fold, 0);
            return !t->handInProgress();
        }, 60'000));
        const auto kept = service->history(alice);
        QCOMPARE(kept.size(), 3);
        // A few kilobytes a hand (every message with the whole table in it was about a megabyte).
        QVERIFY2(service->historyBytes() < 3 * 16 * 1024, qPrintable(QString::number(service->historyBytes())));

        // The newest hand is replayed with its actions, and no clock ticks; the table's info
        // is there from the first message on.
        const qsizetype before = messages.all.size();
        r->handle(cmd("getReplayer", {{"handID", kept.first()->handNumber}}));
        QTRY_VERIFY(!messages.lastOf("replay", before).isEmpty());
        const QJsonObject replay = messages.lastOf("replay", before);
        const QJsonArray steps = replay.value("messages").toArray();
        QVERIFY(!steps.isEmpty());
        QVERIFY(steps.first().toObject().contains("info"));
        QStringList ops;
        for (const auto& s : steps)
            ops << s.toObject().value("op").toString();
        QVERIFY(!ops.contains("tick"));
        QVERIFY(ops.contains("winners"));
        QVERIFY(!replay.value("table").toObject().isEmpty());

        // The oldest hands are gone, from the list and from the replays.
        const qsizetype asked = messages.all.size();
        r->handle(cmd("getReplayer", {{"handID", played.first()}}));
        QTRY_VERIFY(!messages.lastOf("replayUnavailable", asked).isEmpty());

        // A bound in bytes drops the oldest first and keeps the newest.
        service->options.historyBytes = 1;
        t->setPaused(false);
        const qint64 newest = kept.first()->handNumber;
        QVERIFY(QTest::qWaitFor([&] {
            if (!service->history(alice).isEmpty() && service->history(alice).first()->handNumber != newest)
                return true;
            t->act(alice, Action::check, 0) || t->act(alice, Action::fold, 0);
            return false;
        }, 60'000));
        QCOMPARE(service->history(alice).size(), 1);
        QVERIFY(service->historyBytes() > 1); // the newest is kept whatever its size
        t->setPaused(true);
    }
};

QTEST_MAIN(TestRoomMoney)
#include "tst_room_money.moc"
