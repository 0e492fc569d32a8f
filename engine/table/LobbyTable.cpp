/*
 * Turns the room's JSON for one lobby row into a LobbyTable and derives what the row shows from
 * it: amount texts, seat places, countdowns and the registration button's title. Parsing first
 * settles whether the entry is a ring table or a tournament, reads that kind's fields, then
 * formats the texts from the amounts just read. Seconds the room sends become absolute UTC
 * moments, so later countdown calls need no new message. Amount texts are stored, not computed on
 * reading, and must be refreshed when an amount or the currency changes. Two states of an entry
 * can be compared to a bit mask of what differs.
 */
#include "engine/table/LobbyTable.h"

#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"

#include <QJsonArray>

#include <limits>

// Lobby entries.

namespace {
// Scales smallest units by the currency's multiplier: 1250 units at multiplier 100 are formatted
// as 12.5. A multiplier of zero or below leaves the units undivided, which avoids a division by
// zero.
QString money(qint64 units, const Currency& c)
{
    return CurrencyManager::manager()->formatAmount(c.multiplier > 0 ? double(units) / c.multiplier : double(units), true,
                                                    false, false, c);
}

// The same text through the caller's cache, or formatted afresh when texts is null. The key holds
// the units and the currency id but nothing of the currency's format, so a cache filled before a
// currency's format changed would hand back the old texts.
QString money(qint64 units, const Currency& c, LobbyTable::AmountTexts* texts)
{
    if (!texts)
        return money(units, c);
    const QPair<qint64, int> key(units, c.currencyID);
    if (const auto it = texts->constFind(key); it != texts->constEnd())
        return *it;
    return *texts->insert(key, money(units, c));
}

QString countdownWords(int seconds)
{
    return NumberFormat::showTickerFormat(seconds);
}

// A value that is no array gives an empty list. An element that is no string is kept as an empty
// one, so the list's size still matches the array's.
QStringList stringList(const QJsonValue& v)
{
    QStringList out;
    for (const auto& e : v.toArray())
        out.append(e.toString());
    return out;
}

} // namespace

int lobbyCountFrom(const QJsonValue& value, int fallback)
{
    // A count is never negative and fits an int; anything else from the room counts as none.
    const qint64 n = value.toInteger(fallback);
    // The fallback stands in for a missing or non-integer value, not for a refused one: with a
    // fallback of 2, an absent count reads 2, but -1 or 3000000000 reads 0. The range is checked
    // before the cast, which would otherwise change a number too big for an int.
    return n >= 0 && n <= std::numeric_limits<int>::max() ? int(n) : 0;
}

QList<int> LobbyTable::seatPositionsFor(int seats)
{
    // Indexed by seat number, giving the place among the ten. Each row needs as many places as its
    // key, all distinct.
    static const QHash<int, QList<int>> layouts{
        {2, {0, 5}}, {3, {0, 3, 7}}, {4, {0, 2, 5, 7}}, {5, {0, 2, 4, 6, 8}},
        {6, {0, 1, 3, 5, 6, 8}}, {7, {0, 1, 3, 4, 5, 7, 8}}, {8, {0, 1, 2, 4, 5, 6, 7, 9}},
        {9, {0, 1, 2, 3, 4, 5, 6, 7, 8}}};
    if (layouts.contains(seats))
        return layouts.value(seats);
    // Sizes without a row take the places in order, held to 0 to 10 seats: 1 gives place 0, 12
    // gives places 0 to 9, and a negative size gives an empty list.
    QList<int> all;
    for (int i = 0; i < qBound(0, seats, 10); ++i)
        all.append(i);
    return all;
}

int LobbyTable::secondsToStart() const
{
    if (!startTime.isValid())
        return 0;
    // A start already past reads 0, not a negative number.
    return int(qMax<qint64>(0, QDateTime::currentDateTimeUtc().secsTo(startTime)));
}

