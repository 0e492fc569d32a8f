/*
 * Turns the room's account messages into state held by UserManager, Skin and UserDefaults, and
 * then tells the pages through notifications and signals. State is written before it is announced,
 * so a listener can read the new values at once. The token stored by loginResult is sent back when
 * the socket reconnects, and the "resumed" flag of a login answer decides whether the old
 * session's notes are kept or everything is cleared.
 */
#include "engine/core/CredentialStore.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/skin/Skin.h"
#include "engine/core/Socket.h"
#include "engine/core/UserDefaults.h"
#include "engine/account/UserManager.h"
#include "engine/core/Currency.h"
#include "engine/account/User.h"

#include <QJsonArray>

// Account messages of the room: the login answer, balances, the chosen currency and the end
// of a session. After a dropped link the engine resumes the session with the room's token.
namespace {

// Missing fields read as 0 or empty text, so the result is never null. The notes are not part of
// this object; loginResult carries them over.
std::shared_ptr<User> userFrom(const QJsonObject& j)
{
    auto u = std::make_shared<User>();
    u->id = j.value(QStringLiteral("id")).toInt();
    u->userName = j.value(QStringLiteral("userName")).toString();
    u->email = j.value(QStringLiteral("email")).toString();
    u->avatar = j.value(QStringLiteral("avatar")).toString();
    return u;
}

std::shared_ptr<Setting> settingFrom(const QJsonObject& j)
{
    auto s = std::make_shared<Setting>();
    s->popupTitle = j.value(QStringLiteral("popupTitle")).toString();
    s->popupDescription = j.value(QStringLiteral("popupDescription")).toString();
    s->popupImageURL = j.value(QStringLiteral("popupImageURL")).toString();
    // Set only from a JSON number, so a missing id keeps the default of Setting instead of turning
    // into 0.
    if (j.value(QStringLiteral("popupID")).isDouble())
        s->popupID = j.value(QStringLiteral("popupID")).toInt();
    // Flags the room leaves out mean chat on in both places, not read-only and no announcement.
    s->isChatEnabled = j.value(QStringLiteral("isChatEnabled")).toBool(true);
    s->lobbyChatEnabled = j.value(QStringLiteral("lobbyChatEnabled")).toBool(true);
    s->isLobbyChatReadOnly = j.value(QStringLiteral("isLobbyChatReadOnly")).toBool(false);
    s->showsAnnouncementPopup = j.value(QStringLiteral("showsAnnouncementPopup")).toBool(false);
    return s;
}

QList<Currency> currenciesFrom(const QJsonArray& a)
{
    QList<Currency> list;
    for (const auto& v : a) {
        const QJsonObject o = v.toObject();
        Currency c;
        c.currencyID = o.value(QStringLiteral("id")).toInt();
        c.displayName = o.value(QStringLiteral("name")).toString();
        c.code = o.value(QStringLiteral("code")).toString();
        c.symbol = o.value(QStringLiteral("symbol")).toString();
        // Never below 1: a missing multiplier or one of 0 becomes 1, while 100 stays 100.
        c.multiplier = qMax(1.0, o.value(QStringLiteral("multiplier")).toDouble(1));
        c.chipFormatFlag = o.value(QStringLiteral("chips")).toBool();
        c.isTourney = o.value(QStringLiteral("tourney")).toBool();
        list.append(c);
    }
    return list;
}

// Logs out first, so listeners find the session already ended. "elsewhere" posts two
// notifications, "logout" posts none, and any other reason, an empty one included, only returns to
// the login.
void endSession(const QString& reason)
{
    auto* um = UserManager::shared();
    um->logout();
    if (reason == QLatin1String("elsewhere")) {
        postNotification(NotificationNames::loggedInFromAnotherDevice);
        postNotification(NotificationNames::returnToLogin);
    } else if (reason != QLatin1String("logout")) {
        postNotification(NotificationNames::returnToLogin);
    }
}

} // namespace

void installLoyaltyMessages(ServerMessageHandler& handler);
void installTicketMessages(ServerMessageHandler& handler);

