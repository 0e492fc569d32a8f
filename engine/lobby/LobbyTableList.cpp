/*
 * Keeps a lobby list as a shared store plus a per-list order of slots, and turns the room's JSON
 * rows into entries when they are first asked for. fromWire fills the store with raw rows, while
 * the constructor from entries fills it with ready ones. Lookups go from an index through order_
 * to a slot and then into the store. Filtered and reordered lists share the store of the list they
 * came from, so an entry made through one is the same object in the others. Ids, names and sort
 * fields can be read without making entries.
 */
#include "engine/lobby/LobbyTableList.h"

#include <QHash>
#include <QJsonObject>

// The entries one received list holds. Slots are the positions in the room's list.
struct LobbyTableList::Store {
    QJsonArray wire;
    QDateTime received;
    qsizetype count = 0;
    // Once an entry is here, its own fields count and the row in wire is no longer read for it, as
    // live updates patch the entry and not the JSON.
    QHash<int, std::shared_ptr<LobbyTable>> made; // slot -> entry, once read
    std::vector<int> ids;                         // slot -> id, read on first need
    std::vector<QString> lowerNames;              // slot -> lowercased name, read on first need
    LobbyTable::AmountTexts texts;                // amount texts shared by the entries made

    QJsonObject object(int slot) const { return wire.at(slot).toObject(); }

    // The reference points into the hash, where a later insert can move it, so a caller that keeps
    // the entry must copy the pointer, as at() does by returning it by value.
    const std::shared_ptr<LobbyTable>& entry(int slot)
    {
        auto it = made.find(slot);
        if (it == made.end())
            it = made.insert(slot, LobbyTable::fromJson(object(slot), &texts, received));
        return *it;
    }

    // Read for the whole list at once and then kept, so repeated lookups do not parse the rows
    // again. A made entry gives its own tableID; the others are read from the JSON without making
    // them. An entry's tableID must therefore stay fixed after the first lookup.
    const std::vector<int>& allIDs()
    {
        if (ids.empty() && count > 0) {
            ids.resize(size_t(count));
            for (int s = 0; s < count; ++s) {
                const auto m = made.constFind(s);
                ids[size_t(s)] = m != made.constEnd() ? (*m)->tableID
                                                      : object(s).value(QLatin1StringView("id")).toInt();
            }
        }
        return ids;
    }

    QString lowerName(int slot)
    {
        // A made entry answers before the cache, since its name may have changed after the rows
        // arrived; the cache is filled once from the JSON and not refreshed.
        if (const auto m = made.constFind(slot); m != made.constEnd())
            return (*m)->name.toLower();
        if (lowerNames.empty() && count > 0) {
            lowerNames.resize(size_t(count));
            for (int s = 0; s < count; ++s)
                lowerNames[size_t(s)] = object(s).value(QLatin1StringView("name")).toString().toLower();
        }
        return lowerNames[size_t(slot)];
    }
};

LobbyTableList::LobbyTableList(const QList<std::shared_ptr<LobbyTable>>& tables)
{
    if (tables.isEmpty())
        return;
    store_ = std::make_shared<Store>();
    store_->count = tables.size();
    order_.reserve(size_t(tables.size()));
    for (int i = 0; i < tables.size(); ++i) {
        // A null pointer becomes a blank entry, so entry() finds each slot here and has no need of
        // wire, which stays empty for such a list.
        store_->made.insert(i, tables.at(i) ? tables.at(i) : std::make_shared<LobbyTable>());
        order_.push_back(i);
    }
}

LobbyTableList LobbyTableList::fromWire(const QJsonArray& tables, const QDateTime& received)
{
    LobbyTableList list;
    if (tables.isEmpty())
        return list;
    list.store_ = std::make_shared<Store>();
    list.store_->wire = tables;
    list.store_->received = received;
    list.store_->count = tables.size();
    list.order_.resize(size_t(tables.size()));
    for (int i = 0; i < int(tables.size()); ++i)
        list.order_[size_t(i)] = i;
    return list;
}

void LobbyTableList::clear()
{
    // Drops this list's hold on the store; lists filtered or reordered from it keep theirs.
    store_.reset();
    order_.clear();
}

std::shared_ptr<LobbyTable> LobbyTableList::at(qsizetype index) const
{
    if (index < 0 || index >= size())
        return nullptr;
    return store_->entry(order_[size_t(index)]);
}

int LobbyTableList::tableID(qsizetype index) const
{
    if (index < 0 || index >= size())
        return 0;
    return store_->allIDs()[size_t(order_[size_t(index)])];
}

// Searches in this list's order, so with a duplicate id the first one shown wins, and an entry
// filtered out is not found though the store still has it.
qsizetype LobbyTableList::indexOf(int tableID) const
{
    if (isEmpty())
        return -1;
    const std::vector<int>& ids = store_->allIDs();
    for (size_t i = 0; i < order_.size(); ++i)
        if (ids[size_t(order_[i])] == tableID)
            return qsizetype(i);
    return -1;
}

// An unknown id gives index -1, which at() turns into null.
std::shared_ptr<LobbyTable> LobbyTableList::find(int tableID) const { return at(indexOf(tableID)); }

