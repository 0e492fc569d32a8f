#pragma once

// A seeded storm of hostile commands against local rooms whose tables all play at full speed,
// with a money audit after every command: per currency, the wallets, the chips at tables, the
// money tournaments hold and the pending withdrawals, less what came in from outside, never
// change; every player's balance survives a restart of the room, and the room's database
// balances its books. Shared by the
// room's tests (a short storm) and bench/bench_room_storm (a long one).

#include "engine/room/Room.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/cashier/CashierService.h"
#include "engine/room/lobby/TableDirectory.h"
#include "engine/room/store/Database.h"
#include "engine/room/store/Ledger.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"
#include "engine/room/tickets/TicketBook.h"
#include "HandMadePng.h"
#include "engine/room/tournament/TournamentService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <random>

namespace roomstorm {

struct Login {
    int id;
    const char* user;
    const char* password;
    const char* email;
};
// The demo accounts of the room's seed (dave can hardly buy in anywhere).
inline constexpr Login kLogins[] = {{101, "alice", "river-alice-21", "alice@demo.localhost"},
                                    {102, "bob", "turn-bob-34", "bob@demo.localhost"},
                                    {103, "carol", "flop-carol-55", "carol@demo.localhost"},
                                    {104, "dave", "deal-dave-89", "dave@demo.localhost"}};

inline const QStringList& knownCommands()
{
    static const QStringList names{
        "login", "resumeSession", "logout", "forgotPassword", "selectCurrency", "resetPassword", "selfExclusion",
        "getLobbyTables", "subscribeLiveLobbySelected", "joinWaitingList", "getMixedDetails", "getCasinoAuthToken",
        "invalidateCasinoAuthToken", "joinTable", "getTableDetails", "leaveTable", "takeSeat", "buyChips",
        "changeTableStatus", "playerAction", "setPreAction", "setRunItTwice", "postBigBlind", "askRabbitHunting",
        "tipUpgrade", "tipChange", "showCards", "returnCards", "setStraddle", "chat", "getHandHistory", "getReplayer",
        "subscribeTournament", "getBlindSchedule", "toggleRegistration",
        "setRunItTwiceDefault", "setAutoMuck", "sendSMSCode", "verifySMS", "uploadDocument", "checkPromoCode",
        "getChatLobby", "chatLobby", "setNote", "setNoteColor",
        "unlockGift",
        "getTransactionHistory", "deposit", "withdraw", "cancelWithdrawal", "sendMoney",
        "uploadAvatar", "avatarImage"};
    return names;
}

// A sound 2 x 2 PNG, written by hand (the room's tests need no image library for it).
inline QByteArray tinyPng()
{
    return roomtest::handMadePng(2, 2, QByteArray(2 * (1 + 2 * 4), '\0'));
}

class RoomStorm {
public:
    // A room in a folder of its own, from the built-in seed with a cheaper password hash so that
    // logins can be part of the storm.
    explicit RoomStorm(std::uint64_t seed) : rng_(seed), seed_(seed)
    {
        qputenv("POKER_TEST", "1");
        QJsonObject s = room::accounts::AccountStore::loadSeed();
        s.insert("passwordIterations", 10000);
        QFile f(dir_.path() + "/seed.json");
        if (f.open(QIODevice::WriteOnly))
            f.write(QJsonDocument(s).toJson());
        f.close();
        qputenv("POKER_ROOM_SEED", f.fileName().toUtf8());
        main_ = open(dir_.path() + "/room", true);
        other_ = open(dir_.path() + "/elsewhere", false);
        baseline_ = totals();
        ticketsBaseline_ = tickets();
    }
    ~RoomStorm()
    {
        other_.reset();
        main_.reset();
        qunsetenv("POKER_ROOM_SEED");
    }

    room::Room& room() { return *main_; }
    QStringList faults;
    int commands = 0;

