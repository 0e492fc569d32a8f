#include "engine/room/Room.h"

#include "engine/protocol/PasswordRule.h"
#include "engine/room/accounts/AccountStore.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>

#include <memory>
#include <utility>

// Accounts: login with a password or an e-mailed code, logout, session take-over by a login
// elsewhere, session resume after a dropped link, currency choice, password change and
// self-exclusion. Balances are the room's wallet, kept in the room's database.
//
// Messages to the client:
//   {"type":"loginResult","resumed":B,"token":T,"user":{...},"settings":{...},
//    "currencies":[...],"balances":{"<currency id>":units},"selectedCurrency":id}
//   {"type":"balance","currencyID":C,"units":U}
//   {"type":"selectedCurrency","currencyID":C}
//   {"type":"sessionEnded","reason":"logout"|"elsewhere"|"excluded"|"expired"}
//   {"type":"passwordChanged","ok":B}
//   events selfExclusionResponse (bool), forgotPasswordCodeReceived, wrongPassword, and warnings.

namespace room {

namespace {

struct AccountState {
    struct Token {
        int playerID = 0;
        QDateTime expires;
    };
    QHash<QString, Token> tokens; // resume tokens of this link
};

QString newToken()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

bool isString(const QJsonObject& c, const char* key, int maxLength = 256)
{
    const QJsonValue v = c.value(QLatin1String(key));
    return v.isString() && v.toString().size() <= maxLength;
}

QJsonObject userJson(Room& room, const accounts::Account& a)
{
    return {{"id", a.id}, {"userName", a.userName}, {"email", a.email}, {"avatar", avatarOf(room, a.id)}};
}

} // namespace

void installAccountService(Room& room)
{
    auto state = std::make_shared<AccountState>();
    // Chips left at tables, and tournament entries, by a room that ended without closing them
    // are their players' again, as the orderly close gives them: the buy-in and the fee of a
    // tournament not started, a running tournament's pool shared by the shares it last kept.
    room.wallet().returnHeld(store::Holder::play, QStringLiteral("tableReturn"));
    room.wallet().returnHeld(store::Holder::tournament, QStringLiteral("tournamentReturn"), QStringLiteral("tournamentFee"));

    // The player hears a new balance after the rest of what moved it: a buy-in's or a leave's
    // seat first, so that what he has at the tables, counted from his seats, already agrees
    // with his wallet when the balance comes (several moves in one command give one message).
    auto pendingBalances = std::make_shared<QList<QPair<int, int>>>();
    room.wallet().addObserver([&room, pendingBalances](int playerID, int currencyID) {
        if (room.sessionPlayerID() != playerID)
            return;
        const QPair<int, int> key(playerID, currencyID);
        if (pendingBalances->contains(key))
            return;
        if (pendingBalances->isEmpty())
            QTimer::singleShot(0, &room, [&room, pendingBalances] {
                const auto due = std::exchange(*pendingBalances, {});
                for (const auto& [player, currency] : due)
                    if (room.sessionPlayerID() == player)
                        room.post({{"type", "balance"}, {"currencyID", currency},
                                   {"units", room.wallet().balance(player, currency)}});
            });
        pendingBalances->append(key);
    });

    auto sendLoginResult = [&room, state](const accounts::Account& a, bool resumed, const QString& token) {
        accounts::AccountStore& s = room.accountStore();
        QJsonArray currencies;
        QJsonObject balances;
        for (const auto& c : s.currencies()) {
            currencies.append(c.toJson());
            if (!c.tourney)
                balances.insert(QString::number(c.id), room.wallet().balance(a.id, c.id));
        }
        room.post({{"type", "loginResult"},
                   {"resumed", resumed},
                   {"token", token},
                   {"user", userJson(room, a)},
                   {"settings", s.seed().value(QStringLiteral("settings")).toObject()},
                   {"currencies", currencies},
                   {"balances", balances},
                   {"selectedCurrency", a.selectedCurrency}});
    };

    auto startSession = [&room, state, sendLoginResult](const accounts::Account& a) {
        // The same account on another link loses its session there.
        Room::endSessionOf(a.id, QStringLiteral("elsewhere"), &room);
        room.setSessionPlayer(std::nullopt); // a second login on this link replaces the first
        const QString token = newToken();
        state->tokens.insert(token, {a.id, QDateTime::currentDateTimeUtc().addSecs(30 * 60)});
        sendLoginResult(a, false, token); // the answer first, then what the session brings
        room.setSessionPlayer(a.id);
    };

    room.onCommand(QStringLiteral("login"), [&room, startSession](const QJsonObject& c) {
        const int type = c.value(QStringLiteral("type")).toInt(-1);
        if (!c.value(QStringLiteral("user")).isString() || !c.value(QStringLiteral("password")).isString()
            || (type != 1 && type != 2)) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.LOGIN_NOT_UNDERSTOOD"));
            return;
        }
        // Longer than any name or password the room gives out: simply not a valid login.
        // A refused login is told in words before the refusal itself: the login screen has no
        // text of its own for it and shows the room's warning.
        const auto refuse = [&room, type] {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), type == 1 ? RoomText("ROOM.WRONG_LOGIN")
                                                                : RoomText("ROOM.WRONG_LOGIN_CODE"));
            room.postEvent(NotificationNames::wrongPassword);
        };
        if (!isString(c, "user") || !isString(c, "password", wire::password::maxUnits)) {
            refuse();
            return;
        }
        // No account can be checked while the room cannot use its data: say so, not that the
        // password was wrong.
        if (!room.dataProblem().isEmpty()) {
            room.postDataProblem();
            room.postEvent(NotificationNames::wrongPassword);
            return;
        }
        accounts::AccountStore& s = room.accountStore();
        const QString user = c.value(QStringLiteral("user")).toString();
        const QString secret = c.value(QStringLiteral("password")).toString();
        accounts::Account* a = type == 1 ? s.authenticate(user, secret) : s.redeemLoginCode(user, secret);
        if (!a) {
            refuse();
            return;
        }
        if (a->excludedUntil.isValid() && a->excludedUntil > room.now()) {
            room.postWarning(RoomText("ROOM.TITLE_SELF_EXCLUSION"),
                             RoomText("ROOM.EXCLUDED_UNTIL",
                                      {a->excludedUntil.toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"))}));
            room.postEvent(NotificationNames::wrongPassword);
            return;
        }
        startSession(*a);
    });

    room.onCommand(QStringLiteral("resumeSession"), [&room, state, sendLoginResult](const QJsonObject& c) {
        const QString token = c.value(QStringLiteral("token")).toString();
        const auto it = state->tokens.constFind(token);
        accounts::Account* a = it == state->tokens.constEnd() ? nullptr : room.accountStore().byID(it->playerID);
        // A player who excluded himself since is refused here as his login would be.
        if (!a || it->expires < QDateTime::currentDateTimeUtc() || room.sessionPlayerID().has_value()
            || Room::roomWithSession(a->id) || (a->excludedUntil.isValid() && a->excludedUntil > room.now())) {
            state->tokens.remove(token);
            room.post({{"type", "sessionEnded"}, {"reason", "expired"}});
            return;
        }
        sendLoginResult(*a, true, token);
        room.setSessionPlayer(a->id);
    });

    room.onCommand(QStringLiteral("logout"), [&room, state](const QJsonObject&) {
        if (!room.sessionPlayerID())
            return; // nothing to end; a real server ignores it too
        const int id = *room.sessionPlayerID();
        for (auto it = state->tokens.begin(); it != state->tokens.end();)
            it = it->playerID == id ? state->tokens.erase(it) : std::next(it);
        room.endSession(QStringLiteral("logout"));
    });

    room.onCommand(QStringLiteral("forgotPassword"), [&room](const QJsonObject& c) {
        static const QRegularExpression mail(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
        const QString email = c.value(QStringLiteral("email")).toString().trimmed();
        if (!isString(c, "email") || !mail.match(email).hasMatch()) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.INVALID_EMAIL"));
            return;
        }
        // The answer is the same whether or not the address belongs to an account.
        room.accountStore().sendLoginCode(email);
        room.postEvent(NotificationNames::forgotPasswordCodeReceived);
    });

    room.onCommand(QStringLiteral("selectCurrency"), [&room](const QJsonObject& c) {
        const int id = c.value(QStringLiteral("currencyID")).toInt(-1);
        const accounts::CurrencyDef* cur = room.accountStore().currency(id);
        accounts::Account* a = room.sessionPlayerID() ? room.accountStore().byID(*room.sessionPlayerID()) : nullptr;
        if (!a || !cur || cur->tourney) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.CURRENCY_NOT_CHOSEN"));
            return;
        }
        const int before = std::exchange(a->selectedCurrency, id);
        if (!room.accountStore().save(*a)) {
            a->selectedCurrency = before;
            room.postWarning(RoomText("ROOM.TITLE_ERROR"),
                             RoomText("ROOM.CURRENCY_NOT_RECORDED"));
            return;
        }
        room.post({{"type", "selectedCurrency"}, {"currencyID", id}});
    });

