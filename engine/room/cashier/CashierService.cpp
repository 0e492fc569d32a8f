#include "engine/room/cashier/CashierService.h"

#include "engine/room/Room.h"
#include "engine/room/RoomLogging.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/protocol/LedgerKinds.h"
#include "engine/protocol/Wire.h"
#include "engine/room/store/Database.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace room::cashier {

using store::Holder;
using store::Movement;

namespace {
// The states of a request (and of its row in the history), as its row in the file keeps them.
namespace requestStatus {
constexpr int done = wire::toInt(wire::TransactionStatus::done);
constexpr int pending = wire::toInt(wire::TransactionStatus::pending);
constexpr int cancelled = wire::toInt(wire::TransactionStatus::cancelled);
} // namespace requestStatus

const QString kWithdrawal = ledgerKind(wire::ledger::withdrawal);
const QString kDepositPage = QStringLiteral("depositPage");

QString englishOf(const QJsonObject& texts)
{
    const QString en = texts.value(QStringLiteral("en")).toString();
    if (!en.isEmpty() || texts.isEmpty())
        return en;
    return texts.begin().value().toString();
}
} // namespace

QString GatewayDef::title() const
{
    const QString t = englishOf(titles);
    return t.isEmpty() ? name : t;
}

QJsonObject GatewayDef::toJson() const
{
    QJsonArray cs;
    QJsonObject lim;
    for (int c : currencies) {
        cs.append(c);
        if (limits.contains(c))
            lim.insert(QString::number(c), QJsonArray{limits.value(c).first, limits.value(c).second});
    }
    return {{"name", name},          {"titles", titles}, {"note", note},     {"deposit", deposit},
            {"withdraw", withdraw}, {"showsSubmit", showsSubmit},           {"isVoucher", false},
            {"currencies", cs},     {"limits", lim},    {"fields", fields}};
}

CashierService::CashierService(Room& room) : QObject(&room), room_(room)
{
    setObjectName(QStringLiteral("cashierService"));
    int index = 0;
    for (const auto& v : room.accountStore().seed().value(QStringLiteral("gateways")).toArray()) {
        const QJsonObject o = v.toObject();
        GatewayDef g;
        g.id = o.value(QStringLiteral("id")).toInt(++index);
        g.name = o.value(QStringLiteral("name")).toString();
        g.titles = o.value(QStringLiteral("titles")).toObject();
        g.note = o.value(QStringLiteral("note")).toObject();
        g.deposit = o.value(QStringLiteral("deposit")).toBool();
        g.withdraw = o.value(QStringLiteral("withdraw")).toBool();
        g.showsSubmit = o.value(QStringLiteral("showsSubmit")).toBool(true);
        g.pageURL = o.value(QStringLiteral("pageURL")).toString();
        g.fields = o.value(QStringLiteral("fields")).toArray();
        for (const auto& c : o.value(QStringLiteral("currencies")).toArray())
            g.currencies.append(c.toInt());
        const QJsonObject limits = o.value(QStringLiteral("limits")).toObject();
        for (auto it = limits.begin(); it != limits.end(); ++it) {
            const QJsonArray pair = it.value().toArray();
            g.limits.insert(it.key().toInt(), {pair.at(0).toInteger(1), pair.at(1).toInteger(std::numeric_limits<qint64>::max())});
        }
        // A page address is opened by the player's browser: only the web's own schemes.
        if (!g.pageURL.isEmpty() && !g.pageURL.startsWith(QLatin1String("https://")) && !g.pageURL.startsWith(QLatin1String("http://")))
            g.pageURL.clear();
        if (!g.name.isEmpty() && !gateway(g.name))
            gateways_.append(g);
    }
    room.database().migrate(
        QStringLiteral("cashier"),
        {{1,
          {QStringLiteral("CREATE TABLE cashier_requests ("
                          " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                          " kind TEXT NOT NULL," // withdrawal, depositPage
                          " player_id INTEGER NOT NULL,"
                          " currency_id INTEGER NOT NULL,"
                          " units INTEGER NOT NULL CHECK (units > 0),"
                          " gateway TEXT NOT NULL,"
                          " status INTEGER NOT NULL,"
                          " created INTEGER NOT NULL,"
                          " due INTEGER NOT NULL,"
                          " done INTEGER)"),
           QStringLiteral("CREATE INDEX cashier_requests_due ON cashier_requests (status, due)"),
           QStringLiteral("CREATE INDEX cashier_requests_player ON cashier_requests (player_id, currency_id, status)")}}});
    processor_.setSingleShot(true);
    connect(&processor_, &QTimer::timeout, this, &CashierService::processDue);
    // Requests of an earlier run go on where they were.
    QTimer::singleShot(0, this, &CashierService::processDue);
}

