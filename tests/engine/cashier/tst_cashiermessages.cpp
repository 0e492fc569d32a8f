/*
 * Feeds hand-built JSON to the cashier code and checks what comes out, with Qt Test running the
 * private slots and pairing each _data slot with the test of the same name. Single rows go
 * straight through TransactionReader, while whole histories go through ServerMessageHandler or
 * TransactionList and are compared row by row. Cashier answers go through the same shared handler
 * to a recording delegate. The handler and CashierManager are shared objects, so tests that touch
 * them undo their changes before the next one runs. Badly formed input must give a field's default
 * and never an error.
 */
#include "engine/cashier/CashierListenerDelegate.h"
#include "engine/cashier/CashierManager.h"
#include "engine/cashier/TransactionList.h"
#include "engine/cashier/TransactionReader.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/protocol/NotificationNames.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <any>

#include <limits>
#include <optional>

// The cashier's messages as the engine reads them: the history's rows into transactions (every
// field as the room may send it, well or badly formed) and the answers handed to the cashier's
// delegates as typed results.
namespace {

// Appends a copy of each argument it is handed, so a test can count the calls and inspect the
// results after the handler has returned.
struct Recorder : CashierListenerDelegate {
    void openDepositPage(const QString& url, bool open) override { pages << qMakePair(url, open); }
    void showCashierResult(const CashierResult& result) override { results << result; }
    void showWithdrawalResult(const WithdrawalResult& result) override { withdrawals << result; }
    QList<QPair<QString, bool>> pages;
    QList<CashierResult> results;
    QList<WithdrawalResult> withdrawals;
};

} // namespace

// Test data columns store their values by meta type, so the optional must be declared before
// addColumn uses it. The macro specialises a Qt template and therefore stands at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<int>)

class TestCashierMessages : public QObject {
    Q_OBJECT

private slots:
    // The column names must match those fetched in historyRow, and each row streams its expected
    // values in the order the columns are added.
    void historyRow_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("currencyID");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("time");
        QTest::addColumn<QString>("counterparty");
        QTest::addColumn<QString>("gateway");

