#pragma once

#include "engine/room/RoomText.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace room {
class Room;
}

namespace room::loyalty {

// One rank of a currency's loyalty ladder: reached with `rake` (smallest units) paid in a month,
// it pays back `rakebackBasisPoints` of the rake (1000 = 10 %).
struct Level {
    QString name;
    QString color; // "#rrggbb"
    qint64 rake = 0;
    int rakebackBasisPoints = 0;
};

// Where a player stands in a currency (the client's PlayerLevelStatus).
struct Standing {
    int currencyID = 0;
    int level = 0;               // index in the ladder
    qint64 rakePaid = 0;         // this month
    qint64 rakebackEarned = 0;   // this month
    qint64 rakeRequired = 0;     // still to pay this month to keep the rank next month
    qint64 rakebackPending = 0;  // earned and not paid out yet
    int progressPercent = 0;     // of the way from this rank's rake to the next one's
    QJsonObject toJson(const QList<Level>& ladder) const;
};

// How far `rakePaid` has come from `from` (this rank's rake) to `to` (the next rank's), in whole
// percent from 0 to 100. A rank with nothing above it, or with the next one at the same rake,
// is complete.
int progressPercent(qint64 rakePaid, qint64 from, std::optional<qint64> to);

// The month a moment falls in, as yyyymm (UTC), and the month before.
int monthOf(const QDateTime& time);
int monthBefore(int month);

// A gift the player can unlock: rakeback (id = rakebackGiftID + currency) or a bonus from the
// seed that asks for some rake first.
struct Gift {
    qint64 id = 0;
    int playerID = 0;
    int currencyID = 0;
    QString type;         // what the player reads: "Rakeback", "Welcome Bonus"...
    qint64 amount = 0;    // smallest units
    qint64 rakeRequired = 0;
    bool unlocked = false;
};
constexpr qint64 rakebackGiftID = 1'000'000'000;

// The room's loyalty scheme: per player and currency the rake paid each month, the rank it
// brings (the better of this month's and last month's), the rakeback earned at the rank's rate
// and paid out as a gift, and the bonus gifts of the seed. Kept in the room's database
// (loyalty_*); rakeback is exact: the rake times the rate is summed in hundredths of a percent
// and only whole units are earned, the rest carried.
class LoyaltyScheme {
public:
    explicit LoyaltyScheme(Room& room);

    // Ladders per currency id, from the seed's "loyalty" entry; currencies without one have no
    // ranks.
    const QList<Level>& ladder(int currencyID) const;
    QList<int> currencies() const { return ladders_.keys(); }

    void addRake(int playerID, int currencyID, qint64 units);
    Standing standing(int playerID, int currencyID) const;
    // All-time rake of a player in a currency.
    qint64 lifetimeRake(int playerID, int currencyID) const;

    // The gifts of a player still to unlock (rakeback first, when some is waiting).
    QList<Gift> gifts(int playerID) const;
    // Unlocks a gift: its money moves to the player's wallet. Empty when done, else the reason
    // it was refused (nothing changed).
    RoomText unlock(int playerID, qint64 giftID, Gift* unlocked = nullptr);

private:
    struct Account {
        qint64 accrued = 0; // rake x basis points, all time
        qint64 paid = 0;    // rakeback paid out, units
        qint64 rake = 0;    // rake, all time
    };
    Account account(int playerID, int currencyID) const;
    qint64 monthRake(int playerID, int currencyID, int month) const;
    int levelFor(int currencyID, qint64 rake) const;

    Room& room_;
    QHash<int, QList<Level>> ladders_;
};

} // namespace room::loyalty
