/*
 * Turns the rake a player pays into monthly ranks, rakeback and unlockable gifts, with the running
 * sums kept in the database. The constructor loads the rank ladders and sets up the tables that
 * the other methods query. Rake enters through addRake(), which asks standing() for the rank
 * before it writes the sums that standing() itself reads. gifts() works out waiting rakeback from
 * the account row and reads bonuses from their own table; unlock() picks from that list, then
 * marks the gift and moves its money in one transaction.
 */
#include "engine/room/loyalty/LoyaltyScheme.h"

#include "engine/room/Room.h"
#include "engine/protocol/LedgerKinds.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/cashier/CashierService.h"
#include "engine/room/store/Database.h"

#include <QJsonArray>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace room::loyalty {

namespace {

// Accrued rakeback is stored as units times basis points, so dividing by this gives whole units:
// 15 units at 1000 points accrue 15000, which is 1 unit with 5000 left over.
constexpr qint64 basisPointsInWhole = 10000;
// Rake beyond this in one hand is no rake this room deals: refused rather than summed.
constexpr qint64 largestRake = qint64(1) << 40;

// Returns one currency's ranks in ascending order of rake, the order levelFor() and standing()
// rely on when they take a higher index for a higher rank. The list is empty when no entry is
// usable.
QList<Level> ladderFrom(const QJsonArray& entries)
{
    QList<Level> ladder;
    for (const auto& v : entries) {
        const QJsonObject o = v.toObject();
        Level l;
        l.name = o.value(QStringLiteral("name")).toString();
        l.color = o.value(QStringLiteral("color")).toString(QStringLiteral("#ffffff"));
        // The -1 defaults make a missing or non-numeric rake or rakeback fail the range check
        // below instead of passing as 0.
        l.rake = o.value(QStringLiteral("rake")).toInteger(-1);
        const double percent = o.value(QStringLiteral("rakeback")).toDouble(-1);
        if (l.name.isEmpty() || l.rake < 0 || percent < 0 || percent > 100)
            continue; // a broken entry is left out
        // 12.5 becomes 1250. Rounding matters because a product such as 0.29 * 100 comes out just
        // under 29 in binary, and a plain cast would cut it to 28.
        l.rakebackBasisPoints = int(std::lround(percent * 100));
        ladder.append(l);
    }
    // Ranks with equal rake keep their order from the seed, and levelFor() then settles on the
    // later of them.
    std::stable_sort(ladder.begin(), ladder.end(), [](const Level& a, const Level& b) { return a.rake < b.rake; });
    // The first rank is where everybody starts.
    if (!ladder.isEmpty())
        ladder.first().rake = 0;
    return ladder;
}

// A percentage as a number that prints as typed (10 -> 10, 12.5 -> 12.5).
double percentOf(int basisPoints) { return basisPoints / 100.0; }

} // namespace

// The early returns leave only from < rakePaid < *to for the division, so the divisor is positive
// and the quotient stays between 0 and 99. With 1000 to 5000 and 2999 paid it is 199900 / 4000 =
// 49. A player who holds a rank thanks to last month may have paid less than `from` so far and
// gets 0.
int progressPercent(qint64 rakePaid, qint64 from, std::optional<qint64> to)
{
    if (!to || *to <= from)
        return 100;
    if (rakePaid <= from)
        return 0;
    if (rakePaid >= *to)
        return 100;
    // Whole percent, rounded down: 100 only once the next rank is reached.
    return int((rakePaid - from) * 100 / (*to - from));
}

// Converting to UTC first gives one month boundary whatever time zone `time` carries: 00:30 on 1
// March at UTC+2 still counts as February.
int monthOf(const QDateTime& time)
{
    const QDate d = time.toUTC().date();
    return d.year() * 100 + d.month();
}

// January needs its own case because yyyymm is not a continuous count: 202401 goes to 202312,
// while 202405 simply goes to 202404.
int monthBefore(int month) { return month % 100 == 1 ? (month / 100 - 1) * 100 + 12 : month - 1; }

// `ladder` must be the non-empty ladder of this standing's currency, since `level` indexes it
// without a check here.
QJsonObject Standing::toJson(const QList<Level>& ladder) const
{
    const Level& l = ladder.at(level);
    // At the top rank the index is clamped, so the next rank's name, color and percent repeat the
    // current ones.
    const Level& next = ladder.at(std::min<qsizetype>(level + 1, ladder.size() - 1));
    return {{"currencyID", currencyID},
            {"level", level},
            {"levelName", l.name},
            {"levelColor", l.color},
            {"rakePaid", rakePaid},
            {"rakebackEarned", rakebackEarned},
            {"rakebackPercent", percentOf(l.rakebackBasisPoints)},
            {"rakeRequired", rakeRequired},
            {"nextLevelName", next.name},
            {"nextLevelColor", next.color},
            {"nextLevelPercent", percentOf(next.rakebackBasisPoints)},
            {"rakebackProgress", rakebackPending},
            {"progressPercent", progressPercent}};
}