    // Hands the demo players were dealt in so far (each keeps the last hundred).
    int playersHands() const
    {
        int n = 0;
        for (const auto& l : kLogins)
            n += int(room::table::TableService::of(*main_)->history(l.id).size());
        return n + playersHandsBefore_;
    }
    // Hands played on every table of the main room so far.
    int handsPlayed() const
    {
        int n = 0;
        for (auto* t : room::table::TableService::of(*main_)->openTables())
            n += t->handsPlayed();
        return n + handsBefore_;
    }

    // Sends count commands, each followed by a slice of play and the audit. Stops at the first
    // fault.
    void run(int count)
    {
        for (int i = 0; i < count && faults.isEmpty(); ++i) {
            step();
            ++commands;
            play();
            audit();
        }
    }

    // Closes the main room and starts it again on its folder: every account holds what it had,
    // in its wallet and at tables, in its wallet now.
    void restart()
    {
        QHash<QPair<int, int>, qint64> before;
        auto* service = room::table::TableService::of(*main_);
        for (const auto& c : main_->accountStore().currencies())
            for (int id : main_->accountStore().accountIDs())
                before.insert({id, c.id}, main_->wallet().balance(id, c.id) + service->chipsOwed(id, c.id)
                                              + room::tournament::TournamentService::of(*main_)->moneyOwed(id, c.id));
        // Tickets entered into tournaments that have not started come back; the others were used.
        QHash<int, qint64> ticketsBack = tickets(false);
        handsBefore_ = handsPlayed();
        playersHandsBefore_ = playersHands();
        const QString folder = main_->accountStore().folder();
        main_.reset();
        {
            // Closed: every balance in the file is what came in from outside, no more, no less.
            room::store::Database db(folder);
            const auto books = room::store::ledger::books(db);
            for (auto it = books.cbegin(); it != books.cend(); ++it)
                if (it.value().balances != it.value().netInflow)
                    fault(QStringLiteral("the database holds %1 of currency %2 where %3 came in")
                              .arg(it.value().balances).arg(it.key()).arg(it.value().netInflow));
        }
        main_ = open(folder, true);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const auto* c = main_->accountStore().currency(it.key().second);
            const qint64 now = main_->wallet().balance(it.key().first, it.key().second);
            if (c && !c->tourney && now != it.value())
                fault(QStringLiteral("after the restart player %1 has %2 of currency %3, before %4")
                          .arg(it.key().first).arg(now).arg(it.key().second).arg(it.value()));
        }
        const QHash<int, qint64> ticketsNow = tickets();
        for (auto it = ticketsNow.cbegin(); it != ticketsNow.cend(); ++it)
            if (it.value() != ticketsBack.value(it.key()))
                fault(QStringLiteral("after the restart %1 tickets of kind %2 are held, before %3")
                          .arg(it.value()).arg(it.key()).arg(ticketsBack.value(it.key())));
        baseline_ = totals();
        ticketsBaseline_ = ticketsNow;
    }

private:
    // A room on a folder; with playing, every table of its lobby opens and plays.
    std::unique_ptr<room::Room> open(const QString& folder, bool playing)
    {
        qputenv("POKER_ROOM_DIR", folder.toUtf8());
        auto r = std::make_unique<room::Room>();
        auto* service = room::table::TableService::of(*r);
        service->options.turnSeconds = 1;
        service->options.timeBankSeconds = 1;
        service->options.tickMs = 4; // a player's turn lasts a few commands
        service->options.showCardsSeconds = 1;
        service->options.seed = seed_;
        // Withdrawals and page deposits are processed within a few commands.
        room::cashier::CashierService::of(*r)->setOptions({.processingMs = 3});
        for (int id : r->tableDirectory().ringIDs())
            if (playing)
                service->table(id); // the table opens and its computer players start
        QObject::connect(r.get(), &room::Room::message, r.get(), [this](const QJsonObject& m) { checkMessage(m); });
        r->clientConnected();
        return r;
    }

    void fault(const QString& text)
    {
        if (faults.size() < 10)
            faults << QStringLiteral("seed %1, command %2 (%3): %4").arg(seed_).arg(commands).arg(last_, text);
    }

