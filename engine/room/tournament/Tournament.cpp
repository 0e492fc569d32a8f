/*
 * Keeps one tournament's entrants and works out, from them, the clock and the money fields, the
 * figures and JSON that go to clients. Entrants stay in a list in registration order, with a hash
 * from player id to list position beside it; adding and removing must change both together. Level,
 * standings and prizes are computed afresh on each call, so a changed field shows in the next
 * message without anything to refresh. The JSON builders draw on the same helpers, which keeps the
 * lobby entry and the details in step.
 */
#include "engine/room/tournament/Tournament.h"

#include <algorithm>

namespace room::tournament {

// Returns null for an unknown player. The pointer goes straight into entrants_, so don't hold it
// across addEntrant() or removeEntrant(), which can move the elements.
Entrant* Tournament::entrant(int playerID)
{
    const auto it = index_.constFind(playerID);
    return it == index_.constEnd() ? nullptr : &entrants_[*it];
}

const Entrant* Tournament::entrant(int playerID) const
{
    const auto it = index_.constFind(playerID);
    return it == index_.constEnd() ? nullptr : &entrants_.at(*it);
}

void Tournament::addEntrant(const Entrant& e)
{
    // Id 0 and a player already in the index are dropped silently. The size is read before the
    // append because that is the position the new entrant gets.
    if (e.playerID == 0 || index_.contains(e.playerID))
        return;
    index_.insert(e.playerID, int(entrants_.size()));
    entrants_.append(e);
}

std::optional<Entrant> Tournament::removeEntrant(int playerID)
{
    const auto it = index_.constFind(playerID);
    if (it == index_.constEnd())
        return std::nullopt;
    // Taking one out shifts the later entrants down, so the index is rebuilt: with A, B, C and B
    // removed, C goes from 2 to 1. The position must be read before clear() invalidates the
    // iterator.
    const Entrant e = entrants_.takeAt(*it);
    index_.clear();
    for (int i = 0; i < entrants_.size(); ++i)
        index_.insert(entrants_.at(i).playerID, i);
    return e;
}

int Tournament::entryCount() const
{
    int n = 0;
    for (const Entrant& e : entrants_)
        n += e.entries;
    return n;
}

int Tournament::playersLeft() const
{
    return int(std::count_if(entrants_.begin(), entrants_.end(), [](const Entrant& e) { return !e.isOut(); }));
}

qint64 Tournament::shownPrizePool() const
{
    // The order of the cases matters: a finished tournament's prizePool no longer tells what was
    // paid, and a drawn multiplier fixes the pool whatever the guarantee. Otherwise 800 held with
    // a guarantee of 1000 shows 1000.
    if (paidPool)
        return *paidPool;
    if (def_.kind->prizeDraw && vaziZaMultiplier > 0)
        return prizePool;
    return qMax(prizePool, def_.guaranteed());
}

QList<Prize> Tournament::prizes() const
{
    // prizesFor() returns nothing for zero entries, so one is assumed and an empty tournament
    // still shows a first prize.
    return prizesFor(shownPrizePool(), qMax(entryCount(), 1), def_.payouts);
}

int Tournament::levelAt(const QDateTime& now) const
{
    if (!hasStarted() || !startTime.isValid())
        return 0;
    // A break counts to the level before it. With 600 second levels and a 300 second break after
    // every 2, index 2 starts at 1500, so 1300 seconds in is still index 1. The cap of 10000
    // bounds the walk.
    const qint64 elapsed = startTime.secsTo(now);
    int level = 0;
    while (level < 10000 && def_.structure.secondsBefore(level + 1) <= elapsed)
        ++level;
    return level;
}

QList<const Entrant*> Tournament::standings() const
{
    QList<const Entrant*> out;
    out.reserve(entrants_.size());
    for (const Entrant& e : entrants_)
        out.append(&e);
    // The sort must be stable: equal stacks compare as equal, and their registration order then
    // decides.
    std::stable_sort(out.begin(), out.end(), [](const Entrant* a, const Entrant* b) {
        if (a->isOut() != b->isOut())
            return !a->isOut();
        if (a->isOut())
            return a->place < b->place;
        return a->chips > b->chips;
    });
    return out;
}

QJsonObject Tournament::infoJson(const QDateTime& now) const
{
    QJsonArray players;
    const QList<const Entrant*> order = standings();
    // Entrants still in come first in this order, so i + 1 is their rank; equal stacks get
    // different ranks.
    for (int i = 0; i < order.size(); ++i) {
        const Entrant* e = order.at(i);
        // The winner of a finished tournament keeps the chips he won it with.
        const bool in = !e->isOut() || (e->place == 1 && status == status::finished);
        players.append(QJsonObject{{"playerID", e->playerID},
                                   {"tableID", e->isOut() ? 0 : e->tableID},
                                   {"name", e->name},
                                   {"chips", in ? e->chips : 0},
                                   {"rank", e->isOut() ? e->place : i + 1},
                                   {"bounty", e->isOut() ? 0 : e->bounty},
                                   {"bountyWon", e->bountyWon}});
    }
    QJsonArray prizeList;
    for (const Prize& p : prizes())
        prizeList.append(QJsonObject{{"place", p.place}, {"percent", p.shareHundredths / 100},
                                     {"share", p.shareHundredths}, {"amount", p.amount}});
    return {{"tournamentID", id()},
            {"players", players},
            {"prizes", prizeList},
            {"prizePool", shownPrizePool()},
            {"level", hasStarted() ? levelAt(now) + 1 : 0},
            {"playersLeft", playersLeft()}};
}

QJsonObject Tournament::scheduleJson() const
{
    QJsonArray levels;
    const BlindStructure& s = def_.structure;
    for (int i = 0; i < s.levels.size(); ++i) {
        const BlindLevel& l = s.levels.at(i);
        // startsAfter keeps fractions of a minute but minutes is cut to a whole number: 90 second
        // levels give 1.5 and 1.
        levels.append(QJsonObject{{"smallBlind", l.smallBlind},
                                  {"bigBlind", l.bigBlind},
                                  {"ante", l.ante},
                                  {"startsAfter", double(s.secondsBefore(i)) / 60.0},
                                  {"minutes", s.levelSeconds / 60}});
    }
    return {{"type", "blindSchedule"}, {"tournamentID", id()}, {"levels", levels}};
}

QJsonObject Tournament::lobbyExtraJson(const QDateTime& now) const
{
    QJsonObject o{{"prizePool", shownPrizePool()},
                  {"totalPlayers", entryCount()},
                  {"registeredCount", entrantCount()},
                  {"playersCount", hasStarted() ? playersLeft() : entrantCount()},
                  {"minEntries", def_.minEntries},
                  {"levelMinutes", def_.structure.levelSeconds / 60},
                  {"lateRegistrationMinutes", int(def_.lateRegistrationSeconds / 60)},
                  {"reEntries", def_.reEntries},
                  {"seatsPerTable", def_.seatsPerTable}};
    // The fields from here on are sent only when they apply; a missing key means the tournament
    // has no such feature or has not started.
    if (def_.ticketID)
        o.insert(QStringLiteral("ticketID"), *def_.ticketID);
    if (def_.isBounty())
        o.insert(QStringLiteral("bounty"), def_.bounty);
    if (vaziZaMultiplier > 0)
        o.insert(QStringLiteral("multiplier"), vaziZaMultiplier);
    if (def_.rebuy.isValid())
        o.insert(QStringLiteral("rebuyPrice"), def_.rebuy.price);
    if (def_.addOn.isValid())
        o.insert(QStringLiteral("addonPrice"), def_.addOn.price);
    if (hasStarted()) {
        const int level = levelAt(now);
        const BlindLevel l = def_.structure.level(level);
        o.insert(QStringLiteral("level"), level + 1);
        o.insert(QStringLiteral("smallBlind"), l.smallBlind);
        o.insert(QStringLiteral("bigBlind"), l.bigBlind);
        o.insert(QStringLiteral("ante"), l.ante);
    }
    return o;
}

} // namespace room::tournament
