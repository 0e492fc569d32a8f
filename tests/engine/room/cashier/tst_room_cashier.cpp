/*
 * Runs cashier commands through a real room and checks both the answers and the money behind them.
 * Each test gets a fresh RoomFixture with alice logged in; send() passes a command to the room,
 * waits on the event loop and returns the answer that Messages recorded. The tests then compare
 * wallet balances, ledger rows and the player's history with the values taken before the command.
 * books() ties these together: money may move between holders or cross the room's border, but its
 * result must stay the same. Tests that need pending work to finish change the processing time or
 * advance the clock themselves.
 */
#include "engine/room/RoomFixture.h"

#include "engine/cashier/Transaction.h"
#include "engine/core/Strings.h"
#include "engine/protocol/LedgerKinds.h"
#include "engine/room/cashier/CashierService.h"
#include "engine/room/store/Database.h"
#include "engine/room/store/Ledger.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"

#include <QJsonArray>
#include <QMultiHash>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>

#include <limits>

using namespace roomtest;
using room::cashier::CashierService;
using room::store::Holder;

// The room's cashier against its ledger: deposits (at once and through a page), withdrawals
// pending until the processor pays them, cancelled before, transfers by name, the history, and
// every malformed or hostile command refused with nothing moved.
namespace {
constexpr int alice = 101, bob = 102;
// Amounts are whole numbers of a currency's smallest unit, and the number of decimals depends on
// the currency: 12345 in dollars reads $123.45, while 4500 in dinars reads KD 4.500.
constexpr int dollars = 16, dinars = 22;

// Records every message the room emits, in order, so a test can look back at any of them by type.
// The connection uses this object as its context, so it ends when the recorder is destroyed.
struct Messages : QObject {
    explicit Messages(room::Room* r) { connect(r, &room::Room::message, this, [this](const QJsonObject& m) { all << m; }); }
    QList<QJsonObject> of(const QString& type) const
    {
        QList<QJsonObject> out;
        for (const auto& m : all)
            if (m.value("type").toString() == type)
                out << m;
        return out;
    }
    // With no message of the type the index is -1, and QList::value() then returns an empty object
    // instead of failing. A caller that needs a message must therefore check for it first or wait
    // for it.
    QJsonObject last(const QString& type) const { return of(type).value(of(type).size() - 1); }
    QList<QJsonObject> all;
};

// The arguments are taken by value, so adding the name does not touch the caller's object. A "cmd"
// key already among them would be replaced.
QJsonObject cmd(const char* name, QJsonObject args = {})
{
    args.insert("cmd", QLatin1String(name));
    return args;
}

// Everything the room holds in a currency, less what came in from outside: never changes.
qint64 books(room::Room* r, int currency)
{
    // A deposit of 12345 raises both the total and the net inflow by 12345, so the result stands
    // still. A withdrawal of 5000 first moves from the total to the withdrawal holder; when it is
    // paid, that holder and the net inflow both drop by 5000.
    const room::Wallet& w = r->wallet();
    return w.total(currency) + w.totalOf(Holder::withdrawal, currency) + w.totalOf(Holder::tournament, currency)
        - w.netInflow(currency);
}
} // namespace

class TestRoomCashier : public QObject {
    Q_OBJECT

    std::unique_ptr<RoomFixture> f;
    // Points into the room owned by the fixture. It is set again in init(), so it must not be used
    // after the fixture or its room is gone.
    room::Room* r = nullptr;
    std::unique_ptr<Messages> messages;

