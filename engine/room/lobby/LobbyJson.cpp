#include "engine/room/lobby/LobbyJson.h"

#include <QHash>
#include <QJsonArray>

namespace room::lobby {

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

bool Filter::accepts(const RingTable& t, int multiplier) const
{
    if (limit >= 0 && t.limitType != limit)
        return false;
    if (speed >= 0 && t.speed != speed)
        return false;
    if (currencyID >= 0 && t.currencyID != currencyID)
        return false;
    if (variant >= 0 && t.variant != variant)
        return false;
    if (!stakes.isEmpty()) {
        // Stakes by the big blind in displayed units.
        const double bb = double(t.bigBlind) / qMax(1, multiplier);
        const QString tier = bb < 0.25 ? QStringLiteral("micro") : bb < 2 ? QStringLiteral("low")
                           : bb < 20   ? QStringLiteral("mid")
                                       : QStringLiteral("high");
        if ((stakes == QLatin1String("micro") || stakes == QLatin1String("low") || stakes == QLatin1String("mid")
             || stakes == QLatin1String("high"))
            && stakes != tier)
            return false;
    }
    if (options == QLatin1String("hideFull") && t.isFull())
        return false;
    if (options == QLatin1String("hideEmpty") && t.seatedCount() == 0)
        return false;
    if (options == QLatin1String("sixMax") && t.seats > 6)
        return false;
    if (options == QLatin1String("fullRing") && t.seats <= 6)
        return false;
    if (options == QLatin1String("private") && !t.isPrivate())
        return false;
    if (options == QLatin1String("public") && t.isPrivate())
        return false;
    return true;
}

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

QJsonObject ringJson(const RingTable& t)
{
    QJsonArray waiting;
    for (const auto& n : t.waitingList)
        waiting.append(n);
    return {{"id", t.id},
            {"gameType", wire::toInt(wire::LobbyMode::ring)},
            {"name", t.name},
            {"variant", t.variant},
            {"limitType", t.limitType},
            {"speed", t.speed},
            {"currencyID", t.currencyID},
            {"smallBlind", t.smallBlind},
            {"bigBlind", t.bigBlind},
            {"ante", t.ante},
            {"maxPlayers", t.seats},
            {"playersCount", t.seatedCount()},
            {"waitingCount", int(t.waitingList.size())},
            {"waitingList", waiting},
            {"averagePot", t.averagePot},
            {"handsPerHour", t.handsPerHour},
            {"minBuyIn", t.minBuyIn},
            {"maxBuyIn", t.maxBuyIn},
            {"isPrivate", t.isPrivate()}};
}

QJsonObject tournamentJson(const TournamentEntry& e, const QDateTime& now, std::optional<int> sessionPlayer)
{
    auto secondsTo = [&now](const QDateTime& when) -> qint64 { return when.isValid() ? now.secsTo(when) : 0; };
    QJsonObject o{{"id", e.id},
            {"gameType", e.gameType},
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
    const int current = t.rotation.isEmpty() ? t.variant : t.rotation.at(qBound(0, t.rotationIndex, int(t.rotation.size()) - 1)).variant;
    return {{"type", "mixedDetails"}, {"tableID", t.id}, {"rotationHands", t.rotationHands},
            {"currentVariant", current}, {"games", games}};
}

QJsonObject statsJson(const TableDirectory& d)
{
    const int ring = d.ringPlayersCount();
    int inTournaments = 0;
    int running = 0;
    for (int id : d.tournamentIDs()) {
        const TournamentEntry* e = d.tournament(id);
        if (e->status <= wire::toInt(wire::TournamentStatus::running))
            ++running;
        if (e->status == wire::toInt(wire::TournamentStatus::lateRegistration) || e->status == wire::toInt(wire::TournamentStatus::running))
            inTournaments += e->playersLeft;
    }
    return {{"type", "lobbyStats"}, {"playersOnline", ring + inTournaments}, {"ringPlayers", ring}, {"tournaments", running}};
}

QJsonObject lobbyTablesJson(const TableDirectory& d, int gameType, const Filter& filter,
                            const std::function<int(int)>& multiplierOf, const QDateTime& now,
                            std::optional<int> sessionPlayer)
{
    QJsonArray tables;
    if (gameType == wire::toInt(wire::LobbyMode::ring) && filter.isEmpty()) {
        tables = d.ringsWire();
    } else if (gameType == wire::toInt(wire::LobbyMode::ring)) {
        // The tables are read in lobby order, without a look-up by id; the currencies' multipliers
        // are asked for once each, and only when the stakes are filtered.
        QHash<int, int> multipliers;
        for (qsizetype i = 0; i < d.ringCount(); ++i) {
            const RingTable& t = d.ringAt(i);
            int multiplier = 1;
            if (!filter.stakes.isEmpty()) {
                auto m = multipliers.constFind(t.currencyID);
                if (m == multipliers.constEnd())
                    m = multipliers.insert(t.currencyID, multiplierOf(t.currencyID));
                multiplier = *m;
            }
            if (filter.accepts(t, multiplier))
                tables.append(d.ringWireAt(i));
        }
    } else {
        for (int id : d.tournamentIDs()) {
            const TournamentEntry* e = d.tournament(id);
            if (e->gameType == gameType && filter.accepts(*e))
                tables.append(tournamentJson(*e, now, sessionPlayer));
        }
    }
    return {{"type", "lobbyTables"}, {"gameType", gameType}, {"tables", tables}};
}

} // namespace room::lobby
