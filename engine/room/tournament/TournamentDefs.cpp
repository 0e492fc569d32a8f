/*
 * Turns the room's seed JSON into checked tournament definitions and does the arithmetic behind
 * them: blinds per level, level start times and the split of a prize pool. Blind structures and
 * payout tables are parsed first and kept by name; each tournament then gets copies of the two it
 * names. Validation happens while parsing, and the calculations lean on it: payout tiers are in
 * rising order with shares adding up to 10000, and levels have positive blinds. A broken entry is
 * skipped and the rest of the seed still loads.
 */
#include "engine/room/tournament/TournamentDefs.h"

#include <QJsonArray>

#include <limits>

namespace room::tournament {

namespace {
constexpr qint64 kMaxChips = qint64(1) << 50; // blinds stop doubling here
constexpr int kWholePool = 10000;             // hundredths of a percent

// A missing key, or a value that is not a whole number, gives 0.
qint64 units(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toInteger(0); }
} // namespace

BlindLevel BlindStructure::level(int index) const
{
    // An empty structure or a negative index gives a level of zeros.
    if (levels.isEmpty() || index < 0)
        return {};
    if (index < levels.size())
        return levels.at(index);
    BlindLevel l = levels.last();
    // Doubles once for each index past the table. If the last listed level is index 3 at 100/200,
    // index 5 takes two rounds and gives 400/800. The limit is tested before doubling, so the big
    // blind stays below twice kMaxChips when the table itself keeps within it.
    for (int i = int(levels.size()) - 1; i < index && l.bigBlind < kMaxChips; ++i) {
        l.smallBlind *= 2;
        l.bigBlind *= 2;
        l.ante *= 2;
    }
    return l;
}

qint64 BlindStructure::secondsBefore(int index) const
{
    if (index <= 0)
        return 0;
    // Integer division counts the breaks finished before this level. With breakEvery 4, levels of
    // 600 and breaks of 300 seconds, index 3 starts at 1800 and index 4 at 2400 + 300 = 2700. The
    // sums are done in 64 bits so that a high index does not overflow.
    const qint64 breaks = breakEvery > 0 ? qint64(index / breakEvery) : 0;
    return qint64(index) * levelSeconds + breaks * breakSeconds;
}

QList<int> PayoutTable::sharesFor(int entries) const
{
    // The first match is the right one only because isValid() demands rising upTo values. With
    // tiers up to 10 and 20, 11 entries use the second, and so do 25 through the fallback below.
    for (const PayoutTier& t : tiers)
        if (entries <= t.upTo)
            return t.shares;
    return tiers.isEmpty() ? QList<int>{} : tiers.last().shares;
}

bool PayoutTable::isValid() const
{
    if (tiers.isEmpty())
        return false;
    // Starting from 0 makes the first upTo at least 1, and each later one must be higher than the
    // one before.
    int previous = 0;
    for (const PayoutTier& t : tiers) {
        if (t.upTo <= previous || t.shares.isEmpty())
            return false;
        previous = t.upTo;
        int sum = 0;
        // The largest int lets the first share pass the order test. Equal neighbours are allowed:
        // 5000, 2500, 2500 is valid, while 5000, 2000, 3000 is not.
        int last = std::numeric_limits<int>::max();
        for (int s : t.shares) {
            if (s <= 0 || s > last) // a better place never pays less
                return false;
            last = s;
            sum += s;
        }
        if (sum != kWholePool)
            return false;
    }
    return true;
}

QList<Prize> prizesFor(qint64 pool, int entries, const PayoutTable& table)
{
    QList<Prize> out;
    // A pool of 0 is still split, into places with amount 0; a negative pool or no entries gives
    // an empty list.
    if (pool < 0 || entries <= 0)
        return out;
    QList<int> shares = table.sharesFor(entries);
    if (shares.size() > entries) {
        // Fewer entries than paid places: the places nobody can take are shared out to the others
        // in proportion, the remainder to the winner.
        const QList<int> kept = shares.mid(0, entries);
        int keptSum = 0;
        for (int s : kept)
            keptSum += s;
        // Shares 4000, 3000, 2000, 1000 with 2 entries keep 4000 and 3000, a sum of 7000. Scaled
        // and rounded down they become 5714 and 4285, one short of 10000, so the winner gets 5715.
        shares.clear();
        int sum = 0;
        for (int s : kept) {
            shares.append(int(qint64(s) * kWholePool / keptSum));
            sum += shares.last();
        }
        shares[0] += kWholePool - sum;
    }
    // A pool of 12345 at 5000, 3000 and 2000 gives 6172, 3703 and 2469, together 12344; the
    // missing unit goes to place 1, which ends with 6173.
    qint64 paid = 0;
    for (int i = 0; i < shares.size(); ++i) {
        // pool * share / 10000 without overflow for any pool below 2^63 / 10^4... and beyond.
        const qint64 whole = pool / kWholePool * shares.at(i);
        // The remainder is below 10000, so this product stays small. It is multiplied before
        // dividing, since dividing first would always give 0.
        const qint64 part = pool % kWholePool * shares.at(i) / kWholePool;
        out.append(Prize{i + 1, shares.at(i), whole + part});
        paid += whole + part;
    }
    // The units lost to rounding, one each to the best places.
    for (qint64 left = pool - paid, i = 0; left > 0 && !out.isEmpty(); --left, ++i)
        out[int(i % out.size())].amount += 1;
    return out;
}

std::optional<BlindStructure> structureFromJson(const QString& name, const QJsonObject& o)
{
    BlindStructure s;
    s.name = name;
    // Minutes may be fractional: 1.5 becomes 90 seconds. The multiplication comes before the cast
    // to keep that.
    s.levelSeconds = int(o.value(QStringLiteral("levelMinutes")).toDouble(10) * 60);
    s.breakEvery = o.value(QStringLiteral("breakEvery")).toInt(0);
    s.breakSeconds = int(o.value(QStringLiteral("breakMinutes")).toDouble(0) * 60);
    qint64 previousBig = 0;
    for (const QJsonValue& v : o.value(QStringLiteral("levels")).toArray()) {
        const QJsonArray l = v.toArray();
        // A level is [small, big, ante]. A missing blind reads as -1 and fails the test below,
        // while a missing ante is 0.
        const BlindLevel level{l.at(0).toInteger(-1), l.at(1).toInteger(-1), l.at(2).toInteger(0)};
        // One bad level rejects the whole structure. The big blind may stay level from one entry
        // to the next but must not fall.
        if (level.smallBlind <= 0 || level.bigBlind < level.smallBlind || level.ante < 0 || level.bigBlind < previousBig
            || level.bigBlind > kMaxChips)
            return std::nullopt;
        previousBig = level.bigBlind;
        s.levels.append(level);
    }
    if (!s.isValid() || s.breakEvery < 0 || s.breakSeconds < 0)
        return std::nullopt;
    return s;
}

std::optional<PayoutTable> payoutTableFromJson(const QString& name, const QJsonArray& tiers)
{
    PayoutTable table;
    table.name = name;
    for (const QJsonValue& v : tiers) {
        const QJsonObject o = v.toObject();
        PayoutTier tier;
        tier.upTo = o.value(QStringLiteral("upTo")).toInt(0);
        // "shares": [[hundredths, places], ...]: that many places each paid that share.
        for (const QJsonValue& s : o.value(QStringLiteral("shares")).toArray()) {
            const QJsonArray pair = s.toArray();
            const int share = pair.at(0).toInt(0);
            // The count may be left out and is then 1: [[5000], [2500, 2]] becomes 5000, 2500,
            // 2500.
            const int count = pair.size() > 1 ? pair.at(1).toInt(0) : 1;
            // Shares are at least 1 and must add up to 10000, so a longer run could not be valid;
            // refusing it here avoids building the list.
            if (count <= 0 || count > 10000)
                return std::nullopt;
            for (int i = 0; i < count; ++i)
                tier.shares.append(share);
        }
        table.tiers.append(tier);
    }
    // The order and sum of the shares are checked once, when the table is complete.
    if (!table.isValid())
        return std::nullopt;
    return table;
}

QList<TournamentDef> tournamentsFromSeed(const QJsonObject& seed)
{
    // Structures that fail to parse are not stored, so a tournament naming one is dropped by the
    // lookup further down. Payout tables work the same way.
    QHash<QString, BlindStructure> structures;
    const QJsonObject structureJson = seed.value(QStringLiteral("blindStructures")).toObject();
    for (auto it = structureJson.begin(); it != structureJson.end(); ++it)
        if (const auto s = structureFromJson(it.key(), it.value().toObject()))
            structures.insert(it.key(), *s);
    QHash<QString, PayoutTable> payouts;
    const QJsonObject payoutJson = seed.value(QStringLiteral("payoutTables")).toObject();
    for (auto it = payoutJson.begin(); it != payoutJson.end(); ++it)
        if (const auto t = payoutTableFromJson(it.key(), it.value().toArray()))
            payouts.insert(it.key(), *t);

    QList<TournamentDef> out;
    for (const QJsonValue& v : seed.value(QStringLiteral("tournaments")).toArray()) {
        const QJsonObject o = v.toObject();
        TournamentDef d;
        d.id = o.value(QStringLiteral("id")).toInt();
        d.name = o.value(QStringLiteral("name")).toString();
        const int gameType = o.value(QStringLiteral("gameType")).toInt(wire::toInt(wire::LobbyMode::tournaments));
        const auto tab = wire::fromInt<wire::LobbyMode>(gameType);
        const wire::TournamentKind* kind = tab ? wire::tournamentKind(*tab) : nullptr;
        // A game type that is unknown or has no tournament kind is skipped here, because kind is
        // dereferenced below and must not be null in a definition.
        if (!kind)
            continue;
        d.kind = kind;
        d.variant = o.value(QStringLiteral("variant")).toInt();
        d.limitType = o.value(QStringLiteral("limitType")).toInt();
        d.speed = o.value(QStringLiteral("speed")).toInt();
        d.currencyID = o.value(QStringLiteral("currencyID")).toInt();
        d.buyIn = units(o, "buyIn");
        d.fee = units(o, "fee");
        // A bounty amount counts only when isBounty is true.
        d.bounty = o.value(QStringLiteral("isBounty")).toBool() ? units(o, "bounty") : 0;
        d.guarantee = units(o, "guarantee");
        d.maxEntries = o.value(QStringLiteral("maxEntries")).toInt();
        d.minEntries = o.value(QStringLiteral("minEntries")).toInt(2);
        d.startingChips = o.value(QStringLiteral("startingChips")).toInteger(1500);
        // Without its own value the table size comes from the kind, or from maxEntries where the
        // kind sets none. The result must still pass the 2 to 10 check below.
        d.seatsPerTable = o.value(QStringLiteral("seatsPerTable")).toInt(kind->seatsPerTable > 0 ? kind->seatsPerTable : d.maxEntries);
        d.password = o.value(QStringLiteral("password")).toString();
        // Left unset unless the seed gives a number, so no ticket kind is accepted by default.
        if (o.value(QStringLiteral("ticketID")).isDouble())
            d.ticketID = o.value(QStringLiteral("ticketID")).toInt();
        d.reEntries = o.value(QStringLiteral("reEntries")).toInt(0);
        const QJsonObject rebuy = o.value(QStringLiteral("rebuy")).toObject();
        // A missing rebuy object reads as zeros, which ChipOffer::isValid() treats as no offer.
        // The add-on works the same way.
        d.rebuy = {units(rebuy, "price"), units(rebuy, "chips"), rebuy.value(QStringLiteral("untilLevel")).toInt(0)};
        const QJsonObject addOn = o.value(QStringLiteral("addOn")).toObject();
        d.addOn = {units(addOn, "price"), units(addOn, "chips"), addOn.value(QStringLiteral("untilLevel")).toInt(0)};
        for (const QJsonValue& m : o.value(QStringLiteral("multipliers")).toArray())
            if (m.toInt(0) > 0)
                d.vaziZaMultipliers.append(m.toInt());
        d.computerPlayers = o.value(QStringLiteral("computerPlayers")).toInt(0);
        // The key's presence is tested because an absent time and a time of 0 differ: absent
        // leaves the optional empty, 0 means the moment the room starts.
        if (o.contains(QStringLiteral("registrationOpensInMinutes")))
            d.registrationOpensIn = qint64(o.value(QStringLiteral("registrationOpensInMinutes")).toDouble() * 60);
        if (o.contains(QStringLiteral("startsInMinutes")))
            d.startsIn = qint64(o.value(QStringLiteral("startsInMinutes")).toDouble() * 60);
        d.lateRegistrationSeconds = qint64(o.value(QStringLiteral("lateRegistrationMinutes")).toDouble(0) * 60);
        d.seedStatus = o.value(QStringLiteral("status")).toInt(status::registering);

        // An entry that names neither relies on the seed defining "regular" and "standard";
        // without them it is dropped.
        const QString structure = o.value(QStringLiteral("structure")).toString(QStringLiteral("regular"));
        const QString payout = o.value(QStringLiteral("payouts")).toString(QStringLiteral("standard"));
        const bool known = structures.contains(structure) && payouts.contains(payout);
        // The bounty is part of the buy-in, so it may not exceed it. A maxEntries of 0 means no
        // limit and skips the comparison with minEntries, but a kind that starts when full needs a
        // limit of at least 2. A prize draw needs a multiplier left to draw from.
        if (d.id <= 0 || !known || d.buyIn < 0 || d.fee < 0
            || d.bounty < 0 || d.bounty > d.buyIn || d.guarantee < 0 || d.startingChips <= 0 || d.seatsPerTable < 2
            || d.seatsPerTable > 10 || d.minEntries < 2 || (d.maxEntries > 0 && d.maxEntries < d.minEntries)
            || (d.startsWhenFull() && d.maxEntries < 2) || d.reEntries < 0
            || (kind->prizeDraw && d.vaziZaMultipliers.isEmpty()))
            continue;
        d.structure = structures.value(structure);
        d.payouts = payouts.value(payout);
        out.append(d);
    }
    return out;
}

} // namespace room::tournament