    // A command as the session's player, answered on the event loop.
    QJsonObject send(const QJsonObject& c, const QString& answerType = "cashierResult")
    {
        // Counting the answers before the command keeps an earlier answer of the same type from
        // being taken for the new one. On a timeout of five seconds the result is an empty object,
        // which is why callers that ignore the content still check isEmpty().
        const int before = int(messages->of(answerType).size());
        r->handle(c);
        if (!QTest::qWaitFor([&] { return messages->of(answerType).size() > before; }, 5000))
            return {};
        return messages->last(answerType);
    }

private slots:
    void initTestCase()
    {
        qputenv("POKER_TEST", "1");
        RoomFixture::pristineFolder();
    }
    // Runs before every test and again before every row of a data-driven test, so no row sees
    // money moved by another.
    void init()
    {
        f = std::make_unique<RoomFixture>();
        QVERIFY(f->waitConnected());
        r = f->room();
        // A minute of processing is far longer than the five seconds send() may wait, so a
        // withdrawal stays pending unless the test sets a shorter time or advances the clock.
        CashierService::of(*r)->setOptions({.processingMs = 60'000});
        // The recorder must listen before the player logs in, because the login itself makes the
        // room send messages, among them the gateways that gatewaysFollowTheLogin() counts.
        messages = std::make_unique<Messages>(r);
        r->setSessionPlayer(alice);
    }
    void cleanup()
    {
        // The recorder goes before the room it listens to. Resetting it is harmless when the test
        // has already done so, as pendingWithdrawalSurvivesARestart() does.
        messages.reset();
        f.reset();
    }

    void gatewaysFollowTheLogin()
    {
        // The list arrives without any command, so the test waits for it. Exactly one is expected:
        // a second one sent for the same login would fail here if it came before the check.
        QTRY_COMPARE(messages->of("gateways").size(), 1);
        const QJsonObject g = messages->last("gateways");
        QStringList deposit, withdraw;
        for (const auto& v : g.value("deposit").toArray())
            deposit << v.toObject().value("name").toString();
        for (const auto& v : g.value("withdraw").toArray())
            withdraw << v.toObject().value("name").toString();
        // The order is compared as well as the content. Card and play chips appear for deposits
        // alone, which the refused withdrawal by card relies on.
        QCOMPARE(deposit, (QStringList{"bank", "ewallet", "card", "playchips"}));
        QCOMPARE(withdraw, (QStringList{"bank", "ewallet"}));
    }

    void depositArrivesAtOnce()
    {
        const qint64 before = r->wallet().balance(alice, dollars);
        const qint64 audit = books(r, dollars);
        const QJsonObject answer = send(cmd("deposit", {{"amount", 12345}, {"gateway", "ewallet"}, {"promo", ""}}));
        QCOMPARE(answer.value("value").toInt(), 1);
        QCOMPARE(answer.value("text").toString(), "Your deposit of $123.45 is in your account.");
        QCOMPARE(r->wallet().balance(alice, dollars), before + 12345);
        QCOMPARE(books(r, dollars), audit); // it came from outside, and says so
        // The history is a message of its own and may come after the answer, so it is waited for.
        // Its first row is the newest transaction.
        QTRY_VERIFY(!messages->of("transactionHistory").isEmpty());
        const QJsonObject row = messages->last("transactionHistory").value("transactions").toArray().first().toObject();
        QCOMPARE(row.value("kind").toString(), "deposit");
        QCOMPARE(row.value("units").toInteger(), 12345);
        QCOMPARE(row.value("status").toInt(), 1);
        QCOMPARE(row.value("gateway").toString(), "E-wallet");
    }

    // A card deposit goes on on the processor's page; the money arrives when it has been paid.
    void depositThroughAPageArrivesLater()
    {
        // Thirty milliseconds let the processor finish within the test, yet leave the balance
        // unchanged while the page is only being offered.
        CashierService::of(*r)->setOptions({.processingMs = 30});
        const qint64 before = r->wallet().balance(alice, dinars);
        // The first answer to a card deposit is the page, not a cashierResult. That second type
        // follows once the 4500 units have been credited, so the later wait for any cashierResult
        // can only find the final one.
        const QJsonObject page = send(cmd("deposit", {{"amount", 4500}, {"gateway", "card"}, {"currencyID", dinars}}), "depositPage");
        QVERIFY(page.value("url").toString().startsWith("https://pay.pokerroom.invalid/checkout?ref="));
        QVERIFY(page.value("open").toBool());
        QCOMPARE(r->wallet().balance(alice, dinars), before);
        QTRY_COMPARE(r->wallet().balance(alice, dinars), before + 4500);
        QTRY_VERIFY(!messages->of("cashierResult").isEmpty());
        QCOMPARE(messages->last("cashierResult").value("text").toString(), "Your deposit of KD 4.500 is in your account.");
    }

    // A withdrawal waits (and counts in the books) until the processor pays it out; until then
    // it can be cancelled; once paid, not.
    void withdrawalIsPendingThenPaidOrCancelled()
    {
        // The balance is followed through the whole test: 5000 is taken, then 1000 more, the 1000
        // comes back on cancelling, and paying out the 5000 changes the balance no further.
        const qint64 before = r->wallet().balance(alice, dollars);
        const qint64 audit = books(r, dollars);
        const QJsonObject info{{"holder", "Alice Example"}, {"iban", "DE00 1234"}};
        QVERIFY(!send(cmd("withdraw", {{"amount", 5000}, {"gateway", "bank"}, {"bankingInfo", info}}), "withdrawalResult").isEmpty());
        QCOMPARE(r->wallet().balance(alice, dollars), before - 5000);
        // The money has left alice's wallet but not the room. It sits with the withdrawal holder,
        // which is why books() adds that holder.
        QCOMPARE(r->wallet().totalOf(Holder::withdrawal, dollars), 5000);
        QCOMPARE(books(r, dollars), audit);
        QTRY_VERIFY(!messages->of("transactionHistory").isEmpty());
        QJsonObject row = messages->last("transactionHistory").value("transactions").toArray().first().toObject();
        QCOMPARE(row.value("kind").toString(), "withdrawal");
        QCOMPARE(row.value("units").toInteger(), -5000);
        // Status 2 marks a pending request. Further down the same rows show 1 for a request that
        // was paid and 3 for one that was cancelled.
        QCOMPARE(row.value("status").toInt(), 2);

        // Cancelled by the currency of its row: the newest pending one comes back.
        QVERIFY(!send(cmd("withdraw", {{"amount", 1000}, {"gateway", "bank"}, {"bankingInfo", info}}), "withdrawalResult").isEmpty());
        // Two requests are pending now, 5000 and 1000. The answer names $10.00, so the later one
        // was cancelled and the 5000 still waits.
        QJsonObject cancelled = send(cmd("cancelWithdrawal", {{"currencyID", dollars}}));
        QCOMPARE(cancelled.value("value").toInt(), 1);
        QCOMPARE(cancelled.value("text").toString(), "Your withdrawal of $10.00 was cancelled.");
        QCOMPARE(r->wallet().balance(alice, dollars), before - 5000);
        QCOMPARE(books(r, dollars), audit);

        // Another player has no pending withdrawal to cancel: alice's stays.
        r->setSessionPlayer(bob);
        QCOMPARE(send(cmd("cancelWithdrawal", {{"currencyID", dollars}})).value("value").toInt(), 0);
        QCOMPARE(r->wallet().totalOf(Holder::withdrawal, dollars), 5000);
        r->setSessionPlayer(alice);

        // The processor pays it out: gone from the room, out through the books.
        CashierService::of(*r)->setOptions({.processingMs = 0});
        // The processing time is cut to zero and the clock moved on before processDue() is called,
        // so the remaining request is due and is settled by that call rather than by a timer.
        r->advanceClock(120);
        CashierService::of(*r)->processDue();
        QCOMPARE(r->wallet().totalOf(Holder::withdrawal, dollars), 0);
        QCOMPARE(r->wallet().balance(alice, dollars), before - 5000);
        QCOMPARE(books(r, dollars), audit);
        // Newest first: the money back, the cancelled request, the paid one.
        const QJsonArray rows = CashierService::of(*r)->history(alice, 10);
        // Cancelling adds a row of its own with a positive amount and leaves the original request
        // in place with a changed status, so two requests and one cancellation make three rows.
        QCOMPARE(rows.at(0).toObject().value("kind").toString(), "withdrawalCancelled");
        QCOMPARE(rows.at(0).toObject().value("units").toInteger(), 1000);
        QCOMPARE(rows.at(1).toObject().value("status").toInt(), 3);
        QCOMPARE(rows.at(2).toObject().value("status").toInt(), 1);
        // Paid: nothing left to cancel.
        cancelled = send(cmd("cancelWithdrawal", {{"currencyID", dollars}}));
        QCOMPARE(cancelled.value("value").toInt(), 0);
        QCOMPARE(cancelled.value("text").toString(), "There is no pending withdrawal to cancel.");
    }

    // A pending withdrawal outlives the room and is paid out by the next one.
    void pendingWithdrawalSurvivesARestart()
    {
        const qint64 before = r->wallet().balance(alice, dollars);
        QVERIFY(!send(cmd("withdraw", {{"amount", 700}, {"gateway", "ewallet"}, {"bankingInfo", QJsonObject{{"email", "a@b.c"}}}}),
                      "withdrawalResult").isEmpty());
        messages.reset();
        // The first room has to be gone before the next one opens the same stored data. The
        // recorder is dropped ahead of it, and the raw pointer is cleared because it would
        // otherwise refer to a destroyed room.
        Socket::resetShared();
        r = nullptr;
        room::Room later;
        // The new room has seen no command, so the reduced balance and the waiting 700 can only
        // come from what the first room stored.
        QCOMPARE(later.wallet().balance(alice, dollars), before - 700);
        QCOMPARE(later.wallet().totalOf(Holder::withdrawal, dollars), 700);
        // The options set in init() belonged to the earlier room, so the clock is moved well ahead
        // here to make the request due under whatever processing time this one starts with.
        later.advanceClock(3600);
        CashierService::of(later)->processDue();
        QCOMPARE(later.wallet().totalOf(Holder::withdrawal, dollars), 0);
        QCOMPARE(later.wallet().balance(alice, dollars), before - 700);
    }

    void transferMovesExactlyByName()
    {
        const qint64 a = r->wallet().balance(alice, dollars), b = r->wallet().balance(bob, dollars);
        // The name is matched without regard to case or surrounding blanks, and the answer shows
        // it as the player's own spelling, bob. One unit is the smallest transfer there is, so any
        // rounding would show.
        const QJsonObject answer = send(cmd("sendMoney", {{"amount", 1}, {"playerName", " BOB "}}));
        QCOMPARE(answer.value("value").toInt(), 1);
        QCOMPARE(answer.value("text").toString(), "You sent $0.01 to bob.");
        QCOMPARE(r->wallet().balance(alice, dollars), a - 1);
        QCOMPARE(r->wallet().balance(bob, dollars), b + 1);
        QTRY_VERIFY(!messages->of("transactionHistory").isEmpty());
        const QJsonObject row = messages->last("transactionHistory").value("transactions").toArray().first().toObject();
        QCOMPARE(row.value("with").toString(), "bob");
        QCOMPARE(row.value("units").toInteger(), -1);
        r->setSessionPlayer(bob);
        // One transfer appears in both histories with opposite signs and with the other player's
        // name: -1 with bob for alice, 1 with alice for bob.
        const QJsonObject theirs = CashierService::of(*r)->history(bob, 1).first().toObject();
        QCOMPARE(theirs.value("with").toString(), "alice");
        QCOMPARE(theirs.value("units").toInteger(), 1);
    }

    // Whatever moved the player's money, a promo code, a table, a tournament or the cashier,
    // shows in his history: one row for every movement of his wallet, under its kind.
    void everyMovementOfHisMoneyIsInTheHistory()
    {
        QVERIFY(!send(cmd("deposit", {{"amount", 5000}, {"gateway", "ewallet"}})).isEmpty());
        QVERIFY(!send(cmd("sendMoney", {{"amount", 100}, {"playerName", "bob"}})).isEmpty());
        const qint64 before = r->wallet().balance(alice, dollars);
        QVERIFY(!send(cmd("checkPromoCode", {{"code", "WELCOME10"}, {"type", 2}}), "warning").isEmpty());
        QCOMPARE(r->wallet().balance(alice, dollars), before + 1000);
        // A seat bought at a table and left; a tournament entered and left.
        auto* tables = room::table::TableService::of(*r);
        auto* table = tables->table(1010);
        QVERIFY(table);
        table->setPaused(true);
        // Either seat will do. The second attempt is made only when seat 0 is refused, so alice
        // never takes two.
        QVERIFY(table->takeSeat(alice, 0) || table->takeSeat(alice, 1));
        QVERIFY(table->buyChips(alice, 1000));
        table->leave(alice);
        QVERIFY(r->wallet().flush());
        // Entering and then leaving the tournament produces three kinds of movement: the buy-in,
        // the fee and the refund.
        r->handle(cmd("toggleRegistration", {{"tournamentID", 2001}, {"value", 1}}));
        r->handle(cmd("toggleRegistration", {{"tournamentID", 2001}, {"value", 0}}));

        QMultiHash<QString, qint64> moved; // kind -> signed units, from the ledger itself
        // Each ledger row has a source and a destination and a positive amount. The CASE turns
        // this into alice's view: a row leaving her wallet counts as negative, one reaching it as
        // positive, so a transfer of 100 to bob becomes -100.
        QSqlQuery& q = r->database().query(
            "SELECT kind, CASE WHEN from_kind = 'wallet' AND from_player = ? THEN -units ELSE units END FROM ledger"
            " WHERE (from_kind = 'wallet' AND from_player = ?) OR (to_kind = 'wallet' AND to_player = ?)",
            {alice, alice, alice});
        while (q.next())
            moved.insert(q.value(0).toString(), q.value(1).toLongLong());
        // The query is held by reference from the database, so it is finished before the history
        // reads through the same database.
        q.finish();
        // Checked first so the comparison below cannot pass merely because some action left no
        // ledger row at all.
        for (const char* kind : {"deposit", "transfer", "promo", "toTable", "fromTable", "tournamentBuyIn", "tournamentFee",
                                 "tournamentRefund"})
            QVERIFY2(moved.contains(kind), kind);
        QMultiHash<QString, qint64> shown;
        // The limit is far above the number of rows made here, so the history is not cut short and
        // the two sets can be compared in full.
        for (const auto& v : CashierService::of(*r)->history(alice, 10000))
            shown.insert(v.toObject().value("kind").toString(), v.toObject().value("units").toInteger());
        for (const QString& kind : moved.uniqueKeys()) {
            // The hash gives no useful order for values under one key, so both lists are sorted.
            // Comparing them as lists also notices a repeated amount that is missing or shown
            // twice.
            auto a = moved.values(kind), b = shown.values(kind);
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            QVERIFY2(a == b, qPrintable(kind));
        }
        // The loop only visits kinds found in the ledger. Equal sizes rule out extra history rows
        // of a kind the ledger does not have.
        QCOMPARE(shown.size(), moved.size());
    }

    // Each of those kinds has a name of its own in the history, in every language.
    void everyKindOfTheHistoryHasAName()
    {
        for (const char* language : {"en", "de"}) {
            String::setLanguage(language);
            for (std::string_view kind : wire::ledger::playerKinds) {
                Transaction t;
                // A string_view need not end in a zero byte, so its length is passed along.
                t.kind = QString::fromLatin1(kind.data(), qsizetype(kind.size()));
                // A text equal to the raw kind counts as a missing name, just like an empty one.
                QVERIFY2(!t.typeText().isEmpty() && t.typeText() != t.kind, qPrintable(t.kind));
            }
            Transaction promo;
            promo.kind = "promo";
            QCOMPARE(promo.typeText(), String::promoCode());
        }
        // The language is shared by the whole process, and other tests compare English texts, so
        // it is put back.
        String::setLanguage("en");
    }

    // Every malformed or hostile command: refused with a reason, nothing moved.
    void hostileCommandsMoveNothing_data()
    {
        // The rows are built before init() runs, so they may use constants but not the room.
        QTest::addColumn<QJsonObject>("command");
        QTest::addColumn<QString>("reason");
        const qint64 huge = std::numeric_limits<qint64>::max();
        const QString whole = "The amount must be a whole number of the currency's smallest unit above zero.";
        const auto transfer = [](const QJsonValue& amount, const QJsonValue& name) {
            return cmd("sendMoney", {{"amount", amount}, {"playerName", name}});
        };
        QTest::newRow("transfer zero") << transfer(0, "bob") << whole;
        QTest::newRow("transfer negative") << transfer(-500, "bob") << whole;
        QTest::newRow("transfer fraction") << transfer(10.5, "bob") << whole;
        QTest::newRow("transfer NaN") << transfer(std::numeric_limits<double>::quiet_NaN(), "bob") << whole;
        QTest::newRow("transfer infinite") << transfer(std::numeric_limits<double>::infinity(), "bob") << whole;
        // The largest qint64 has no exact double: it rounds up to 2^63, one beyond the range. The
        // amount must be refused before any conversion to an integer.
        QTest::newRow("transfer huge") << transfer(double(huge), "bob") << whole;
        QTest::newRow("transfer text") << transfer("500", "bob") << whole;
        QTest::newRow("transfer missing") << cmd("sendMoney", {{"playerName", "bob"}}) << whole;
        // Alice starts with 250000 units, so this is one unit too many.
        QTest::newRow("transfer beyond the balance") << transfer(250001, "bob") << "Not enough funds.";
        QTest::newRow("transfer to nobody") << transfer(100, "nobody\n\x1b[2J") << "There is no player named nobody\\u000a\\u001b[2J.";
        QTest::newRow("transfer to oneself") << transfer(100, "Alice") << "You cannot send money to yourself.";
        QTest::newRow("transfer to no name") << transfer(100, "  ") << "Enter the name of the player to send money to.";
        // 102 is bob's player number, but a number is not accepted in place of a name.
        QTest::newRow("transfer to a number") << transfer(100, 102) << "Enter the name of the player to send money to.";
        QTest::newRow("transfer of tournament chips") << cmd("sendMoney", {{"amount", 100}, {"playerName", "bob"}, {"currencyID", 20}})
                                                      << "Unknown currency.";
        // The currency must be a whole number. Cutting 16.5 down to 16 would quietly turn this
        // into a dollar transfer.
        QTest::newRow("transfer in a currency 16.5") << cmd("sendMoney", {{"amount", 100}, {"playerName", "bob"}, {"currencyID", 16.5}})
                                                    << "Unknown currency.";
        QTest::newRow("deposit unknown gateway") << cmd("deposit", {{"amount", 1000}, {"gateway", "'; DROP TABLE ledger; --"}})
                                                 << "Unknown deposit method.";
        // This row and the next stand one unit outside the limits: 999 against 1000, and 1000001
        // against 1000000.
        QTest::newRow("deposit below the limit") << cmd("deposit", {{"amount", 999}, {"gateway", "bank"}})
                                                 << "The smallest amount for Bank transfer is $10.00.";
        QTest::newRow("deposit above the limit") << cmd("deposit", {{"amount", 1000001}, {"gateway", "bank"}})
                                                 << "The largest amount for Bank transfer is $10,000.00.";
        QTest::newRow("deposit in a currency the gateway has not")
            << cmd("deposit", {{"amount", 1000}, {"gateway", "playchips"}}) << "Free play chips does not take this currency.";
        // A gateway given as a number is a malformed request, whereas a text that names no gateway
        // gets the answer about an unknown method.
        QTest::newRow("deposit on a withdraw-only gateway") << cmd("deposit", {{"amount", 1000}, {"gateway", 7}})
                                                            << "The deposit request was not understood.";
        QTest::newRow("withdraw beyond the balance") << cmd("withdraw", {{"amount", 250001}, {"gateway", "ewallet"},
                                                                          {"bankingInfo", QJsonObject{{"email", "a@b.c"}}}})
                                                     << "Not enough funds.";
        // A field holding only blanks counts as not filled in.
        QTest::newRow("withdraw without a mandatory field")
            << cmd("withdraw", {{"amount", 5000}, {"gateway", "bank"}, {"bankingInfo", QJsonObject{{"holder", "A"}, {"iban", " "}}}})
            << "IBAN is mandatory.";
        QTest::newRow("withdraw with a field of another gateway")
            << cmd("withdraw", {{"amount", 5000}, {"gateway", "ewallet"}, {"bankingInfo", QJsonObject{{"email", "a@b.c"}, {"iban", "x"}}}})
            << "The withdrawal request was not understood.";
        QTest::newRow("withdraw with a choice it does not offer")
            << cmd("withdraw", {{"amount", 5000}, {"gateway", "bank"},
                                {"bankingInfo", QJsonObject{{"holder", "A"}, {"iban", "x"}, {"accountType", "Girokonto"}}}})
            << "The withdrawal request was not understood.";
        // No banking details are given, yet the answer is about the method, so the gateway is
        // looked up before the details are checked.
        QTest::newRow("withdraw on a deposit-only gateway") << cmd("withdraw", {{"amount", 5000}, {"gateway", "card"}})
                                                            << "Unknown withdrawal method.";
        QTest::newRow("withdraw with details not an object")
            << cmd("withdraw", {{"amount", 5000}, {"gateway", "ewallet"}, {"bankingInfo", "email=a@b.c"}})
            << "The withdrawal request was not understood.";
        QTest::newRow("cancel with nothing pending") << cmd("cancelWithdrawal", {{"currencyID", dollars}})
                                                     << "There is no pending withdrawal to cancel.";
        QTest::newRow("cancel in no currency") << cmd("cancelWithdrawal", {{"currencyID", "16"}})
                                               << "There is no pending withdrawal to cancel.";
    }
    void hostileCommandsMoveNothing()
    {
        QFETCH(QJsonObject, command);
        QFETCH(QString, reason);
        const qint64 a = r->wallet().balance(alice, dollars), b = r->wallet().balance(bob, dollars);
        const qint64 audit = books(r, dollars);
        // The row count catches what balances cannot, such as an entry written and then reversed,
        // which would leave every sum as it was.
        const qint64 rows = r->database().value("SELECT COUNT(*) FROM ledger").toLongLong();
        const QJsonObject answer = send(command);
        QCOMPARE(answer.value("value").toInt(), 0);
        QCOMPARE(answer.value("text").toString(), reason);
        QCOMPARE(r->wallet().balance(alice, dollars), a);
        QCOMPARE(r->wallet().balance(bob, dollars), b);
        QCOMPARE(books(r, dollars), audit);
        QCOMPARE(r->database().value("SELECT COUNT(*) FROM ledger").toLongLong(), rows);
        QCOMPARE(r->wallet().totalOf(Holder::withdrawal, dollars), 0);
    }

    // Without a login nothing moves, whatever the command.
    void noSessionNoMoney()
    {
        r->setSessionPlayer(std::nullopt);
        // The same arguments serve all four commands, though some lack what a command needs. The
        // login is asked for first, so the answer is the same for each.
        for (const char* name : {"deposit", "withdraw", "sendMoney", "cancelWithdrawal"})
            QCOMPARE(send(cmd(name, {{"amount", 1000}, {"gateway", "bank"}, {"playerName", "bob"}, {"currencyID", dollars}}))
                         .value("text").toString(),
                     "Please log in first.");
        QCOMPARE(r->wallet().balance(alice, dollars), 250000);
    }
};

// Creates the application object whose event loop the waits in send() and the QTRY macros run on.
QTEST_MAIN(TestRoomCashier)
#include "tst_room_cashier.moc"