    // Per currency: wallets, chips at tables, tournaments' fees and pending withdrawals, less
    // what came in from outside (deposits) and plus what went out (cleared withdrawals).
    QHash<int, qint64> totals() const
    {
        QHash<int, qint64> out;
        auto* service = room::table::TableService::of(*main_);
        const room::Wallet& w = main_->wallet();
        using room::store::Holder;
        for (const auto& c : main_->accountStore().currencies())
            out.insert(c.id, w.total(c.id) + service->chipsOnTables(c.id) + w.totalOf(Holder::tournament, c.id)
                                 + w.totalOf(Holder::withdrawal, c.id) - w.netInflow(c.id));
        return out;
    }

    // Per ticket kind: what the demo players hold plus what tournaments took (those that started
    // too, unless `started` is false).
    QHash<int, qint64> tickets(bool started = true) const
    {
        QHash<int, qint64> out;
        auto* book = room::tickets::TicketBook::of(*main_);
        auto* tournaments = room::tournament::TournamentService::of(*main_);
        for (const auto& k : book->kinds())
            for (const auto& l : kLogins)
                out[k.id] += book->quantity(l.id, k.id);
        for (int id : tournaments->tournamentIDs()) {
            const auto* t = tournaments->tournament(id);
            if (!t->def().ticketID || (!started && t->hasStarted()))
                continue;
            for (const auto& e : t->entrants())
                if (e.paidWithTicket)
                    out[*t->def().ticketID] += 1;
        }
        return out;
    }

    void audit()
    {
        if (const QHash<int, qint64> now = tickets(); now != ticketsBaseline_)
            for (auto it = now.cbegin(); it != now.cend(); ++it)
                if (it.value() != ticketsBaseline_.value(it.key()))
                    fault(QStringLiteral("%1 tickets of kind %2 where %3 were").arg(it.value()).arg(it.key()).arg(ticketsBaseline_.value(it.key())));
        const QHash<int, qint64> now = totals();
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (it.value() != baseline_.value(it.key()))
                fault(QStringLiteral("currency %1: %2 where %3 was").arg(it.key()).arg(it.value()).arg(baseline_.value(it.key())));
        // The tournaments hold in the ledger what they count as theirs.
        auto* tournaments = room::tournament::TournamentService::of(*main_);
        for (const auto& c : main_->accountStore().currencies())
            if (tournaments->heldMoney(c.id) != main_->wallet().totalOf(room::store::Holder::tournament, c.id))
                fault(QStringLiteral("tournaments count %1 of currency %2, the ledger holds %3")
                          .arg(tournaments->heldMoney(c.id)).arg(c.id).arg(main_->wallet().totalOf(room::store::Holder::tournament, c.id)));
        // What the tables would give back is exactly what they hold.
        for (auto* t : room::table::TableService::of(*main_)->openTables()) {
            QHash<int, qint64> owed;
            t->addChipsOwed(owed);
            qint64 sum = 0;
            for (qint64 v : owed)
                sum += v;
            if (sum != t->chipsAtTable())
                fault(QStringLiteral("table %1 owes %2 but holds %3").arg(t->tableID()).arg(sum).arg(t->chipsAtTable()));
        }
        for (int id : main_->accountStore().accountIDs())
            for (const auto& c : main_->accountStore().currencies())
                if (main_->wallet().balance(id, c.id) < 0)
                    fault(QStringLiteral("player %1 owes the room %2").arg(id).arg(main_->wallet().balance(id, c.id)));
    }

