#include "engine/room/RoomFixture.h"

#include "engine/core/Strings.h"
#include "engine/core/WarningMessage.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/MTTTableAssigned.h"
#include "engine/table/TableManager.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/lobby/LobbyJson.h"
#include "engine/room/lobby/TableDirectory.h"
#include "engine/room/table/SeatedTable.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"
#include "engine/room/tickets/TicketBook.h"
#include "engine/room/tournament/TournamentPlay.h"
#include "engine/room/tournament/TournamentService.h"
#include "engine/room/tournament/TournamentTableDealer.h"
#include "engine/protocol/Wire.h"
#include "engine/cashier/Ticket.h"
#include "engine/tournament/BlindInformation.h"
#include "engine/tournament/TournamentInfo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <limits>

using namespace roomtest;
using enum NotificationNames;
using namespace room::tournament;

namespace {
constexpr int kDollar = 16;
constexpr int kChips = 18;
constexpr int kAlice = 101;
constexpr int kBob = 102;     // holds one Sunday Major ticket
constexpr int kMajorTicket = 501;
constexpr int kSixMax = 2001;   // $5 + $0.50, 6 seats, 3 computer players registered
constexpr int kRunningSng = 2003;
constexpr int kMajor = 3001;
constexpr int kHourly = 3002;   // starts in 12 minutes, late registration 20, guarantee $200
constexpr int kFreeroll = 3004; // registration opens in 30 minutes, starts in 180
constexpr int kClub = 3006;     // private, "club-2026"

TournamentService& service(RoomFixture& f) { return *TournamentService::of(*f.room()); }

// Wallets (the house's included) and the tournaments' money, per currency.
qint64 moneyOf(RoomFixture& f, int currency)
{
    // The house pays its share of a pool from outside the room's books.
    return f.room()->wallet().total(currency) + service(f).heldMoney(currency) - f.room()->wallet().netInflow(currency);
}

PayoutTable table(QList<PayoutTier> tiers) { return PayoutTable{QStringLiteral("t"), std::move(tiers)}; }
} // namespace

class TestRoomTournament : public QObject {
    Q_OBJECT

    // A clock the test moves; the service looks at it only when told.
    struct Clock {
        QDateTime now = QDateTime::currentDateTimeUtc();
    };

    static void useClock(RoomFixture& f, const std::shared_ptr<Clock>& clock, int computerJoinMs = 0)
    {
        TournamentOptions o = service(f).options();
        o.now = [clock] { return clock->now; };
        o.tickMs = 0;
        o.computerJoinMs = computerJoinMs;
        o.infoIntervalMs = 0;
        service(f).setOptions(o);
    }

    // Tournaments of the test's own in a room that plays them without the live pace, on a held
    // clock (`adjust` changes the options further): the six-max's definition, one table of six,
    // with no computer players joining by themselves.
    static TournamentDef quietSixMax(RoomFixture& f, const std::function<void(TournamentOptions&)>& adjust = {})
    {
        useClock(f, std::make_shared<Clock>(), -1);
        TournamentService& s = service(f);
        TournamentOptions o = s.options();
        o.livePlay = false;
        if (adjust)
            adjust(o);
        s.setOptions(o);
        TournamentDef d = s.tournament(kSixMax)->def();
        d.maxEntries = 6;
        d.seatsPerTable = 6;
        d.computerPlayers = 0;
        return d;
    }

    // Tournament `id` made from `d`, entered by alice and five computer players and started, she
    // away from her seat; its play, or none when one of those steps failed.
    static TournamentPlay* startAwayWithFive(TournamentService& s, TournamentDef d, int id)
    {
        d.id = id;
        if (!s.addTournament(d) || !s.registerPlayer(d.id, kAlice).isEmpty())
            return nullptr;
        for (int i = 0; i < 5; ++i)
            if (!s.registerComputer(d.id))
                return nullptr;
        TournamentPlay* play = s.play(d.id);
        if (!play || !play->tableOf(kAlice))
            return nullptr;
        play->tableOf(kAlice)->setAway(kAlice, true);
        return play;
    }