void installAccountMessages(ServerMessageHandler& handler)
{
    installLoyaltyMessages(handler);
    installTicketMessages(handler);
    handler.on(QStringLiteral("loginResult"), [](const QJsonObject& m) {
        auto* um = UserManager::shared();
        const bool resumed = m.value(QStringLiteral("resumed")).toBool();
        auto user = userFrom(m.value(QStringLiteral("user")).toObject());
        // Notes survive only when the room resumed the session and the user id is unchanged. In
        // every other case clearSession() runs before the new user, token and balances are stored,
        // so it can't wipe them.
        if (resumed && um->currentUser && um->currentUser->id == user->id)
            user->playerNotes = um->currentUser->playerNotes; // the same session goes on
        else
            um->clearSession();
        um->currentUser = user;
        um->sessionToken = m.value(QStringLiteral("token")).toString();
        um->setting = settingFrom(m.value(QStringLiteral("settings")).toObject());
        UserDefaults::setServerIsUsingEmailVerification(
            m.value(QStringLiteral("settings")).toObject().value(QStringLiteral("usesEmailVerification")).toBool());
        // The list goes in before the selected id, which refers to an entry of it. Without a
        // numeric id the selection is left alone.
        Skin::shared()->setCurrencies(currenciesFrom(m.value(QStringLiteral("currencies")).toArray()));
        if (m.value(QStringLiteral("selectedCurrency")).isDouble())
            Skin::shared()->setSelectedCurrency(m.value(QStringLiteral("selectedCurrency")).toInt());
        const QJsonObject balances = m.value(QStringLiteral("balances")).toObject();
        // The keys are currency ids written as text: {"2": 1500} sets the balance of currency 2 to
        // 1500 units.
        for (auto it = balances.begin(); it != balances.end(); ++it)
            um->setBalance(it.key().toInt(), it.value().toInteger());
        UserDefaults::setAppStateLoggedIn(true);
        // Comes after the user and balances are in place; until then the balance handler below
        // drops its messages.
        um->setLoggedIn(true);
        if (Socket::exists()) {
            Socket::shared()->setStatus(ConnectionStatus::loggedIn);
            // The game options kept on this computer, for the room to apply at the tables.
            Socket::shared()->setRunItTwice(UserDefaults::R2T() ? 1 : 0);
            Socket::shared()->setAutoMuck(UserDefaults::autoMuck() ? 1 : 0);
        }
        // A resumed session skips this, so a short loss of the link doesn't look like a new login.
        // The notifications after it go out in both cases.
        if (!resumed) {
            UserDefaults::setFreshLogin(true); // the lobby shows the announcement once
            postNotification(NotificationNames::loggedIn);
        }
        postNotification(NotificationNames::serverSettingsReceived);
        postNotification(NotificationNames::currenciesUpdated);
        postNotification(NotificationNames::balanceRefreshed);
        emit um->userChanged();
        // Emitted last, when user, settings, currencies and balances are all renewed.
        if (resumed)
            emit um->sessionResumed();
    });

    handler.on(QStringLiteral("balance"), [](const QJsonObject& m) {
        auto* um = UserManager::shared();
        // A balance that arrives outside a login, for instance after a logout, belongs to no
        // session and is ignored.
        if (!um->isLoggedIn())
            return;
        um->setBalance(m.value(QStringLiteral("currencyID")).toInt(), m.value(QStringLiteral("units")).toInteger());
        postNotification(NotificationNames::balanceChanged);
    });

    handler.on(QStringLiteral("selectedCurrency"), [](const QJsonObject& m) {
        Skin::shared()->setSelectedCurrency(m.value(QStringLiteral("currencyID")).toInt());
        postNotification(NotificationNames::currencyChanged);
    });

    // The player's verification status, after the login and after each change.
    handler.on(QStringLiteral("verification"), [](const QJsonObject& m) {
        auto* um = UserManager::shared();
        if (!um->currentUser)
            return;
        const int phone = m.value(QStringLiteral("phoneStatus")).toInt(-1);
        // Only a number inside the enum's range is cast; anything else keeps the old status. Phone
        // and document are checked separately, so one message may change just one of them.
        if (phone >= int(PhoneStatus::unverified) && phone <= int(PhoneStatus::verified))
            um->currentUser->phoneStatus = PhoneStatus(phone);
        const int document = m.value(QStringLiteral("documentStatus")).toInt(-1);
        if (document >= int(GovernmentStatus::open) && document <= int(GovernmentStatus::rejected))
            um->currentUser->governmentStatus = GovernmentStatus(document);
        emit um->userChanged();
    });

    // The room's answer to a password change: the waiting new password is kept or dropped, and
    // the settings page that sent the change hears it (the room's warning says why).
    handler.on(QStringLiteral("passwordChanged"), [](const QJsonObject& m) {
        const bool changed = m.value(QStringLiteral("ok")).toBool();
        // The stored password is settled before the page hears the answer.
        CredentialStore::shared().finishPasswordChange(changed);
        postNotification(NotificationNames::passwordChangeAnswered, changed);
    });

    // The room's answer to an avatar upload: the new picture's name becomes the player's, and the
    // pages that wait for the answer hear avatarUploadResponse (a refusal came with the room's
    // warning).
    handler.on(QStringLiteral("avatarUploaded"), [](const QJsonObject& m) {
        auto* um = UserManager::shared();
        const QString name = m.value(QStringLiteral("avatar")).toString();
        // An answer without a name keeps the old picture, even if it says ok.
        if (m.value(QStringLiteral("ok")).toBool() && um->currentUser && !name.isEmpty()) {
            um->currentUser->avatar = name;
            emit um->userChanged();
        }
        // Posted for success and refusal alike, so no waiting page is left hanging.
        postNotification(NotificationNames::avatarUploadResponse);
    });

    // A picture the client asked for by name.
    handler.on(QStringLiteral("avatarImage"), [](const QJsonObject& m) {
        // Broken base64 yields empty data, not a partly decoded picture, and the answer is still
        // passed on under its name.
        const auto data = QByteArray::fromBase64Encoding(m.value(QStringLiteral("data")).toString().toLatin1(),
                                                         QByteArray::AbortOnBase64DecodingErrors);
        UserManager::shared()->avatarImageAnswered(m.value(QStringLiteral("name")).toString(),
                                                   data ? data.decoded : QByteArray());
    });

    handler.on(QStringLiteral("sessionEnded"), [](const QJsonObject& m) {
        endSession(m.value(QStringLiteral("reason")).toString());
    });

    // A link that comes back resumes the session it had.
    static auto alive = std::make_shared<int>(0);
    // Requests sent over the lost link will get no answer on it, so the pending ones are given up.
    EventBus::shared().addListener(alive, NotificationNames::socketDisconnected,
                                   [](const Notification&) { UserManager::shared()->dropAvatarFetches(); });
    EventBus::shared().addListener(alive, NotificationNames::socketConnected, [](const Notification&) {
        auto* um = UserManager::shared();
        // Without a login or a token there is nothing to resume, as on the first connection.
        if (um->isLoggedIn() && !um->sessionToken.isEmpty() && Socket::exists())
            Socket::shared()->send(QStringLiteral("resumeSession"), {{"token", um->sessionToken}});
    });
}