int LobbyTable::countdown() const
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QDateTime target;
    // While registration is not open, the start stands in for an opening time the room did not
    // give. States not named here leave the target invalid, which returns 0.
    if (status == wire::TournamentStatus::notOpen)
        target = registrationOpens.isValid() ? registrationOpens : startTime;
    else if (status == wire::TournamentStatus::registering)
        target = startTime;
    else if (status == wire::TournamentStatus::lateRegistration)
        target = lateRegistrationEnd;
    if (!target.isValid())
        return 0;
    return int(qMax<qint64>(0, now.secsTo(target)));
}

std::optional<QString> LobbyTable::countdownText() const
{
    if (!isTournament())
        return std::nullopt;
    // The status may be a number without an enumerator, since fromJson casts whatever the room
    // sent; such a state gets no text through the default case.
    switch (status) {
    case wire::TournamentStatus::notOpen: return String::registrationOpens();
    case wire::TournamentStatus::registering:
        return startTime.isValid() ? String::startsIn() : String::startsWhenFullStatus();
    case wire::TournamentStatus::lateRegistration: return String::lateRegistration();
    case wire::TournamentStatus::running: return String::tournamentStateRunning();
    case wire::TournamentStatus::finished: return String::tournamentStateFinished();
    default: return std::nullopt;
    }
}

QString LobbyTable::startCountdownText() const { return countdownWords(secondsToStart()); }

QString LobbyTable::lateRegistrationCountdownText() const
{
    // Without an end time the text is empty, where startCountdownText formats 0 seconds instead.
    if (!lateRegistrationEnd.isValid())
        return {};
    return countdownWords(int(qMax<qint64>(0, QDateTime::currentDateTimeUtc().secsTo(lateRegistrationEnd))));
}

QString LobbyTable::registrationOpensCountdownText() const
{
    if (!registrationOpens.isValid())
        return {};
    return countdownWords(int(qMax<qint64>(0, QDateTime::currentDateTimeUtc().secsTo(registrationOpens))));
}

QString LobbyTable::registerButtonTitle() const
{
    // The order of these tests decides the title. A registered player who can still leave is
    // caught first. A player who may enter during late registration is offered that before his
    // finishing place is looked at, and the place goes before the plain registered title, so a
    // registered player with a position sees the position.
    if (canUnregister())
        return String::unregister();
    if (registrationOpen() || status <= wire::TournamentStatus::registering)
        return String::register_();
    // Out of it (with no entry left): where he finished, not an entry that stands.
    if (myPosition && *myPosition > 0 && status >= wire::TournamentStatus::lateRegistration)
        return String::tournamentYourPlace().arg(*myPosition);
    if (isRegistered)
        return String::registered();
    return String::registrationClosed();
}

// Each branch sets or clears all five texts, so none is left over if the entry's kind has changed
// since the last call. Call it after the amounts, the currency and gameType are set.
void LobbyTable::refreshTexts(AmountTexts* texts)
{
    const Currency c = Skin::shared()->currency(currencyID);
    if (gameType == wire::LobbyMode::ring) {
        stakesText = money(smallBlind, c, texts) + QLatin1Char('/') + money(bigBlind, c, texts);
        blindsTitle = ante > 0 ? stakesText + QStringLiteral(" (") + money(ante, c, texts) + QLatin1Char(')') : stakesText;
        buyInRange = money(minBuyIn, c, texts) + QStringLiteral(" - ") + money(maxBuyIn, c, texts);
        buyInText = buyInRange;
        guaranteeText.clear();
    } else {
        // Free needs both parts to be zero; a zero buy-in with a fee is still written as a sum.
        buyInText = buyIn == 0 && fee == 0 ? String::free()
                                           : money(buyIn, c, texts) + QStringLiteral(" + ") + money(fee, c, texts);
        guaranteeText = guarantee > 0 ? money(guarantee, c, texts) : QString();
        stakesText = buyInText;
        blindsTitle.clear();
        buyInRange.clear();
    }
}

wire::LobbyMode LobbyTable::gameTypeOf(qint64 n)
{
    if (n <= 0)
        return wire::LobbyMode::ring;
    // The cap comes before the cast to int: 4294967297 would otherwise typically wrap to 1 and
    // pass for another tab. A positive number that names no tab falls through to the last kind's.
    if (const auto mode = wire::fromInt<wire::LobbyMode>(int(qMin<qint64>(n, std::numeric_limits<int>::max()))))
        return *mode;
    return wire::tournamentKinds.back().tab;
}