bool LobbyTableList::isMade(qsizetype index) const
{
    // The range check comes first because an empty list may have no store to ask.
    return index >= 0 && index < size() && store_->made.contains(order_[size_t(index)]);
}

int LobbyTableList::madeCount() const
{
    int n = 0;
    for (qsizetype i = 0; i < size(); ++i)
        n += isMade(i) ? 1 : 0;
    return n;
}

LobbyTableList LobbyTableList::filteredByName(const QString& search) const
{
    if (search.isEmpty() || isEmpty())
        return *this;
    // Both sides are lowercased, so the match ignores case and may fall anywhere in the name:
    // "OLD" finds "Gold Rush".
    const QString needle = search.toLower();
    LobbyTableList out;
    out.store_ = store_;
    for (int slot : order_)
        if (store_->lowerName(slot).contains(needle))
            out.order_.push_back(slot);
    return out;
}

QList<std::shared_ptr<LobbyTable>> LobbyTableList::toList() const
{
    QList<std::shared_ptr<LobbyTable>> out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(at(i));
    return out;
}

bool LobbyTableList::operator==(const LobbyTableList& other) const
{
    if (size() != other.size())
        return false;
    // Lists over one store are equal when their slots are, and no entry is made to find out.
    // Otherwise pointers are compared, not contents, so the same rows received twice count as
    // different; this makes entries up to the first mismatch.
    if (store_ == other.store_)
        return order_ == other.order_;
    for (qsizetype i = 0; i < size(); ++i)
        if (at(i) != other.at(i))
            return false;
    return true;
}

// Gives the sort fields without making an entry. A made entry is read directly, so patched values
// count; otherwise just these fields are taken from the row. A bad index gives default Fields.
LobbyTableList::Fields LobbyTableList::fields(qsizetype index) const
{
    Fields f;
    if (index < 0 || index >= size())
        return f;
    const int slot = order_[size_t(index)];
    if (const auto m = store_->made.constFind(slot); m != store_->made.constEnd()) {
        const LobbyTable& t = **m;
        f.gameType = t.gameType;
        f.playersCount = t.playersCount;
        f.registeredCount = t.registeredCount;
        f.waitingCount = t.waitingCount;
        f.speed = t.speed.rawValue;
        f.limitType = t.limitType;
        f.variant = t.variant.rawValue;
        f.status = t.status;
        f.currencyID = t.currencyID;
        f.bigBlind = t.bigBlind;
        f.minBuyIn = t.minBuyIn;
        f.averagePot = t.averagePot;
        f.buyIn = t.buyIn;
        f.fee = t.fee;
        f.guarantee = t.guarantee;
        f.startSecs = t.startTime.isValid() ? t.startTime.toSecsSinceEpoch() : 0;
        return f;
    }
    // The room's form, read as LobbyTable::fromJson reads it.
    const QJsonObject o = store_->object(slot);
    const auto integer = [&o](const char* key) { return o.value(QLatin1StringView(key)).toInteger(); };
    // A mode out of range is pulled to the nearest end, so 7 reads as 3 and -1 as 0.
    f.gameType = qBound(0, int(integer("gameType")), 3);
    f.playersCount = int(integer("playersCount"));
    f.speed = int(integer("speed"));
    f.limitType = int(integer("limitType"));
    f.variant = int(integer("variant"));
    if (const QJsonValue c = o.value(QLatin1StringView("currencyID")); !c.isUndefined())
        f.currencyID = c.toInt();
    if (f.gameType == 0) {
        f.bigBlind = integer("bigBlind");
        f.minBuyIn = integer("minBuyIn");
        f.averagePot = integer("averagePot");
        // A count that is sent wins, even 0; without one the length of the waiting list stands in.
        const QJsonValue waiting = o.value(QLatin1StringView("waitingCount"));
        f.waitingCount = waiting.isUndefined() ? int(o.value(QLatin1StringView("waitingList")).toArray().size())
                                               : waiting.toInt();
    } else {
        f.registeredCount = int(integer("registeredCount"));
        f.status = int(integer("status"));
        f.buyIn = integer("buyIn");
        f.fee = integer("fee");
        f.guarantee = integer("guarantee");
        // Seconds to go become a fixed moment, so the value does not age: received at 1000 with 90
        // to go gives 1090. Zero or less gives 0, no start time.
        const qint64 s = integer("secondsToStart");
        f.startSecs = s > 0 ? store_->received.toSecsSinceEpoch() + s : 0;
    }
    return f;
}

QString LobbyTableList::lowerName(qsizetype index) const
{
    if (index < 0 || index >= size())
        return {};
    return store_->lowerName(order_[size_t(index)]);
}

LobbyTableList LobbyTableList::reordered(const std::vector<int>& positions) const
{
    // The positions index this list, not the store's slots: slots 4, 0, 2 with positions 2, 0 give
    // slots 2, 4. Positions out of range are skipped, entries not named are dropped, and one named
    // twice appears twice.
    LobbyTableList out;
    out.store_ = store_;
    out.order_.reserve(positions.size());
    for (int p : positions)
        if (p >= 0 && p < int(order_.size()))
            out.order_.push_back(order_[size_t(p)]);
    return out;
}
