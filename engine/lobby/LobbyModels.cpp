#include "engine/lobby/Banner.h"
#include "engine/lobby/CasinoInfo.h"
#include "engine/table/GameTypes.h"
#include "engine/lobby/LiveLobby.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/LobbyTableList.h"

#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"

#include <QJsonArray>
#include <QUrl>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

// Variants, limits and speeds.

namespace {
const QStringList& variantNames()
{
    static const QStringList names{
        QStringLiteral("Texas Hold'em"), QStringLiteral("Omaha"), QStringLiteral("Omaha Hi-Lo"),
        QStringLiteral("5 Card Omaha"), QStringLiteral("5 Card Omaha Hi-Lo"), QStringLiteral("6 Card Omaha"),
        QStringLiteral("Short Deck Hold'em"), QStringLiteral("Pineapple"), QStringLiteral("Crazy Pineapple"),
        QStringLiteral("7 Card Stud"), QStringLiteral("7 Card Stud Hi-Lo"), QStringLiteral("Razz"),
        QStringLiteral("5 Card Draw"), QStringLiteral("Badugi"), QStringLiteral("2-7 Triple Draw"),
        QStringLiteral("A-5 Triple Draw"), QStringLiteral("Courchevel"), QStringLiteral("Irish"),
        QStringLiteral("5 Card Stud"), QStringLiteral("Tahoe"), QStringLiteral("Royal Hold'em"),
        QStringLiteral("Mixed Hold'em/Omaha"), QStringLiteral("H.O.R.S.E."), QStringLiteral("8-Game Mix")};
    return names;
}
} // namespace

QString Variant2::getStringName() const
{
    return rawValue >= 0 && rawValue < variantNames().size() ? variantNames().at(rawValue) : QString();
}

QList<Variant2> Variant2::allCases()
{
    QList<Variant2> all;
    for (int i = 0; i < variantNames().size(); ++i)
        all.append(Variant2(i));
    return all;
}

int Variant2::fromName(const QString& name)
{
    return int(variantNames().indexOf(name));
}

QString LimitType::getString() const
{
    switch (rawValue) {
    case noLimit: return QStringLiteral("No Limit");
    case potLimit: return QStringLiteral("Pot Limit");
    case fixedLimit: return QStringLiteral("Fixed Limit");
    case mixed: return QStringLiteral("Mixed");
    }
    return {};
}

QString GameSpeedType::getName() const
{
    switch (rawValue) {
    case regular: return QStringLiteral("Regular");
    case turbo: return QStringLiteral("Turbo");
    case hyper: return QStringLiteral("Hyper");
    }
    return {};
}

int GameSpeedType::getTimeToPlay() const
{
    switch (rawValue) {
    case turbo: return 12;
    case hyper: return 8;
    default: return 20;
    }
}

// Lobby entries.

namespace {
QString money(qint64 units, const Currency& c)
{
    return CurrencyManager::manager()->formatAmount(c.multiplier > 0 ? double(units) / c.multiplier : double(units), true,
                                                    false, false, c);
}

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
    return n >= 0 && n <= std::numeric_limits<int>::max() ? int(n) : 0;
}

QList<int> LobbyTable::seatPositionsFor(int seats)
{
    static const QHash<int, QList<int>> layouts{
        {2, {0, 5}}, {3, {0, 3, 7}}, {4, {0, 2, 5, 7}}, {5, {0, 2, 4, 6, 8}},
        {6, {0, 1, 3, 5, 6, 8}}, {7, {0, 1, 3, 4, 5, 7, 8}}, {8, {0, 1, 2, 4, 5, 6, 7, 9}},
        {9, {0, 1, 2, 3, 4, 5, 6, 7, 8}}};
    if (layouts.contains(seats))
        return layouts.value(seats);
    QList<int> all;
    for (int i = 0; i < qBound(0, seats, 10); ++i)
        all.append(i);
    return all;
}

int LobbyTable::secondsToStart() const
{
    if (!startTime.isValid())
        return 0;
    return int(qMax<qint64>(0, QDateTime::currentDateTimeUtc().secsTo(startTime)));
}

int LobbyTable::countdown() const
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QDateTime target;
    if (status == wire::toInt(wire::TournamentStatus::notOpen))
        target = registrationOpens.isValid() ? registrationOpens : startTime;
    else if (status == wire::toInt(wire::TournamentStatus::registering))
        target = startTime;
    else if (status == wire::toInt(wire::TournamentStatus::lateRegistration))
        target = lateRegistrationEnd;
    if (!target.isValid())
        return 0;
    return int(qMax<qint64>(0, now.secsTo(target)));
}