LoyaltyScheme::LoyaltyScheme(Room& room) : room_(room)
{
    const QJsonObject seed = room.accountStore().seed().value(QStringLiteral("loyalty")).toObject();
    const QJsonObject ladders = seed.value(QStringLiteral("levels")).toObject();
    for (auto it = ladders.begin(); it != ladders.end(); ++it) {
        // The seed keys its ladders by currency id as text. A key that is not a number, or a
        // ladder with no usable rank, is dropped, so a stored ladder is never empty and
        // currencies() lists only currencies that have ranks.
        bool number = false;
        const int currencyID = it.key().toInt(&number);
        QList<Level> ladder = ladderFrom(it.value().toArray());
        if (number && !ladder.isEmpty())
            ladders_.insert(currencyID, ladder);
    }
    const QJsonArray seedGifts = seed.value(QStringLiteral("gifts")).toArray();
    room.database().migrate(
        QStringLiteral("loyalty"),
        {{1,
          {QStringLiteral("CREATE TABLE loyalty_accounts (player_id INTEGER NOT NULL, currency_id INTEGER NOT NULL,"
                          " accrued INTEGER NOT NULL DEFAULT 0," // rake x basis points, all time
                          " paid INTEGER NOT NULL DEFAULT 0,"    // rakeback paid out, units
                          " rake INTEGER NOT NULL DEFAULT 0,"    // rake, all time
                          " PRIMARY KEY (player_id, currency_id))"),
           QStringLiteral("CREATE TABLE loyalty_months (player_id INTEGER NOT NULL, currency_id INTEGER NOT NULL,"
                          " month INTEGER NOT NULL," // yyyymm, UTC
                          " rake INTEGER NOT NULL DEFAULT 0, rakeback INTEGER NOT NULL DEFAULT 0,"
                          " PRIMARY KEY (player_id, currency_id, month))"),
           QStringLiteral("CREATE TABLE loyalty_gifts (id INTEGER PRIMARY KEY, player_id INTEGER NOT NULL,"
                          " currency_id INTEGER NOT NULL, type TEXT NOT NULL, amount INTEGER NOT NULL,"
                          " rake_required INTEGER NOT NULL DEFAULT 0,"
                          " unlocked INTEGER)"), // ms since the epoch, UTC; NULL while locked
           QStringLiteral("CREATE INDEX loyalty_gifts_player ON loyalty_gifts (player_id)")},
          [seedGifts](store::Database& db) {
              for (const auto& v : seedGifts) {
                  const QJsonObject g = v.toObject();
                  const qint64 id = g.value(QStringLiteral("id")).toInteger(0);
                  const qint64 amount = g.value(QStringLiteral("amount")).toInteger(0);
                  // Bonus ids must stay below rakebackGiftID, because unlock() tells the two kinds
                  // of gift apart by that boundary alone.
                  if (id <= 0 || id >= rakebackGiftID || amount <= 0)
                      continue;
                  // `unlocked` is left out so that it starts as NULL, the state gifts() looks for.
                  // A negative rake requirement is stored as 0, and a failed insert makes the
                  // whole step report failure.
                  if (!db.exec(QStringLiteral("INSERT INTO loyalty_gifts (id, player_id, currency_id, type, amount,"
                                              " rake_required) VALUES (?, ?, ?, ?, ?, ?)"),
                               {id, g.value(QStringLiteral("playerID")).toInt(),
                                g.value(QStringLiteral("currencyID")).toInt(), g.value(QStringLiteral("type")).toString(),
                                amount, std::max<qint64>(0, g.value(QStringLiteral("rakeRequired")).toInteger(0))}))
                      return false;
              }
              return true;
          }}});
}

// The result is a reference, so an unknown currency gets one shared empty list that outlives the
// call.
const QList<Level>& LoyaltyScheme::ladder(int currencyID) const
{
    static const QList<Level> none;
    const auto it = ladders_.constFind(currencyID);
    return it == ladders_.constEnd() ? none : *it;
}

