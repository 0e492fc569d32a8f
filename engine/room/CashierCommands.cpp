#include "engine/room/Room.h"

#include "engine/room/accounts/AccountStore.h"
#include "engine/room/cashier/CashierService.h"

#include <QJsonArray>

#include <cmath>

// The cashier: payment gateways, deposits, withdrawals (pending until the room's simulated
// processor pays them out, cancellable until then), transfers between players by name, and
// the transaction history from the room's ledger.
//
// Commands (amounts are integers in the currency's smallest unit; currencyID defaults to the
// player's selected currency):
//   getTransactionHistory
//   deposit {amount, gateway, promo?, currencyID?}
//   withdraw {amount, gateway, bankingInfo?: {key: text}, currencyID?}
//   cancelWithdrawal {currencyID}            the newest pending withdrawal in that currency
//   sendMoney {amount, playerName, currencyID?}
// Messages to the client:
//   {"type":"gateways","deposit":[gateway...],"withdraw":[gateway...]}   after every login
//   {"type":"transactionHistory","transactions":[{id, time, kind, currencyID, units (signed),
//     status (1 done, 2 pending, 3 cancelled), with?, gateway?}...]}
//   {"type":"cashierResult","value":1|0,"text":T,"textKey":K,"textArgs":[..],"command":C}
//                                                    done, or refused with the reason; C names the
//                                                    command answered (a deposit paid out later
//                                                    is told without one)
//   {"type":"withdrawalResult"}                      a withdrawal is pending
//   {"type":"depositPage","url":U,"open":true}       a deposit goes on on the gateway's page

namespace room {

namespace {

// An amount as a command may carry it: a whole number of smallest units above zero and no
// larger than any balance can be; anything else (text, fractions, NaN, infinities) is none.
std::optional<qint64> unitsOf(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d < 1 || d > 1e15 || std::floor(d) != d)
        return std::nullopt;
    return qint64(d);
}

} // namespace