    static void send(const QString& command, QJsonObject arguments)
    {
        Socket::shared()->send(command, std::move(arguments));
    }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qputenv("POKER_TEST", "1");
        RoomFixture::pristineFolder();
    }

    // Every tournament of the seed is run by the service with a structure and a payout table
    // whose shares add up to the whole pool.
    void seedTournamentsAreComplete()
    {
        const QJsonObject seed = room::accounts::AccountStore::loadSeed();
        const QList<TournamentDef> defs = tournamentsFromSeed(seed);
        QCOMPARE(defs.size(), seed.value("tournaments").toArray().size());
        for (const TournamentDef& d : defs) {
            QVERIFY2(d.structure.isValid() && d.payouts.isValid(), qPrintable(d.name));
            QVERIFY(d.bounty <= d.buyIn);
        }
        const auto club = std::find_if(defs.begin(), defs.end(), [](const TournamentDef& d) { return d.id == kClub; });
        QVERIFY(club->isPrivate());
        const auto bounty = std::find_if(defs.begin(), defs.end(), [](const TournamentDef& d) { return d.id == 3005; });
        QCOMPARE(bounty->bounty, 500);
    }

    void prizes_data()
    {
        QTest::addColumn<qint64>("pool");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QList<int>>("shares");
        QTest::addColumn<QList<qint64>>("amounts");
        const QList<int> three{5000, 3000, 2000};
        QTest::newRow("even") << qint64(1000) << 9 << three << QList<qint64>{500, 300, 200};
        QTest::newRow("rounding to the best places") << qint64(1001) << 9 << three << QList<qint64>{501, 300, 200};
        QTest::newRow("two units left") << qint64(1003) << 9 << QList<int>{3334, 3333, 3333} << QList<qint64>{335, 334, 334};
        QTest::newRow("fewer entries than places") << qint64(1000) << 2 << three << QList<qint64>{625, 375};
        QTest::newRow("one entry") << qint64(777) << 1 << three << QList<qint64>{777};
        QTest::newRow("empty pool") << qint64(0) << 9 << three << QList<qint64>{0, 0, 0};
        const qint64 huge = std::numeric_limits<qint64>::max() / 2 + 7;
        QTest::newRow("huge pool") << huge << 9 << QList<int>{10000} << QList<qint64>{huge};
    }

    // Places get their share rounded down, the units left over go to the best places, and the
    // amounts add up to the pool.
    void prizes()
    {
        QFETCH(qint64, pool);
        QFETCH(int, entries);
        QFETCH(QList<int>, shares);
        QFETCH(QList<qint64>, amounts);
        const QList<Prize> prizes = prizesFor(pool, entries, table({{1000, shares}}));
        QList<qint64> got;
        qint64 sum = 0;
        for (const Prize& p : prizes) {
            got << p.amount;
            sum += p.amount;
            QCOMPARE(p.place, int(got.size()));
        }
        QCOMPARE(got, amounts);
        QCOMPARE(sum, pool);
    }

    void blindStructure()
    {
        BlindStructure s{QStringLiteral("s"), 600, 2, 300, {{10, 20, 0}, {20, 40, 5}, {50, 100, 10}}};
        QCOMPARE(s.secondsBefore(0), 0);
        QCOMPARE(s.secondsBefore(1), 600);
        QCOMPARE(s.secondsBefore(2), 1500); // a break after every second level
        QCOMPARE(s.secondsBefore(4), 3000);
        QCOMPARE(s.level(2).bigBlind, 100);
        QCOMPARE(s.level(4).bigBlind, 400); // past the table the blinds double
        QCOMPARE(s.level(4).ante, 40);
        QCOMPARE(s.level(200).bigBlind > 0, true);
    }

    // Registering takes the buy-in and the fee once; unregistering gives back exactly that; the
    // lobby entry follows both.
    void registerAndUnregister()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        auto clock = std::make_shared<Clock>();
        useClock(f, clock, -1);
        const qint64 before = f.room()->wallet().balance(kAlice, kDollar);
        const qint64 total = moneyOf(f, kDollar);
        PokerFilters::shared()->mode = wire::LobbyMode::sitAndGo;
        Socket::shared()->getLobbyTables({}, wire::LobbyMode::sitAndGo);
        QTRY_VERIFY(TableManager::shared()->lobbyTable(kSixMax));
        const auto row = TableManager::shared()->lobbyTable(kSixMax);
        QCOMPARE(row->registrationValue(), 1);
        QCOMPARE(row->registrationState(), 2);

        Socket::shared()->toggleRegistrationForTournamentID(kSixMax, 1);
        QTRY_VERIFY(row->isRegistered);
        QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), before - 550);
        QTRY_COMPARE(UserManager::shared()->balanceUnits(kDollar), before - 550);
        QCOMPARE(row->registeredCount, 4);
        QCOMPARE(row->registrationState(), 3);
        QCOMPARE(row->registerButtonTitle(), String::unregister());
        QCOMPARE(moneyOf(f, kDollar), total);
        QCOMPARE(service(f).tournament(kSixMax)->prizePool, 4 * 500);

        Socket::shared()->toggleRegistrationForTournamentID(kSixMax, 0);
        QTRY_VERIFY(!row->isRegistered);
        QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), before);
        QTRY_COMPARE(UserManager::shared()->balanceUnits(kDollar), before);
        QCOMPARE(row->registeredCount, 3);
        QCOMPARE(moneyOf(f, kDollar), total);
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QJsonObject>("arguments");
        QTest::addColumn<QString>("reason");
        auto toggle = [](QJsonValue id, QJsonValue value) { return QJsonObject{{"tournamentID", id}, {"value", value}}; };
        const QString alice = "alice", pw = "river-alice-21";
        QTest::newRow("unknown tournament") << alice << pw << toggle(9999, 1) << "Unknown tournament.";
        QTest::newRow("negative id") << alice << pw << toggle(-2001, 1) << "Unknown tournament.";
        QTest::newRow("huge id") << alice << pw << toggle(1e300, 1) << "Unknown tournament.";
        QTest::newRow("fractional id") << alice << pw << toggle(2001.5, 1) << "Unknown tournament.";
        QTest::newRow("id as text") << alice << pw << toggle("2001", 1) << "Unknown tournament.";
        QTest::newRow("value 2") << alice << pw << toggle(kSixMax, 2) << "Unknown tournament.";
        QTest::newRow("value as text") << alice << pw << toggle(kSixMax, "1") << "Unknown tournament.";
        QTest::newRow("not registered") << alice << pw << toggle(kSixMax, 0) << "You are not registered for this tournament.";
        QTest::newRow("not open yet") << alice << pw << toggle(kFreeroll, 1) << "Registration is not open yet.";
        QTest::newRow("finished") << alice << pw << toggle(3005, 1) << "Registration is closed.";
        QTest::newRow("running without late registration") << alice << pw << toggle(kRunningSng, 1) << "Registration is closed.";
        QTest::newRow("private without its password") << alice << pw << toggle(kClub, 1)
                                                     << "This tournament is private: enter its password first.";
        QTest::newRow("not enough funds") << "dave" << "deal-dave-89" << toggle(kSixMax, 1) << "Not enough funds for the buy-in.";
    }

    // A bad or refused registration is answered with its reason and moves no money; the entry
    // the client flipped in hope is sent again as the room has it.
    void refusalsChangeNothing()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QJsonObject, arguments);
        QFETCH(QString, reason);
        RoomFixture f;
        QVERIFY(f.login(user, password));
        const qint64 dollars = moneyOf(f, kDollar), chips = moneyOf(f, kChips);
        const int me = UserManager::shared()->currentUserID();
        const qint64 mine = f.room()->wallet().balance(me, kDollar);
        f.recorder->clear();
        send("toggleRegistration", arguments);
        QTRY_COMPARE(f.recorder->count(warningMessage), 1);
        QCOMPARE(f.recorder->notes.at(f.recorder->events.indexOf(warningMessage)).model<WarningMessage>()->message, reason);
        QCOMPARE(moneyOf(f, kDollar), dollars);
        QCOMPARE(moneyOf(f, kChips), chips);
        QCOMPARE(f.room()->wallet().balance(me, kDollar), mine);
    }

    void registeringTwiceTakesOneBuyIn()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        useClock(f, std::make_shared<Clock>(), -1);
        const qint64 before = f.room()->wallet().balance(kAlice, kDollar);
        Socket::shared()->toggleRegistrationForTournamentID(kMajor, 1);
        Socket::shared()->toggleRegistrationForTournamentID(kMajor, 1); // a double click
        QTRY_COMPARE(f.recorder->count(warningMessage), 1);
        QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), before - 11000);
        QCOMPARE(service(f).tournament(kMajor)->entrantCount(), 25);
    }

    // A ticket of the tournament's kind enters the player instead of his money: the house puts
    // the buy-in into the pool and takes no fee; unregistering gives the ticket back. The
    // client's tickets follow every change.
    void registerWithATicket()
    {
        RoomFixture f;
        QVERIFY(f.login("bob", "turn-bob-34"));
        useClock(f, std::make_shared<Clock>(), -1);
        auto* book = room::tickets::TicketBook::of(*f.room());
        Tournament* major = service(f).tournament(kMajor);
        QTRY_COMPARE(UserManager::shared()->tickets.size(), 1);
        const auto ticket = UserManager::shared()->tickets.first();
        QCOMPARE(ticket->ticketID, kMajorTicket);
        QCOMPARE(ticket->name, QStringLiteral("Sunday Major"));
        QCOMPARE(ticket->quantity, 1);
        QCOMPARE(ticket->currencyID, kDollar);
        QCOMPARE(ticket->value, 100.0);
        const qint64 wallet = f.room()->wallet().balance(kBob, kDollar);
        const qint64 total = moneyOf(f, kDollar);
        const qint64 pool = major->prizePool;

        Socket::shared()->toggleRegistrationForTournamentID(kMajor, 1);
        Socket::shared()->toggleRegistrationForTournamentID(kMajor, 1); // a double click
        QTRY_COMPARE(f.recorder->count(warningMessage), 1);
        QVERIFY(major->isRegistered(kBob));
        QVERIFY(major->entrant(kBob)->paidWithTicket);
        QCOMPARE(book->quantity(kBob, kMajorTicket), 0);
        QTRY_VERIFY(!UserManager::shared()->containsTicketWithID(kMajorTicket));
        QVERIFY(UserManager::shared()->tickets.isEmpty());
        QCOMPARE(f.room()->wallet().balance(kBob, kDollar), wallet);
        QCOMPARE(major->prizePool, pool + 10000);
        QCOMPARE(service(f).moneyOwed(kBob, kDollar), 0);
        QCOMPARE(moneyOf(f, kDollar), total);

        Socket::shared()->toggleRegistrationForTournamentID(kMajor, 0);
        QTRY_VERIFY(UserManager::shared()->containsTicketWithID(kMajorTicket));
        QVERIFY(!major->isRegistered(kBob));
        QCOMPARE(book->quantity(kBob, kMajorTicket), 1);
        QCOMPARE(f.room()->wallet().balance(kBob, kDollar), wallet);
        QCOMPARE(major->prizePool, pool);
        QCOMPARE(moneyOf(f, kDollar), total);
    }

    // Once the tournament starts its tickets are used: the registration can no longer be taken
    // back and nothing comes back when the room closes. Before the start, a room that closes (or
    // was killed, its tickets still entered) gives the ticket back on its next run.
    void ticketsAtTheStartAndAfterARestart_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("killed");
        QTest::addColumn<int>("heldAfterwards");
        QTest::newRow("started") << true << false << 0;
        QTest::newRow("closed before the start") << false << false << 1;
        QTest::newRow("killed before the start") << false << true << 1;
    }
    void ticketsAtTheStartAndAfterARestart()
    {
        QFETCH(bool, started);
        QFETCH(bool, killed);
        QFETCH(int, heldAfterwards);
        RoomFixture f;
        QVERIFY(f.login("bob", "turn-bob-34"));
        auto clock = std::make_shared<Clock>();
        useClock(f, clock, -1);
        const qint64 total = moneyOf(f, kDollar);
        QCOMPARE(service(f).registerPlayer(kMajor, kBob), QString());
        QVERIFY(service(f).tournament(kMajor)->entrant(kBob)->paidWithTicket);
        if (started) {
            clock->now = clock->now.addSecs(91 * 60);
            service(f).tick();
            QVERIFY(service(f).tournament(kMajor)->hasStarted());
            QCOMPARE(service(f).unregisterPlayer(kMajor, kBob),
                     QStringLiteral("The tournament has started: the registration can no longer be cancelled."));
            QCOMPARE(room::tickets::TicketBook::of(*f.room())->quantity(kBob, kMajorTicket), 0);
            QCOMPARE(moneyOf(f, kDollar), total);
        }
        const QString folder = f.folder();
        Socket::resetShared(); // the room closes
        if (killed) {
            // As a room that was killed leaves it: the ticket still entered, its money outside.
            room::store::Database db(folder);
            QVERIFY(db.exec("UPDATE tickets_held SET quantity = 0 WHERE player_id = ? AND ticket_id = ?", {kBob, kMajorTicket}));
            QVERIFY(db.exec("INSERT INTO tickets_entries (tournament_id, player_id, ticket_id) VALUES (?, ?, ?)",
                            {kMajor, kBob, kMajorTicket}));
        }
        qputenv("POKER_ROOM_DIR", folder.toUtf8());
        room::Room again;
        QCOMPARE(room::tickets::TicketBook::of(again)->quantity(kBob, kMajorTicket), heldAfterwards);
        QCOMPARE(again.database().value("SELECT COUNT(*) FROM tickets_entries").toInt(), 0);
    }

    // A private tournament answers a subscription without the right password with
    // tournamentPasswordRequired, and with its details once the password is right; registration
    // needs the password first.
    void privateTournamentPassword()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        f.recorder->clear();
        Socket::shared()->subscribeToTournament(kClub, std::nullopt, true);
        QTRY_COMPARE(f.recorder->count(tournamentPasswordRequired), 1);
        QCOMPARE(f.recorder->notes.last().value<int>(), std::optional<int>(kClub));
        Socket::shared()->subscribeToTournament(kClub, QStringLiteral("club-2025"), true);
        QTRY_COMPARE(f.recorder->count(tournamentPasswordRequired), 2);
        QCOMPARE(f.recorder->count(tournamentInfoReceived), 0);
        Socket::shared()->subscribeToTournament(kClub, QStringLiteral("club-2026"), true);
        QTRY_COMPARE(f.recorder->count(tournamentInfoReceived), 1);
        const auto info = f.recorder->notes.at(f.recorder->events.indexOf(tournamentInfoReceived)).model<TournamentInfo>();
        QCOMPARE(info->tournamentID, kClub);
        QCOMPARE(info->players.size(), 5);
        // Accepted for the session: a later subscription needs no password.
        Socket::shared()->subscribeToTournament(kClub, std::nullopt, true);
        QTRY_COMPARE(f.recorder->count(tournamentInfoReceived), 2);
        const qint64 before = f.room()->wallet().balance(kAlice, kDollar);
        Socket::shared()->toggleRegistrationForTournamentID(kClub, 1);
        QTRY_COMPARE(f.recorder->count(tournamentInfoReceived), 3); // live details follow
        QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), before - 5500);
        QCOMPARE(f.recorder->count(warningMessage), 0);
    }

    // A private tournament's tables are watched by its entrants, in any session, and by a
    // player who gave its password in his; anybody else is asked for the password.
    void privateTournamentTablesAskThePassword_data()
    {
        QTest::addColumn<QString>("who");
        QTest::newRow("a stranger") << "stranger";
        QTest::newRow("a stranger with the password") << "password";
        QTest::newRow("an entrant, in a later session") << "entrant";
    }
    void privateTournamentTablesAskThePassword()
    {
        QFETCH(QString, who);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        TournamentDef d = quietSixMax(f);
        TournamentService& s = service(f);
        d.id = 2920;
        d.password = QStringLiteral("back-room");
        QVERIFY(s.addTournament(d));
        if (who == "entrant") {
            Socket::shared()->subscribeToTournament(d.id, d.password, true);
            QTRY_VERIFY(f.recorder->count(tournamentInfoReceived) >= 1);
            QCOMPARE(s.registerPlayer(d.id, kAlice), QString());
        }
        while (s.tournament(d.id)->entrantCount() < d.maxEntries)
            QVERIFY(s.registerComputer(d.id));
        QVERIFY(s.play(d.id) && !s.play(d.id)->tables().empty());
        TournamentTableDealer* table = s.play(d.id)->tables().begin()->second.get();
        if (who == "entrant") {
            Socket::shared()->logout();
            QTRY_VERIFY(!f.room()->sessionPlayerID());
            QVERIFY(f.login("alice", "river-alice-21"));
        } else if (who == "password") {
            Socket::shared()->subscribeToTournament(d.id, d.password, true);
            QTRY_VERIFY(f.recorder->count(tournamentInfoReceived) >= 1);
        }
        table->setWatched(false);
        f.recorder->clear();
        Socket::shared()->joinTable(table->tableID());
        if (who == "stranger") {
            QTRY_COMPARE(f.recorder->count(tournamentPasswordRequired), 1);
            QCOMPARE(f.recorder->notes.last().value<int>(), std::optional<int>(d.id));
            QVERIFY(!table->isWatched());
        } else {
            QTRY_VERIFY(table->isWatched());
            QTest::qWait(20);
            QCOMPARE(f.recorder->count(tournamentPasswordRequired), 0);
        }
    }

    // No two entrants of a field share a name, the seed's computer players and those registered
    // later alike, though the seed has fewer names than a large field has computer players.
    void entrantsReadApart()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        auto& s = service(f);
        const auto names = [&s](int id) {
            QStringList out;
            for (const auto& e : s.tournament(id)->entrants())
                out << e.name;
            return out;
        };
        for (const int id : {kMajor, 3003, 3005}) {
            const QStringList seeded = names(id);
            QVERIFY2(seeded.size() > 20, qPrintable(QString::number(id)));
            QCOMPARE(QSet<QString>(seeded.cbegin(), seeded.cend()).size(), seeded.size());
        }
        for (int i = 0; i < 30; ++i)
            QVERIFY(s.registerComputer(kMajor));
        const QStringList field = names(kMajor);
        QCOMPARE(field.size(), 54);
        QCOMPARE(QSet<QString>(field.cbegin(), field.cend()).size(), field.size());
        QVERIFY(field.contains(QStringLiteral("Mira 2")));
    }

    // A sit & go a player joins fills up with computer players and starts.
    void sitAndGoFillsAndStarts()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        useClock(f, std::make_shared<Clock>(), 0);
        const qint64 total = moneyOf(f, kDollar);
        PokerFilters::shared()->mode = wire::LobbyMode::sitAndGo;
        Socket::shared()->getLobbyTables({}, wire::LobbyMode::sitAndGo);
        QTRY_VERIFY(TableManager::shared()->lobbyTable(kSixMax));
        const auto row = TableManager::shared()->lobbyTable(kSixMax);
        Socket::shared()->toggleRegistrationForTournamentID(kSixMax, 1);
        QTRY_COMPARE(row->status, wire::TournamentStatus::running);
        QCOMPARE(row->registeredCount, 6);
        QVERIFY(row->isRegistered);
        QVERIFY(!row->canUnregister());
        QCOMPARE(row->registrationState(), 4);
        QCOMPARE(service(f).tournament(kSixMax)->prizePool, 6 * 500);
        QCOMPARE(moneyOf(f, kDollar), total);
        // Too late to leave.
        f.recorder->clear();
        Socket::shared()->toggleRegistrationForTournamentID(kSixMax, 0);
        QTRY_COMPARE(f.recorder->count(warningMessage), 1);
        QCOMPARE(moneyOf(f, kDollar), total);
        QVERIFY(service(f).tournament(kSixMax)->isRegistered(kAlice));
    }

    // A scheduled tournament opens registration, starts with late registration and closes it on
    // the room's clock; the house makes the pool up to the guarantee when registration closes.
    void scheduledTournamentFollowsTheClock()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        auto clock = std::make_shared<Clock>();
        useClock(f, clock, -1);
        TournamentService& s = service(f);
        const qint64 total = moneyOf(f, kDollar);
        clock->now = clock->now.addSecs(31 * 60);
        s.tick();
        QCOMPARE(s.tournament(kFreeroll)->status, 2);
        QCOMPARE(s.tournament(kHourly)->status, 3);
        QCOMPARE(s.tournament(kHourly)->prizePool, 11 * 300);
        Socket::shared()->toggleRegistrationForTournamentID(kHourly, 1); // late registration
        QTRY_VERIFY(s.tournament(kHourly)->isRegistered(kAlice));
        clock->now = clock->now.addSecs(20 * 60);
        s.tick();
        QCOMPARE(s.tournament(kHourly)->status, 4);
        QCOMPARE(s.tournament(kHourly)->prizePool, 20000);
        QCOMPARE(s.tournament(kHourly)->overlay, 20000 - 12 * 300);
        QCOMPARE(moneyOf(f, kDollar), total);
        // The freeroll starts with nobody: it is called off.
        clock->now = clock->now.addSecs(180 * 60);
        s.tick();
        QCOMPARE(s.tournament(kFreeroll)->status, 5);
        QVERIFY(s.tournament(kFreeroll)->cancelled);
    }

    // What sets a kind of tournament apart comes from its record, whatever else the seed says:
    // the same seed entry (a start time, late registration, a guarantee and a prize draw offered
    // to all) under each tab starts when full or at its time, keeps late entry open or not, and
    // pays the guarantee or the drawn prize; its tables are as large as its kind's.
    void tournamentKindDecidesStartLateEntryAndPool_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("startsWhenFull");
        QTest::addColumn<bool>("lateEntry");
        QTest::addColumn<qint64>("pool");
        QTest::addColumn<int>("seatsPerTable");
        QTest::newRow("sit & go") << wire::toInt(wire::LobbyMode::sitAndGo) << true << false << qint64(50000) << 4;
        QTest::newRow("scheduled") << wire::toInt(wire::LobbyMode::tournaments) << false << true << qint64(50000) << 9;
        QTest::newRow("prize draw") << wire::toInt(wire::LobbyMode::special) << true << false << qint64(10 * 1000) << 4;
    }
    void tournamentKindDecidesStartLateEntryAndPool()
    {
        QFETCH(int, tab);
        QFETCH(bool, startsWhenFull);
        QFETCH(bool, lateEntry);
        QFETCH(qint64, pool);
        QFETCH(int, seatsPerTable);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        auto clock = std::make_shared<Clock>();
        useClock(f, clock, -1);
        TournamentService& s = service(f);
        TournamentOptions o = s.options();
        o.livePlay = false;
        s.setOptions(o);
        const qint64 total = moneyOf(f, kDollar);
        const qint64 before = f.room()->wallet().balance(kAlice, kDollar);

        QJsonObject seed = room::accounts::AccountStore::loadSeed();
        seed.insert("tournaments", QJsonArray{QJsonObject{{"id", 2990}, {"name", "Kind"}, {"gameType", tab}, {"currencyID", kDollar},
                                                          {"buyIn", 1000}, {"fee", 100}, {"guarantee", 50000}, {"maxEntries", 4},
                                                          {"startsInMinutes", 10}, {"lateRegistrationMinutes", 30},
                                                          {"multipliers", QJsonArray{10}}}});
        const QList<TournamentDef> defs = tournamentsFromSeed(seed);
        QCOMPARE(defs.size(), 1);
        const TournamentDef& d = defs.first();
        QCOMPARE(d.seatsPerTable, seatsPerTable);
        QVERIFY(s.addTournament(d));
        QCOMPARE(f.room()->tableDirectory().tournament(d.id)->gameType, wire::LobbyMode(tab)); // listed under its tab
        Tournament* t = s.tournament(d.id);

        // Three of four entries: nothing starts; the fourth fills it.
        QCOMPARE(s.registerPlayer(d.id, kAlice), QString());
        QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), before - 1100);
        QVERIFY(s.registerComputer(d.id));
        QVERIFY(s.registerComputer(d.id));
        QVERIFY(!t->hasStarted());
        QVERIFY(s.registerComputer(d.id));
        QCOMPARE(t->hasStarted(), startsWhenFull);
        if (!startsWhenFull) {
            clock->now = clock->now.addSecs(10 * 60);
            s.tick();
        }
        QVERIFY(t->hasStarted());
        QCOMPARE(t->status, lateEntry ? status::lateRegistration : status::running);
        QCOMPARE(t->isRegistrationOpen(), lateEntry);

        // Registration over: the pool the payout table shares out.
        clock->now = clock->now.addSecs(31 * 60);
        s.tick();
        QCOMPARE(t->status, status::running);
        QCOMPARE(t->shownPrizePool(), pool);
        QCOMPARE(t->overlay, pool == 50000 ? 50000 - 4 * 1000 : 0);
        qint64 shared = 0;
        for (const Prize& p : t->prizes())
            shared += p.amount;
        QCOMPARE(shared, pool);
        QCOMPARE(moneyOf(f, kDollar), total);
    }

    // The blind schedule is the tournament's structure, with the breaks in the levels' starts.
    void blindScheduleFollowsTheStructure()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        f.recorder->clear();
        Socket::shared()->getBlindSchedule(kMajor);
        QTRY_COMPARE(f.recorder->count(blindScheduleReceived), 1);
        const auto schedule = f.recorder->notes.at(f.recorder->events.indexOf(blindScheduleReceived)).model<BlindSchedule>();
        const BlindStructure& structure = service(f).tournament(kMajor)->def().structure;
        QCOMPARE(schedule->tournamentID, kMajor);
        QCOMPARE(schedule->levels.size(), structure.levels.size());
        QCOMPARE(schedule->levels.at(0).smallBlind, 10);
        QCOMPARE(schedule->levels.at(5).ante, 10);
        QCOMPARE(schedule->levels.at(6).startsAfter, 65.0); // six levels of 10 minutes and a break of 5
        QCOMPARE(schedule->levels.at(1).startsAfter, 10.0);
    }

    void badTournamentCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QJsonObject>("arguments");
        QTest::newRow("schedule of an unknown id") << "getBlindSchedule" << QJsonObject{{"tournamentID", 77}};
        QTest::newRow("schedule without id") << "getBlindSchedule" << QJsonObject{};
        QTest::newRow("subscribe NaN") << "subscribeTournament"
                                       << QJsonObject{{"tournamentID", std::numeric_limits<double>::quiet_NaN()}, {"subscribe", true}};
        QTest::newRow("subscribe without flag") << "subscribeTournament" << QJsonObject{{"tournamentID", kMajor}};
        QTest::newRow("password as number") << "subscribeTournament"
                                            << QJsonObject{{"tournamentID", kClub}, {"subscribe", true}, {"password", 2026}};
    }

    void badTournamentCommands()
    {
        QFETCH(QString, command);
        QFETCH(QJsonObject, arguments);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        f.recorder->clear();
        send(command, arguments);
        QTRY_COMPARE(f.recorder->count(warningMessage), 1);
        QCOMPARE(f.recorder->count(tournamentInfoReceived) + f.recorder->count(blindScheduleReceived), 0);
        QVERIFY(!service(f).isSubscribed(kMajor) && !service(f).isSubscribed(kClub));
    }

    // A sit & go of computer players played to its winner: every place given once, in order of
    // going out, the chips at the tables always what was handed out, the blinds rising with the
    // clock, the tables balanced and broken as the field shrinks, the prize pool paid out to the
    // unit by the payout table and the money of the room unchanged.
    void computerSitAndGoToTheEnd_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("seats");
        QTest::addColumn<bool>("bounty");
        QTest::addColumn<qint64>("guarantee");
        QTest::newRow("six, one table") << 6 << 6 << false << qint64(0);
        QTest::newRow("thirty over four tables") << 30 << 9 << false << qint64(0);
        QTest::newRow("forty-five with bounties") << 45 << 6 << true << qint64(0);
        QTest::newRow("six under a guarantee") << 6 << 6 << false << qint64(100000);
    }
    void computerSitAndGoToTheEnd()
    {
        QFETCH(int, entries);
        QFETCH(int, seats);
        QFETCH(bool, bounty);
        QFETCH(qint64, guarantee);
        RoomFixture f;
        QVERIFY(f.waitConnected());
        auto clock = std::make_shared<Clock>();
        useClock(f, clock, -1);
        TournamentService& s = service(f);
        TournamentOptions o = s.options();
        o.livePlay = false;
        s.setOptions(o);
        TournamentDef d = s.tournament(kSixMax)->def();
        d.id = 2900;
        d.name = QStringLiteral("Test");
        d.maxEntries = entries;
        d.seatsPerTable = seats;
        d.startingChips = 1000;
        d.bounty = bounty ? 100 : 0;
        d.guarantee = guarantee;
        QVERIFY(s.addTournament(d));
        const qint64 money = moneyOf(f, kDollar);
        for (int i = 0; i < entries; ++i)
            QVERIFY(s.registerComputer(2900));
        Tournament* t = s.tournament(2900);
        QCOMPARE(t->status, 4);
        TournamentPlay* play = s.play(2900);
        QVERIFY(play);
        QCOMPARE(int(play->tables().size()), (entries + seats - 1) / seats);
        const qint64 pool = t->prizePool;
        const QList<Prize> prizes = t->prizes();
        const qint64 chips = qint64(entries) * d.startingChips;
        int lastLevel = 0;
        QString fault;
        const bool done = play->runToEnd([&] {
            clock->now = clock->now.addSecs(45);
            if (!play->isFinished() && play->chipsInPlay() != chips && fault.isEmpty())
                fault = QStringLiteral("%1 chips in play, %2 handed out").arg(play->chipsInPlay()).arg(chips);
            // Tables stay even: between rounds no two tables are more than one player apart.
            int least = 99, most = 0;
            for (const auto& [id, table] : play->tables()) {
                least = qMin(least, table->playerCount());
                most = qMax(most, table->playerCount());
            }
            if (!play->isFinished() && most - least > 1 && fault.isEmpty())
                fault = QStringLiteral("tables of %1 and %2 players").arg(least).arg(most);
            lastLevel = qMax(lastLevel, play->level());
        });
        QVERIFY(done);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(t->status, 5);
        QVERIFY(lastLevel > 0);
        QList<int> places;
        for (const Entrant& e : t->entrants())
            places << e.place;
        std::sort(places.begin(), places.end());
        QList<int> expected;
        for (int i = 1; i <= entries; ++i)
            expected << i;
        QCOMPARE(places, expected);
        // The house took every prize back (all players are computers); the pool is empty.
        QCOMPARE(t->prizePool, 0);
        QCOMPARE(t->bounties, 0);
        QCOMPARE(moneyOf(f, kDollar), money);
        qint64 paid = 0;
        for (const Prize& p : prizes)
            paid += p.amount;
        QCOMPARE(paid, pool);
        QCOMPARE(pool, qMax(guarantee, qint64(entries) * (d.buyIn - d.bounty)));
        // Finished, it still shows the pool and the prizes it paid: in its details and its lobby entry.
        const QJsonObject info = t->infoJson(clock->now);
        QCOMPARE(info.value("prizePool").toInteger(), pool);
        const QJsonArray shown = info.value("prizes").toArray();
        QCOMPARE(shown.size(), prizes.size());
        for (int i = 0; i < prizes.size(); ++i)
            QCOMPARE(shown.at(i).toObject().value("amount").toInteger(), prizes.at(i).amount);
        QCOMPARE(f.room()->tableDirectory().tournament(2900)->extra.value("prizePool").toInteger(), pool);
        if (bounty) {
            qint64 won = 0;
            for (const Entrant& e : t->entrants())
                won += e.bountyWon;
            QCOMPARE(won, qint64(entries - 1) * d.bounty);
        }
    }

    // The floor moves a player to another table between hands: he takes his chips with him; a
    // move that cannot be made (not seated, no such table, his own table, a full one) is refused
    // with a reason and changes nothing.
    void floorMovesAPlayer()
    {
        RoomFixture f;
        QVERIFY(f.waitConnected());
        useClock(f, std::make_shared<Clock>(), -1);
        TournamentService& s = service(f);
        TournamentOptions o = s.options();
        o.livePlay = false;
        s.setOptions(o);
        TournamentDef d = s.tournament(kSixMax)->def();
        d.id = 2901;
        d.maxEntries = 6;
        d.seatsPerTable = 4; // two tables of three
        QVERIFY(s.addTournament(d));
        for (int i = 0; i < 6; ++i)
            QVERIFY(s.registerComputer(2901));
        TournamentPlay* play = s.play(2901);
        QVERIFY(play && play->tables().size() == 2);
        TournamentTableDealer* a = play->tables().begin()->second.get();
        TournamentTableDealer* b = std::next(play->tables().begin())->second.get();
        const int mover = a->playerIDs().first();
        const qint64 chips = a->chipsOf(mover);
        const qint64 inPlay = play->chipsInPlay();
        QSignalSpy moved(play, &TournamentPlay::playerMoved);

        QVERIFY(!play->movePlayer(kAlice, b->tableID()).isEmpty());  // not in it
        QVERIFY(!play->movePlayer(mover, 999).isEmpty());            // no such table
        QVERIFY(!play->movePlayer(mover, a->tableID()).isEmpty());   // his own
        QCOMPARE(moved.count(), 0);
        QCOMPARE(play->movePlayer(mover, b->tableID()), QString());
        QCOMPARE(moved.count(), 1);
        QCOMPARE(play->tableOf(mover), b);
        QCOMPARE(b->chipsOf(mover), chips);
        QCOMPARE(s.tournament(2901)->entrant(mover)->tableID, b->tableID());
        QCOMPARE(a->playerCount(), 2);
        QCOMPARE(b->playerCount(), 4);
        QCOMPARE(play->chipsInPlay(), inPlay);
        const int other = a->playerIDs().first();
        QVERIFY(!play->movePlayer(other, b->tableID()).isEmpty()); // full
        QCOMPARE(play->tableOf(other), a);
        QCOMPARE(moved.count(), 1);
    }

    // A table broken up while the player only watches it: his window is told to go on at the
    // table that took its players, as a player moved from it is, and the room now shows him that
    // table.
    void watcherOfABrokenTableFollowsItsPlayers()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        TournamentDef d = quietSixMax(f);
        TournamentService& s = service(f);
        d.id = 2930;
        d.maxEntries = 7; // tables of four and three
        QVERIFY(s.addTournament(d));
        for (int i = 0; i < 7; ++i)
            QVERIFY(s.registerComputer(d.id));
        TournamentPlay* play = s.play(d.id);
        QVERIFY(play && play->tables().size() == 2);
        TournamentTableDealer* small = play->tables().begin()->second.get();
        TournamentTableDealer* big = std::next(play->tables().begin())->second.get();
        if (small->playerCount() > big->playerCount())
            std::swap(small, big);
        QCOMPARE(small->playerCount(), 3);
        const int smallID = small->tableID();
        const int bigID = big->tableID();
        Socket::shared()->joinTable(smallID);
        QTRY_VERIFY(small->isWatched());
        QTRY_VERIFY(TableManager::shared()->getActiveTable(smallID));
        f.recorder->clear();

        // One player of the other table goes: six are left, one table is enough, and the
        // watched one is broken up at its hand's end.
        big->unseat(big->playerIDs().first());
        play->afterHand(*small);
        QVERIFY(!play->table(smallID));
        QCOMPARE(big->playerCount(), 6);
        QTRY_COMPARE(f.recorder->count(tournamentTableAssigned), 1);
        const auto move = f.recorder->notes.at(f.recorder->events.indexOf(tournamentTableAssigned)).model<MTTTableAssigned>();
        QVERIFY(move);
        QCOMPARE(move->tournamentID, d.id);
        QCOMPARE(move->playerID, kAlice);
        QCOMPARE(move->oldTableID, smallID);
        QCOMPARE(move->newTableID, bigID);
        QVERIFY(big->isWatched());
        QVERIFY(!TableManager::shared()->getActiveTable(smallID));
        QVERIFY(TableManager::shared()->getActiveTable(bigID));
    }

    // A player out of chips while rebuys are open is offered one: he takes it (1) or declines
    // it (-1). Any other answer, a double rebuy included (none is offered), buys nothing and
    // leaves the offer standing.
    void rebuyOfferAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("taken") << 1 << "";
        QTest::newRow("declined") << -1 << "";
        QTest::newRow("double, not offered") << 2 << "There is nothing to buy now.";
        QTest::newRow("zero") << 0 << "There is nothing to buy now.";
        QTest::newRow("an amount") << 5000 << "There is nothing to buy now.";
    }
    void rebuyOfferAnswers()
    {
        QFETCH(int, answer);
        QFETCH(QString, refusal);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        // Everybody is all in on the blinds; the first rounds find her out of chips, offered a
        // rebuy, which holds the tournament up.
        TournamentDef d = quietSixMax(f);
        TournamentService& s = service(f);
        d.startingChips = 1;
        d.rebuy = {500, 1, 100};
        TournamentPlay* play = nullptr;
        TournamentTableDealer* table = nullptr;
        for (int attempt = 0; attempt < 5 && !table; ++attempt) {
            play = startAwayWithFive(s, d, 2910 + attempt);
            QVERIFY(play);
            play->runToEnd();
            if (play->tableOf(kAlice) && play->tableOf(kAlice)->chipsOf(kAlice) == 0)
                table = play->tableOf(kAlice);
        }
        QVERIFY(table);
        const Entrant* e = play->tournament().entrant(kAlice);
        const qint64 wallet = f.room()->wallet().balance(kAlice, kDollar);
        const int rebuys = e->rebuys;
        QCOMPARE(play->buyChips(kAlice, answer), refusal);
        if (answer == -1) {
            QVERIFY(e->place > 0);
            QCOMPARE(play->tableOf(kAlice), nullptr);
            QCOMPARE(e->rebuys, rebuys);
            return;
        }
        if (answer != 1) { // nothing bought, and the offer stands
            QCOMPARE(e->place, 0);
            QCOMPARE(table->chipsOf(kAlice), 0);
            QCOMPARE(e->rebuys, rebuys);
            QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), wallet);
            QCOMPARE(play->buyChips(kAlice, 1), QString());
        }
        QCOMPARE(e->place, 0);
        QCOMPARE(table->chipsOf(kAlice), 1);
        QCOMPARE(e->rebuys, rebuys + 1);
        QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), wallet - 500);
    }

    // A player who took a rebuy and is out of chips again has the whole time of his new offer:
    // the lapse of the offer he answered does not put him out.
    void secondRebuyOfferHasItsOwnTime()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        TournamentDef d = quietSixMax(f, [](TournamentOptions& o) { o.rebuyOfferSeconds = 2; });
        TournamentService& s = service(f);
        d.startingChips = 1;
        d.rebuy = {500, 1, 100};
        // Out of chips and offered a rebuy; false when she won or went out.
        const auto outOfChips = [](TournamentPlay* play) {
            play->runToEnd();
            return !play->isFinished() && play->tableOf(kAlice) && play->tableOf(kAlice)->chipsOf(kAlice) == 0
                && play->tournament().entrant(kAlice)->place == 0;
        };
        bool twice = false;
        for (int attempt = 0; attempt < 8 && !twice; ++attempt) {
            TournamentPlay* play = startAwayWithFive(s, d, 2930 + attempt);
            QVERIFY(play);
            if (!outOfChips(play))
                continue;
            QCOMPARE(play->buyChips(kAlice, 1), QString()); // the first offer, taken at once
            QTest::qWait(1000);
            if (!outOfChips(play))
                continue;
            twice = true;
            // The first offer's time runs out; the second one still stands.
            QTest::qWait(1500);
            const Entrant* e = play->tournament().entrant(kAlice);
            QCOMPARE(e->place, 0);
            QVERIFY(play->tableOf(kAlice));
            QCOMPARE(play->buyChips(kAlice, 1), QString());
            QCOMPARE(e->rebuys, 2);
        }
        QVERIFY(twice);
    }

    // The add-on is offered at the break and bought there; an answer after the break buys
    // nothing and takes no money.
    void addOnAnswers_data()
    {
        QTest::addColumn<int>("answeredAfter"); // seconds into the break
        QTest::addColumn<bool>("bought");
        QTest::newRow("at the break") << 10 << true;
        QTest::newRow("after the break") << 80 << false;
    }
    void addOnAnswers()
    {
        QFETCH(int, answeredAfter);
        QFETCH(bool, bought);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        const auto clock = std::make_shared<Clock>();
        useClock(f, clock, -1);
        TournamentService& s = service(f);
        TournamentDef d = s.tournament(kSixMax)->def();
        d.id = 2940;
        d.maxEntries = 3;
        d.seatsPerTable = 3;
        d.computerPlayers = 0;
        d.structure.levelSeconds = 60;
        d.structure.breakEvery = 1;
        d.structure.breakSeconds = 60; // the break: from 60 s to 120 s
        d.addOn = {300, 2000, 1};
        QVERIFY(s.addTournament(d));
        QCOMPARE(s.registerPlayer(d.id, kAlice), QString());
        QVERIFY(s.registerComputer(d.id));
        const QDateTime started = clock->now;
        QVERIFY(s.registerComputer(d.id)); // full: it starts, its first hand waits for the loop
        TournamentPlay* play = s.play(d.id);
        QVERIFY(play && play->tableOf(kAlice));
        clock->now = started.addSecs(70); // its first hand finds the break: the add-on is offered
        QTRY_VERIFY(play->onBreak() && play->tableOf(kAlice)->playerCount() == 3);
        QTest::qWait(50);
        clock->now = started.addSecs(60 + answeredAfter);
        const qint64 wallet = f.room()->wallet().balance(kAlice, kDollar);
        const qint64 chips = play->tableOf(kAlice)->chipsOf(kAlice);
        QCOMPARE(play->buyChips(kAlice, 1).isEmpty(), bought);
        QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), wallet - (bought ? 300 : 0));
        QCOMPARE(play->tableOf(kAlice)->chipsOf(kAlice), chips + (bought ? 2000 : 0));
        QCOMPARE(s.tournament(d.id)->entrant(kAlice)->addOnTaken, bought);
    }

    // A player registering late into a running tournament that nobody followed yet (as the room
    // starts it) is dealt in at the table he is seated at, without opening the tournament's window.
    void lateRegistrantIsDealtIn()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        TournamentService& s = service(f);
        constexpr int kNightOwl = 3003; // running, in late registration
        QCOMPARE(s.tournament(kNightOwl)->status, int(status::lateRegistration));
        TournamentPlay* play = s.play(kNightOwl);
        QVERIFY(play);
        QCOMPARE(play->handsPlayed(), 0);
        QCOMPARE(s.registerPlayer(kNightOwl, kAlice), QString());
        QVERIFY(play->tableOf(kAlice));
        QTRY_VERIFY(play->handsPlayed() > 0);
    }

    // Another player logging in on the link hears nothing of the tournament tables the last one
    // watched: when the last one's table is broken up, no window opens for the new player on the
    // table that took its players.
    void nextPlayerOnTheLinkInheritsNoTournamentTable()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        TournamentDef d = quietSixMax(f);
        TournamentService& s = service(f);
        d.id = 2970;
        d.maxEntries = 7; // two tables
        QVERIFY(s.addTournament(d));
        QCOMPARE(s.registerPlayer(d.id, kAlice), QString());
        for (int i = 0; i < 6; ++i)
            QVERIFY(s.registerComputer(d.id));
        TournamentPlay* play = s.play(d.id);
        QVERIFY(play && play->tables().size() == 2);
        TournamentTableDealer* hers = play->tableOf(kAlice);
        TournamentTableDealer* other = nullptr;
        for (const auto& [id, t] : play->tables())
            if (t.get() != hers)
                other = t.get();
        while (hers->playerCount() >= other->playerCount()) // hers is the one to go
            QCOMPARE(play->movePlayer(hers->playerIDs().last() == kAlice ? hers->playerIDs().first() : hers->playerIDs().last(),
                                      other->tableID()),
                     QString());
        QVERIFY(hers->isWatched());

        QVERIFY(f.login("bob", "turn-bob-34"));
        QVERIFY(!hers->isWatched());
        f.recorder->clear();
        other->unseat(other->playerIDs().first()); // six are left for one table
        const int hersID = hers->tableID();
        play->afterHand(*hers);
        QVERIFY(!play->table(hersID));
        QTest::qWait(50);
        QCOMPARE(f.recorder->count(activeTablesChanged), 0);
        QCOMPARE(f.recorder->count(tournamentTableAssigned), 0);
    }

    // A player out during late registration: the lobby offers him another entry only when the
    // tournament has a re-entry left for him, and the room takes it; without one the lobby keeps
    // him registered, its button showing where he finished (not "Registered", as if he still
    // played), and a registration asked for all the same is refused saying why.
    void bustedPlayerIsOfferedOnlyAnEntryHeMayTake_data()
    {
        QTest::addColumn<int>("reEntries");
        QTest::newRow("a re-entry left") << 1;
        QTest::newRow("no re-entry") << 0;
    }
    void bustedPlayerIsOfferedOnlyAnEntryHeMayTake()
    {
        QFETCH(int, reEntries);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        TournamentDef d = quietSixMax(f);
        TournamentService& s = service(f);
        d.kind = wire::tournamentKind(wire::LobbyMode::tournaments);
        d.maxEntries = 60;
        d.seatsPerTable = 9;
        d.startsIn = 0;
        d.lateRegistrationSeconds = 3600;
        d.startingChips = 1; // all in on the blinds: she is soon out, or the winner
        d.reEntries = reEntries;
        std::optional<bool> offered;
        QString answer;
        QString title;
        int place = 0;
        for (int attempt = 0; attempt < 8 && !offered; ++attempt) {
            d.id = 2960 + 10 * reEntries + attempt;
            QVERIFY(s.addTournament(d));
            QCOMPARE(s.registerPlayer(d.id, kAlice), QString());
            for (int i = 0; i < 8; ++i)
                QVERIFY(s.registerComputer(d.id));
            s.tick();
            Tournament* t = s.tournament(d.id);
            TournamentPlay* play = s.play(d.id);
            QVERIFY(play && play->tableOf(kAlice) && t->status == status::lateRegistration);
            play->tableOf(kAlice)->setAway(kAlice, true);
            play->runToEnd([&] {
                if (offered || !t->entrant(kAlice)->isOut() || t->status != status::lateRegistration)
                    return;
                QCoreApplication::processEvents(); // the lobby's entry follows the play
                const QJsonObject row = room::lobby::tournamentJson(*f.room()->tableDirectory().tournament(d.id),
                                                                    QDateTime::currentDateTimeUtc(), kAlice);
                offered = !row.value("isRegistered").toBool();
                title = LobbyTable::fromJson(row, nullptr, {})->registerButtonTitle();
                place = t->entrant(kAlice)->place;
                answer = s.registerPlayer(d.id, kAlice).english();
            });
        }
        QVERIFY(offered);
        QCOMPARE(*offered, reEntries > 0);
        QCOMPARE(title, reEntries > 0 ? String::register_() : String::tournamentYourPlace().arg(place));
        QCOMPARE(answer, reEntries > 0 ? QString() : QStringLiteral("You are out of this tournament and have no re-entry left."));
    }

    // A player in a sit & go with computer players: he is seated and hears his table; the
    // tournament plays on his moves and, when he is out or wins, his prize lands in his wallet
    // by the payout table, to the unit.
    void playerFinishesInTheMoney()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        const auto clock = std::make_shared<Clock>();
        useClock(f, clock, 0);
        TournamentService& s = service(f);
        const qint64 money = moneyOf(f, kDollar);
        const qint64 before = f.room()->wallet().balance(kAlice, kDollar);
        f.recorder->clear();
        QCOMPARE(s.registerPlayer(kSixMax, kAlice), QString());
        QTRY_COMPARE(s.tournament(kSixMax)->status, 4);
        QTRY_COMPARE(f.recorder->count(activeTablesChanged), 1);
        TournamentTableDealer* table = s.play(kSixMax)->tableOf(kAlice);
        QVERIFY(table && table->isWatched());
        const int tableID = table->tableID();
        // Alice lets her time run out once: from then on her moves are made for her.
        room::table::TableService::of(*f.room())->options.turnSeconds = 1;
        room::table::TableService::of(*f.room())->options.tickMs = 1;
        // The blinds rise a level a second, so that the tournament ends soon.
        QTimer hours;
        connect(&hours, &QTimer::timeout, this, [clock] { clock->now = clock->now.addSecs(60); });
        hours.start(100);
        QTRY_VERIFY_WITH_TIMEOUT(s.tournament(kSixMax)->status == 5, 60000);
        const Entrant* alice = s.tournament(kSixMax)->entrant(kAlice);
        QVERIFY(alice->place >= 1 && alice->place <= 6);
        // Her table heard where she finished, and that no clock runs any more.
        const auto model = TableManager::shared()->getActiveTable(tableID);
        QVERIFY(model && model->summary);
        QTRY_COMPARE(model->summary->myPosition, std::optional<int>(alice->place));
        QTRY_COMPARE(model->summary->status, wire::TournamentStatus::finished);
        QCOMPARE(model->summary->secondsToBreak, 0);
        QCOMPARE(model->summary->secondsToBlindIncrease, 0);
        // The lobby no longer marks her as registered in the tournament she finished.
        QVERIFY(!room::lobby::tournamentJson(*f.room()->tableDirectory().tournament(kSixMax), clock->now, kAlice)
                     .value("isRegistered").toBool());
        const QList<Prize> prizes = prizesFor(6 * 500, 6, s.tournament(kSixMax)->def().payouts);
        const qint64 prize = alice->place <= prizes.size() ? prizes.at(alice->place - 1).amount : 0;
        QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), before - 550 + prize);
        QCOMPARE(moneyOf(f, kDollar), money);
        // Her tournament hands are in her hand history, newest first, each with its replay.
        const auto hands = room::table::TableService::of(*f.room())->history(kAlice);
        QVERIFY(!hands.isEmpty());
        for (const auto* h : hands) {
            QCOMPARE(h->tableName, s.tournament(kSixMax)->def().name);
            QCOMPARE(h->cards.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 2);
            QVERIFY(!h->replay.isEmpty() && !h->details.isEmpty());
            // Its stacks replay as tournament chips, not as the buy-in's dollars.
            const int currency = room::table::TableService::unpackReplay(h->replay).first.value("currencyID").toInt();
            QVERIFY(f.room()->accountStore().currency(currency) && f.room()->accountStore().currency(currency)->tourney);
        }
        for (qsizetype i = 1; i < hands.size(); ++i)
            QVERIFY(hands.at(i - 1)->handNumber > hands.at(i)->handNumber);
    }

    // A pot won without a showdown at a tournament table offers to show the hand, as at a cash
    // table, for no longer than the pause before the next hand, and the answer shows it; an
    // answer for another hand, or a no, shows nothing.
    void winnerShowsHisHand()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        const auto clock = std::make_shared<Clock>();
        useClock(f, clock, 0);
        f.room()->setActionDelay(400);          // two seconds between hands
        f.room()->setComputerThinkTime(60'000); // the computer players move only when told here
        TournamentService& s = service(f);
        QCOMPARE(s.registerPlayer(kSixMax, kAlice), QString());
        QTRY_COMPARE(s.tournament(kSixMax)->status, 4);
        TournamentTableDealer* table = nullptr;
        QTRY_VERIFY((table = s.play(kSixMax)->tableOf(kAlice)) && table->inHand());
        const int tableID = table->tableID();
        QList<QJsonObject> heard;
        QObject listening;
        connect(f.room(), &room::Room::message, &listening, [&heard, tableID](const QJsonObject& m) {
            if (m.value("type").toString() == QLatin1String("game") && m.value("tableID").toInt() == tableID)
                heard << m;
        });
        const auto offers = [&heard] {
            return std::count_if(heard.cbegin(), heard.cend(), [](const QJsonObject& m) { return m.value("op").toString() == QLatin1String("showCards"); });
        };
        // Everyone folds to alice, who checks or calls.
        constexpr wire::Action fold = wire::Action::fold, check = wire::Action::check, call = wire::Action::call;
        const auto everyoneFolds = [table] {
            while (table->inHand()) {
                const int seat = table->dealer().seatToMove();
                if (seat < 0)
                    return false;
                const int id = table->state().seats[std::size_t(seat)].playerID;
                if (id == kAlice ? !table->act(id, check, 0) && !table->act(id, call, 0) : !table->act(id, fold, 0))
                    return false;
            }
            return true;
        };
        QVERIFY(everyoneFolds());
        QTRY_COMPARE(offers(), 1);
        const auto offer = std::find_if(heard.cbegin(), heard.cend(), [](const QJsonObject& m) { return m.value("op").toString() == QLatin1String("showCards"); });
        QCOMPARE(offer->value("value").toInt(), 2);
        const qint64 hand = table->state().handNumber;
        const int seat = table->seatOf(kAlice);
        const auto answer = [tableID](qint64 handNumber, int value) {
            send(QStringLiteral("showCards"), {{"tableID", tableID}, {"handNumber", handNumber}, {"value", value}});
        };
        heard.clear();
        answer(hand - 1, 1);
        answer(hand, 0);
        answer(hand, 1);
        QTRY_VERIFY(table->state().hand[std::size_t(seat)].shown);
        const auto shown = [&heard] {
            return int(std::count_if(heard.cbegin(), heard.cend(), [](const QJsonObject& m) {
                return m.value("op").toString() == QLatin1String("cards") && m.value("playerID").toInt() == kAlice;
            }));
        };
        // The cards reach the table after the seat is marked shown: wait for them, then make sure
        // they came once.
        QTRY_COMPARE(shown(), 1);
        answer(hand, 1); // once shown, shown
        QVERIFY(!table->showCards(kAlice, hand, 1));
        QTest::qWait(100);
        QCOMPARE(shown(), 1);
    }

    // A move the room cannot take is refused with the same words at a cash table and at a
    // tournament's table, in the table's window, and changes nothing.
    void refusedMovesReadTheSameAtEveryTable_data()
    {
        QTest::addColumn<bool>("tournament");
        QTest::addColumn<int>("action");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("refusal");
        const int raise = wire::toInt(wire::Action::raise);
        const struct {
            const char* name;
            int action;
            double amount;
            const char* refusal;
        } faults[] = {
            {"negative amount", raise, -5, "Invalid amount."},
            {"fractional amount", raise, 20.5, "Invalid amount."},
            {"amount beyond any stack", raise, 2e18, "Invalid amount."},
            {"number of no action", 99, 0, "Unknown action."},
            {"forced bet", wire::toInt(wire::Action::bigBlind), 10, "Unknown action."},
        };
        for (const auto& f : faults) {
            QTest::addRow("cash table: %s", f.name) << false << f.action << f.amount << QString::fromLatin1(f.refusal);
            QTest::addRow("tournament table: %s", f.name) << true << f.action << f.amount << QString::fromLatin1(f.refusal);
        }
    }
    void refusedMovesReadTheSameAtEveryTable()
    {
        QFETCH(bool, tournament);
        QFETCH(int, action);
        QFETCH(double, amount);
        QFETCH(QString, refusal);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        useClock(f, std::make_shared<Clock>(), 0);
        f.room()->setComputerThinkTime(60'000); // the computer players move only when told here
        room::table::SeatedTable* table = nullptr;
        if (tournament) {
            QCOMPARE(service(f).registerPlayer(kSixMax, kAlice), QString());
            TournamentTableDealer* t = nullptr;
            QTRY_VERIFY((t = service(f).play(kSixMax) ? service(f).play(kSixMax)->tableOf(kAlice) : nullptr) && t->inHand());
            table = t;
        } else {
            auto* tables = room::table::TableService::of(*f.room());
            room::table::TableDef d;
            d.id = 961;
            d.seats = 2;
            d.computerPlayers = 1;
            d.smallBlind = 5;
            d.bigBlind = 10;
            d.minBuyIn = 100;
            d.maxBuyIn = 1000;
            d.currencyID = kChips;
            tables->addDefinition(d);
            f.room()->wallet().setBalance(kAlice, kChips, 10'000);
            room::table::TableDealer* t = tables->table(d.id);
            QVERIFY(t && t->takeSeat(kAlice, 0) && t->buyChips(kAlice, 500));
            QTRY_VERIFY(t->handInProgress());
            table = t;
        }
        // The others move until it is alice's turn.
        const int mine = table->seatOf(kAlice);
        QTRY_VERIFY(table->seatToMove() >= 0);
        while (table->seatToMove() != mine) {
            const int id = table->state().seats[std::size_t(table->seatToMove())].playerID;
            QVERIFY(table->act(id, wire::Action::call, 0) || table->act(id, wire::Action::check, 0));
        }
        QList<QJsonObject> heard;
        QObject listening;
        connect(f.room(), &room::Room::message, &listening, [&heard](const QJsonObject& m) {
            const QString type = m.value("type").toString();
            if (type == QLatin1String("warning") || (type == QLatin1String("game") && m.value("op").toString() == QLatin1String("warning")))
                heard << m;
        });
        const qint64 stack = table->state().stackOf(mine);
        send(QStringLiteral("playerAction"), {{"tableID", table->tableID()}, {"action", action}, {"amount", amount}});
        QTRY_COMPARE(heard.size(), 1);
        QCOMPARE(heard.first().value("type").toString(), QString("game"));
        QCOMPARE(heard.first().value("tableID").toInt(), table->tableID());
        QCOMPARE(heard.first().value("message").toString(), refusal);
        QCOMPARE(table->seatToMove(), mine);
        QCOMPARE(table->state().stackOf(mine), stack);
        QTest::qWait(20);
        QCOMPARE(heard.size(), 1);
    }

    // The room closes with registrations for tournaments that have not started: the buy-ins
    // are back in the wallets when it starts again.
    void closingRefundsRegistrations()
    {
        qint64 before = 0;
        QString folder;
        {
            RoomFixture f;
            QVERIFY(f.login("alice", "river-alice-21"));
            before = f.room()->wallet().balance(kAlice, kDollar);
            QCOMPARE(service(f).registerPlayer(kMajor, kAlice), QString());
            QCOMPARE(service(f).moneyOwed(kAlice, kDollar), 11000);
            folder = f.folder();
            Socket::resetShared(); // the room closes
            room::store::Database reopened(folder);
            QCOMPARE(room::store::ledger::loadBalances(reopened).value({room::store::Holder::walletOf(kAlice), kDollar}), before);
        }
    }

    // A registration the room's file cannot take (read-only here, a full disk alike) is refused
    // with that cause, not as a lack of funds, and takes nothing.
    void registrationTheFileRefusesNamesTheCause()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        useClock(f, std::make_shared<Clock>(), -1);
        const qint64 before = f.room()->wallet().balance(kAlice, kDollar);
        QVERIFY(f.room()->database().exec("PRAGMA query_only = 1"));
        QCOMPARE(service(f).registerPlayer(kSixMax, kAlice),
                 QStringLiteral("The registration could not be recorded: the room's data file is read-only. Nothing was taken."));
        QVERIFY(!service(f).tournament(kSixMax)->isRegistered(kAlice));
        QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), before);
        QVERIFY(f.room()->database().exec("PRAGMA query_only = 0"));
        QCOMPARE(service(f).registerPlayer(kSixMax, kAlice), QString());
    }

    // A cancellation the room's file cannot take leaves the entry, the pool and the wallet as
    // they were and says so; once the file takes it, it goes through.
    void unregistrationTheFileRefusesChangesNothing()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        useClock(f, std::make_shared<Clock>(), -1);
        const qint64 before = f.room()->wallet().balance(kAlice, kDollar);
        QCOMPARE(service(f).registerPlayer(kSixMax, kAlice), QString());
        const Tournament* t = service(f).tournament(kSixMax);
        const qint64 pool = t->prizePool, paid = f.room()->wallet().balance(kAlice, kDollar);
        QVERIFY(f.room()->database().exec("PRAGMA query_only = 1"));
        QCOMPARE(service(f).unregisterPlayer(kSixMax, kAlice),
                 QStringLiteral("The registration could not be cancelled. Nothing was changed."));
        QVERIFY(t->isRegistered(kAlice));
        QCOMPARE(t->prizePool, pool);
        QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), paid);
        QVERIFY(f.room()->database().exec("PRAGMA query_only = 0"));
        QCOMPARE(service(f).unregisterPlayer(kSixMax, kAlice), QString());
        QVERIFY(!t->isRegistered(kAlice));
        QCOMPARE(t->prizePool, pool - 500);
        QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), before);
    }

    // The room killed at each stage of a tournament (its files copied as they are at that
    // moment, without its close) gives, on its next start, what its orderly close would have:
    // the buy-in and the fee before the start, the player's share of the pool by his chips after
    // it, and nothing twice.
    void killedRoomGivesWhatTheCloseWould_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::newRow("registered, not started") << "registered";
        QTest::newRow("registered again after unregistering") << "again";
        QTest::newRow("started, before the first hand") << "started";
        QTest::newRow("hands played") << "hands";
        QTest::newRow("late registration") << "late";
    }
    void killedRoomGivesWhatTheCloseWould()
    {
        QFETCH(QString, stage);
        QTemporaryDir killed;
        qint64 expected = 0;
        qint64 before = 0;
        {
            RoomFixture f;
            QVERIFY(f.login("alice", "river-alice-21"));
            const auto clock = std::make_shared<Clock>();
            useClock(f, clock, -1);
            TournamentService& s = service(f);
            room::Wallet& wallet = f.room()->wallet();
            before = wallet.balance(kAlice, kDollar);
            int id = kSixMax;
            if (stage == "late") {
                id = kHourly;
                clock->now = clock->now.addSecs(13 * 60);
                s.tick();
                QCOMPARE(s.tournament(id)->status, 3);
            }
            QCOMPARE(s.registerPlayer(id, kAlice), QString());
            if (stage == "again") {
                QCOMPARE(s.unregisterPlayer(id, kAlice), QString());
                QCOMPARE(s.registerPlayer(id, kAlice), QString());
            }
            if (stage == "started" || stage == "hands") {
                while (!s.tournament(id)->isFull())
                    QVERIFY(s.registerComputer(id));
                QVERIFY(s.tournament(id)->hasStarted());
            }
            if (stage == "hands") {
                room::table::TableService::of(*f.room())->options.turnSeconds = 1;
                room::table::TableService::of(*f.room())->options.tickMs = 1;
                QTRY_VERIFY_WITH_TIMEOUT(s.play(id)->handsPlayed() >= 3 || s.tournament(id)->entrant(kAlice)->isOut(), 30000);
            }
            // The orderly close would give her this.
            expected = wallet.balance(kAlice, kDollar) + s.moneyOwed(kAlice, kDollar);
            if (stage == "registered" || stage == "again")
                QCOMPARE(expected, before);
            else if (!s.tournament(id)->entrant(kAlice)->isOut())
                QVERIFY(s.moneyOwed(kAlice, kDollar) > 0);
            for (const QString suffix : {"", "-wal"})
                if (QFile::exists(f.folder() + "/room.sqlite" + suffix))
                    QVERIFY(QFile::copy(f.folder() + "/room.sqlite" + suffix, killed.path() + "/room.sqlite" + suffix));
        }
        qputenv("POKER_ROOM_DIR", killed.path().toUtf8());
        {
            room::Room again;
            QCOMPARE(again.dataProblem(), QString());
            QCOMPARE(again.wallet().balance(kAlice, kDollar), expected);
            QCOMPARE(again.database().value("SELECT COUNT(*) FROM closing_shares").toInt(), 0);
        }
        // Given once: a second start gives nothing more.
        room::Room third;
        QCOMPARE(third.wallet().balance(kAlice, kDollar), expected);
    }
};

QTEST_MAIN(TestRoomTournament)
#include "tst_room_tournament.moc"