std::optional<QString> LobbyTable::countdownText() const
{
    if (!isTournament())
        return std::nullopt;
    switch (status) {
    case wire::toInt(wire::TournamentStatus::notOpen): return QStringLiteral("Registration opens");
    case wire::toInt(wire::TournamentStatus::registering): return startTime.isValid() ? QStringLiteral("Starts in") : QStringLiteral("Starts when full");
    case wire::toInt(wire::TournamentStatus::lateRegistration): return QStringLiteral("Late registration");
    case wire::toInt(wire::TournamentStatus::running): return QStringLiteral("Running");
    case wire::toInt(wire::TournamentStatus::finished): return QStringLiteral("Finished");
    default: return std::nullopt;
    }
}

QString LobbyTable::startCountdownText() const { return countdownWords(secondsToStart()); }

QString LobbyTable::lateRegistrationCountdownText() const
{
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
    if (canUnregister())
        return String::unregister();
    if (registrationOpen() || status <= wire::toInt(wire::TournamentStatus::registering))
        return String::register_();
    if (isRegistered)
        return String::registered();
    return String::registrationClosed();
}

void LobbyTable::refreshTexts(AmountTexts* texts)
{
    const Currency c = Skin::shared()->currency(currencyID);
    if (gameType == wire::toInt(wire::LobbyMode::ring)) {
        stakesText = money(smallBlind, c, texts) + QLatin1Char('/') + money(bigBlind, c, texts);
        blindsTitle = ante > 0 ? stakesText + QStringLiteral(" (") + money(ante, c, texts) + QLatin1Char(')') : stakesText;
        buyInRange = money(minBuyIn, c, texts) + QStringLiteral(" - ") + money(maxBuyIn, c, texts);
        buyInText = buyInRange;
        guaranteeText.clear();
    } else {
        buyInText = buyIn == 0 && fee == 0 ? QStringLiteral("Free")
                                           : money(buyIn, c, texts) + QStringLiteral(" + ") + money(fee, c, texts);
        guaranteeText = guarantee > 0 ? money(guarantee, c, texts) : QString();
        stakesText = buyInText;
        blindsTitle.clear();
        buyInRange.clear();
    }
}

std::shared_ptr<LobbyTable> LobbyTable::fromJson(const QJsonObject& j, AmountTexts* texts, const QDateTime& received)
{
    auto t = std::make_shared<LobbyTable>();
    const QDateTime now = received.isValid() ? received : QDateTime::currentDateTimeUtc();
    t->tableID = j.value(QStringLiteral("id")).toInt();
    t->name = j.value(QStringLiteral("name")).toString();
    t->gameType = qBound(0, j.value(QStringLiteral("gameType")).toInt(), 3);
    t->variant = j.value(QStringLiteral("variant")).toInt();
    t->limitType = j.value(QStringLiteral("limitType")).toInt();
    t->speed = j.value(QStringLiteral("speed")).toInt();
    if (j.contains(QStringLiteral("currencyID")))
        t->currencyID = j.value(QStringLiteral("currencyID")).toInt();
    t->isPrivate = j.value(QStringLiteral("isPrivate")).toBool();
    t->isPasswordProtected = t->isPrivate;
    t->isRegistered = j.value(QStringLiteral("isRegistered")).toBool();
    t->colorIndex = t->isPrivate ? 1 : 0;
    if (t->gameType == wire::toInt(wire::LobbyMode::ring)) {
        t->smallBlind = j.value(QStringLiteral("smallBlind")).toInteger();
        t->bigBlind = j.value(QStringLiteral("bigBlind")).toInteger();
        t->ante = j.value(QStringLiteral("ante")).toInteger();
        t->maxPlayers = lobbyCountFrom(j.value(QStringLiteral("maxPlayers")));
        t->playersCount = lobbyCountFrom(j.value(QStringLiteral("playersCount")));
        t->waitingList = stringList(j.value(QStringLiteral("waitingList")));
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
        t->status = j.value(QStringLiteral("status")).toInt();
        t->isBounty = j.value(QStringLiteral("isBounty")).toBool();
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
        const auto at = [&](const char* key) {
            const qint64 s = j.value(QLatin1String(key)).toInteger();
            return s > 0 ? now.addSecs(s) : QDateTime();
        };
        t->startTime = at("secondsToStart");
        t->lateRegistrationEnd = at("secondsToLateRegistrationEnd");
        t->registrationOpens = at("secondsToRegistrationOpens");
        t->maxPlayers = t->maxEntries;
    }
    t->refreshTexts(texts);
    return t;
}