CashierService::~CashierService() = default;

CashierService* CashierService::of(Room& room)
{
    return room.findChild<CashierService*>(QStringLiteral("cashierService"), Qt::FindDirectChildrenOnly);
}

void CashierService::setOptions(const CashierOptions& options)
{
    options_ = options;
    scheduleNext();
}

const GatewayDef* CashierService::gateway(const QString& name) const
{
    for (const auto& g : gateways_)
        if (g.name == name)
            return &g;
    return nullptr;
}

QString CashierService::moneyText(int currencyID, qint64 units) const
{
    return accounts::moneyText(room_.accountStore().currency(currencyID), units);
}

RoomText CashierService::checkAmount(const GatewayDef& g, int currencyID, qint64 units) const
{
    const auto limits = g.limits.value(currencyID, {1, std::numeric_limits<qint64>::max()});
    if (units < limits.first)
        return RoomText("ROOM.AMOUNT_SMALLEST", {g.title(), moneyText(currencyID, limits.first)});
    if (units > limits.second)
        return RoomText("ROOM.AMOUNT_LARGEST", {g.title(), moneyText(currencyID, limits.second)});
    return {};
}

CashierService::Outcome CashierService::deposit(int playerID, int currencyID, qint64 units, const QString& name, const QString&)
{
    const GatewayDef* g = gateway(name);
    if (!g || !g->deposit)
        return {RoomText("ROOM.UNKNOWN_DEPOSIT_METHOD")};
    if (!g->currencies.contains(currencyID))
        return {RoomText("ROOM.METHOD_CURRENCY", {g->title()})};
    if (const RoomText why = checkAmount(*g, currencyID, units); !why.isEmpty())
        return {why};
    if (!g->pageURL.isEmpty()) {
        // The deposit goes on on the gateway's page; the processor receives it later.
        const qint64 now = room_.now().toMSecsSinceEpoch();
        store::Database& db = room_.database();
        if (!db.exec(QStringLiteral("INSERT INTO cashier_requests (kind, player_id, currency_id, units, gateway, status, created, due)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {kDepositPage, playerID, currencyID, units, g->name, requestStatus::pending, now, now + options_.processingMs}))
            return {RoomText("ROOM.DEPOSIT_NOT_RECORDED")};
        const qint64 id = db.value(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
        scheduleNext();
        Outcome o;
        o.requestID = id;
        o.pageURL = g->pageURL + (g->pageURL.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?"))
            + QStringLiteral("ref=%1").arg(id);
        return o;
    }
    if (!room_.wallet().move(Movement{Holder::world(g->id), Holder::walletOf(playerID), currencyID, units,
                                      ledgerKind(wire::ledger::deposit), 0, g->title()}))
        return {RoomText("ROOM.DEPOSIT_FAILED")};
    Outcome o;
    o.text = RoomText("ROOM.DEPOSIT_DONE", {moneyText(currencyID, units)});
    return o;
}

CashierService::Outcome CashierService::withdraw(int playerID, int currencyID, qint64 units, const QString& name,
                                                 const QJsonObject& bankingInfo)
{
    const GatewayDef* g = gateway(name);
    if (!g || !g->withdraw)
        return {RoomText("ROOM.UNKNOWN_WITHDRAWAL_METHOD")};
    if (!g->currencies.contains(currencyID))
        return {RoomText("ROOM.METHOD_CURRENCY", {g->title()})};
    if (const RoomText why = checkAmount(*g, currencyID, units); !why.isEmpty())
        return {why};
    // The details the gateway asks for: only its own fields, mandatory ones filled in.
    QSet<QString> keys;
    for (const auto& v : g->fields) {
        const QJsonObject f = v.toObject();
        if (!f.contains(QStringLiteral("kind")))
            continue;
        const QString key = f.value(QStringLiteral("key")).toString();
        keys.insert(key);
        if (f.value(QStringLiteral("mandatory")).toBool() && bankingInfo.value(key).toString().trimmed().isEmpty())
            return {RoomText("ROOM.FIELD_MANDATORY", {englishOf(f.value(QStringLiteral("label")).toObject())})};
    }
    for (auto it = bankingInfo.begin(); it != bankingInfo.end(); ++it)
        if (!keys.contains(it.key()) || !it.value().isString() || it.value().toString().size() > 200)
            return {RoomText("ROOM.WITHDRAWAL_NOT_UNDERSTOOD")};
    // A field with fixed choices takes one of them, as the room words it (not a shown title).
    for (const auto& v : g->fields) {
        const QJsonObject f = v.toObject();
        const QJsonArray values = f.value(QStringLiteral("values")).toArray();
        const QString key = f.value(QStringLiteral("key")).toString();
        if (!values.isEmpty() && bankingInfo.contains(key) && !values.contains(bankingInfo.value(key)))
            return {RoomText("ROOM.WITHDRAWAL_NOT_UNDERSTOOD")};
    }
    if (room_.wallet().balance(playerID, currencyID) < units)
        return {RoomText("ROOM.NOT_ENOUGH_FUNDS")};

    // The money waits in the withdrawal until the processor pays it out. (The details are
    // checked, not kept: the simulated processor pays nobody.)
    store::Database& db = room_.database();
    const qint64 now = room_.now().toMSecsSinceEpoch();
    qint64 id = 0;
    const bool ok = db.transaction([&] {
        if (!db.exec(QStringLiteral("INSERT INTO cashier_requests (kind, player_id, currency_id, units, gateway, status, created, due)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {kWithdrawal, playerID, currencyID, units, g->name, requestStatus::pending, now, now + options_.processingMs}))
            return false;
        id = db.value(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
        return room_.wallet()
            .move(Movement{Holder::walletOf(playerID), Holder::pendingWithdrawal(id, playerID), currencyID, units, kWithdrawal, id,
                           g->title()})
            .has_value();
    });
    if (!ok)
        return {room_.wallet().refusal() == QLatin1String("insufficient funds") ? RoomText("ROOM.NOT_ENOUGH_FUNDS")
                                                                               : RoomText("ROOM.WITHDRAWAL_FAILED")};
    scheduleNext();
    Outcome o;
    o.requestID = id;
    o.text = RoomText("ROOM.WITHDRAWAL_PENDING");
    return o;
}

CashierService::Outcome CashierService::cancelWithdrawal(int playerID, int currencyID)
{
    store::Database& db = room_.database();
    QSqlQuery& q = db.query(QStringLiteral("SELECT id, units FROM cashier_requests WHERE player_id = ? AND currency_id = ?"
                                           " AND kind = ? AND status = ? ORDER BY id DESC LIMIT 1"),
                            {playerID, currencyID, kWithdrawal, requestStatus::pending});
    qint64 id = 0;
    qint64 units = 0;
    if (q.next()) {
        id = q.value(0).toLongLong();
        units = q.value(1).toLongLong();
    }
    q.finish();
    if (id == 0)
        return {RoomText("ROOM.NO_PENDING_WITHDRAWAL")};
    const bool ok = db.transaction([&] {
        QSqlQuery& u = db.query(QStringLiteral("UPDATE cashier_requests SET status = ?, done = ? WHERE id = ? AND status = ?"),
                                {requestStatus::cancelled, room_.now().toMSecsSinceEpoch(), id, requestStatus::pending});
        const bool changed = u.isActive() && u.numRowsAffected() == 1;
        u.finish();
        return changed
            && room_.wallet()
                   .move(Movement{Holder::pendingWithdrawal(id, playerID), Holder::walletOf(playerID), currencyID, units,
                                  ledgerKind(wire::ledger::withdrawalCancelled), id})
                   .has_value();
    });
    if (!ok)
        return {RoomText("ROOM.WITHDRAWAL_NOT_CANCELLED")};
    Outcome o;
    o.requestID = id;
    o.text = RoomText("ROOM.WITHDRAWAL_CANCELLED", {moneyText(currencyID, units)});
    return o;
}

CashierService::Outcome CashierService::transfer(int playerID, int currencyID, qint64 units, const QString& recipientName)
{
    const QString name = recipientName.trimmed();
    if (name.isEmpty())
        return {RoomText("ROOM.TRANSFER_NAME_NEEDED")};
    const accounts::Account* to = room_.accountStore().byName(name);
    if (!to)
        return {RoomText("ROOM.NO_PLAYER_NAMED", {printableText(name, 40)})};
    if (to->id == playerID)
        return {RoomText("ROOM.TRANSFER_TO_SELF")};
    if (room_.wallet().balance(playerID, currencyID) < units)
        return {RoomText("ROOM.NOT_ENOUGH_FUNDS")};
    const accounts::Account* from = room_.accountStore().byID(playerID);
    if (!room_.wallet().move(Movement{Holder::walletOf(playerID), Holder::walletOf(to->id), currencyID, units,
                                      ledgerKind(wire::ledger::transfer), 0, from ? from->userName : QString()}))
        return {RoomText("ROOM.TRANSFER_FAILED")};
    Outcome o;
    o.text = RoomText("ROOM.TRANSFER_DONE", {moneyText(currencyID, units), to->userName});
    return o;
}

void CashierService::processDue()
{
    store::Database& db = room_.database();
    const qint64 now = room_.now().toMSecsSinceEpoch();
    struct Due {
        qint64 id;
        QString kind;
        int player;
        int currency;
        qint64 units;
        QString gateway;
    };
    QList<Due> due;
    QSqlQuery& q = db.query(QStringLiteral("SELECT id, kind, player_id, currency_id, units, gateway FROM cashier_requests"
                                           " WHERE status = ? AND due <= ? ORDER BY due, id"),
                            {requestStatus::pending, now});
    while (q.next())
        due.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
                    q.value(4).toLongLong(), q.value(5).toString()});
    q.finish();
    for (const Due& d : due) {
        const GatewayDef* g = gateway(d.gateway);
        const qint64 gatewayID = g ? g->id : 0;
        const bool withdrawal = d.kind == kWithdrawal;
        const bool ok = db.transaction([&] {
            QSqlQuery& u = db.query(QStringLiteral("UPDATE cashier_requests SET status = ?, done = ? WHERE id = ? AND status = ?"),
                                    {requestStatus::done, now, d.id, requestStatus::pending});
            const bool changed = u.isActive() && u.numRowsAffected() == 1;
            u.finish();
            if (!changed)
                return false;
            const Movement m = withdrawal
                ? Movement{Holder::pendingWithdrawal(d.id, d.player), Holder::world(gatewayID), d.currency, d.units,
                           ledgerKind(wire::ledger::withdrawalPaid), d.id, g ? g->title() : d.gateway}
                : Movement{Holder::world(gatewayID), Holder::walletOf(d.player), d.currency, d.units, ledgerKind(wire::ledger::deposit),
                           d.id, g ? g->title() : d.gateway};
            return room_.wallet().move(m).has_value();
        });
        if (!ok) {
            qCWarning(lcRoom) << "cashier request" << d.id << "could not be processed";
            continue;
        }
        qCDebug(lcRoom) << "cashier request" << d.id << d.kind << "done";
        if (room_.sessionPlayerID() == d.player) {
            if (!withdrawal) {
                QJsonObject done{{"type", "cashierResult"}, {"value", 1}};
                RoomText("ROOM.DEPOSIT_DONE", {moneyText(d.currency, d.units)}).writeTo(done, QStringLiteral("text"));
                room_.post(done);
            }
            postHistory(d.player);
        }
    }
    scheduleNext();
}

void CashierService::scheduleNext()
{
    const QVariant next = room_.database().value(QStringLiteral("SELECT MIN(due) FROM cashier_requests WHERE status = ?"),
                                                 {requestStatus::pending});
    if (next.isNull()) {
        processor_.stop();
        return;
    }
    const qint64 wait = next.toLongLong() - room_.now().toMSecsSinceEpoch();
    processor_.start(int(std::clamp<qint64>(wait, 0, 24 * 3600 * 1000)));
}

qint64 CashierService::pendingWithdrawals(int playerID, int currencyID)
{
    return room_.database()
        .value(QStringLiteral("SELECT COALESCE(SUM(units), 0) FROM cashier_requests WHERE player_id = ? AND currency_id = ?"
                              " AND kind = ? AND status = ?"),
               {playerID, currencyID, kWithdrawal, requestStatus::pending}, 0)
        .toLongLong();
}

QJsonArray CashierService::history(int playerID, int limit)
{
    QJsonArray out;
    if (limit <= 0)
        return out;
    // The movements of the player's wallet, newest first; a withdrawal with the state of its
    // request.
    QVariantList kinds;
    for (std::string_view k : wire::ledger::playerKinds)
        kinds.append(ledgerKind(k));
    const QString marks = QStringList(kinds.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    const QString side = QStringLiteral("SELECT id FROM ledger WHERE %1_kind = 'wallet' AND %1_player = ? AND kind IN (%2)"
                                        " ORDER BY id DESC LIMIT ?");
    const QVariantList args = QVariantList{kWithdrawal, playerID} + kinds + QVariantList{limit, playerID} + kinds
        + QVariantList{limit, limit};
    QSqlQuery& q = room_.database().query(
        QStringLiteral("SELECT l.id, l.time, l.kind, l.currency_id, l.units, l.from_kind, l.from_player, l.to_player, l.memo, r.status"
                       " FROM ledger l LEFT JOIN cashier_requests r ON l.kind = ? AND r.id = l.ref"
                       " WHERE l.id IN (SELECT id FROM (%1) UNION SELECT id FROM (%2)) ORDER BY l.id DESC LIMIT ?")
            .arg(side.arg(QStringLiteral("from"), marks), side.arg(QStringLiteral("to"), marks)),
        args);
    while (q.next()) {
        const bool outgoing = q.value(5).toString() == Holder::wallet && q.value(6).toInt() == playerID;
        const qint64 units = q.value(4).toLongLong();
        const QString kind = q.value(2).toString();
        QJsonObject row{{"id", q.value(0).toLongLong()},
                        {"time", q.value(1).toLongLong()},
                        {"kind", kind},
                        {"currencyID", q.value(3).toInt()},
                        {"units", outgoing ? -units : units},
                        {"status", q.value(9).isNull() ? requestStatus::done : q.value(9).toInt()}};
        if (kind == ledgerKind(wire::ledger::transfer)) {
            const int other = outgoing ? q.value(7).toInt() : q.value(6).toInt();
            const accounts::Account* a = room_.accountStore().byID(other);
            row.insert(QStringLiteral("with"), a ? a->userName : QString());
        } else if (!q.value(8).toString().isEmpty()) {
            row.insert(QStringLiteral("gateway"), q.value(8).toString());
        }
        out.append(row);
    }
    q.finish();
    return out;
}

void CashierService::postHistory(int playerID)
{
    if (room_.sessionPlayerID() != playerID || historyPending_)
        return;
    // One history for a burst of changes, on the next turn of the event loop.
    historyPending_ = true;
    QTimer::singleShot(0, this, [this, playerID] {
        historyPending_ = false;
        if (room_.sessionPlayerID() == playerID)
            room_.post({{"type", "transactionHistory"}, {"transactions", history(playerID, options_.historyRows)}});
    });
}

} // namespace room::cashier
