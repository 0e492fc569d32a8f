// The cashier under load.
// 1. 100,000 transfers between 1,000 accounts through the local room's cashier (each one SQL
//    transaction with its ledger row, written to the room's database in WAL mode); the rate, and
//    the books checked at the end. A smaller run goes through the room's command path as the
//    client's commands do (JSON command, checks, answer, history message).
// 2. A history of 10,000 rows (or as many as the first argument says) as the room sends it, taken
//    by the engine and handed to the cashier tab's history panel: the time until it is painted
//    (goal: one frame, 16 ms) and how many row views exist (only those on screen).
//
//   bench_cashier [history rows] [transfers] [accounts]

#include "cashier/CashierHistoryView.h"
#include "engine/cashier/Transaction.h"
#include "engine/cashier/TransactionList.h"
#include "engine/room/Room.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/cashier/CashierService.h"
#include "engine/room/store/Database.h"
#include "engine/room/store/Ledger.h"
#include "widgets/BaseView.h"
#include "widgets/VirtualTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

constexpr int kDollars = 16;

void transfers(int count, int accounts)
{
    QTemporaryDir dir;
    QJsonObject seed = room::accounts::AccountStore::loadSeed();
    seed.insert("passwordIterations", 10000);
    QFile f(dir.filePath("seed.json"));
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(seed).toJson());
    f.close();
    qputenv("POKER_ROOM_SEED", f.fileName().toUtf8());
    qputenv("POKER_ROOM_DIR", dir.filePath("room").toUtf8());

    room::Room r;
    room::accounts::AccountStore& store = r.accountStore();
    const auto hash = room::accounts::PasswordHash::create(QStringLiteral("bench-password"), 1000);
    QList<room::store::Movement> opening;
    for (int i = 0; i < accounts; ++i) {
        room::accounts::Account a;
        a.id = 10'000 + i;
        a.userName = QStringLiteral("player%1").arg(i);
        a.password = hash;
        a.selectedCurrency = kDollars;
        store.add(a);
        opening.append({room::store::Holder::world(), room::store::Holder::walletOf(a.id), kDollars, 1'000'000, "opening"});
    }
    r.wallet().move(opening);
    auto* cashier = room::cashier::CashierService::of(r);
    std::mt19937_64 rng(7);
    const qint64 before = r.wallet().total(kDollars);

    QElapsedTimer t;
    t.start();
    int done = 0;
    for (int i = 0; i < count; ++i) {
        const int from = 10'000 + int(rng() % accounts);
        const int to = 10'000 + int(rng() % accounts);
        if (from == to)
            continue;
        if (cashier->transfer(from, kDollars, 1 + qint64(rng() % 5000), QStringLiteral("player%1").arg(to - 10'000)).refusal.isEmpty())
            ++done;
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    std::printf("transfers through the cashier: %d of %d in %.2f s, %.0f transfers/s\n", done, count, seconds, done / seconds);

    // Through the command path: the JSON command, its checks, the answer and the history.
    r.clientConnected();
    int answers = 0;
    QObject::connect(&r, &room::Room::message, &r, [&answers](const QJsonObject& m) {
        answers += m.value("type").toString() == QLatin1String("cashierResult");
    });
    const int commands = std::min(count / 10, 10'000);
    t.restart();
    r.setSessionPlayer(10'000);
    for (int i = 0; i < commands; ++i) {
        r.handle({{"cmd", "sendMoney"}, {"amount", 1 + qint64(rng() % 500)},
                  {"playerName", QStringLiteral("player%1").arg(1 + int(rng() % (accounts - 1)))}, {"currencyID", kDollars}});
        if (i % 100 == 99)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const double commandSeconds = t.nsecsElapsed() / 1e9;
    std::printf("transfers as client commands (with the history answer): %d in %.2f s, %.0f commands/s, %d answered\n", commands,
                commandSeconds, commands / commandSeconds, answers);

    r.saveAccounts();
    const auto books = room::store::ledger::books(r.database());
    std::printf("books: wallets %lld (before %lld), database balances %lld, net inflow %lld, ledger rows %lld\n",
                static_cast<long long>(r.wallet().total(kDollars)), static_cast<long long>(before),
                static_cast<long long>(books.value(kDollars).balances), static_cast<long long>(books.value(kDollars).netInflow),
                static_cast<long long>(r.database().value("SELECT COUNT(*) FROM ledger").toLongLong()));
    qunsetenv("POKER_ROOM_SEED");
}

void history(int rows)
{
    // The history message as the room sends it: newest first.
    QJsonArray message;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < rows; ++i) {
        const char* kind = i % 3 == 0 ? "deposit" : i % 3 == 1 ? "withdrawal" : "transfer";
        QJsonObject row{{"id", rows - i}, {"time", now - qint64(i) * 60'000}, {"kind", kind}, {"currencyID", kDollars},
                        {"units", (i % 2 ? -1 : 1) * (100 + i)}, {"status", wire::toInt(i % 7 == 0 ? wire::TransactionStatus::pending : wire::TransactionStatus::done)}};
        if (i % 3 == 2)
            row.insert("with", "bob");
        else
            row.insert("gateway", "Bank transfer");
        message.append(row);
    }
    QJsonArray odd = message; // every other round one row less: the panel takes a changed list
    odd.removeFirst();
    auto* view = BaseView::make<CashierHistoryView>();
    view->resize(390, 700);
    view->show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // Each round: the message taken as the engine takes it (its rows are read as the panel shows
    // them), handed to the panel, the panel painted.
    QList<double> times;
    QList<double> reads;
    for (int round = 0; round < 21; ++round) {
        QElapsedTimer t;
        t.start();
        const TransactionList list = TransactionList::fromMessage(round % 2 ? message : odd);
        reads.append(t.nsecsElapsed() / 1e6);
        view->setTransactions(list);
        view->repaint(); // painted now, with every row on screen
        times.append(t.nsecsElapsed() / 1e6);
    }
    const double first = times.first();
    const double firstRead = reads.first();
    std::sort(times.begin(), times.end());
    std::sort(reads.begin(), reads.end());
    std::printf("history of %d rows from the room's message to a painted panel: first %.2f ms, median %.2f ms, worst %.2f ms"
                " (taking the message, its rows read as they are painted: %.2f ms of the first, %.2f ms of the median); row views made: %d"
                " (rows on screen: %d)\n",
                rows, first, times.at(times.size() / 2), times.last(), firstRead, reads.at(reads.size() / 2), view->table()->rowViewCount(),
                view->table()->viewport()->height() / CashierHistoryView::rowHeight + 1);
    delete view;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 10'000;
    const int count = argc > 2 ? std::max(1, atoi(argv[2])) : 100'000;
    const int accounts = argc > 3 ? std::max(2, atoi(argv[3])) : 1'000;
    transfers(count, accounts);
    history(rows);
    return 0;
}
