/*
 * Merges live updates into lobby entries, orders lobby lists, and turns the room's casino and
 * banner data into usable values. Each update returns the set of changes it made; orderDependsOn
 * tells from that set whether an entry may have to move under the current filter. A whole list is
 * sorted through positions that are then applied to it, while placedInOrder moves a single entry
 * by binary search. Both take their values from columnValue and defaultOrderKeys, so a change to
 * either function affects both ways of ordering.
 */
#include "engine/lobby/Banner.h"
#include "engine/lobby/CasinoInfo.h"
#include "engine/lobby/LiveLobby.h"
#include "engine/lobby/LobbyOrder.h"

#include "engine/skin/Skin.h"

#include <QString>
#include <QUrl>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

// Live updates of lobby entries.

LobbyTable::Changes LobbyTable::update(const LiveLobbyRing& ring)
{
    const auto& n = ring.table;
    if (!n || ring.tableID != tableID)
        return noChange;
    // The state before the merge, against which changesSince works out the result; it has to be
    // copied before the first assignment.
    const LobbyTable before = *this;
    // An update without a name keeps the known one. The counters below are taken as they come,
    // zeros included.
    if (!n->name.isEmpty())
        name = n->name;
    playersCount = n->playersCount;
    maxPlayers = n->maxPlayers;
    waitingCount = n->waitingCount;
    waitingList = n->waitingList;
    averagePot = n->averagePot;
    handsPerHour = n->handsPerHour;
    // Only a tournament's update carries these over, so a ring update cannot overwrite them with
    // its defaults.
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
    // Taken before the nested update, whose own result is dropped: the comparison at the end
    // covers the table's values and the seats' together.
    const LobbyTable before = *this;
    if (selected.table) {
        LiveLobbyRing ring{selected.tableID, selected.table};
        update(ring);
    }
    // Applied after the table's values on purpose: the seated count from the details wins over the
    // table's playersCount. Without details the previous selectedDetails stay.
    if (selected.details) {
        selectedDetails = selected.details;
        playersCount = selected.details->seatedCount;
    }
    // The list sent with the selection replaces the one from the table, even when it is empty, and
    // the count is derived from it so that the two agree.
    waitingList = selected.waitingList;
    waitingCount = int(waitingList.size());
    return changesSince(before);
}

// Sorting.

FilterType FilterType::toggledBy(FilterType tag) const
{
    // A tag that names no column leaves the current order as it is.
    if (!tag.isValid() || tag.rawValue == none)
        return *this;
    // Only the tag's column matters, not its direction. For a column with raw value c, repeated
    // calls give c, then c + 1 (the reversed order), then c again; coming from another column
    // starts at c.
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
        // Entries without a currency share the key -1, so they too cost one lookup.
        const int id = currencyID.value_or(-1);
        auto it = multipliers_.constFind(id);
        if (it == multipliers_.constEnd())
            it = multipliers_.insert(id, Skin::shared()->currency(currencyID).multiplier);
        // With a multiplier of 100, 500 units become 5.0. A multiplier of zero or less leaves the
        // amount undivided instead of dividing by zero. No exchange rate is applied: 5.0 in two
        // currencies compares as equal.
        return *it > 0 ? double(units) / *it : double(units);
    }

private:
    QHash<int, double> multipliers_;
};

// Rank in the default order, lowest first; statuses not listed share the last rank and are then
// separated by start time.
int tournamentStateRank(wire::TournamentStatus status)
{
    switch (status) {
    case wire::TournamentStatus::lateRegistration: return 0;
    case wire::TournamentStatus::registering: return 1;
    case wire::TournamentStatus::notOpen: return 2;
    case wire::TournamentStatus::running: return 3;
    default: return 4;
    }
}

using Reader = LobbyTableList::Reader;

// The column's value of an entry; entries compare by it, ascending.
double columnValue(const Reader& r, FilterType column, DisplayUnits& units)
{
    // Every mode other than ring counts as a tournament here, which decides what the shared
    // columns mean: for stakes, the buy-in plus fee instead of the big blind.
    const bool tournament = r.gameType() != wire::LobbyMode::ring;
    switch (column.rawValue) {
    case FilterType::players: return tournament ? r.registeredCount() : r.playersCount();
    case FilterType::stakes: return tournament ? units(r.buyIn() + r.fee(), r.currencyID()) : units(r.bigBlind(), r.currencyID());
    case FilterType::averagePot: return units(r.averagePot(), r.currencyID());
    case FilterType::waiting: return r.waitingCount();
    case FilterType::speed: return r.speed();
    case FilterType::buyIn: return tournament ? units(r.buyIn() + r.fee(), r.currencyID()) : units(r.minBuyIn(), r.currencyID());
    case FilterType::guarantee: return units(r.guarantee(), r.currencyID());
    // An entry without a start time gets the largest value, so it comes last in ascending order
    // and first when reversed.
    case FilterType::start: return r.startSecs() > 0 ? double(r.startSecs()) : std::numeric_limits<double>::max();
    case FilterType::status: return wire::toInt(r.status());
    case FilterType::limit: return r.limitType();
    }
    // A column without a value of its own makes all entries equal, and the stable sorts then keep
    // the order they were given.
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
    // The first key separates the groups: 0 for ring tables with players, 1 for empty ones, 2 for
    // tournaments, should a list hold both kinds.
    if (r.gameType() != wire::LobbyMode::ring) {
        out[0] = 2;
        out[1] = tournamentStateRank(r.status());
        out[2] = columnValue(r, FilterType::start, units);
    } else {
        const int players = r.playersCount();
        out[0] = players > 0 ? 0 : 1;
        // Negated because keys compare ascending and the largest should come first. Five players
        // and a big blind of 200 units at multiplier 100 give {0, -5, -2}, which precedes {0, -3,
        // -10}.
        out[1] = -double(players);
        out[2] = -units(r.bigBlind(), r.currencyID());
    }
}