std::shared_ptr<LobbyTable> LobbyTable::fromJson(const QJsonObject& j, AmountTexts* texts, const QDateTime& received)
{
    auto t = std::make_shared<LobbyTable>();
    // One base for all the entry's times. Counting from the moment of receipt keeps the time spent
    // before parsing from pushing them later.
    const QDateTime now = received.isValid() ? received : QDateTime::currentDateTimeUtc();
    t->tableID = j.value(QStringLiteral("id")).toInt();
    t->name = j.value(QStringLiteral("name")).toString();
    // Read before the kind's own fields because it chooses the branch below; a missing gameType
    // reads 0, a ring table.
    t->gameType = gameTypeOf(j.value(QStringLiteral("gameType")).toInt());
    t->variant = j.value(QStringLiteral("variant")).toInt();
    t->limitType = j.value(QStringLiteral("limitType")).toInt();
    t->speed = j.value(QStringLiteral("speed")).toInt();
    // Without the key the currency stays unset, which differs from currency 0.
    if (j.contains(QStringLiteral("currencyID")))
        t->currencyID = j.value(QStringLiteral("currencyID")).toInt();
    t->isPrivate = j.value(QStringLiteral("isPrivate")).toBool();
    t->isPasswordProtected = t->isPrivate;
    t->isRegistered = j.value(QStringLiteral("isRegistered")).toBool();
    t->colorIndex = t->isPrivate ? 1 : 0;
    if (t->gameType == wire::LobbyMode::ring) {
        t->smallBlind = j.value(QStringLiteral("smallBlind")).toInteger();
        t->bigBlind = j.value(QStringLiteral("bigBlind")).toInteger();
        t->ante = j.value(QStringLiteral("ante")).toInteger();
        t->maxPlayers = lobbyCountFrom(j.value(QStringLiteral("maxPlayers")));
        t->playersCount = lobbyCountFrom(j.value(QStringLiteral("playersCount")));
        t->waitingList = stringList(j.value(QStringLiteral("waitingList")));
        // Needs the waiting list read just above: when the room sends no count, the number of
        // names serves.
        t->waitingCount = lobbyCountFrom(j.value(QStringLiteral("waitingCount")), int(t->waitingList.size()));
        t->averagePot = j.value(QStringLiteral("averagePot")).toInteger();
        t->handsPerHour = j.value(QStringLiteral("handsPerHour")).toInt();
        t->minBuyIn = j.value(QStringLiteral("minBuyIn")).toInteger();
        t->maxBuyIn = j.value(QStringLiteral("maxBuyIn")).toInteger();
        t->seatPositions = seatPositionsFor(t->maxPlayers);
    } else {
        t->buyIn = j.value(QStringLiteral("buyIn")).toInteger();
        t->fee = j.value(QStringLiteral("fee")).toInteger();
        t->guarantee = j.value(QStringLiteral("guarantee")).toInteger();
        t->maxEntries = lobbyCountFrom(j.value(QStringLiteral("maxEntries")));
        t->startingChips = j.value(QStringLiteral("startingChips")).toInt();
        t->registeredCount = lobbyCountFrom(j.value(QStringLiteral("registeredCount")));
        t->totalPlayers = lobbyCountFrom(j.value(QStringLiteral("totalPlayers")));
        t->playersCount = lobbyCountFrom(j.value(QStringLiteral("playersCount")));
        t->status = wire::TournamentStatus(j.value(QStringLiteral("status")).toInt()); // kept as sent, unknown numbers too
        t->isBounty = j.value(QStringLiteral("isBounty")).toBool();
        // The ticket, table and position are set only from a JSON number. Absent or null leaves
        // them without a value, so having none is not mistaken for number 0.
        if (j.value(QStringLiteral("ticketID")).isDouble())
            t->ticketID = j.value(QStringLiteral("ticketID")).toInt();
        if (j.value(QStringLiteral("myTable")).isDouble())
            t->myTable = j.value(QStringLiteral("myTable")).toInt();
        if (j.value(QStringLiteral("myPosition")).isDouble())
            t->myPosition = j.value(QStringLiteral("myPosition")).toInt();
        t->prizePool = j.value(QStringLiteral("prizePool")).toInteger();
        t->bountyAmount = j.value(QStringLiteral("bounty")).toInteger();
        t->levelMinutes = j.value(QStringLiteral("levelMinutes")).toInt();
        t->lateRegistrationMinutes = j.value(QStringLiteral("lateRegistrationMinutes")).toInt();
        t->reEntries = j.value(QStringLiteral("reEntries")).toInt();
        t->vaziZaMultiplier = j.value(QStringLiteral("multiplier")).toInt();
        t->level = j.value(QStringLiteral("level")).toInt();
        t->paidWithTicket = j.value(QStringLiteral("paidWithTicket")).toBool();
        t->smallBlind = j.value(QStringLiteral("smallBlind")).toInteger();
        t->bigBlind = j.value(QStringLiteral("bigBlind")).toInteger();
        t->ante = j.value(QStringLiteral("ante")).toInteger();
        t->rebuyPrice = j.value(QStringLiteral("rebuyPrice")).toInt();
        t->addonPrice = j.value(QStringLiteral("addonPrice")).toInt();
        // Turns seconds from now into a moment: 90 received at 12:00:00 gives 12:01:30. Zero,
        // negative or missing gives an invalid time, which the countdown methods take as no time
        // set.
        const auto at = [&](const char* key) {
            const qint64 s = j.value(QLatin1String(key)).toInteger();
            return s > 0 ? now.addSecs(s) : QDateTime();
        };
        t->startTime = at("secondsToStart");
        t->lateRegistrationEnd = at("secondsToLateRegistrationEnd");
        t->registrationOpens = at("secondsToRegistrationOpens");
        t->maxPlayers = t->maxEntries;
    }
    // Comes last because it reads the kind, currency and amounts filled in above.
    t->refreshTexts(texts);
    return t;
}