LobbyTable::Changes LobbyTable::changesSince(const LobbyTable& b) const
{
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
    if (status != b.status || isRegistered != b.isRegistered || startTime != b.startTime
        || lateRegistrationEnd != b.lateRegistrationEnd || registrationOpens != b.registrationOpens)
        c |= stateChanged;
    if (handsPerHour != b.handsPerHour || gameType != b.gameType || variant.rawValue != b.variant.rawValue
        || limitType != b.limitType || speed.rawValue != b.speed.rawValue || isPrivate != b.isPrivate
        || selectedDetails != b.selectedDetails || mixRotation != b.mixRotation || details != b.details
        || myPosition != b.myPosition || myTable != b.myTable || breakState != b.breakState)
        c |= otherChanged;
    return c;
}

LobbyTable::Changes LobbyTable::update(const LiveLobbyRing& ring)
{
    const auto& n = ring.table;
    if (!n || ring.tableID != tableID)
        return noChange;
    const LobbyTable before = *this;
    if (!n->name.isEmpty())
        name = n->name;
    playersCount = n->playersCount;
    maxPlayers = n->maxPlayers;
    waitingCount = n->waitingCount;
    waitingList = n->waitingList;
    averagePot = n->averagePot;
    handsPerHour = n->handsPerHour;
    if (n->isTournament()) {
        registeredCount = n->registeredCount;
        totalPlayers = n->totalPlayers;
        status = n->status;
        isRegistered = n->isRegistered;
        startTime = n->startTime;
        lateRegistrationEnd = n->lateRegistrationEnd;
        registrationOpens = n->registrationOpens;
    }
    return changesSince(before);
}

LobbyTable::Changes LobbyTable::update(const LiveLobbyRingSelected& selected)
{
    if (selected.tableID != tableID)
        return noChange;
    const LobbyTable before = *this;
    if (selected.table) {
        LiveLobbyRing ring{selected.tableID, selected.table};
        update(ring);
    }
    if (selected.details) {
        selectedDetails = selected.details;
        playersCount = selected.details->seatedCount;
    }
    waitingList = selected.waitingList;
    waitingCount = int(waitingList.size());
    return changesSince(before);
}

// Sorting.

FilterType FilterType::toggledBy(FilterType tag) const
{
    if (!tag.isValid() || tag.rawValue == none)
        return *this;
    const FilterType col = tag.column();
    if (rawValue == col.rawValue)
        return FilterType(col.rawValue + 1);
    return col;
}

namespace {
// Divides amounts by their currency's multiplier, looking each currency up once per sort.
class DisplayUnits {
public:
    double operator()(qint64 units, const std::optional<int>& currencyID)
    {
        const int id = currencyID.value_or(-1);
        auto it = multipliers_.constFind(id);
        if (it == multipliers_.constEnd())
            it = multipliers_.insert(id, Skin::shared()->currency(currencyID).multiplier);
        return *it > 0 ? double(units) / *it : double(units);
    }

private:
    QHash<int, double> multipliers_;
};

int tournamentStateRank(int status)
{
    switch (status) {
    case wire::toInt(wire::TournamentStatus::lateRegistration): return 0;
    case wire::toInt(wire::TournamentStatus::registering): return 1;
    case wire::toInt(wire::TournamentStatus::notOpen): return 2;
    case wire::toInt(wire::TournamentStatus::running): return 3;
    default: return 4;
    }
}

using Reader = LobbyTableList::Reader;

// The column's value of an entry; entries compare by it, ascending.
double columnValue(const Reader& r, FilterType column, DisplayUnits& units)
{
    const bool tournament = r.gameType() != wire::toInt(wire::LobbyMode::ring);
    switch (column.rawValue) {
    case FilterType::players: return tournament ? r.registeredCount() : r.playersCount();
    case FilterType::stakes: return tournament ? units(r.buyIn() + r.fee(), r.currencyID()) : units(r.bigBlind(), r.currencyID());
    case FilterType::averagePot: return units(r.averagePot(), r.currencyID());
    case FilterType::waiting: return r.waitingCount();
    case FilterType::speed: return r.speed();
    case FilterType::buyIn: return tournament ? units(r.buyIn() + r.fee(), r.currencyID()) : units(r.minBuyIn(), r.currencyID());
    case FilterType::guarantee: return units(r.guarantee(), r.currencyID());
    case FilterType::start: return r.startSecs() > 0 ? double(r.startSecs()) : std::numeric_limits<double>::max();
    case FilterType::status: return r.status();
    case FilterType::limit: return r.limitType();
    }
    return 0;
}

// The key under which the default order's values are kept (the columns use 0..22).
constexpr int defaultOrderKey = 1000;

// The positions 0..n-1, to be sorted.
std::vector<int> positions(qsizetype n)
{
    std::vector<int> out(size_t(qMax<qsizetype>(0, n)));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = int(i);
    return out;
}
} // namespace