        // Milliseconds since the epoch. The value needs more than 32 bits, so a reader that
        // narrowed the time to int would fail here.
        const qint64 t = 1'765'000'000'000;
        QTest::newRow("deposit") << QJsonObject{{"id", 7}, {"time", t}, {"kind", "deposit"}, {"currencyID", 16}, {"units", 1500},
                                                {"status", 1}, {"gateway", "Bank transfer"}}
                                 << qint64(7) << 16 << 1 << qint64(1500) << "deposit" << t << QString() << "Bank transfer";
        // A missing status is expected as 1. The minus sign of the units survives, and "with" ends
        // up in counterparty.
        QTest::newRow("transfer out, no status") << QJsonObject{{"id", 8}, {"time", t}, {"kind", "transfer"}, {"currencyID", 22},
                                                                {"units", -250}, {"with", "bob"}}
                                                 << qint64(8) << 22 << 1 << qint64(-250) << "transfer" << t << "bob" << QString();
        QTest::newRow("pending withdrawal") << QJsonObject{{"id", 9}, {"kind", "withdrawal"}, {"units", -6050}, {"status", 2}}
                                            << qint64(9) << 0 << wire::toInt(wire::TransactionStatus::pending) << qint64(-6050) << "withdrawal"
                                            << qint64(0) << QString() << QString();
        // Status 7 gives 1, the same result as no status at all, whereas 2 and 3 in the
        // neighbouring rows are kept.
        QTest::newRow("a state it does not know reads as done")
            << QJsonObject{{"id", 10}, {"kind", "withdrawal"}, {"status", 7}} << qint64(10) << 0 << 1 << qint64(0) << "withdrawal"
            << qint64(0) << QString() << QString();
        QTest::newRow("empty row") << QJsonObject{} << qint64(0) << 0 << 1 << qint64(0) << QString() << qint64(0) << QString()
                                   << QString();
        QTest::newRow("whole numbers written as doubles")
            << QJsonObject{{"id", 12.0}, {"units", -3.0}, {"currencyID", 16.0}, {"status", 3.0}, {"time", double(t)}}
            << qint64(12) << 16 << 3 << qint64(-3) << QString() << t << QString() << QString();
        // Each value falls back as if its key were missing: 1.5 is not whole, 3e10 is above the
        // int limit of 2147483647, and 1e300 and NaN fit no integer. Status falls back to 1, the
        // others to 0.
        QTest::newRow("numbers that are not whole or do not fit")
            << QJsonObject{{"id", 1.5}, {"currencyID", 3e10}, {"status", 1e300}, {"units", std::numeric_limits<double>::quiet_NaN()}}
            << qint64(0) << 0 << 1 << qint64(0) << QString() << qint64(0) << QString() << QString();
        // Nothing is converted between types: the text "5" does not become id 5, and the number 5
        // does not become a kind.
        QTest::newRow("texts where numbers belong and numbers where texts belong")
            << QJsonObject{{"id", "5"}, {"units", "100"}, {"status", "2"}, {"kind", 5}, {"with", true}, {"gateway", QJsonArray{"x"}}}
            << qint64(0) << 0 << 1 << qint64(0) << QString() << qint64(0) << QString() << QString();
        // "amount" is not taken for units, which stay 0, while an unfamiliar kind such as "promo"
        // is passed on as it came.
        QTest::newRow("fields it does not know") << QJsonObject{{"amount", 3}, {"id", 4}, {"note", "x"}, {"zeta", 1}, {"kind", "promo"}}
                                                 << qint64(4) << 0 << 1 << qint64(0) << "promo" << qint64(0) << QString() << QString();
        // This id is above 2^53, so passing it through a double would round it and lose the exact
        // value.
        QTest::newRow("largest id") << QJsonObject{{"id", std::numeric_limits<qint64>::max()}}
                                    << std::numeric_limits<qint64>::max() << 0 << 1 << qint64(0) << QString() << qint64(0)
                                    << QString() << QString();
    }

    void historyRow()
    {
        QFETCH(QJsonObject, row);
        QFETCH(qint64, id);
        QFETCH(int, currencyID);
        QFETCH(int, status);
        QFETCH(qint64, units);
        QFETCH(QString, kind);
        QFETCH(qint64, time);
        QFETCH(QString, counterparty);
        QFETCH(QString, gateway);
        // Alone, and after other rows (the reader shares the texts it has already read).
        TransactionReader fresh;
        TransactionReader warm;
        // These are the texts the deposit and transfer rows use, so those rows meet names already
        // read. The rows without texts show that nothing carries over from an earlier read.
        warm.read(QJsonObject{{"kind", "deposit"}, {"gateway", "Bank transfer"}, {"with", "bob"}});
        for (TransactionReader* reader : {&fresh, &warm}) {
            const Transaction t = reader->read(row);
            QCOMPARE(t.id, id);
            QCOMPARE(t.currencyID, currencyID);
            QCOMPARE(wire::toInt(t.status), status);
            QCOMPARE(t.units, units);
            QCOMPARE(t.kind, kind);
            // A row without a time is expected as the epoch itself in UTC, a valid date and not a
            // null one.
            QCOMPARE(t.time, QDateTime::fromMSecsSinceEpoch(time, Qt::UTC));
            QCOMPARE(t.counterparty, counterparty);
            QCOMPARE(t.gateway, gateway);
        }
    }

    // A long history: every row keeps its own texts in its place, more distinct names than the
    // reader shares among them; entries that are not rows read as empty rows.
    void historyMessage()
    {
        QJsonArray rows;
        // Odd rows are transfers with a counterparty, even rows deposits with a gateway. Names
        // repeat after 40, so row 43 carries "name 3" again, in the same field as row 3.
        for (int i = 0; i < 60; ++i) {
            QJsonObject row{{"id", 60 - i}, {"kind", i % 2 ? "transfer" : "deposit"}, {"units", i}};
            row.insert(i % 2 ? QStringLiteral("with") : QStringLiteral("gateway"), QStringLiteral("name %1").arg(i % 40));
            rows.append(row);
        }
        rows.append(5); // rows that are no rows: read as empty ones
        rows.append(QStringLiteral("deposit"));
        // Declared before the listener, which writes to it through a reference, so it is destroyed
        // after the listener.
        TransactionList received;
        ObservableClass listener;
        listener.addListener([&received](const Notification& n) {
            // The pointer form of any_cast gives null on another type instead of throwing, so a
            // wrong payload leaves the list empty and the size check fails.
            if (const auto* list = std::any_cast<TransactionList>(&n.object()))
                received = *list;
        }, NotificationNames::transactionHistoryReceived);
        // The checks follow without an event loop turn, so the notification has to arrive before
        // handle returns.
        ServerMessageHandler::shared()->handle({{"type", "transactionHistory"}, {"transactions", rows}});
        QCOMPARE(received.size(), 62);
        QCOMPARE(CashierManager::shared()->transactions().size(), 62);
        for (int i = 60; i < 62; ++i) {
            QCOMPARE(received.at(i).id, 0);
            // Tests for null, which is stricter than comparing with an empty QString, since Qt
            // treats null and empty strings as equal.
            QVERIFY(received.at(i).kind.isNull());
            QCOMPARE(received.at(i).time, QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
        }
        for (int i = 0; i < 60; ++i) {
            const Transaction& t = received.at(i);
            QCOMPARE(t.id, qint64(60 - i));
            QCOMPARE(t.units, qint64(i));
            QCOMPARE(t.kind, i % 2 ? QString("transfer") : QString("deposit"));
            QCOMPARE(i % 2 ? t.counterparty : t.gateway, QStringLiteral("name %1").arg(i % 40));
            QVERIFY((i % 2 ? t.gateway : t.counterparty).isNull());
        }
        CashierManager::shared()->clear();
    }

    // A history's rows are read as they are asked for, in any order (the last row first, as a
    // panel scrolled to the end asks): each reads as it does alone, and a copy of the list shows
    // the same rows.
    void historyRowsReadInAnyOrder()
    {
        QJsonArray rows;
        for (int i = 0; i < 30; ++i) {
            // Names repeat after 20 while kinds cycle by 3, so "name 0" is the gateway of row 0
            // and the counterparty of row 20. A shared text must therefore fit either field.
            QJsonObject row{{"id", 30 - i}, {"kind", i % 3 ? "transfer" : "deposit"}, {"units", -i}, {"status", 1 + i % 3}};
            row.insert(i % 3 ? QStringLiteral("with") : QStringLiteral("gateway"), QStringLiteral("name %1").arg(i % 20));
            rows.append(row);
        }
        rows.append(QJsonArray{1, 2}); // no row
        const TransactionList list = TransactionList::fromMessage(rows);
        // Copied before any row has been asked for, so both lists start out unread.
        const TransactionList copy = list;
        QCOMPARE(list.size(), 31);
        // Visits 30, 28 and so on down to 0, leaving the odd rows untouched for the check through
        // the copy. The signed index lets the loop end at -2.
        for (qsizetype i = list.size() - 1; i >= 0; i -= 2) {
            TransactionReader alone;
            // For the array at index 30, toObject gives an empty object, so the expected
            // transaction is that of an empty row.
            const Transaction expected = alone.read(rows.at(i).toObject());
            const Transaction& t = list.at(i);
            QCOMPARE(t.id, expected.id);
            QCOMPARE(t.units, expected.units);
            QCOMPARE(t.status, expected.status);
            QCOMPARE(t.kind, expected.kind);
            QCOMPARE(t.counterparty, expected.counterparty);
            QCOMPARE(t.gateway, expected.gateway);
        }
        QCOMPARE(copy.at(1).id, qint64(29)); // a row first read through the copy
        QCOMPARE(copy.at(1).counterparty, QStringLiteral("name 1"));
        QCOMPARE(list.at(1).counterparty, QStringLiteral("name 1"));
        QVERIFY(TransactionList::fromMessage({}).isEmpty());
        QVERIFY(TransactionList().isEmpty());
    }

    // The answers reach the delegates as results read from the room's message once.
    void answersToTheDelegates_data()
    {
        // The columns "results" and "withdrawals" hold the expected number of calls. "done" and
        // "text" count only when a result is expected, "errorCode" only when a withdrawal is.
        QTest::addColumn<QJsonObject>("message");
        QTest::addColumn<int>("results");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("withdrawals");
        QTest::addColumn<std::optional<int>>("errorCode");
        QTest::newRow("transfer done") << QJsonObject{{"type", "cashierResult"}, {"value", 1}, {"text", "Sent."}}
                                       << 1 << true << "Sent." << 0 << std::optional<int>();
        QTest::newRow("transfer refused") << QJsonObject{{"type", "cashierResult"}, {"value", 0}, {"text", "Not enough funds."}}
                                          << 1 << false << "Not enough funds." << 0 << std::optional<int>();
        QTest::newRow("answer without a value or text") << QJsonObject{{"type", "cashierResult"}} << 1 << false << QString() << 0
                                                        << std::optional<int>();
        // The text "1" is not the number 1, so the answer reads as not done.
        QTest::newRow("answer with a value of text") << QJsonObject{{"type", "cashierResult"}, {"value", "1"}} << 1 << false << QString()
                                                     << 0 << std::optional<int>();
        QTest::newRow("withdrawal pending") << QJsonObject{{"type", "withdrawalResult"}} << 0 << false << QString() << 1
                                            << std::optional<int>();
        QTest::newRow("withdrawal failed") << QJsonObject{{"type", "withdrawalResult"}, {"errorCode", 3}} << 0 << false << QString()
                                           << 1 << std::optional<int>(3);
        // A code sent as text leaves the optional empty, so this answer reads as pending, just
        // like one without a code.
        QTest::newRow("withdrawal with an error code of text") << QJsonObject{{"type", "withdrawalResult"}, {"errorCode", "3"}}
                                                               << 0 << false << QString() << 1 << std::optional<int>();
    }

    void answersToTheDelegates()
    {
        QFETCH(QJsonObject, message);
        QFETCH(int, results);
        QFETCH(int, withdrawals);
        Recorder recorder;
        ServerMessageHandler::shared()->addCashierDelegate(&recorder);
        ServerMessageHandler::shared()->handle(message);
        // Removed before the first check, because a failing QCOMPARE returns at once and the
        // handler would keep a pointer to a recorder that no longer exists.
        ServerMessageHandler::shared()->removeCashierDelegate(&recorder);
        // Both counts are checked for every message, so an answer that also reached the other
        // callback would fail.
        QCOMPARE(recorder.results.size(), results);
        QCOMPARE(recorder.withdrawals.size(), withdrawals);
        // Guards first(), which must not be called on an empty list.
        if (results) {
            QTEST(recorder.results.first().done(), "done");
            QTEST(recorder.results.first().text, "text");
        }
        if (withdrawals) {
            QTEST(recorder.withdrawals.first().errorCode, "errorCode");
            QCOMPARE(recorder.withdrawals.first().pending(), !recorder.withdrawals.first().errorCode.has_value());
        }
    }
};

// Runs the slots under a QCoreApplication, with no display needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestCashierMessages)
#include "tst_cashiermessages.moc"