    // A password change: the current password checked here, the new one by the account store
    // (as long as wire::password asks). The answer says whether it was changed.
    room.onCommand(QStringLiteral("resetPassword"), [&room](const QJsonObject& c) {
        accounts::AccountStore& s = room.accountStore();
        accounts::Account* a = room.sessionPlayerID() ? s.byID(*room.sessionPlayerID()) : nullptr;
        const QString next = c.value(QStringLiteral("password")).toString();
        const QString old = c.value(QStringLiteral("oldPassword")).toString();
        const auto answer = [&room](bool changed) { room.post({{"type", "passwordChanged"}, {"ok", changed}}); };
        if (!a || !a->password.verify(old)) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.CURRENT_PASSWORD_WRONG"));
            answer(false);
            return;
        }
        if (!s.setPassword(a->id, next)) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.PASSWORD_TOO_SHORT"));
            answer(false);
            return;
        }
        room.postWarning(RoomText("ROOM.TITLE_SUCCESS"), RoomText("ROOM.PASSWORD_CHANGED"));
        answer(true);
    });

    room.onCommand(QStringLiteral("selfExclusion"), [&room, state](const QJsonObject& c) {
        accounts::AccountStore& s = room.accountStore();
        accounts::Account* a = room.sessionPlayerID() ? s.byID(*room.sessionPlayerID()) : nullptr;
        const int period = c.value(QStringLiteral("period")).toInt(-1);
        if (!a || (period != 1 && period != 2)) {
            room.postEventBool(NotificationNames::selfExclusionResponse, false);
            return;
        }
        if (!a->password.verify(c.value(QStringLiteral("password")).toString())) {
            room.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.WRONG_PASSWORD"));
            room.postEventBool(NotificationNames::selfExclusionResponse, false);
            return;
        }
        const QDateTime now = room.now();
        const QDateTime before = std::exchange(a->excludedUntil, period == 1 ? now.addDays(7) : now.addMonths(1));
        if (!s.save(*a)) {
            a->excludedUntil = before;
            room.postWarning(RoomText("ROOM.TITLE_ERROR"),
                             RoomText("ROOM.EXCLUSION_NOT_RECORDED"));
            room.postEventBool(NotificationNames::selfExclusionResponse, false);
            return;
        }
        room.postEventBool(NotificationNames::selfExclusionResponse, true);
        // At once: his seats are left (chips back to his wallet) and his session ends, with
        // every token that could resume it.
        for (auto it = state->tokens.begin(); it != state->tokens.end();)
            it = it->playerID == a->id ? state->tokens.erase(it) : std::next(it);
        room.excludePlayer(a->id);
    });

    room.onClientDisconnected([&room] {
        // The link is gone: the session ends without a message; its token can resume it.
        room.setSessionPlayer(std::nullopt);
        room.saveAccounts();
    });
}

} // namespace room