namespace {

// The default order's keys of an entry: ring tables with players first (most players, then the
// higher stakes), then the empty ones; tournaments by state, then by start.
void defaultOrderKeys(const Reader& r, DisplayUnits& units, double* out)
{
    if (r.gameType() != wire::toInt(wire::LobbyMode::ring)) {
        out[0] = 2;
        out[1] = tournamentStateRank(r.status());
        out[2] = columnValue(r, FilterType::start, units);
    } else {
        const int players = r.playersCount();
        out[0] = players > 0 ? 0 : 1;
        out[1] = -double(players);
        out[2] = -units(r.bigBlind(), r.currencyID());
    }
}

bool keysBefore(const double* x, const double* y)
{
    if (x[0] != y[0])
        return x[0] < y[0];
    if (x[1] != y[1])
        return x[1] < y[1];
    return x[2] < y[2];
}

} // namespace

LobbyTableList sortedByPoker(const LobbyTableList& tables)
{
    DisplayUnits units;
    const std::vector<double> values = tables.values(defaultOrderKey, 3, [&units](const Reader& r, double* out) {
        defaultOrderKeys(r, units, out);
    });
    std::vector<int> order = positions(tables.size());
    std::stable_sort(order.begin(), order.end(), [&values](int a, int b) {
        return keysBefore(values.data() + 3 * size_t(a), values.data() + 3 * size_t(b));
    });
    return tables.reordered(order);
}

LobbyTableList sortRingByFilter(const LobbyTableList& tables, FilterType filter)
{
    if (!filter.isValid() || filter.rawValue == FilterType::none)
        return sortedByPoker(tables);
    const FilterType column = filter.column();
    const bool reversed = filter.isReversed();
    std::vector<int> order = positions(tables.size());
    if (column.rawValue == FilterType::name) {
        std::vector<QString> names(order.size());
        for (size_t i = 0; i < names.size(); ++i)
            names[i] = tables.lowerName(qsizetype(i));
        std::stable_sort(order.begin(), order.end(), [&names, reversed](int a, int b) {
            const int c = names[size_t(a)].compare(names[size_t(b)]);
            return reversed ? c > 0 : c < 0;
        });
    } else {
        DisplayUnits units;
        const std::vector<double> value =
            tables.values(column.rawValue, [&units, column](const Reader& r) { return columnValue(r, column, units); });
        std::stable_sort(order.begin(), order.end(), [&value, reversed](int a, int b) {
            return reversed ? value[size_t(a)] > value[size_t(b)] : value[size_t(a)] < value[size_t(b)];
        });
    }
    return tables.reordered(order);
}

bool orderDependsOn(FilterType filter, LobbyTable::Changes changes)
{
    using T = LobbyTable;
    if (!filter.isValid() || filter.rawValue == FilterType::none)
        return changes & (T::playersChanged | T::amountsChanged | T::stateChanged | T::otherChanged);
    switch (filter.column().rawValue) {
    case FilterType::name: return changes & T::nameChanged;
    case FilterType::players: return changes & T::playersChanged;
    case FilterType::averagePot: return changes & T::averagePotChanged;
    case FilterType::waiting: return changes & T::waitingChanged;
    case FilterType::stakes:
    case FilterType::buyIn:
    case FilterType::guarantee: return changes & (T::amountsChanged | T::otherChanged);
    case FilterType::status:
    case FilterType::start: return changes & T::stateChanged;
    default: return changes & T::otherChanged; // speed, limit
    }
}

