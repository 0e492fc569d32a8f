#include "engine/room/Room.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/store/Database.h"
#include "engine/room/store/Ledger.h"
#include "engine/room/store/Wallet.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include <sys/resource.h>

using room::Wallet;
using room::store::Database;
using room::store::Holder;
using room::store::Movement;
namespace ledger = room::store::ledger;

// The room's database: schema steps per feature, money moved all or nothing with its ledger
// rows, the books that balance after a kill at any moment, and the import of an older room's
// accounts.json.
namespace {

constexpr int dollars = 16;
constexpr int chips = 18;

// What the room holds must be what came into it: no money made or lost.
QString booksMismatch(Database& db)
{
    const auto books = ledger::books(db);
    for (auto it = books.cbegin(); it != books.cend(); ++it)
        if (it.value().balances != it.value().netInflow)
            return QStringLiteral("currency %1: %2 held, %3 came in").arg(it.key()).arg(it.value().balances).arg(it.value().netInflow);
    return {};
}

// The tables' chips as the tables give them, from (player id, currency id) -> chips.
Wallet::TableSnapshot snapshotOf(const QHash<QPair<int, int>, qint64>& atTables)
{
    return [&atTables](QList<Wallet::TableChips>& out) {
        for (auto it = atTables.cbegin(); it != atTables.cend(); ++it)
            out.append({it.key().first, it.key().second, it.value()});
    };
}

// Every balance must be what the ledger's rows add up to: no movement is half written.
QString ledgerMismatch(Database& db)
{
    QHash<ledger::HolderKey, qint64> replay;
    QSqlQuery& q = db.query(QStringLiteral("SELECT from_kind, from_ref, from_player, to_kind, to_ref, to_player,"
                                           " currency_id, units FROM ledger"));
    while (q.next()) {
        const Holder from{q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toInt()};
        const Holder to{q.value(3).toString(), q.value(4).toLongLong(), q.value(5).toInt()};
        const int currency = q.value(6).toInt();
        if (!from.isOutside())
            replay[{from, currency}] -= q.value(7).toLongLong();
        if (!to.isOutside())
            replay[{to, currency}] += q.value(7).toLongLong();
    }
    q.finish();
    const auto stored = ledger::loadBalances(db);
    for (auto it = replay.cbegin(); it != replay.cend(); ++it)
        if (stored.value(it.key()) != it.value())
            return QStringLiteral("%1 %2 of player %3: stored %4, ledger %5")
                .arg(it.key().holder.kind).arg(it.key().holder.ref).arg(it.key().holder.playerID)
                .arg(stored.value(it.key())).arg(it.value());
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (it.value() != replay.value(it.key()))
            return QStringLiteral("%1 of player %2 has %3 the ledger never moved")
                .arg(it.key().holder.kind).arg(it.key().holder.playerID).arg(it.value());
    return booksMismatch(db);
}

constexpr int kPlayers = 40;

// The child of the durability test: moves money in every way the room does, as fast as it can,
// and prints the number of each operation once it is committed, until it is killed.
int runLedgerChild(const QString& folder, quint64 seed, qint64 firstOp)
{
    Database db(folder);
    if (!ledger::migrate(db))
        return 2;
    Wallet wallet;
    wallet.attach(&db);
    qint64 op = firstOp;
    std::mt19937_64 rng(seed);
    const auto pick = [&rng](int n) { return int(rng() % std::uint64_t(n)); };
    for (;; ++op) {
        const int a = 1 + pick(kPlayers);
        int b = 1 + pick(kPlayers);
        if (b == a)
            b = a % kPlayers + 1;
        const int currency = pick(2) ? dollars : chips;
        const qint64 units = 1 + pick(5000);
        const QString memo = QStringLiteral("op %1").arg(op);
        bool ok = true;
        bool named = true; // its ledger rows carry the memo
        switch (pick(7)) {
        case 0: // a deposit from a gateway
            ok = wallet.move(Movement{Holder::world(3), Holder::walletOf(a), currency, units, QStringLiteral("deposit"), 0, memo}).has_value();
            break;
        case 1: { // a withdrawal waits, then is cleared or cancelled, or is left pending
            const qint64 id = op;
            ok = wallet.move(Movement{Holder::walletOf(a), Holder::pendingWithdrawal(id, a), currency, units,
                                      QStringLiteral("withdrawal"), id, memo})
                     .has_value();
            if (ok && pick(3) != 0)
                ok = wallet.move(Movement{Holder::pendingWithdrawal(id, a), pick(2) ? Holder::world(3) : Holder::walletOf(a),
                                          currency, units, QStringLiteral("withdrawalDone"), id, memo})
                         .has_value();
            break;
        }
        case 2: // chips to a table and back, through the table path
            named = false;
            ok = wallet.debit(a, currency, units) && wallet.flush();
            if (ok && wallet.held(Holder::atTables(a), currency) > 0)
                ok = wallet.credit(a, currency, wallet.held(Holder::atTables(a), currency)) && wallet.flush();
            break;
        case 3: { // a tournament fee split in two in one transaction
            const QList<Movement> fee{{Holder::walletOf(a), Holder::inTournament(7, a), currency, units, QStringLiteral("fee"), 7, memo},
                                      {Holder::walletOf(a), Holder::walletOf(-1), currency, 1 + units / 10, QStringLiteral("fee"), 7, memo}};
            ok = wallet.move(fee).has_value();
            if (ok && pick(2))
                ok = wallet.move(Movement{Holder::inTournament(7, a), Holder::walletOf(a), currency, units,
                                          QStringLiteral("refund"), 7, memo}).has_value();
            break;
        }
        default: // a transfer
            ok = wallet.move(Movement{Holder::walletOf(a), Holder::walletOf(b), currency, units, QStringLiteral("transfer"), 0, memo}).has_value();
            break;
        }
        if (!ok && wallet.hasPending())
            return 3; // the file refused a write: the test fails on the exit
        // "C n": operation n is committed; "T n": committed, at the tables (no memo); "R n": it
        // was refused (not enough money).
        std::printf("%c %lld\n", !ok ? 'R' : named ? 'C' : 'T', static_cast<long long>(op));
        std::fflush(stdout);
    }
}

// The child of the hand boundary test: a room whose computer players deal `hands` hands at one
// table, with the room's steps delivered as they come but no timer run (the database is never
// written on a later turn), then prints every player's wallet and chips at the table as the
// room has them and waits to be killed.
int runTableChild(const QString& folder, int hands)
{
    qputenv("POKER_ROOM_DIR", folder.toUtf8());
    room::Room room;
    room.setActionDelay(0);
    auto* service = room::table::TableService::of(room);
    room::table::TableDef def;
    def.id = 7100;
    def.seats = 6;
    def.computerPlayers = 6;
    def.smallBlind = 5;
    def.bigBlind = 10;
    def.minBuyIn = 200;
    def.maxBuyIn = 1000;
    def.rakeBasisPoints = 500;
    def.rakeCap = 30;
    service->addDefinition(def);
    auto* table = service->table(def.id);
    if (!table)
        return 2;
    table->kick();
    for (int idle = 0; table->handsPlayed() < hands && idle < 1'000'000; ++idle)
        QCoreApplication::sendPostedEvents();
    if (table->handsPlayed() != hands)
        return 3;
    QHash<int, qint64> owed;
    table->addChipsOwed(owed);
    owed.insert(room::table::TableService::houseAccount, owed.value(room::table::TableService::houseAccount));
    for (auto it = owed.cbegin(); it != owed.cend(); ++it)
        std::printf("P %d %lld %lld\n", it.key(), static_cast<long long>(room.wallet().balance(it.key(), def.currencyID)),
                    static_cast<long long>(it.value()));
    std::printf("READY %d\n", def.currencyID);
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

// While it lives, no file of the process grows beyond a few bytes: a write that would make one
// longer is refused, as a full disk refuses it (the limit of the file size the system enforces;
// its signal is ignored so the refusal comes back as an error).
class DiskRefusesToGrowFiles {
public:
    DiskRefusesToGrowFiles()
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved_;
        tight.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~DiskRefusesToGrowFiles()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    DiskRefusesToGrowFiles(const DiskRefusesToGrowFiles&) = delete;
    DiskRefusesToGrowFiles& operator=(const DiskRefusesToGrowFiles&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// An older room's data file, as it wrote it.
void writeOldDataFile(const QString& folder, const QJsonArray& accounts)
{
    QFile f(folder + "/accounts.json");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(QJsonObject{{"version", 1}, {"accounts", accounts}}).toJson());
}

} // namespace

class TestRoomStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("POKER_TEST", "1");
        // Hashing the seed's passwords is slow on purpose: a cheaper seed for these tests.
        QJsonObject s = room::accounts::AccountStore::loadSeed();
        s.insert("passwordIterations", 10000);
        QFile f(seedDir.path() + "/seed.json");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(s).toJson());
        f.close();
        qputenv("POKER_ROOM_SEED", f.fileName().toUtf8());
    }
    void cleanupTestCase() { qunsetenv("POKER_ROOM_SEED"); }

    void schemaStepsRunOnceInOrder()
    {
        QTemporaryDir dir;
        QStringList ran;
        const QList<Database::Migration> steps{
            {1, {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT NOT NULL)"}},
            {2, {"ALTER TABLE notes ADD COLUMN colour INTEGER NOT NULL DEFAULT -1"}, [&ran](Database&) {
                 ran << "2";
                 return true;
             }}};
        {
            Database db(dir.path());
            QVERIFY(db.migrate("notes", steps.mid(0, 1)));
            QCOMPARE(db.schemaVersion("notes"), 1);
            QVERIFY(db.exec("INSERT INTO notes (text) VALUES (?)", {"kept"}));
            QVERIFY(db.migrate("notes", steps));
            QVERIFY(db.migrate("notes", steps)); // again: nothing to do
            QCOMPARE(ran, QStringList{"2"});
            QCOMPARE(db.schemaVersion("notes"), 2);
            QCOMPARE(db.schemaVersion("chat"), 0); // another feature's version is its own
        }
        Database db(dir.path());
        QCOMPARE(db.value("SELECT text || colour FROM notes").toString(), QString("kept-1"));
        // A step that fails leaves the schema as the step before left it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("notes schema 3 failed"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("schema of notes stays at version 2"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot prepare \"SELECT x"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"SELECT x FROM notes\" failed"));
        QVERIFY(!db.migrate("notes", steps + QList<Database::Migration>{{3, {"ALTER TABLE notes ADD COLUMN x", "NOT SQL"}}}));
        QCOMPARE(db.schemaVersion("notes"), 2);
        QVERIFY(!db.exec("SELECT x FROM notes"));
        // Values are bound, never spliced into the statement.
        const QString hostile = "'); DROP TABLE notes; --";
        QVERIFY(db.exec("INSERT INTO notes (text) VALUES (?)", {hostile}));
        QCOMPARE(db.value("SELECT COUNT(*) FROM notes WHERE text = ?", {hostile}).toInt(), 1);
    }

    // Values go to the statement's '?' placeholders in their order; a '?' in a quoted text, a
    // quoted name or a comment is none.
    void valuesGoToTheirPlaceholders_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("result");
        QTest::newRow("in order") << "SELECT ? || ? || ?" << QVariantList{"a", "b", "c"} << "abc";
        QTest::newRow("in texts") << "SELECT '?' || ? || 'it''s ?'" << QVariantList{"x"} << "?xit's ?";
        QTest::newRow("in a quoted name") << "SELECT \"?\" FROM (SELECT ? AS \"?\")" << QVariantList{"y"} << "y";
        QTest::newRow("in comments") << "SELECT ? -- or ?\n || /* or ? */ ?" << QVariantList{"p", "q"} << "pq";
        QVariantList many;
        QStringList marks;
        for (int i = 0; i < 40; ++i) {
            many << QString::number(i % 10);
            marks << "?";
        }
        QTest::newRow("forty") << "SELECT " + marks.join(" || ") << many
                               << "0123456789012345678901234567890123456789";
    }
    void valuesGoToTheirPlaceholders()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, args);
        QFETCH(QString, result);
        QTemporaryDir dir;
        Database db(dir.path());
        for (int twice = 0; twice < 2; ++twice) // the second time, the statement kept from the first
            QCOMPARE(db.value(sql, args).toString(), result);
    }

    // A list of movements is one transaction: one that cannot be made leaves every balance and
    // the ledger as they were.
    void movementsAreAllOrNothing_data()
    {
        QTest::addColumn<QList<Movement>>("moves");
        QTest::addColumn<bool>("accepted");
        const Holder a = Holder::walletOf(1), b = Holder::walletOf(2);
        const auto m = [](Holder from, Holder to, qint64 units) { return Movement{from, to, dollars, units, "transfer"}; };
        QTest::newRow("all of it") << QList<Movement>{m(a, b, 1000)} << true;
        QTest::newRow("one unit more than there is") << QList<Movement>{m(a, b, 1001)} << false;
        QTest::newRow("the second would overdraw") << QList<Movement>{m(a, b, 600), m(a, b, 401)} << false;
        QTest::newRow("passed on within the transaction") << QList<Movement>{m(a, b, 1000), m(b, Holder::walletOf(3), 1500)} << true;
        QTest::newRow("zero") << QList<Movement>{m(a, b, 0)} << false;
        QTest::newRow("negative") << QList<Movement>{m(a, b, 10), m(b, a, -5)} << false;
        QTest::newRow("to itself") << QList<Movement>{m(a, a, 10)} << false;
        QTest::newRow("beyond 64 bits") << QList<Movement>{m(Holder::world(), b, std::numeric_limits<qint64>::max())} << false;
        QTest::newRow("from outside") << QList<Movement>{m(Holder::world(), a, 5), m(a, Holder::world(), 1005)} << true;
    }
    void movementsAreAllOrNothing()
    {
        QFETCH(QList<Movement>, moves);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        Database db(dir.path());
        QVERIFY(ledger::migrate(db));
        Wallet wallet;
        wallet.attach(&db);
        QVERIFY(wallet.move(Movement{Holder::world(), Holder::walletOf(1), dollars, 1000, "deposit"}));
        QVERIFY(wallet.move(Movement{Holder::world(), Holder::walletOf(2), dollars, 500, "deposit"}));
        QList<QPair<int, int>> changes;
        wallet.addObserver([&changes](int player, int currency) { changes.append({player, currency}); });
        const qint64 rows = db.value("SELECT COUNT(*) FROM ledger").toLongLong();

        const auto ids = wallet.move(moves);
        QCOMPARE(ids.has_value(), accepted);
        const qint64 total = wallet.total(dollars) - wallet.netInflow(dollars);
        QCOMPARE(total, 0);
        if (!accepted) {
            QCOMPARE(wallet.balance(1, dollars), 1000);
            QCOMPARE(wallet.balance(2, dollars), 500);
            QCOMPARE(db.value("SELECT COUNT(*) FROM ledger").toLongLong(), rows);
            QVERIFY(changes.isEmpty());
            QVERIFY(!wallet.refusal().isEmpty());
        } else {
            QCOMPARE(ids->size(), moves.size());
            QVERIFY(!changes.isEmpty());
        }
        QCOMPARE(ledgerMismatch(db), QString());
        // What a restart reads is what memory holds.
        Wallet again;
        again.attach(&db);
        for (int p : {1, 2, 3})
            QCOMPARE(again.balance(p, dollars), wallet.balance(p, dollars));
    }

    // A long list of movements (written in groups of rows) gives each movement's own entry, in
    // the list's order, under one transaction number.
    void longListGivesEachMovementItsEntry()
    {
        QTemporaryDir dir;
        Database db(dir.path());
        QVERIFY(ledger::migrate(db));
        Wallet wallet;
        wallet.attach(&db);
        QList<Movement> moves;
        for (int i = 0; i < 37; ++i)
            moves.append({Holder::world(), Holder::walletOf(1 + i % 3), dollars, 100 + i, "deposit", 0, QString("row %1").arg(i)});
        const auto ids = wallet.move(moves);
        QVERIFY(ids);
        QCOMPARE(ids->size(), moves.size());
        for (int i = 0; i < moves.size(); ++i) {
            const auto e = ledger::entry(db, ids->at(i));
            QVERIFY(e);
            QCOMPARE(e->movement.memo, moves[i].memo);
            QCOMPARE(e->movement.units, moves[i].units);
            QCOMPARE(e->txn, ledger::entry(db, ids->first())->txn);
        }
        QCOMPARE(ledgerMismatch(db), QString());
    }

    // A feature's own rows and the money it moves commit together or not at all.
    void featureRowsAndMoneyShareOneTransaction()
    {
        QTemporaryDir dir;
        Database db(dir.path());
        QVERIFY(ledger::migrate(db));
        QVERIFY(db.migrate("tickets", {{1, {"CREATE TABLE tickets (id INTEGER PRIMARY KEY, player_id INTEGER NOT NULL)"}}}));
        Wallet wallet;
        wallet.attach(&db);
        QVERIFY(wallet.move(Movement{Holder::world(), Holder::walletOf(1), chips, 100, "deposit"}));
        int observed = 0;
        wallet.addObserver([&observed](int, int) { ++observed; });

        // The ticket is bought, then the feature changes its mind: neither stays.
        QVERIFY(!db.transaction([&] {
            return db.exec("INSERT INTO tickets (player_id) VALUES (?)", {1})
                && wallet.move(Movement{Holder::walletOf(1), Holder::walletOf(-1), chips, 60, "ticket"}).has_value()
                && wallet.balance(1, chips) == 40 && false;
        }));
        QCOMPARE(wallet.balance(1, chips), 100);
        QCOMPARE(wallet.balance(-1, chips), 0);
        QCOMPARE(observed, 0); // nobody was told of money that never moved
        QCOMPARE(db.value("SELECT COUNT(*) FROM tickets").toInt(), 0);

        QVERIFY(db.transaction([&] {
            return db.exec("INSERT INTO tickets (player_id) VALUES (?)", {1})
                && wallet.move(Movement{Holder::walletOf(1), Holder::walletOf(-1), chips, 60, "ticket"}).has_value();
        }));
        QCOMPARE(wallet.balance(1, chips), 40);
        QCOMPARE(observed, 2);
        QCOMPARE(db.value("SELECT COUNT(*) FROM tickets").toInt(), 1);
        QCOMPARE(ledgerMismatch(db), QString());
    }

    // The room's data in a process killed at random moments: after each kill every operation
    // it reported as done is in the file, none is half done, and the books balance.
    void killedAtAnyMomentKeepsTheBooks()
    {
        QTemporaryDir dir;
        {
            Database db(dir.path());
            QVERIFY(ledger::migrate(db));
            Wallet wallet;
            wallet.attach(&db);
            QList<Movement> opening;
            for (int p = 1; p <= kPlayers; ++p)
                for (int c : {dollars, chips})
                    opening.append({Holder::world(), Holder::walletOf(p), c, 100'000, "opening"});
            QVERIFY(wallet.move(opening));
        }
        std::mt19937_64 rng(20261215);
        for (int round = 0; round < 12; ++round) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {"--ledger-child", dir.path(), QString::number(rng()), QString::number(1 + round * 1'000'000)});
            QVERIFY(child.waitForStarted());
            // Killed after a random number of operations, in the middle of whatever comes next.
            const int wanted = 1 + int(rng() % 400);
            QByteArray out;
            QDeadlineTimer deadline(20000);
            while (out.count("C ") < wanted && child.state() == QProcess::Running && !deadline.hasExpired()) {
                child.waitForReadyRead(100);
                out += child.readAllStandardOutput();
            }
            QCOMPARE(child.state(), QProcess::Running);
            child.kill(); // SIGKILL: no destructor, no flush, no clean close
            QVERIFY(child.waitForFinished());
            out += child.readAllStandardOutput();
            qint64 committed = 0;
            for (const QByteArray& l : out.split('\n'))
                if (l.startsWith("C "))
                    committed = qMax(committed, l.mid(2).toLongLong());
            QVERIFY(committed > 0);

            Database db(dir.path());
            QVERIFY(db.isOpen());
            QCOMPARE(ledgerMismatch(db), QString());
            // The last operation the child reported as committed is there.
            QVERIFY2(db.value("SELECT COUNT(*) FROM ledger WHERE memo = ?", {QString("op %1").arg(committed)}).toInt() > 0,
                     qPrintable(QString("operation %1 was reported but is not in the file").arg(committed)));
        }
        // The books held with withdrawals still pending.
        Database db(dir.path());
        Wallet wallet;
        wallet.attach(&db);
        QVERIFY(wallet.totalOf(Holder::withdrawal, dollars) + wallet.totalOf(Holder::withdrawal, chips) > 0);
    }

    // A room killed at a hand boundary, before any later turn of its event loop: on the next
    // start every player's wallet and chips at the table are what they were after the last hand.
    void killedBetweenHandsKeepsEveryFinishedHand_data()
    {
        QTest::addColumn<int>("hands");
        QTest::newRow("first hand") << 1;
        QTest::newRow("many hands") << 157;
    }
    void killedBetweenHandsKeepsEveryFinishedHand()
    {
        QFETCH(int, hands);
        QTemporaryDir dir;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--table-child", dir.path(), QString::number(hands)});
        QVERIFY(child.waitForStarted());
        QByteArray out;
        QDeadlineTimer deadline(60000);
        while (!out.contains("READY") && child.state() == QProcess::Running && !deadline.hasExpired()) {
            child.waitForReadyRead(100);
            out += child.readAllStandardOutput();
        }
        QVERIFY2(out.contains("READY"), out.constData());
        child.kill(); // SIGKILL: no destructor, no flush, no clean close
        QVERIFY(child.waitForFinished());

        int currency = 0;
        QHash<int, std::pair<qint64, qint64>> expected; // player: wallet, chips at the table
        for (const QByteArray& line : out.split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 4 && f[0] == "P")
                expected.insert(f[1].toInt(), {f[2].toLongLong(), f[3].toLongLong()});
            else if (f.size() == 2 && f[0] == "READY")
                currency = f[1].toInt();
        }
        QVERIFY(expected.size() >= 3);
        Database db(dir.path());
        QVERIFY(db.isOpen());
        Wallet wallet;
        wallet.attach(&db);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QCOMPARE(wallet.balance(it.key(), currency), it.value().first);
            QCOMPARE(wallet.held(Holder::atTables(it.key()), currency), it.value().second);
        }
        QCOMPARE(booksMismatch(db), QString()); // chips won at tables move no ledger row
    }

    // The journal of table money after a kill: its records add up, one cut short is left out
    // whole, and a record the database took is never taken again; also when the database took
    // the first hand with a movement of its own before the second hand was kept.
    void tableJournalAfterAKill_data()
    {
        QTest::addColumn<int>("cut");      // bytes lost at the end of the journal
        QTest::addColumn<bool>("lastKept"); // the second hand's record is whole
        QTest::addColumn<bool>("written");  // a movement written between the hands
        QTest::newRow("whole") << 0 << true << false;
        QTest::newRow("checksum cut") << 3 << false << false;
        QTest::newRow("half a record") << 40 << false << false;
        QTest::newRow("written between, whole") << 0 << true << true;
        QTest::newRow("written between, cut") << 40 << false << true;
    }
    void tableJournalAfterAKill()
    {
        QFETCH(int, cut);
        QFETCH(bool, lastKept);
        QFETCH(bool, written);
        QTemporaryDir dir;
        constexpr int house = -1;
        QHash<QPair<int, int>, qint64> atTables;
        QHash<int, std::pair<qint64, qint64>> afterFirst;
        QHash<int, std::pair<qint64, qint64>> afterSecond;
        QString journal;
        {
            Database db(dir.path());
            QVERIFY(ledger::migrate(db));
            Wallet wallet;
            wallet.attach(&db);
            wallet.setTableSnapshot(snapshotOf(atTables));
            QVERIFY(wallet.grant(1, chips, 1000, "bankroll") && wallet.grant(2, chips, 1000, "bankroll"));
            QVERIFY(wallet.flush());
            const auto state = [&wallet] {
                QHash<int, std::pair<qint64, qint64>> s;
                for (int p : {1, 2, house})
                    s.insert(p, {wallet.balance(p, chips), wallet.held(Holder::atTables(p), chips)});
                return s;
            };
            // First hand: both buy in.
            QVERIFY(wallet.debit(1, chips, 300) && wallet.debit(2, chips, 400));
            atTables = {{{1, chips}, 300}, {{2, chips}, 400}};
            QVERIFY(wallet.keepInJournal());
            if (written)
                QVERIFY(wallet.move(Movement{Holder::walletOf(2), Holder::world(), chips, 50, "cashout"}).has_value());
            afterFirst = state();
            // Second hand: player 1 wins 190 of player 2's 200, the house takes 10.
            QVERIFY(wallet.credit(house, chips, 10));
            atTables = {{{1, chips}, 490}, {{2, chips}, 200}};
            QVERIFY(wallet.keepInJournal());
            afterSecond = state();
            QCOMPARE(afterSecond.value(house).first, 10);
            journal = wallet.journalPath();
            QVERIFY(QFileInfo(journal).size() > 40);
            // Killed: nothing more is written.
        }
        {
            QFile f(journal);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() - cut));
        }
        const auto& expected = lastKept ? afterSecond : afterFirst;
        for (int start = 0; start < 2; ++start) {
            Database db(dir.path());
            Wallet wallet;
            wallet.attach(&db);
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                QCOMPARE(wallet.balance(it.key(), chips), it.value().first);
                QCOMPARE(wallet.held(Holder::atTables(it.key()), chips), it.value().second);
            }
            QCOMPARE(booksMismatch(db), QString()); // chips won at tables move no ledger row
            QVERIFY(!QFileInfo::exists(journal));
        }
    }

    // The tables give a player's chips part by part (a seat's stack, what it put in, a second
    // table), in any order: his parts in a currency add up, nothing and player 0 count for none.
    void partsOfChipsAtTablesAddUp()
    {
        QTemporaryDir dir;
        Database db(dir.path());
        QVERIFY(ledger::migrate(db));
        Wallet wallet;
        wallet.attach(&db);
        QList<Wallet::TableChips> parts;
        wallet.setTableSnapshot([&parts](QList<Wallet::TableChips>& out) { out += parts; });
        for (int p : {1, 2})
            for (int c : {chips, dollars})
                QVERIFY(wallet.grant(p, c, 1000, "bankroll"));
        QVERIFY(wallet.debit(1, chips, 500) && wallet.debit(2, chips, 300) && wallet.debit(1, dollars, 200));
        const auto check = [&](qint64 one, qint64 two) {
            const auto stored = ledger::loadBalances(db);
            for (const auto& [player, currency, units] : {std::tuple{1, chips, one}, {2, chips, two}, {1, dollars, qint64(200)}}) {
                QCOMPARE(wallet.held(Holder::atTables(player), currency), units);
                QCOMPARE(stored.value({Holder::atTables(player), currency}), units);
            }
            QCOMPARE(booksMismatch(db), QString());
        };
        parts = {{2, chips, 100}, {1, chips, 200}, {0, chips, 50}, {1, dollars, 200}, {2, chips, 0}, {1, chips, 300}, {2, chips, 200}};
        QVERIFY(wallet.flush());
        check(500, 300);
        // A hand at the second table: player 1 wins 120 of player 2's chips.
        parts = {{1, chips, 300}, {2, chips, 180}, {1, dollars, 200}, {1, chips, 320}};
        QVERIFY(wallet.keepInJournal());
        QVERIFY(wallet.flush());
        check(620, 180);
        // Player 2 leaves with his chips.
        QVERIFY(wallet.credit(2, chips, 180));
        parts = {{1, dollars, 200}, {1, chips, 620}};
        QVERIFY(wallet.flush());
        check(620, 0);
        QCOMPARE(wallet.balance(2, chips), 880);
    }

    // A player's chips at the tables are what the tables say at each flush, also when a
    // movement changed them since the last snapshot that gave the same figure, and nothing once
    // he left; the database holds the same.
    void chipsAtTablesFollowEverySnapshot()
    {
        QTemporaryDir dir;
        Database db(dir.path());
        QVERIFY(ledger::migrate(db));
        Wallet wallet;
        wallet.attach(&db);
        QHash<QPair<int, int>, qint64> atTables;
        wallet.setTableSnapshot(snapshotOf(atTables));
        QVERIFY(wallet.grant(1, chips, 1000, "bankroll"));
        const auto step = [&](qint64 tables) {
            QVERIFY(wallet.flush());
            QCOMPARE(wallet.held(Holder::atTables(1), chips), tables);
            QCOMPARE(wallet.held(Holder::atTables(1), chips), ledger::loadBalances(db).value({Holder::atTables(1), chips}));
        };
        QVERIFY(wallet.debit(1, chips, 300));
        atTables = {{{1, chips}, 300}};
        step(300);
        // A rebuy the table has not counted yet: its figure is the same as before.
        QVERIFY(wallet.debit(1, chips, 100));
        step(300);
        atTables = {{{1, chips}, 450}};
        step(450);
        step(450); // no change at all
        atTables.clear();
        QVERIFY(wallet.credit(1, chips, 450));
        step(0);
        QCOMPARE(wallet.balance(1, chips), 1000 - 400 + 450);
    }

    // The tables' journal or the log of a room whose file is gone is half a room: no new room
    // is made beside it, it is left as it is, and the room says which file is missing and what
    // is still there.
    void leftoversWithoutTheirFileAreHalfARoom_data()
    {
        QTest::addColumn<QStringList>("left");
        QTest::newRow("the tables' journal") << QStringList{"room.sqlite-tables"};
        QTest::newRow("the log") << QStringList{"room.sqlite-wal"};
        QTest::newRow("both") << QStringList{"room.sqlite-wal", "room.sqlite-tables"};
    }
    void leftoversWithoutTheirFileAreHalfARoom()
    {
        QFETCH(QStringList, left);
        QTemporaryDir dir;
        for (const QString& name : left) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        for (const auto ifMissing : {Database::IfMissing::create, Database::IfMissing::leave}) {
            Database db(dir.path(), ifMissing);
            QCOMPARE(db.fault(), Database::Fault::fileMissing);
            QVERIFY(!db.isOpen());
            const QString told = db.faultText().english();
            QVERIFY2(told.contains("room.sqlite is missing from the folder " + QDir::toNativeSeparators(dir.path())
                                   + ", though what belongs to it is still there (" + left.join(", ") + ")"),
                     qPrintable(told));
            Wallet wallet;
            wallet.attach(&db);
            QVERIFY(!wallet.move(Movement{Holder::world(), Holder::walletOf(1), dollars, 100, "deposit"}));
        }
        QDir::Filters files = QDir::Files | QDir::Hidden;
        QStringList expected = left;
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(files, QDir::Name), expected);
        for (const QString& name : left)
            QCOMPARE(QFileInfo(dir.filePath(name)).size(), 4);
    }

    // A failing check means damage only when SQLite found the file malformed: a check that could
    // not write its index or log on a (nearly) full disk is a full disk, and any other failure
    // (another program's lock, a read error with room to spare) a file that cannot be opened.
    void failedCheckIsToldByItsCause_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<qint64>("available");
        QTest::addColumn<int>("fault");
        using F = Database::Fault;
        const qint64 plenty = qint64(20) << 30;
        QTest::newRow("malformed") << 11 << plenty << int(F::damaged);
        QTest::newRow("malformed, on a full disk") << 11 << qint64(0) << int(F::damaged);
        QTest::newRow("not a database") << 26 << plenty << int(F::damaged);
        QTest::newRow("full") << 13 << plenty << int(F::diskFull);
        QTest::newRow("index not grown, disk full") << (10 | (19 << 8)) << qint64(0) << int(F::diskFull);
        QTest::newRow("index not grown, 4 KiB left") << (10 | (19 << 8)) << qint64(4096) << int(F::diskFull);
        QTest::newRow("index not grown, room to spare") << (10 | (19 << 8)) << plenty << int(F::cannotOpen);
        QTest::newRow("index not made, disk full") << (10 | (18 << 8)) << qint64(0) << int(F::diskFull);
        QTest::newRow("log not opened, disk full") << 14 << qint64(0) << int(F::diskFull);
        QTest::newRow("busy") << 5 << plenty << int(F::cannotOpen);
        QTest::newRow("locked, disk full") << 6 << qint64(0) << int(F::cannotOpen);
        QTest::newRow("free space unknown") << (10 | (19 << 8)) << qint64(-1) << int(F::cannotOpen);
    }
    void failedCheckIsToldByItsCause()
    {
        QFETCH(int, code);
        QFETCH(qint64, available);
        QFETCH(int, fault);
        QCOMPARE(int(Database::faultOfFailedCheck(code, available)), fault);
    }

    // A check that cannot write the file's index (the disk refuses to let it grow, as a full
    // disk does) is no damage: the file is not called damaged, is left byte for byte, nothing
    // is left beside it, and once the disk takes writes again the same room opens.
    void checkThatCannotWriteIsNoDamage()
    {
        QTemporaryDir dir;
        {
            Database db(dir.path());
            QVERIFY(ledger::migrate(db));
            Wallet wallet;
            wallet.attach(&db);
            QVERIFY(wallet.grant(1, dollars, 500, "bankroll"));
            QVERIFY(wallet.flush());
        }
        const QString path = dir.filePath("room.sqlite");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"room.sqlite"});
        {
            DiskRefusesToGrowFiles refusing;
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the room's data is left as it is"));
            Database db(dir.path());
            QVERIFY(!db.isOpen());
            QVERIFY2(db.fault() != Database::Fault::damaged, qPrintable(db.faultText().english()));
            QVERIFY2(!db.faultText().english().contains("damaged"), qPrintable(db.faultText().english()));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"room.sqlite"});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        Database again(dir.path());
        QVERIFY(again.isOpen());
        Wallet wallet;
        wallet.attach(&again);
        QCOMPARE(wallet.balance(1, dollars), 500);
    }

    // A write the disk refuses at the commit (where a full disk shows: the log grows) is told
    // by its cause, as a refusal gives it to the player, not as any failure; nothing of it is
    // kept, and the next write, with room on the disk, goes through.
    void refusedCommitSaysWhy()
    {
        QTemporaryDir dir;
        Database db(dir.path());
        QVERIFY(ledger::migrate(db));
        Wallet wallet;
        wallet.attach(&db);
        QVERIFY(wallet.grant(1, dollars, 500, "bankroll"));
        QVERIFY(wallet.flush());
        QVERIFY(db.exec("PRAGMA wal_checkpoint(TRUNCATE)")); // the log starts empty: the next commit grows it
        {
            DiskRefusesToGrowFiles refusing;
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("commit failed"));
            QVERIFY(!wallet.move(Movement{Holder::walletOf(1), Holder::walletOf(2), dollars, 200, "transfer"}));
        }
        QCOMPARE(wallet.refusal(), QString("the disk could not be written"));
        QCOMPARE(wallet.balance(1, dollars), 500);
        QCOMPARE(ledger::loadBalances(db).value({Holder::walletOf(1), dollars}), 500);
        QVERIFY(wallet.move(Movement{Holder::walletOf(1), Holder::walletOf(2), dollars, 200, "transfer"}));
        QCOMPARE(ledger::loadBalances(db).value({Holder::walletOf(2), dollars}), 200);
    }

    // An older room's accounts.json: imported once, every balance (chips at tables were counted
    // into them) and password kept, then kept aside and never read again.
    void oldDataFileIsImportedOnce()
    {
        QTemporaryDir dir;
        const auto hash = room::accounts::PasswordHash::create("old-secret-1", 1000);
        writeOldDataFile(dir.path(),
                         {QJsonObject{{"id", 501}, {"userName", "erin"}, {"email", "erin@demo.localhost"},
                                      {"password", hash.toString()}, {"balances", QJsonObject{{"16", 123457}, {"18", 0}}},
                                      {"selectedCurrency", 18}, {"excludedUntil", "2999-01-02T03:04:05Z"}},
                          QJsonObject{{"id", 502}, {"userName", "frank"}, {"email", "frank@demo.localhost"},
                                      {"password", hash.toString()}, {"balances", QJsonObject{{"18", qint64(9007199254740993)}}},
                                      {"selectedCurrency", 16}}});
        {
            room::accounts::AccountStore store(dir.path());
            QVERIFY(store.isReady());
            QCOMPARE(store.accountIDs(), (QList<int>{501, 502}));
            QVERIFY(store.authenticate("erin", "old-secret-1"));
            QCOMPARE(store.byID(501)->selectedCurrency, 18);
            QCOMPARE(store.byID(501)->excludedUntil, QDateTime(QDate(2999, 1, 2), QTime(3, 4, 5), Qt::UTC));
            Wallet wallet;
            wallet.attach(&store.database());
            QCOMPARE(wallet.balance(501, dollars), 123457);
            QCOMPARE(wallet.balance(501, chips), 0);
            QCOMPARE(wallet.balance(502, chips), 9007199254740993);
            QCOMPARE(ledgerMismatch(store.database()), QString());
        }
        QVERIFY(!QFile::exists(dir.path() + "/accounts.json"));
        QVERIFY(QFile::exists(dir.path() + "/accounts.json.imported"));
        // Put back, it is not read again: the database has the accounts.
        writeOldDataFile(dir.path(), {QJsonObject{{"id", 503}, {"userName", "gina"}, {"password", hash.toString()}}});
        room::accounts::AccountStore again(dir.path());
        QCOMPARE(again.accountIDs(), (QList<int>{501, 502}));
    }

    // An older room's accounts.json that cannot be taken whole (one id in text): no account is
    // made, the seed is not used, the file stays as it is and problem() says why; mended, every
    // account comes in with its balance.
    void oldDataFileIsTakenWholeOrNotAtAll()
    {
        QTemporaryDir dir;
        const auto hash = room::accounts::PasswordHash::create("old-secret-1", 1000);
        const QJsonObject erin{{"id", 501}, {"userName", "erin"}, {"password", hash.toString()},
                               {"balances", QJsonObject{{"16", 987654}}}};
        QJsonObject frank{{"id", "502"}, {"userName", "frank"}, {"password", hash.toString()},
                          {"balances", QJsonObject{{"16", 5000}}}};
        writeOldDataFile(dir.path(), {erin, frank});
        QFile f(dir.path() + "/accounts.json");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("account 2 \\(\"frank\"\\) has no valid id"));
            room::accounts::AccountStore store(dir.path());
            QVERIFY(!store.isReady());
            QVERIFY(store.accountIDs().isEmpty());
            QVERIFY(store.problem().english().contains("cannot be imported: account 2 (\"frank\") has no valid id"));
            QCOMPARE(store.database().value("SELECT COUNT(*) FROM ledger").toInt(), 0);
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        f.close();
        frank.insert("id", 502);
        writeOldDataFile(dir.path(), {erin, frank});
        room::accounts::AccountStore store(dir.path());
        QCOMPARE(store.problem(), QString());
        QCOMPARE(store.accountIDs(), (QList<int>{501, 502}));
        Wallet wallet;
        wallet.attach(&store.database());
        QCOMPARE(wallet.balance(501, dollars), 987654);
        QCOMPARE(wallet.balance(502, dollars), 5000);
    }

    // A file that opens but is not one this room can write: refused before anything is written,
    // the bytes left as they are, and every statement refused from then on.
    void unusableFileIsNeverWritten_data()
    {
        QTest::addColumn<QStringList>("make");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("feature");
        using F = Database::Fault;
        QTest::newRow("another program's database") << QStringList{"CREATE TABLE notes (id INTEGER PRIMARY KEY)"}
                                                     << int(F::foreign) << QString();
        QTest::newRow("a schema version in text")
            << QStringList{"CREATE TABLE schema_versions (feature TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL)",
                           "INSERT INTO schema_versions VALUES ('ledger', 'one')"}
            << int(F::damaged) << QString();
        QTest::newRow("a newer room's schema")
            << QStringList{"CREATE TABLE schema_versions (feature TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL)",
                           "INSERT INTO schema_versions VALUES ('notes', 7)"}
            << int(F::newer) << QString("notes");
    }
    void unusableFileIsNeverWritten()
    {
        QFETCH(QStringList, make);
        QFETCH(int, fault);
        QFETCH(QString, feature);
        QTemporaryDir dir;
        const QString path = dir.path() + "/room.sqlite";
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("PRAGMA journal_mode=WAL")); // as the room makes its files
            for (const QString& sql : make)
                QVERIFY2(q.exec(sql), qPrintable(sql));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("maker");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        {
            Database db(dir.path());
            if (!feature.isEmpty()) {
                QVERIFY(db.isOpen());
                QVERIFY(!db.migrate(feature, {{1, {"CREATE TABLE notes (id INTEGER PRIMARY KEY)"}}}));
            }
            QCOMPARE(int(db.fault()), fault);
            QVERIFY(!db.isOpen());
            QVERIFY(db.faultText().english().contains(QDir::toNativeSeparators(dir.path())));
            QVERIFY(!db.exec("CREATE TABLE more (id INTEGER)"));
            QVERIFY(!ledger::migrate(db));
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QVERIFY(!QFile::exists(path + "-wal"));
    }

    // A new room's file is whole the moment it has its name: no other name is left behind.
    void newRoomFileIsMadeWhole()
    {
        QTemporaryDir dir;
        {
            Database db(dir.path() + "/room");
            QVERIFY(db.isOpen());
            QCOMPARE(db.fault(), Database::Fault::none);
            QVERIFY(ledger::migrate(db));
        }
        QCOMPARE(QDir(dir.path() + "/room").entryList(QDir::Files), QStringList{"room.sqlite"});
        Database again(dir.path() + "/room");
        QVERIFY(again.isOpen());
        QCOMPARE(again.value("PRAGMA journal_mode").toString(), QString("wal"));
    }

private:
    QTemporaryDir seedDir;
};

int main(int argc, char** argv)
{
    if (argc == 5 && qstrcmp(argv[1], "--ledger-child") == 0) {
        QCoreApplication app(argc, argv);
        return runLedgerChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toULongLong(), QByteArray(argv[4]).toLongLong());
    }
    if (argc == 4 && qstrcmp(argv[1], "--table-child") == 0) {
        QCoreApplication app(argc, argv);
        return runTableChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    }
    QCoreApplication app(argc, argv);
    TestRoomStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_room_store.moc"
