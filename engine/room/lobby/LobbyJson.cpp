/*
 * Turns the room's directory of ring tables and tournaments into the JSON answers of the lobby,
 * and decides which entries a client's filter lets through. A ring list is the directory's kept
 * blocks as they stand; a filter only adds the places of the matching tables, found by running a
 * RingMatch over the small RingKeys. Tournaments are tested by Filter::accepts and written anew
 * for each answer, because their JSON holds seconds counted from `now` and fields of the asking
 * player. The functions keep nothing between calls.
 */
#include "engine/room/lobby/LobbyJson.h"

#include <QHash>
#include <QJsonArray>
#include <QLatin1String>

#include <utility>

namespace room::lobby {

// Each number falls back to -1 when its key is missing or holds something other than a whole
// number, so "limit":"2" sent as text filters nothing. The fallback can't be 0, because 0 is a
// value the filter compares with.
Filter Filter::fromJson(const QJsonObject& o)
{
    Filter f;
    f.stakes = o.value(QStringLiteral("stakes")).toString();
    f.limit = o.value(QStringLiteral("limit")).toInt(-1);
    f.speed = o.value(QStringLiteral("speed")).toInt(-1);
    f.currencyID = o.value(QStringLiteral("currencyID")).toInt(-1);
    f.variant = o.value(QStringLiteral("variant")).toInt(-1);
    f.options = o.value(QStringLiteral("options")).toString();
    return f;
}

// Each text is compared whole, so one filter carries at most one stakes tier and one option. A
// text that matches nothing leaves stakes_ at -1 or option_ at `any`, which lets tables pass.
RingMatch::RingMatch(const Filter& filter) : filter_(filter)
{
    // The place in this array is the tier number that operator() works out from the big blind, so
    // the two must keep the same order.
    static const QLatin1String tiers[] = {QLatin1String("micro"), QLatin1String("low"), QLatin1String("mid"),
                                          QLatin1String("high")};
    for (int i = 0; i < 4; ++i)
        if (filter.stakes == tiers[i])
            stakes_ = i;
    static const std::pair<QLatin1String, Option> options[] = {
        {QLatin1String("hideFull"), Option::hideFull}, {QLatin1String("hideEmpty"), Option::hideEmpty},
        {QLatin1String("sixMax"), Option::sixMax},     {QLatin1String("fullRing"), Option::fullRing},
        {QLatin1String("private"), Option::privateOnly}, {QLatin1String("public"), Option::publicOnly}};
    for (const auto& [name, option] : options)
        if (filter.options == name)
            option_ = option;
}

bool RingMatch::operator()(const RingKey& k, int multiplier) const
{
    if (filter_.limit >= 0 && k.limitType != filter_.limit)
        return false;
    if (filter_.speed >= 0 && k.speed != filter_.speed)
        return false;
    if (filter_.currencyID >= 0 && k.currencyID != filter_.currencyID)
        return false;
    if (filter_.variant >= 0 && k.variant != filter_.variant)
        return false;
    if (stakes_ >= 0) {
        // Stakes by the big blind in displayed units.
        const double bb = double(k.bigBlind) / qMax(1, multiplier);
        // Each bound belongs to the tier above it. With 100 units per displayed unit, a big blind
        // of 199 is 1.99 and gives tier 1 (low), while 200 is 2.0 and gives tier 2 (mid). The qMax
        // above keeps a multiplier of 0 from dividing by zero.
        const int tier = bb < 0.25 ? 0 : bb < 2 ? 1 : bb < 20 ? 2 : 3;
        if (tier != stakes_)
            return false;
    }
    switch (option_) {
    case Option::any: return true;
    case Option::hideFull: return k.seatedCount < k.seats;
    case Option::hideEmpty: return k.seatedCount > 0;
    case Option::sixMax: return k.seats <= 6;
    case Option::fullRing: return k.seats > 6;
    case Option::privateOnly: return k.isPrivate;
    case Option::publicOnly: return !k.isPrivate;
    }
    return true;
}

// Of the options only "private" and "public" count here, and the stakes are not looked at, so a
// filter holding nothing but stakes takes every tournament.
bool Filter::accepts(const TournamentEntry& e) const
{
    if (limit >= 0 && e.limitType != limit)
        return false;
    if (speed >= 0 && e.speed != speed)
        return false;
    if (currencyID >= 0 && e.currencyID != currencyID)
        return false;
    if (variant >= 0 && e.variant != variant)
        return false;
    if (options == QLatin1String("private") && e.password.isEmpty())
        return false;
    if (options == QLatin1String("public") && !e.password.isEmpty())
        return false;
    return true;
}

QJsonObject tournamentJson(const TournamentEntry& e, const QDateTime& now, std::optional<int> sessionPlayer)
{
    // A time that was never set gives 0, and the qMax calls below raise a time already past to 0
    // as well: a start 90 seconds ago is -90 and goes out as 0. A client therefore can't tell the
    // two apart from the seconds alone.
    auto secondsTo = [&now](const QDateTime& when) -> qint64 { return when.isValid() ? now.secsTo(when) : 0; };
    // playersCount changes its meaning with the status: registered players before late
    // registration, players still in from then on. The >= relies on the numeric order of
    // TournamentStatus.
    QJsonObject o{{"id", e.id},
            {"gameType", wire::toInt(e.gameType)},
            {"name", e.name},
            {"variant", e.variant},
            {"limitType", e.limitType},
            {"speed", e.speed},
            {"currencyID", e.currencyID},
            {"buyIn", e.buyIn},
            {"fee", e.fee},
            {"guarantee", e.guarantee},
            {"maxEntries", e.maxEntries},
            {"startingChips", e.startingChips},
            {"registeredCount", int(e.registered.size())},
            {"totalPlayers", int(e.registered.size())},
            {"playersCount", e.status >= wire::toInt(wire::TournamentStatus::lateRegistration) ? e.playersLeft : int(e.registered.size())},
            {"status", e.status},
            {"secondsToStart", qMax<qint64>(0, secondsTo(e.startTime))},
            {"secondsToLateRegistrationEnd", qMax<qint64>(0, secondsTo(e.lateRegistrationEnd))},
            {"secondsToRegistrationOpens", qMax<qint64>(0, secondsTo(e.registrationOpens))},
            {"isPrivate", !e.password.isEmpty()},
            {"isBounty", e.isBounty},
            {"isRegistered", sessionPlayer.has_value() && e.registered.contains(*sessionPlayer)}};
    // insert() replaces a key that is already there, so the order decides who wins: `extra`
    // overrides the fields above, and the asking player's own fields, put in last, override both.
    for (auto it = e.extra.begin(); it != e.extra.end(); ++it)
        o.insert(it.key(), it.value());
    if (sessionPlayer) {
        const QJsonObject mine = e.perPlayer.value(*sessionPlayer);
        for (auto it = mine.begin(); it != mine.end(); ++it)
            o.insert(it.key(), it.value());
    }
    return o;
}

QJsonObject selectedDetailsJson(const RingTable& t)
{
    QJsonArray players;
    // The place in `seated` is the seat number, counted from 0.
    for (int i = 0; i < t.seated.size(); ++i) {
        const SeatedPlayer& p = t.seated[i];
        players.append(QJsonObject{{"playerID", p.playerID}, {"playerName", p.name}, {"seatNumber", i}, {"chips", p.chips}});
    }
    QJsonArray waiting;
    for (const auto& n : t.waitingList)
        waiting.append(n);
    return {{"players", players}, {"maxPlayers", t.seats}, {"seatedCount", t.seatedCount()}, {"waitingList", waiting}};
}

QJsonObject mixedDetailsJson(const RingTable& t)
{
    QJsonArray games;
    for (const auto& g : t.rotation)
        games.append(QJsonObject{{"variant", g.variant}, {"limitType", g.limitType}, {"smallBlind", g.smallBlind},
                                 {"ante", g.ante}, {"bringIn", g.bringIn}});
    // A table without a rotation reports its own variant. Otherwise the index is held inside the
    // list, so that at() can't run past its end: index 7 in a rotation of 5 games reads game 4.
    const int current = t.rotation.isEmpty() ? t.variant : t.rotation.at(qBound(0, t.rotationIndex, int(t.rotation.size()) - 1)).variant;
    return {{"type", "mixedDetails"}, {"tableID", t.id}, {"rotationHands", t.rotationHands},
            {"currentVariant", current}, {"games", games}};
}

// playersOnline adds seats and tournament places, not distinct people: somebody at two ring tables
// and in one running tournament counts three times.
QJsonObject statsJson(const TableDirectory& d)
{
    const int ring = d.ringPlayersCount();
    int inTournaments = 0;
    int running = 0;
    for (int id : d.tournamentIDs()) {
        const TournamentEntry* e = d.tournament(id);
        // This counts every status up to and including running, so tournaments still waiting to
        // start are in the number too. It relies on the numeric order of the statuses.
        if (e->status <= wire::toInt(wire::TournamentStatus::running))
            ++running;
        if (e->status == wire::toInt(wire::TournamentStatus::lateRegistration) || e->status == wire::toInt(wire::TournamentStatus::running))
            inTournaments += e->playersLeft;
    }
    return {{"type", "lobbyStats"}, {"playersOnline", ring + inTournaments}, {"ringPlayers", ring}, {"tournaments", running}};
}

QJsonObject lobbyTablesJson(const TableDirectory& d, wire::LobbyMode mode, const Filter& filter,
                            const std::function<int(int)>& multiplierOf, const QDateTime& now,
                            std::optional<int> sessionPlayer)
{
    const int gameType = wire::toInt(mode);
    if (mode == wire::LobbyMode::ring) {
        // Block entries and ringKeyAt() follow the same table index, so place i found below is
        // entry i of the blocks laid end to end.
        const QJsonArray blocks = d.ringBlocks();
        if (filter.isEmpty())
            return {{"type", "lobbyTables"}, {"gameType", gameType}, {"blocks", blocks}};
        // The kept list goes out as it is, with the places of the tables the filter takes: a
        // filtered list then touches none of the entries it holds. The tables' filter fields are
        // read in lobby order, side by side; the currencies' multipliers are asked for once
        // each, and only when the stakes are filtered.
        const RingMatch match(filter);
        QHash<int, int> multipliers;
        QJsonArray picked;
        for (qsizetype i = 0; i < d.ringCount(); ++i) {
            const RingKey& k = d.ringKeyAt(i);
            int multiplier = 1;
            if (match.readsStakes()) {
                auto m = multipliers.constFind(k.currencyID);
                if (m == multipliers.constEnd())
                    m = multipliers.insert(k.currencyID, multiplierOf(k.currencyID));
                multiplier = *m;
            }
            if (match(k, multiplier))
                picked.append(qint64(i));
        }
        // With no match the blocks go out empty and without "picked"; otherwise the whole list
        // would travel only to have nothing chosen from it.
        if (picked.isEmpty())
            return {{"type", "lobbyTables"}, {"gameType", gameType}, {"blocks", QJsonArray()}};
        return {{"type", "lobbyTables"}, {"gameType", gameType}, {"blocks", blocks}, {"picked", picked}};
    }
    // Tournaments, made for this answer, in blocks as a ring list goes out.
    QJsonArray blocks;
    QJsonArray block;
    for (int id : d.tournamentIDs()) {
        const TournamentEntry* e = d.tournament(id);
        if (e->gameType != mode || !filter.accepts(*e))
            continue;
        block.append(tournamentJson(*e, now, sessionPlayer));
        // A full block is closed at once and the remainder is added after the loop, so no empty
        // block is ever sent: one entry more than a full block gives two blocks, the second
        // holding one entry.
        if (block.size() == TableDirectory::ringBlockSize) {
            blocks.append(block);
            block = QJsonArray();
        }
    }
    if (!block.isEmpty())
        blocks.append(block);
    return {{"type", "lobbyTables"}, {"gameType", gameType}, {"blocks", blocks}};
}

} // namespace room::lobby