    void checkMessage(const QJsonObject& m)
    {
        const QString type = m.value("type").toString();
        if (type.isEmpty())
            fault(QStringLiteral("a message without a type"));
        // The session's player's turns, for the moves of a player who plays along.
        const int me = main_ ? main_->sessionPlayerID().value_or(0) : 0;
        const QString op = m.value("op").toString();
        // Each table's hand, from the table's info when it says it (it says what changed).
        const QJsonValue handNumber = m.value("info").toObject().value("handNumber");
        if (type == "game" && !handNumber.isUndefined())
            handNumbers_.insert(m.value("tableID").toInt(), handNumber);
        if (op == "turn" && m.value("turn").toObject().value("playerID").toInt() == me)
            turn_ = {m.value("tableID").toInt(), m.value("turn").toObject()};
        else if (op == "drawTurn" && m.value("playerID").toInt() == me)
            turn_ = {m.value("tableID").toInt(), QJsonObject{{"draw", true}, {"handNumber", handNumbers_.value(m.value("tableID").toInt())}}};
        else if ((op == "acted" || op == "cards") && m.value("playerID").toInt() == me && me != 0)
            turn_.reset();
        if (type == "loginResult" && tokens_.size() < 50)
            tokens_ << m.value("token").toString();
        if (type == "warning" || op == "warning") // the room's warnings, and its refusals at tables
            for (const QChar c : m.value("message").toString())
                if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
                    fault(QStringLiteral("a warning with control characters"));
                    break;
                }
    }

    // Runs the tables for a moment.
    void play()
    {
        const QDeadlineTimer slice(pick(4) == 0 ? 2 : 0);
        do
            QCoreApplication::processEvents();
        while (!slice.hasExpired());
    }

    int pick(int n) { return int(rng_() % std::uint64_t(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    // Any JSON value, mostly strange.
    QJsonValue anyValue()
    {
        switch (pick(16)) {
        case 0: return QJsonValue(QJsonValue::Null);
        case 1: return bool(pick(2));
        case 2: return -pick(1000);
        case 3: return std::numeric_limits<qint64>::min();
        case 4: return std::numeric_limits<qint64>::max();
        case 5: return 1e300 * (pick(2) ? 1 : -1);
        case 6: return std::numeric_limits<double>::quiet_NaN();
        case 7: return std::numeric_limits<double>::infinity() * (pick(2) ? 1 : -1);
        case 8: return pick(1000) + 0.5;
        case 9: return QStringLiteral("%1").arg(pick(1000));
        case 10: return QStringLiteral("\x01\n\x1b[31m\u202e");
        case 11: return QJsonArray{pick(10), "x"};
        case 12: return QJsonObject{{"value", pick(10)}};
        case 13: return double(qint64(1) << 53) + 2;
        case 14: return QString(300, QChar('A' + pick(26)));
        default: return pick(2000);
        }
    }

    int anyTable()
    {
        // Mostly a table where the session's player sits, so that he plays while commands come.
        if (const auto me = main_->sessionPlayerID(); me && chance(60)) {
            QList<int> mine;
            for (auto* t : room::table::TableService::of(*main_)->openTables())
                if (t->seatOf(*me) >= 0)
                    mine << t->tableID();
            if (!mine.isEmpty())
                return mine.at(pick(int(mine.size())));
        }
        const auto& ids = main_->tableDirectory().ringIDs();
        if (chance(85) && !ids.isEmpty())
            return ids.at(pick(int(ids.size())));
        const int strange[] = {TableIDs::replay, 0, -1, 999999, 2001, 3001};
        return strange[pick(6)];
    }

    room::table::TableDealer* table(int id) { return room::table::TableService::of(*main_)->table(id, false); }

    // A field with a plausible value most of the time, else anything or nothing.
    void put(QJsonObject& c, const char* key, const QJsonValue& plausible)
    {
        const int r = pick(100);
        if (r < 75)
            c.insert(QLatin1String(key), plausible);
        else if (r < 93)
            c.insert(QLatin1String(key), anyValue());
        // else: missing
    }

    QString nearMiss(const QString& name)
    {
        QString n = name;
        switch (pick(7)) {
        case 0: return n.toUpper();
        case 1: return n + QLatin1Char('s');
        case 2: return n.left(n.size() - 1);
        case 3: n[pick(int(n.size()))] = QLatin1Char('_'); return n;
        case 4: return QStringLiteral(" ") + n;
        case 5: return n + QStringLiteral("\n\x07\x1b[2J");
        default: return QString(200 + pick(200), QChar(0x0001 + pick(31)));
        }
    }

    void step()
    {
        const int kind = pick(1000);
        if (kind < 8) { // the link drops and comes back
            last_ = QStringLiteral("link dropped");
            main_->clientDisconnected();
            play();
            main_->clientConnected();
            return;
        }
        if (kind < 14) { // the session's player logs in on another link
            const Login& l = kLogins[pick(4)];
            last_ = QStringLiteral("login elsewhere as %1").arg(l.user);
            other_->handle({{"cmd", "login"}, {"user", l.user}, {"password", l.password}, {"type", 1}});
            return;
        }
        if (chance(35)) {
            playAlong();
            return;
        }
        QString name = knownCommands().at(pick(int(knownCommands().size())));
        // Table commands come most often, so that the player is at the tables while they play.
        if (chance(45)) {
            static const char* const table[] = {"joinTable", "takeSeat", "buyChips", "playerAction", "playerAction",
                                                "playerAction", "playerAction", "leaveTable", "changeTableStatus",
                                                "changeTableStatus", "returnCards"};
            name = QLatin1String(table[pick(11)]);
        }
        QJsonObject c = command(name);
        if (chance(4))
            c.insert("cmd", nearMiss(name));
        else if (chance(2))
            c.insert("cmd", anyValue());
        else if (chance(1))
            c.remove("cmd");
        last_ = QString::fromUtf8(QJsonDocument(c).toJson(QJsonDocument::Compact)).left(160);
        main_->handle(c);
    }

    void send(const QJsonObject& c)
    {
        last_ = QString::fromUtf8(QJsonDocument(c).toJson(QJsonDocument::Compact)).left(160);
        main_->handle(c);
    }

    // A well-formed move of a player who logs in, sits, buys in, plays his turns, sits out and
    // back, and leaves, often in the middle of a hand.
    void playAlong()
    {
        const auto me = main_->sessionPlayerID();
        if (!me) { // mostly the cheap way back in: the session's token after a lost link
            if (!tokens_.isEmpty() && chance(80)) {
                send({{"cmd", "resumeSession"}, {"token", tokens_.at(pick(int(tokens_.size())))}});
                return;
            }
            const Login& l = kLogins[pick(3)];
            if (chance(75)) { // a login without the cost of the password hash
                last_ = QStringLiteral("session of %1").arg(l.user);
                main_->setSessionPlayer(l.id);
                return;
            }
            send({{"cmd", "login"}, {"user", l.user}, {"password", l.password}, {"type", 1}});
            return;
        }
        auto* service = room::table::TableService::of(*main_);
        QList<room::table::TableDealer*> mine;
        for (auto* t : service->openTables())
            if (t->seatOf(*me) >= 0)
                mine << t;
        if (turn_ && chance(85)) {
            const int id = turn_->first;
            const QJsonObject t = turn_->second;
            if (t.value("draw").toBool()) {
                QJsonArray cards;
                for (int i = 0; i < 5; ++i)
                    if (chance(40))
                        cards.append(i);
                send({{"cmd", "returnCards"}, {"tableID", id}, {"handNumber", t.value("handNumber")}, {"cards", cards}});
                return;
            }
            using wire::Action;
            const int r = pick(100);
            if (r < 25)
                send({{"cmd", "playerAction"}, {"tableID", id}, {"action", wire::toInt(Action::fold)}, {"amount", 0}});
            else if (r < 70)
                send({{"cmd", "playerAction"}, {"tableID", id},
                      {"action", t.value("canCheck").toBool() ? wire::toInt(Action::check) : wire::toInt(Action::call)}, {"amount", 0}});
            else if (r < 92 && t.value("canRaise").toBool())
                send({{"cmd", "playerAction"}, {"tableID", id}, {"action", t.value("isBet").toBool() ? wire::toInt(Action::bet) : wire::toInt(Action::raise)},
                      {"amount", t.value("minRaiseTo").toInteger() + pick(3) * t.value("betUnit").toInteger()}});
            else
                send({{"cmd", "playerAction"}, {"tableID", id}, {"action", wire::toInt(Action::allIn)}, {"amount", 0}});
            return;
        }
        const int r = pick(100);
        if (!mine.isEmpty() && r < 30) { // leave, perhaps in the middle of a hand, perhaps folded
            send({{"cmd", "leaveTable"}, {"tableID", mine.at(pick(int(mine.size())))->tableID()}});
        } else if (!mine.isEmpty() && r < 55) {
            send({{"cmd", "changeTableStatus"}, {"tableID", mine.at(pick(int(mine.size())))->tableID()},
                  {"status", wire::toInt(wire::SeatStatus::playing)}});
        } else if (!mine.isEmpty() && r < 70) {
            auto* t = mine.at(pick(int(mine.size())));
            send({{"cmd", "buyChips"}, {"tableID", t->tableID()},
                  {"amount", t->definition().minBuyIn + pick(int(t->definition().maxBuyIn - t->definition().minBuyIn) + 1)}});
        } else if (r < 72) { // the cashier: a deposit, a withdrawal (soon paid out or cancelled), a transfer
            const int currency = chance(70) ? 16 : 22;
            switch (pick(4)) {
            case 0:
                send({{"cmd", "deposit"}, {"amount", 1000 + pick(20000)}, {"gateway", chance(80) ? "bank" : "card"}, {"currencyID", currency}});
                break;
            case 1:
                send({{"cmd", "withdraw"}, {"amount", 5000 + pick(20000)}, {"gateway", "bank"}, {"currencyID", currency},
                      {"bankingInfo", QJsonObject{{"holder", "A. Player"}, {"iban", "DE00 0000"}}}});
                // Every other withdrawal is called back at once, so a storm always has some
                // cancelled and some paid out (left to chance, a short storm sometimes had none).
                if (++withdrawals_ % 2 == 0)
                    send({{"cmd", "cancelWithdrawal"}, {"currencyID", currency}});
                break;
            case 2:
                send({{"cmd", "cancelWithdrawal"}, {"currencyID", currency}});
                break;
            default:
                send({{"cmd", "sendMoney"}, {"amount", 1 + pick(5000)}, {"playerName", kLogins[pick(4)].user}, {"currencyID", currency}});
                break;
            }
        } else if (r < 74) { // register for a tournament or take the registration back
            const int tournaments[] = {2001, 2002, 3001, 3002, 4001, 4003};
            send({{"cmd", "toggleRegistration"}, {"tournamentID", tournaments[pick(6)]}, {"value", pick(2)}});
        } else if (mine.size() < 3 || r < 80) { // sit at a free seat and buy in
            const auto& ids = main_->tableDirectory().ringIDs();
            const int id = ids.at(pick(int(ids.size())));
            const auto* ring = main_->tableDirectory().ring(id);
            for (int seat = 0; ring && seat < ring->seated.size(); ++seat)
                if (ring->seated[seat].playerID == 0) {
                    send({{"cmd", "joinTable"}, {"tableID", id}, {"password", "iris-club"}});
                    send({{"cmd", "takeSeat"}, {"tableID", id}, {"seat", seat}});
                    if (auto* t = service->table(id, false))
                        send({{"cmd", "buyChips"}, {"tableID", id},
                              {"amount", t->definition().minBuyIn + pick(int(t->definition().maxBuyIn - t->definition().minBuyIn) + 1)}});
                    break;
                }
        } else {
            send({{"cmd", "logout"}});
        }
    }

    QJsonObject command(const QString& name)
    {
        QJsonObject c{{"cmd", name}};
        const int id = anyTable();
        room::table::TableDealer* t = table(id);
        const qint64 hand = t ? t->handNumber() : pick(1000);
        const qint64 maxBuyIn = t ? t->definition().maxBuyIn : 1000;
        if (name == "login") {
            const Login& l = kLogins[pick(4)];
            put(c, "user", chance(70) ? l.user : l.email);
            put(c, "password", chance(80) ? QString::fromLatin1(l.password) : QStringLiteral("wrong"));
            put(c, "type", chance(90) ? 1 : 2);
        } else if (name == "resumeSession") {
            put(c, "token", QStringLiteral("0123456789abcdef"));
        } else if (name == "forgotPassword") {
            put(c, "email", kLogins[pick(4)].email);
        } else if (name == "selectCurrency") {
            put(c, "currencyID", QJsonArray{16, 18, 20, 0, -1}.at(pick(5)));
        } else if (name == "resetPassword") {
            put(c, "oldPassword", kLogins[pick(4)].password);
            put(c, "password", kLogins[pick(4)].password);
        } else if (name == "selfExclusion") {
            put(c, "period", pick(4) - 1);
            put(c, "password", QStringLiteral("wrong"));
        } else if (name == "getLobbyTables") {
            put(c, "gameType", pick(6) - 1);
            put(c, "filters", QJsonObject{{"stakes", "low"}, {"limit", pick(4) - 1}, {"currencyID", 16}});
        } else if (name == "subscribeLiveLobbySelected" || name == "joinWaitingList") {
            put(c, "tableID", id);
            put(c, "value", pick(3));
        } else if (name == "getMixedDetails") {
            put(c, "tableID", id);
        } else if (name == "getCasinoAuthToken") {
            put(c, "product", chance(50) ? "roulette" : "dice");
        } else if (name == "joinTable" || name == "getTableDetails" || name == "leaveTable") {
            put(c, "tableID", id);
            if (chance(10))
                put(c, "password", "iris-club");
        } else if (name == "takeSeat") {
            put(c, "tableID", id);
            put(c, "seat", pick(12) - 1);
        } else if (name == "buyChips") {
            put(c, "tableID", id);
            put(c, "amount", chance(70) ? QJsonValue(pick(int(maxBuyIn) + 1)) : QJsonValue(maxBuyIn * 1000));
            put(c, "tournamentID", -1);
        } else if (name == "changeTableStatus") {
            put(c, "tableID", id);
            using wire::SeatStatus;
            put(c, "status", QJsonArray{wire::toInt(SeatStatus::playing), wire::toInt(SeatStatus::playing), wire::toInt(SeatStatus::playing), wire::toInt(SeatStatus::sitOut), wire::toInt(SeatStatus::leaveSeat),
                                        wire::toInt(SeatStatus::waitingBigBlind), wire::toInt(SeatStatus::needsChips), wire::toInt(SeatStatus::leaving), wire::toInt(SeatStatus::empty), 42}
                                 .at(pick(10)));
        } else if (name == "playerAction") {
            put(c, "tableID", id);
            put(c, "action", pick(8) - 1);
            put(c, "amount", chance(50) ? QJsonValue(0) : QJsonValue(pick(int(maxBuyIn) * 2)));
        } else if (name == "returnCards") {
            put(c, "tableID", id);
            put(c, "handNumber", hand);
            QJsonArray cards;
            for (int i = pick(6); i > 0; --i)
                cards.append(chance(90) ? QJsonValue(pick(7) - 1) : anyValue());
            put(c, "cards", cards);
        } else if (name == "setRunItTwiceDefault" || name == "setAutoMuck") {
            put(c, "value", chance(80) ? QJsonValue(pick(2)) : anyValue());
        } else if (name == "setRunItTwice" || name == "setStraddle") {
            put(c, "tableID", id);
            put(c, name == "setStraddle" ? "value" : "active", bool(pick(2)));
        } else if (name == "postBigBlind" || name == "askRabbitHunting") {
            put(c, "tableID", id);
            put(c, "handNumber", hand);
        } else if (name == "tipUpgrade" || name == "tipChange") {
            put(c, "tableID", id);
            put(c, "value", pick(50) - 5);
        } else if (name == "showCards") {
            put(c, "tableID", id);
            put(c, "handNumber", hand);
            put(c, "value", pick(3));
        } else if (name == "chat") {
            put(c, "tableID", id);
            put(c, "text", chance(50) ? QStringLiteral("gg") : QStringLiteral("\x1b[2J\u202e"));
        } else if (name == "subscribeTournament" || name == "getBlindSchedule" || name == "toggleRegistration") {
            const int tournaments[] = {2001, 2002, 3001, 3002, 3006, 4001, 4003, 2003, 3005, 0, -2001, 99999};
            put(c, "tournamentID", tournaments[pick(12)]);
            put(c, "value", pick(3));
            put(c, "subscribe", bool(pick(2)));
            if (chance(50))
                put(c, "password", chance(50) ? "club-2026" : "club");
        } else if (name == "verifySMS") {
            put(c, "code", QStringLiteral("%1").arg(100000 + pick(900000)));
        } else if (name == "uploadDocument") {
            static const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x');
            put(c, "data", QString::fromLatin1((chance(50) ? png : QByteArray("MZ\x90\0", 4)).toBase64()));
            put(c, "type", pick(3));
        } else if (name == "uploadAvatar") {
            static const QByteArray png = tinyPng();
            const QByteArray bytes = chance(50) ? png : chance(50) ? png.left(pick(int(png.size()))) : QByteArray("MZ\x90\0", 4);
            put(c, "data", QString::fromLatin1(bytes.toBase64()));
        } else if (name == "avatarImage") {
            put(c, "name", chance(50) ? QStringLiteral("%1-0123456789abcdef.png").arg(101 + pick(4)) : QStringLiteral("../room.sqlite"));
        } else if (name == "checkPromoCode") {
            put(c, "code", chance(60) ? QStringLiteral("welcome10") : QStringLiteral("NOPE"));
            put(c, "type", pick(4));
        } else if (name == "getChatLobby") {
            if (chance(50))
                put(c, "before", pick(80) - 5);
        } else if (name == "chatLobby") {
            put(c, "text", chance(60) ? QStringLiteral("hello <b>all</b>") : QString(150 + pick(100), QChar('x')));
        } else if (name == "setNote" || name == "setNoteColor") {
            // A demo player, a computer player at a table, the session's own id, or none.
            const int who[] = {101, 102, 103, 104, 1'000'000 + 1001 * 16 + 1, 0, -7, 555555};
            put(c, "playerID", who[pick(8)]);
            if (name == "setNote")
                put(c, "value", chance(70) ? QStringLiteral("calls too much") : QString(chance(50) ? 0 : 600, QChar('n')));
            else
                put(c, "index", pick(15) - 2);
        } else if (name == "getReplayer") {
            put(c, "handID", chance(50) ? QJsonValue(-1 - pick(3)) : QJsonValue(hand - pick(3)));
        } else if (name == "deposit" || name == "withdraw" || name == "sendMoney") {
            put(c, "amount", chance(70) ? QJsonValue(1 + pick(30000)) : QJsonValue(qint64(1) << (40 + pick(20))));
            put(c, "currencyID", QJsonArray{16, 16, 18, 20, 22, -1}.at(pick(6)));
            put(c, "gateway", QJsonArray{"bank", "ewallet", "card", "playchips", "bank'--", ""}.at(pick(6)));
            put(c, "playerName", kLogins[pick(4)].user);
            put(c, "promo", "WELCOME");
            put(c, "bankingInfo", QJsonObject{{"holder", "x"}, {"iban", chance(50) ? "DE00" : ""}, {"email", "a@b.c"}});
        } else if (name == "cancelWithdrawal") {
            put(c, "currencyID", QJsonArray{16, 18, 22, 0}.at(pick(4)));
        } else if (name == "unlockGift") {
            // The demo gifts (another player's among them), an unknown one, none, or garbage.
            put(c, "giftID", chance(85) ? QJsonArray{701, 702, 703, 0, -1, 999999}.at(pick(6)) : anyValue());
        }
        return c;
    }

    QTemporaryDir dir_;
    std::mt19937_64 rng_;
    std::uint64_t seed_;
    std::unique_ptr<room::Room> main_;
    std::unique_ptr<room::Room> other_;
    QHash<int, qint64> baseline_;
    QHash<int, qint64> ticketsBaseline_;
    QString last_;
    int withdrawals_ = 0; // withdrawals asked for, to call every other one back
    QStringList tokens_;
    std::optional<std::pair<int, QJsonObject>> turn_; // table and turn of the session's player
    QHash<int, QJsonValue> handNumbers_;              // table -> the hand its info last named
    int handsBefore_ = 0;
    int playersHandsBefore_ = 0;
};

} // namespace roomstorm
