/*
 * Reads the room's JSON into tournament records: entrants, prize places, blind levels and the
 * details of a whole tournament. TournamentInfo::fromJson builds its lists through the player and
 * prize readers and keeps the order in which they were sent. A missing or mistyped field becomes
 * 0, false or empty text rather than an error.
 */
#include "engine/tournament/BlindInformation.h"
#include "engine/tournament/TournamentInfo.h"

#include <QJsonArray>

#include <algorithm>

TournamentPlayer TournamentPlayer::fromJson(const QJsonObject& j)
{
    TournamentPlayer p;
    p.playerID = j.value(QStringLiteral("playerID")).toInt();
    p.tableID = j.value(QStringLiteral("tableID")).toInt();
    p.name = j.value(QStringLiteral("name")).toString();
    // toInteger keeps 64 bits; toInt would turn a stack of 3,000,000,000 into 0 because it does
    // not fit an int.
    p.chips = j.value(QStringLiteral("chips")).toInteger();
    p.rank = j.value(QStringLiteral("rank")).toInt();
    p.bounty = j.value(QStringLiteral("bounty")).toInteger();
    p.bountyWon = j.value(QStringLiteral("bountyWon")).toInteger();
    return p;
}

TournamentPrize TournamentPrize::fromJson(const QJsonObject& j)
{
    // Filled by position, so the order must stay that of the struct's fields: place, percent,
    // amount.
    return {j.value(QStringLiteral("place")).toInt(), j.value(QStringLiteral("percent")).toInt(),
            j.value(QStringLiteral("amount")).toInteger()};
}

std::shared_ptr<TournamentInfo> TournamentInfo::fromJson(const QJsonObject& j)
{
    auto info = std::make_shared<TournamentInfo>();
    info->tournamentID = j.value(QStringLiteral("tournamentID")).toInt();
    const QJsonArray players = j.value(QStringLiteral("players")).toArray();
    info->players.reserve(players.size());
    for (const QJsonValue& p : players)
        info->players.append(TournamentPlayer::fromJson(p.toObject()));
    // Without an array the optional stays unset, meaning no payout table, while an empty array
    // gives a set but empty list.
    if (j.value(QStringLiteral("prizes")).isArray()) {
        QList<TournamentPrize> prizes;
        for (const QJsonValue& p : j.value(QStringLiteral("prizes")).toArray())
            prizes.append(TournamentPrize::fromJson(p.toObject()));
        info->prizes = prizes;
    }
    info->prizePool = j.value(QStringLiteral("prizePool")).toInteger();
    info->level = j.value(QStringLiteral("level")).toInt();
    info->playersLeft = j.value(QStringLiteral("playersLeft")).toInt();
    return info;
}

int TournamentInfo::playersWithChips() const
{
    // Stacks of 1500, 1 and 0 count as 2.
    return int(std::count_if(players.begin(), players.end(), [](const TournamentPlayer& p) { return p.chips >= 1; }));
}

BlindInformation BlindInformation::fromJson(const QJsonObject& j)
{
    BlindInformation b;
    b.smallBlind = j.value(QStringLiteral("smallBlind")).toInteger();
    b.bigBlind = j.value(QStringLiteral("bigBlind")).toInteger();
    b.ante = j.value(QStringLiteral("ante")).toInteger();
    b.startsAfter = j.value(QStringLiteral("startsAfter")).toDouble();
    b.minutes = j.value(QStringLiteral("minutes")).toInt();
    // Read from its own field, not concluded from blinds of zero.
    b.isBreak = j.value(QStringLiteral("isBreak")).toBool();
    return b;
}