// Later keys count only when the earlier ones are equal. Equal triples give false both ways, as
// std::stable_sort requires of its comparison.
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
    // One flat array with three numbers per entry: those of entry i start at 3 * i. Reading them
    // up front keeps the comparisons off the entries themselves.
    const std::vector<double> values = tables.values(defaultOrderKey, 3, [&units](const Reader& r, double* out) {
        defaultOrderKeys(r, units, out);
    });
    std::vector<int> order = positions(tables.size());
    // Positions are sorted, not entries; those with equal keys keep their incoming order.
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
        // Each name's first 16 code units, packed in order into four numbers (zeros after its
        // end), order two names as the names themselves where they differ: most comparisons end
        // there, side by side in one array, without reading the names, which lie all over
        // memory in a long list. Names alike that far are compared in full.
        using Key = std::array<quint64, 4>;
        std::vector<QString> names(order.size());
        std::vector<Key> keys(order.size());
        for (size_t i = 0; i < names.size(); ++i) {
            names[i] = tables.lowerName(qsizetype(i));
            Key& k = keys[i];
            k.fill(0);
            const qsizetype n = std::min<qsizetype>(names[i].size(), 16);
            // The first unit goes into the highest 16 bits, so comparing numbers compares text
            // from the left. "ab" gives 0x0061006200000000 in the first number and zeros in the
            // rest.
            for (qsizetype u = 0; u < n; ++u)
                k[size_t(u / 4)] |= quint64(names[i].at(u).unicode()) << (16 * (3 - u % 4));
        }
        std::stable_sort(order.begin(), order.end(), [&names, &keys, reversed](int a, int b) {
            const Key& ka = keys[size_t(a)];
            const Key& kb = keys[size_t(b)];
            const int c = ka != kb ? (ka < kb ? -1 : 1) : names[size_t(a)].compare(names[size_t(b)]);
            // Reversing swaps the comparison instead of the finished list, so equal entries keep
            // their incoming order in both directions.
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

// Whether these changes can move an entry under the filter, in either direction. It must stay in
// step with columnValue and defaultOrderKeys: if a column starts to read another field, that
// field's flag belongs here, or the entry keeps an outdated place.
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

// Expects every entry except the one at index to be in the filter's order already, since the
// binary searches rely on it. Returns the list with that entry moved and reports its new position
// through placedAt, which may be null.
LobbyTableList placedInOrder(const LobbyTableList& tables, qsizetype index, FilterType filter, qsizetype* placedAt)
{
    // Set first so that the early return below, for an index out of range or a list of fewer than
    // two, also reports a position.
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
                // The default order fills all three numbers; a column fills only the first, and
                // only that one is compared.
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
    // Values 10, 20, 30, 40, 25 with index 4: 25 precedes 40, and the search over positions 0 to 3
    // ends at 2, giving 10, 20, 25, 30, 40. The entry is known to precede its left neighbour, so
    // hi can start there. Equal entries stay ahead of it.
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
        // One less, because taking the entry out shifts those after it down. Values 35, 20, 30, 40
        // with index 0: the search ends at 3, where 40 stands, so the entry goes to 2, giving 20,
        // 30, 35, 40.
        to = lo - 1;
    }
    if (placedAt)
        *placedAt = to;
    return to == index ? tables : tables.moved(index, to);
}

QList<std::shared_ptr<LobbyTable>> sortedByPoker(const QList<std::shared_ptr<LobbyTable>>& tables)
{
    // A list that holds a null entry comes back unsorted, in the order given.
    if (tables.contains(nullptr))
        return tables;
    return sortedByPoker(LobbyTableList(tables)).toList();
}

QList<std::shared_ptr<LobbyTable>> sortRingByFilter(const QList<std::shared_ptr<LobbyTable>>& tables, FilterType filter)
{
    // As in sortedByPoker, one null entry leaves the whole list in its given order.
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
            // The key runs to the first closing brace. Without one, the opening brace is copied
            // like any other character.
            const qsizetype end = url.indexOf(QLatin1Char('}'), i);
            if (end > i) {
                const QString key = url.mid(i + 1, end - i - 1);
                // A key present in replaceParameters wins even if its value is empty; the game's
                // own parameter is used only when the key is absent there.
                const QString value = replaceParameters.contains(key) ? replaceParameters.value(key) : parameters.value(key);
                // With username "a b&c", "u={username}" becomes "u=a%20b%26c", so the value cannot
                // add separators to the address. Values go to the output only and are not searched
                // for placeholders again.
                out += QString::fromLatin1(QUrl::toPercentEncoding(value));
                // Continues after the closing brace, since the loop's increment steps over it.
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
    // The match is exact and case-sensitive: "Top" gives top, while "top" gives none.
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
    // BannerAction has no value for "no action", so unknown or empty text gives an empty optional,
    // which callers must check before using it.
    if (it == map.constEnd())
        return std::nullopt;
    return *it;
}