// A player without a row gets zeros in all three sums, so callers need no special case for a
// newcomer. The columns are selected in the order of Account's fields because the row is copied by
// position.
LoyaltyScheme::Account LoyaltyScheme::account(int playerID, int currencyID) const
{
    QSqlQuery& q = room_.database().query(
        QStringLiteral("SELECT accrued, paid, rake FROM loyalty_accounts WHERE player_id = ? AND currency_id = ?"),
        {playerID, currencyID});
    Account a;
    if (q.next())
        a = {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
    // The query object is held by reference and belongs to the database, so its result set is
    // released here instead of staying open after the method returns.
    q.finish();
    return a;
}

qint64 LoyaltyScheme::monthRake(int playerID, int currencyID, int month) const
{
    return room_.database()
        .value(QStringLiteral("SELECT rake FROM loyalty_months WHERE player_id = ? AND currency_id = ? AND month = ?"),
               {playerID, currencyID, month}, 0)
        .toLongLong();
}

// The ladder ascends, so the last rank whose rake is covered is the highest one reached: with
// ranks at 0, 1000 and 5000, a rake of 1200 gives index 1. An empty ladder also gives 0, so
// callers have to check for that before they index.
int LoyaltyScheme::levelFor(int currencyID, qint64 rake) const
{
    const QList<Level>& l = ladder(currencyID);
    int level = 0;
    for (int i = 0; i < l.size(); ++i)
        if (rake >= l[i].rake)
            level = i;
    return level;
}

qint64 LoyaltyScheme::lifetimeRake(int playerID, int currencyID) const { return account(playerID, currencyID).rake; }

// Records the rake of one hand in the all-time account and in the current UTC month, together with
// the rakeback it earns. Amounts that are zero, negative or too large, and player ids below 1, are
// ignored without a report.
void LoyaltyScheme::addRake(int playerID, int currencyID, qint64 units)
{
    // The upper bound also keeps the product below in range: 2^40 units at the highest rate of
    // 10000 points is about 1.1e16, far under the 64-bit limit.
    if (units <= 0 || units > largestRake || playerID <= 0)
        return;
    const int month = monthOf(room_.now());
    // Paid back at the rate of the rank the player has while paying it.
    const QList<Level>& l = ladder(currencyID);
    // The rank is read before this rake is stored, so the hand that lifts a player to a new rank
    // is still paid at the old rate. A currency without a ladder earns nothing, but its rake is
    // counted all the same.
    const int rate = l.isEmpty() ? 0 : l.at(standing(playerID, currencyID).level).rakebackBasisPoints;
    const Account before = account(playerID, currencyID);
    const qint64 accrued = before.accrued + units * rate;
    // Taking the difference of the two whole parts lets fractions carry over from hand to hand. At
    // 1000 points, a first hand of 15 units goes from 0 to 15000 and earns 1; a second goes to
    // 30000 and earns 3 - 1 = 2, where rounding each hand by itself would give 1 again.
    const qint64 earned = accrued / basisPointsInWhole - before.accrued / basisPointsInWhole;
    store::Database& db = room_.database();
    // Both rows are written in one transaction so that the all-time and monthly sums stay in step.
    // On an existing account `accrued` is replaced by the total computed above while `rake` is
    // added to, and `paid` is left alone because only unlock() advances it.
    db.transaction([&] {
        return db.exec(QStringLiteral("INSERT INTO loyalty_accounts (player_id, currency_id, accrued, paid, rake)"
                                      " VALUES (?, ?, ?, 0, ?) ON CONFLICT (player_id, currency_id) DO UPDATE"
                                      " SET accrued = excluded.accrued, rake = loyalty_accounts.rake + ?"),
                       {playerID, currencyID, accrued, units, units})
               && db.exec(QStringLiteral("INSERT INTO loyalty_months (player_id, currency_id, month, rake, rakeback)"
                                         " VALUES (?, ?, ?, ?, ?) ON CONFLICT (player_id, currency_id, month) DO UPDATE"
                                         " SET rake = rake + excluded.rake, rakeback = rakeback + excluded.rakeback"),
                          {playerID, currencyID, month, units, earned});
    });
}

// Without a ladder only the currency is filled in and the rest keeps its defaults. Otherwise the
// rank comes from two months of rake, while the amounts paid and earned cover the current month
// alone.
Standing LoyaltyScheme::standing(int playerID, int currencyID) const
{
    Standing s;
    s.currencyID = currencyID;
    const QList<Level>& l = ladder(currencyID);
    if (l.isEmpty())
        return s;
    const int month = monthOf(room_.now());
    s.rakePaid = monthRake(playerID, currencyID, month);
    s.rakebackEarned = room_.database()
                           .value(QStringLiteral("SELECT rakeback FROM loyalty_months WHERE player_id = ? AND"
                                                 " currency_id = ? AND month = ?"),
                                  {playerID, currencyID, month}, 0)
                           .toLongLong();
    // A rank reached last month is kept through this one.
    s.level = std::max(levelFor(currencyID, s.rakePaid),
                       levelFor(currencyID, monthRake(playerID, currencyID, monthBefore(month))));
    // With ranks at 0, 1000 and 5000, a player who paid 1200 last month and 300 so far this month
    // holds index 1 and still needs 700. His progress is 0 until he has passed 1000 again.
    s.rakeRequired = std::max<qint64>(0, l[s.level].rake - s.rakePaid);
    const Account a = account(playerID, currencyID);
    s.rakebackPending = a.accrued / basisPointsInWhole - a.paid;
    std::optional<qint64> next;
    // At the top rank `next` stays empty, which progressPercent() reports as 100.
    if (s.level + 1 < l.size())
        next = l[s.level + 1].rake;
    s.progressPercent = progressPercent(s.rakePaid, l[s.level].rake, next);
    return s;
}

// Rakeback has no row of its own: it is worked out on each call as the whole units accrued less
// those already paid, so it grows with the rake until it is unlocked. Bonuses come from their
// table and leave the list once their `unlocked` time is set.
QList<Gift> LoyaltyScheme::gifts(int playerID) const
{
    QList<Gift> list;
    for (const int currencyID : currencies()) {
        const Account a = account(playerID, currencyID);
        const qint64 pending = a.accrued / basisPointsInWhole - a.paid;
        // The id is built from the currency, so it stays the same between calls and unlock() can
        // find the gift again even if its amount has grown meanwhile.
        if (pending > 0)
            list.append(Gift{rakebackGiftID + currencyID, playerID, currencyID, QStringLiteral("Rakeback"), pending, 0, false});
    }
    QSqlQuery& q = room_.database().query(QStringLiteral("SELECT id, currency_id, type, amount, rake_required"
                                                         " FROM loyalty_gifts WHERE player_id = ? AND unlocked IS NULL"
                                                         " ORDER BY id"),
                                          {playerID});
    while (q.next())
        list.append(Gift{q.value(0).toLongLong(), playerID, q.value(1).toInt(), q.value(2).toString(),
                         q.value(3).toLongLong(), q.value(4).toLongLong(), false});
    q.finish();
    return list;
}

// The gift is looked up in the player's own open list, so an id that belongs to someone else or
// was already used is answered as no such gift. `unlocked` may be null and is written only on
// success.
RoomText LoyaltyScheme::unlock(int playerID, qint64 giftID, Gift* unlocked)
{
    const QList<Gift> mine = gifts(playerID);
    const auto it = std::find_if(mine.begin(), mine.end(), [giftID](const Gift& g) { return g.id == giftID; });
    if (it == mine.end())
        return RoomText("ROOM.NO_SUCH_GIFT");
    const Gift gift = *it;
    const qint64 rake = lifetimeRake(playerID, gift.currencyID);
    // The requirement is measured against all-time rake, not the month's, and the refusal names
    // the amount still missing. Rakeback asks for 0 and passes.
    if (rake < gift.rakeRequired)
        return RoomText("ROOM.GIFT_RAKE_NEEDED",
                        {accounts::moneyText(room_.accountStore().currency(gift.currencyID), gift.rakeRequired - rake)});
    store::Database& db = room_.database();
    Wallet& wallet = room_.wallet();
    const bool rakeback = gift.id >= rakebackGiftID;
    // Rakeback is the house's (it came from the rake); a bonus comes into the room from outside.
    const store::Movement move{rakeback ? store::Holder::walletOf(-1) : store::Holder::world(),
                               store::Holder::walletOf(playerID), gift.currencyID, gift.amount,
                               cashier::ledgerKind(rakeback ? wire::ledger::rakeback : wire::ledger::bonus), gift.id, gift.type};
    // Marking the gift and moving the money share a transaction, so neither is kept without the
    // other. For rakeback the amount is added to `paid`: with 35000 accrued and 1 paid, 2 units go
    // out, `paid` becomes 3 and the remaining 5000 stays for later.
    const bool done = db.transaction([&] {
        const bool marked = rakeback
            ? db.exec(QStringLiteral("UPDATE loyalty_accounts SET paid = paid + ? WHERE player_id = ? AND currency_id = ?"),
                      {gift.amount, playerID, gift.currencyID})
            : db.exec(QStringLiteral("UPDATE loyalty_gifts SET unlocked = ? WHERE id = ? AND unlocked IS NULL"),
                      {room_.now().toMSecsSinceEpoch(), gift.id});
        return marked && wallet.move(move).has_value();
    });
    // A reason given by the wallet is passed on as it is; the general text covers failures for
    // which it has none.
    if (!done)
        return wallet.refusal().isEmpty() ? RoomText("ROOM.GIFT_NOT_UNLOCKED") : RoomText::plain(wallet.refusal());
    if (unlocked)
        *unlocked = gift;
    return {};
}

} // namespace room::loyalty