void installCashierService(Room& room)
{
    auto* service = new cashier::CashierService(room);

    // The answer to command `c`: done or refused, with what to tell the player.
    auto result = [&room](const QJsonObject& c, bool ok, const RoomText& text) {
        QJsonObject m{{"type", "cashierResult"}, {"value", ok ? 1 : 0}, {"command", c.value(QStringLiteral("cmd")).toString()}};
        text.writeTo(m, QStringLiteral("text"));
        room.post(m);
    };
    // The session's player and the currency of a command, or a refusal told to the client.
    auto who = [&room, result](const QJsonObject& c, int* currencyID) -> std::optional<int> {
        const auto me = room.sessionPlayerID();
        const accounts::Account* a = me ? room.accountStore().byID(*me) : nullptr;
        if (!a) {
            result(c, false, RoomText("ROOM.LOG_IN_FIRST"));
            return std::nullopt;
        }
        const QJsonValue cv = c.value(QStringLiteral("currencyID"));
        const int id = cv.isUndefined() ? a->selectedCurrency : (cv.isDouble() ? cv.toInt(-1) : -1);
        const accounts::CurrencyDef* cur = room.accountStore().currency(id);
        if (!cur || cur->tourney || (cv.isDouble() && cv.toDouble() != double(id))) {
            result(c, false, RoomText("ROOM.CASHIER_UNKNOWN_CURRENCY"));
            return std::nullopt;
        }
        *currencyID = id;
        return a->id;
    };
    auto amount = [result](const QJsonObject& c) {
        const auto units = unitsOf(c.value(QStringLiteral("amount")));
        if (!units)
            result(c, false, RoomText("ROOM.CASHIER_WHOLE_UNITS"));
        return units;
    };
    // Who asks, in which currency, for how much; none (and the refusal sent) when any is wrong.
    struct Request {
        int playerID = 0;
        int currencyID = 0;
        qint64 units = 0;
    };
    auto request = [who, amount](const QJsonObject& c) -> std::optional<Request> {
        Request r;
        const auto me = who(c, &r.currencyID);
        if (!me)
            return std::nullopt;
        const auto units = amount(c);
        if (!units)
            return std::nullopt;
        r.playerID = *me;
        r.units = *units;
        return r;
    };
    auto text = [](const QJsonObject& c, const char* key, int maxLength) -> std::optional<QString> {
        const QJsonValue v = c.value(QLatin1String(key));
        if (v.isUndefined())
            return QString();
        if (!v.isString() || v.toString().size() > maxLength)
            return std::nullopt;
        return v.toString();
    };

    room.onSessionChanged([&room, service] {
        const auto me = room.sessionPlayerID();
        if (!me)
            return;
        QJsonArray deposit;
        QJsonArray withdraw;
        for (const auto& g : service->gateways()) {
            if (g.deposit)
                deposit.append(g.toJson());
            if (g.withdraw)
                withdraw.append(g.toJson());
        }
        room.post({{"type", "gateways"}, {"deposit", deposit}, {"withdraw", withdraw}});
    });

    room.onCommand(QStringLiteral("getTransactionHistory"), [&room, service](const QJsonObject&) {
        if (const auto me = room.sessionPlayerID())
            service->postHistory(*me);
    });

    room.onCommand(QStringLiteral("deposit"), [&room, service, request, text, result](const QJsonObject& c) {
        const auto r = request(c);
        if (!r)
            return;
        const auto gateway = text(c, "gateway", 64);
        const auto promo = text(c, "promo", 64);
        if (!gateway || !promo) {
            result(c, false, RoomText("ROOM.DEPOSIT_NOT_UNDERSTOOD"));
            return;
        }
        const auto o = service->deposit(r->playerID, r->currencyID, r->units, *gateway, *promo);
        if (!o.refusal.isEmpty()) {
            result(c, false, o.refusal);
            return;
        }
        if (!o.pageURL.isEmpty()) {
            room.post({{"type", "depositPage"}, {"url", o.pageURL}, {"open", true}});
            return;
        }
        result(c, true, o.text);
        service->postHistory(r->playerID);
    });

    room.onCommand(QStringLiteral("withdraw"), [&room, service, request, text, result](const QJsonObject& c) {
        const auto r = request(c);
        if (!r)
            return;
        const auto gateway = text(c, "gateway", 64);
        const QJsonValue info = c.value(QStringLiteral("bankingInfo"));
        if (!gateway || !(info.isUndefined() || info.isObject())) {
            result(c, false, RoomText("ROOM.WITHDRAWAL_NOT_UNDERSTOOD"));
            return;
        }
        const auto o = service->withdraw(r->playerID, r->currencyID, r->units, *gateway, info.toObject());
        if (!o.refusal.isEmpty()) {
            result(c, false, o.refusal);
            return;
        }
        room.post({{"type", "withdrawalResult"}});
        service->postHistory(r->playerID);
    });

    room.onCommand(QStringLiteral("cancelWithdrawal"), [&room, service, result](const QJsonObject& c) {
        const auto me = room.sessionPlayerID();
        if (!me) {
            result(c, false, RoomText("ROOM.LOG_IN_FIRST"));
            return;
        }
        const QJsonValue cv = c.value(QStringLiteral("currencyID"));
        const int currency = cv.isDouble() && cv.toDouble() == double(cv.toInt()) ? cv.toInt() : -1;
        const auto o = service->cancelWithdrawal(*me, currency);
        result(c, o.refusal.isEmpty(), o.refusal.isEmpty() ? o.text : o.refusal);
        if (o.refusal.isEmpty())
            service->postHistory(*me);
    });

    room.onCommand(QStringLiteral("sendMoney"), [service, request, text, result](const QJsonObject& c) {
        const auto r = request(c);
        if (!r)
            return;
        const auto name = text(c, "playerName", 256);
        if (!name) {
            result(c, false, RoomText("ROOM.TRANSFER_NAME_NEEDED"));
            return;
        }
        const auto o = service->transfer(r->playerID, r->currencyID, r->units, *name);
        result(c, o.refusal.isEmpty(), o.refusal.isEmpty() ? o.text : o.refusal);
        if (o.refusal.isEmpty())
            service->postHistory(r->playerID);
    });
}

} // namespace room
