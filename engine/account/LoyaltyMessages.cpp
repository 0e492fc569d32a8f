/*
 * Turns three room messages into player state and notifications. The rank and gift handlers ignore
 * a message when nobody is logged in; otherwise they empty the matching UserManager collection,
 * refill it and only then post, so listeners read finished data. An unlock answer is not stored:
 * it travels inside its notification. The selected currency's gifts are derived from the full gift
 * list, so they are rebuilt when gifts arrive and when the currency changes.
 */
#include "engine/account/UserManager.h"
#include "engine/cashier/Gift.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Strings.h"

#include <QJsonArray>

// The room's loyalty messages: the player's ranks per currency (event playerRankChanged), his
// gifts (giftsUpdated) and the answer to an unlock (giftUnlockResult, with the answer).
namespace {

// A missing or mistyped field does not fail: it reads as 0, an empty string or an invalid colour.
// Amounts go through toInteger because toInt gives 0 for a number beyond the int range.
PlayerLevelStatus levelFrom(const QJsonObject& o)
{
    PlayerLevelStatus s;
    s.currencyID = o.value(QStringLiteral("currencyID")).toInt();
    s.levelName = o.value(QStringLiteral("levelName")).toString();
    s.levelColor = QColor::fromString(o.value(QStringLiteral("levelColor")).toString());
    s.rakePaid = o.value(QStringLiteral("rakePaid")).toInteger();
    s.rakebackEarned = o.value(QStringLiteral("rakebackEarned")).toInteger();
    s.rakebackPercent = o.value(QStringLiteral("rakebackPercent")).toDouble();
    s.rakeRequired = o.value(QStringLiteral("rakeRequired")).toInteger();
    s.level.nextLevelString = o.value(QStringLiteral("nextLevelName")).toString();
    s.level.nextLevelColor = QColor::fromString(o.value(QStringLiteral("nextLevelColor")).toString());
    s.nextLevelPercent = o.value(QStringLiteral("nextLevelPercent")).toDouble();
    s.rakebackProgress = o.value(QStringLiteral("rakebackProgress")).toInteger();
    s.progressPercent = o.value(QStringLiteral("progressPercent")).toInt();
    return s;
}

} // namespace

void installLoyaltyMessages(ServerMessageHandler& handler)
{
    handler.on(QStringLiteral("playerLevels"), [](const QJsonObject& m) {
        auto* um = UserManager::shared();
        // A message that arrives after logout would otherwise refill what clearSession has just
        // emptied.
        if (!um->isLoggedIn())
            return;
        um->playerLevels.clear();
        for (const auto& v : m.value(QStringLiteral("levels")).toArray()) {
            const PlayerLevelStatus s = levelFrom(v.toObject());
            // Insert replaces, so if a currency comes twice in one message the later entry stays.
            um->playerLevels.insert(s.currencyID, s);
        }
        postNotification(NotificationNames::playerRankChanged);
    });

    handler.on(QStringLiteral("gifts"), [](const QJsonObject& m) {
        auto* um = UserManager::shared();
        if (!um->isLoggedIn())
            return;
        um->gifts.clear();
        for (const auto& v : m.value(QStringLiteral("gifts")).toArray()) {
            const QJsonObject o = v.toObject();
            auto g = std::make_shared<Gift>();
            g->giftID = o.value(QStringLiteral("giftID")).toInt();
            g->type.textLabel = o.value(QStringLiteral("type")).toString();
            g->amount = o.value(QStringLiteral("amount")).toInteger();
            g->currencyID = o.value(QStringLiteral("currencyID")).toInt();
            g->rakeRequired = o.value(QStringLiteral("rakeRequired")).toInteger();
            g->rakePaid = o.value(QStringLiteral("rakePaid")).toInteger();
            um->gifts.append(g);
        }
        // Must come before the notification: until it runs, selectedCurrencyGifts still holds the
        // Gift objects of the previous message.
        um->filterSelectedCurrencyGifts();
        postNotification(NotificationNames::giftsUpdated);
    });

    handler.on(QStringLiteral("giftUnlockResult"), [](const QJsonObject& m) {
        GiftUnlockResult r;
        r.giftID = m.value(QStringLiteral("giftID")).toInt();
        r.success = m.value(QStringLiteral("success")).toBool();
        r.amount = m.value(QStringLiteral("amount")).toInteger();
        r.currencyID = m.value(QStringLiteral("currencyID")).toInt();
        r.reason = String::roomWords(m, QStringLiteral("reason"));
        postNotification(NotificationNames::giftUnlockResult, r);
    });

    // Another currency chosen: its gifts.
    static auto alive = std::make_shared<int>(0);
    // The static token outlives this call and the lambda captures nothing. This path rebuilds the
    // list without posting giftsUpdated.
    EventBus::shared().addListener(alive, NotificationNames::currencyChanged, [](const Notification&) {
        UserManager::shared()->filterSelectedCurrencyGifts();
    });
}