LobbyTable::Changes LobbyTable::changesSince(const LobbyTable& b) const
{
    // Each group of tests adds its own bit, so several can be set at once: a seat taken and a new
    // big blind give playersChanged with amountsChanged, 2 + 16 = 18. A field that a row comes to
    // depend on needs a test here, or its change goes unreported.
    Changes c = noChange;
    if (name != b.name)
        c |= nameChanged;
    if (playersCount != b.playersCount || maxPlayers != b.maxPlayers || registeredCount != b.registeredCount
        || totalPlayers != b.totalPlayers || maxEntries != b.maxEntries || seatPositions != b.seatPositions)
        c |= playersChanged;
    if (waitingCount != b.waitingCount || waitingList != b.waitingList)
        c |= waitingChanged;
    if (averagePot != b.averagePot)
        c |= averagePotChanged;
    if (smallBlind != b.smallBlind || bigBlind != b.bigBlind || ante != b.ante || minBuyIn != b.minBuyIn
        || maxBuyIn != b.maxBuyIn || buyIn != b.buyIn || fee != b.fee || guarantee != b.guarantee
        || currencyID != b.currencyID)
        c |= amountsChanged;
    // The times are fixed moments, so a countdown running down sets no bit by itself.
    if (status != b.status || isRegistered != b.isRegistered || startTime != b.startTime
        || lateRegistrationEnd != b.lateRegistrationEnd || registrationOpens != b.registrationOpens)
        c |= stateChanged;
    // The selected details, mix rotation and tournament details are shared pointers, compared by
    // address. Replacing one with an equal copy counts as a change, while editing the shared
    // object in place does not.
    if (handsPerHour != b.handsPerHour || gameType != b.gameType || variant.rawValue != b.variant.rawValue
        || limitType != b.limitType || speed.rawValue != b.speed.rawValue || isPrivate != b.isPrivate
        || selectedDetails != b.selectedDetails || mixRotation != b.mixRotation || details != b.details
        || myPosition != b.myPosition || myTable != b.myTable || breakState != b.breakState)
        c |= otherChanged;
    return c;
}
