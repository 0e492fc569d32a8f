/*
 * Ties a loyalty scheme to one room: rake the room reports goes into the scheme, and the client is
 * sent its levels and gifts again. One scheme object is shared by the session hook, the rake hook
 * and the unlockGift handler, and lives as long as those closures hold it. Both lists are rebuilt
 * in full from the scheme on each post, not sent as changes. Rake is counted for whichever player
 * paid it, but posted only when that player holds this room's session.
 */
#include "engine/room/Room.h"

#include "engine/room/loyalty/LoyaltyScheme.h"

#include <QJsonArray>

#include <cmath>
#include <memory>

// Loyalty: ranks per currency that rise with the rake a player pays at the tables, rakeback at
// the rank's rate, and gifts (rakeback, the seed's bonuses) the player unlocks.
//
// Messages to the client (after a login and after every change):
//   {"type":"playerLevels","levels":[{"currencyID":C,"levelName":..,"levelColor":"#rrggbb",
//    "rakePaid":U,"rakebackEarned":U,"rakebackPercent":P,"rakeRequired":U,"nextLevelName":..,
//    "nextLevelColor":..,"nextLevelPercent":P,"rakebackProgress":U,"progressPercent":0..100}]}
//   {"type":"gifts","gifts":[{"giftID":G,"type":..,"amount":U,"currencyID":C,"rakeRequired":U,
//    "rakePaid":U}]}
//   {"type":"giftUnlockResult","giftID":G,"success":B,"amount":U,"currencyID":C,"reason":..,
//    "reasonKey":..,"reasonArgs":[..]}
// Command: {"command":"unlockGift","giftID":G}.

namespace room {

void installLoyaltyService(Room& room)
{
    auto scheme = std::make_shared<loyalty::LoyaltyScheme>(room);

    auto postLevels = [&room, scheme](int playerID) {
        QJsonArray levels;
        for (const int c : scheme->currencies())
            levels.append(scheme->standing(playerID, c).toJson(scheme->ladder(c)));
        room.post({{"type", "playerLevels"}, {"levels", levels}});
    };
    auto postGifts = [&room, scheme](int playerID) {
        QJsonArray gifts;
        for (const auto& g : scheme->gifts(playerID))
            gifts.append(QJsonObject{{"giftID", g.id},
                                     {"type", g.type},
                                     {"amount", g.amount},
                                     {"currencyID", g.currencyID},
                                     {"rakeRequired", g.rakeRequired},
                                     {"rakePaid", scheme->lifetimeRake(playerID, g.currencyID)}});
        room.post({{"type", "gifts"}, {"gifts", gifts}});
    };

    room.onSessionChanged([&room, postLevels, postGifts] {
        // After a logout there is no player, so the hook posts nothing.
        if (const auto me = room.sessionPlayerID()) {
            postLevels(*me);
            postGifts(*me);
        }
    });

    room.onRakePaid([&room, scheme, postLevels, postGifts](int playerID, int currencyID, qint64 units) {
        scheme->addRake(playerID, currencyID, units);
        if (room.sessionPlayerID() == playerID) {
            postLevels(playerID);
            postGifts(playerID);
        }
    });

    room.onCommand(QStringLiteral("unlockGift"), [&room, scheme, postLevels, postGifts](const QJsonObject& c) {
        const QJsonValue id = c.value(QStringLiteral("giftID"));
        const double number = id.toDouble(-1);
        // JSON numbers arrive as doubles, so an id counts only when it is finite, whole, positive
        // and below 9e15, which stays under 2^53, where a double still holds every integer
        // exactly. 12 gives 12; 12.5, 0, the string "12" and a missing id all give -1.
        const qint64 giftID = id.isDouble() && std::isfinite(number) && number == std::floor(number) && number > 0
                && number < 9e15
            ? qint64(number)
            : -1;
        // Echoes giftID as the client sent it, not the parsed number, so a refused id can still be
        // matched to its request. Holding c by reference is sound because the lambda is only
        // called before the handler returns.
        const auto answer = [&room, &c](bool success, const RoomText& reason, qint64 amount, int currencyID) {
            QJsonObject m{{"type", "giftUnlockResult"}, {"giftID", c.value(QStringLiteral("giftID"))},
                          {"success", success},          {"amount", amount},
                          {"currencyID", currencyID}};
            if (!reason.isEmpty())
                reason.writeTo(m, QStringLiteral("reason"));
            room.post(m);
        };
        const auto me = room.sessionPlayerID();
        if (!me) {
            answer(false, RoomText("ROOM.GIFT_LOG_IN"), 0, 0);
            return;
        }
        if (giftID < 0) {
            answer(false, RoomText("ROOM.NO_SUCH_GIFT"), 0, 0);
            return;
        }
        loyalty::Gift gift;
        // The returned text is the verdict: when it is empty the gift was unlocked, and only then
        // are the fields of gift read.
        const RoomText refusal = scheme->unlock(*me, giftID, &gift);
        if (!refusal.isEmpty()) {
            answer(false, refusal, 0, 0);
            return;
        }
        answer(true, {}, gift.amount, gift.currencyID);
        postGifts(*me);
        postLevels(*me);
    });
}

} // namespace room