LobbyTableList placedInOrder(const LobbyTableList& tables, qsizetype index, FilterType filter, qsizetype* placedAt)
{
    if (placedAt)
        *placedAt = index;
    const qsizetype n = tables.size();
    if (index < 0 || index >= n || n < 2)
        return tables;
    // `before(a, b)`: the entry at a comes strictly before the one at b. Keys are read for the
    // few positions the search looks at, and once each.
    std::function<bool(qsizetype, qsizetype)> before;
    QHash<qsizetype, QString> names;
    QHash<qsizetype, std::array<double, 3>> keys;
    DisplayUnits units;
    const bool byDefault = !filter.isValid() || filter.rawValue == FilterType::none;
    const FilterType column = filter.column();
    const bool reversed = !byDefault && filter.isReversed();
    if (!byDefault && column.rawValue == FilterType::name) {
        auto nameAt = [&tables, &names](qsizetype i) -> const QString& {
            auto it = names.find(i);
            if (it == names.end())
                it = names.insert(i, tables.lowerName(i));
            return *it;
        };
        before = [nameAt, reversed](qsizetype a, qsizetype b) {
            const int c = nameAt(a).compare(nameAt(b));
            return reversed ? c > 0 : c < 0;
        };
    } else {
        auto keysAt = [&tables, &keys, &units, byDefault, column](qsizetype i) -> const std::array<double, 3>& {
            auto it = keys.find(i);
            if (it == keys.end()) {
                std::array<double, 3> k{0, 0, 0};
                if (byDefault)
                    tables.value(i, defaultOrderKey, 3,
                                 [&units](const Reader& r, double* out) { defaultOrderKeys(r, units, out); }, k.data());
                else
                    tables.value(i, column.rawValue, 1,
                                 [&units, column](const Reader& r, double* out) { *out = columnValue(r, column, units); },
                                 k.data());
                it = keys.insert(i, k);
            }
            return *it;
        };
        before = [keysAt, byDefault, reversed](qsizetype a, qsizetype b) {
            const double* x = keysAt(a).data();
            const double* y = keysAt(b).data();
            if (byDefault)
                return keysBefore(x, y);
            return reversed ? x[0] > y[0] : x[0] < y[0];
        };
    }
    // Still in its place between its neighbours: it stays (among equals it keeps its place).
    qsizetype to = index;
    if (index > 0 && before(index, index - 1)) {
        qsizetype lo = 0, hi = index - 1; // the first of [0, index) it comes before
        while (lo < hi) {
            const qsizetype mid = lo + (hi - lo) / 2;
            if (before(index, mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        to = lo;
    } else if (index + 1 < n && before(index + 1, index)) {
        qsizetype lo = index + 1, hi = n; // the first of (index, n) it comes before, or the end
        while (lo < hi) {
            const qsizetype mid = lo + (hi - lo) / 2;
            if (before(index, mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        to = lo - 1;
    }
    if (placedAt)
        *placedAt = to;
    return to == index ? tables : tables.moved(index, to);
}

QList<std::shared_ptr<LobbyTable>> sortedByPoker(const QList<std::shared_ptr<LobbyTable>>& tables)
{
    if (tables.contains(nullptr))
        return tables;
    return sortedByPoker(LobbyTableList(tables)).toList();
}

QList<std::shared_ptr<LobbyTable>> sortRingByFilter(const QList<std::shared_ptr<LobbyTable>>& tables, FilterType filter)
{
    if (tables.contains(nullptr))
        return tables;
    return sortRingByFilter(LobbyTableList(tables), filter).toList();
}

// Casinos and banners.

QString CasinoInfo::createUrl(const QHash<QString, QString>& replaceParameters) const
{
    QString out;
    for (qsizetype i = 0; i < url.size(); ++i) {
        if (url[i] == QLatin1Char('{')) {
            const qsizetype end = url.indexOf(QLatin1Char('}'), i);
            if (end > i) {
                const QString key = url.mid(i + 1, end - i - 1);
                const QString value = replaceParameters.contains(key) ? replaceParameters.value(key) : parameters.value(key);
                out += QString::fromLatin1(QUrl::toPercentEncoding(value));
                i = end;
                continue;
            }
        }
        out += url[i];
    }
    return out;
}

BannerPosition Banner::positionFrom(const QString& raw)
{
    static const QHash<QString, BannerPosition> map{
        {QStringLiteral("Bottom"), BannerPosition::bottom}, {QStringLiteral("Left"), BannerPosition::left},
        {QStringLiteral("Right"), BannerPosition::right},   {QStringLiteral("Top"), BannerPosition::top},
        {QStringLiteral("Lobby"), BannerPosition::lobby},   {QStringLiteral("Tournament"), BannerPosition::tournament}};
    return map.value(raw, BannerPosition::none);
}

std::optional<BannerAction> Banner::actionFrom(const QString& raw)
{
    static const QHash<QString, BannerAction> map{
        {QStringLiteral("Cashier"), BannerAction::cashier}, {QStringLiteral("Url"), BannerAction::url},
        {QStringLiteral("Profile"), BannerAction::profile}, {QStringLiteral("Rings"), BannerAction::rings},
        {QStringLiteral("SnG"), BannerAction::sng},         {QStringLiteral("Tournaments"), BannerAction::tournaments},
        {QStringLiteral("Tournament"), BannerAction::tournament}};
    const auto it = map.constFind(raw);
    if (it == map.constEnd())
        return std::nullopt;
    return *it;
}
