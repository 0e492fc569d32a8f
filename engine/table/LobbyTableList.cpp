/*
 * Holds a lobby list as the JSON blocks it came in and turns entries into LobbyTable objects as
 * they are read. A list is an order of slots over a Store that sorted, filtered and moved lists
 * share, so they rearrange numbers and copy no entries. A read goes from position to slot through
 * order_, from slot to place through places, and from place to block through step or starts. Once
 * a slot is in made, that object answers instead of the JSON. A list built from ready objects has
 * no blocks, so its slots are all in made from the start.
 */
#include "engine/table/LobbyTableList.h"

#include "engine/core/Amount.h"
#include "engine/protocol/Wire.h"

#include <QCborMap>
#include <QCborValue>
#include <QHash>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

// The entries one received list holds. Slots are the positions in the room's list.
struct LobbyTableList::Store {
    // Outside the range of int, and ids are read as int, so even a missing id (noted as 0) cannot
    // be mistaken for a slot not read yet. This is why ids are kept in 64 bits.
    static constexpr qint64 unknownID = std::numeric_limits<qint64>::min(); // no id is this

    // The room's entries, in the blocks they came in; block b starts at place starts[b] of the
    // entries taken one after the other. Where every block but the last has the same length
    // (`step`), a place's block is found by a division, else by a search of the starts.
    std::vector<QJsonArray> blocks;
    std::vector<qsizetype> starts;
    qsizetype step = 0;
    // slot -> place, when the list is a pick of the blocks' entries; empty: the slot is the place.
    std::vector<qsizetype> places;
    QDateTime received;
    // The number of slots. With a pick this is the number of places kept, not the number of
    // entries in the blocks.
    qsizetype count = 0;
    QHash<int, std::shared_ptr<LobbyTable>> made; // slot -> entry, once read
    // slot -> id. Each id is noted whenever something reads its entry's form for another reason
    // (the orders read every entry once when the list arrives), so finding an entry by id later
    // walks the room's form only for the entries nothing has read yet.
    std::vector<qint64> ids;
    // How many elements of ids differ from unknownID. allIDs() skips its walk once this reaches
    // count, so every write of a new id must raise it by one.
    qsizetype idsKnown = 0;
    std::vector<QString> lowerNames;              // slot -> lowercased name, read on first need
    LobbyTable::AmountTexts texts;                // amount texts shared by the entries made
    QLocale textsLocale;                          // the number conventions `texts` were written in
    QHash<int, std::vector<double>> wireValues;   // key -> slot -> value read from the room's form

    // The room sends every entry of a list with the same fields, which a JSON object keeps in
    // key order: a field is first looked for where the first entry has it, checking the key
    // where it is stored (a JSON object is a CBOR map underneath), which costs a fraction of a
    // search by key.
    struct Place {
        // Stays -1 when the first entry lacks the field; field() then searches by key.
        qsizetype index = -1;
        QCborValue key;
    };
    mutable QStringList layout;
    // Hashed by the pointer, not by the text, so keys must be string literals or otherwise stay
    // unchanged at their address. The same text at two addresses merely gets two elements.
    mutable QHash<const char*, Place> layoutIndex;

    bool fromRoom() const { return !blocks.empty(); }

    // The blocks, and with `picked` (an array) the places of the entries the list holds: a place
    // outside the blocks' entries is left out.
    void takeBlocks(const QJsonArray& wire, const QJsonValue& picked)
    {
        blocks.reserve(size_t(wire.size()));
        for (const auto& v : wire) {
            QJsonArray block = v.toArray();
            // Empty blocks are dropped, so starts rises strictly and no block has length 0, which
            // leaves 0 free to mean "no common length" in step.
            if (block.isEmpty())
                continue;
            starts.push_back(count);
            count += block.size();
            blocks.push_back(std::move(block));
        }
        step = blocks.empty() ? 0 : blocks.front().size();
        // The last block is not compared, as it may have any length. Lengths 100, 100, 30 keep
        // step at 100; lengths 3, 5, 2 set it to 0, and it stays 0 because no block is empty.
        for (size_t b = 0; b + 1 < blocks.size(); ++b)
            if (blocks[b].size() != step)
                step = 0;
        if (!picked.isArray())
            return;
        const QJsonArray picks = picked.toArray();
        places.reserve(size_t(picks.size()));
        for (const auto& v : picks) {
            // Anything that is not an integer reads as -1 and is dropped by the range test. A
            // place listed twice gets two slots, each with its own LobbyTable once made.
            const qint64 place = v.toInteger(-1);
            if (place >= 0 && place < count)
                places.push_back(qsizetype(place));
        }
        count = qsizetype(places.size());
        // With no places left, object() would take slots for places again, so the blocks go too
        // and the store counts as empty.
        if (count == 0)
            blocks.clear();
    }

    QJsonObject object(int slot) const
    {
        // The slot must be in 0..count-1 and the store must have blocks; nothing here checks it.
        // With blocks of 100, 100 and 250 entries, place 350 gives 350 / 100 = 3, cut to block 2,
        // offset 150. With lengths 3, 5, 2 the starts are 0, 3, 8: for place 4 the first start
        // above it is number 2, so block 1, offset 1.
        const qsizetype place = places.empty() ? slot : places[size_t(slot)];
        size_t b = 0;
        if (step > 0)
            b = std::min(size_t(place / step), blocks.size() - 1); // the last block may be longer
        else
            b = size_t(std::upper_bound(starts.begin(), starts.end(), place) - starts.begin()) - 1;
        return blocks[b].at(place - starts[b]).toObject();
    }

    QJsonValue field(const QJsonObject& o, const char* key) const
    {
        const QLatin1StringView name(key);
        if (layout.isEmpty() && fromRoom())
            layout = object(0).keys();
        // Equal sizes keep the remembered index inside this entry. They do not prove equal fields,
        // hence the key comparison below: with a layout of a, b, c, an entry holding a, c, d has d
        // where c is expected, and the lookup falls through to the search by key.
        if (o.size() == layout.size()) {
            auto it = layoutIndex.constFind(key);
            if (it == layoutIndex.constEnd())
                it = layoutIndex.insert(key, Place{layout.indexOf(name), QCborValue(name)});
            if (it->index >= 0 && (QCborMap::fromJsonObject(o).constBegin() + it->index).key() == it->key)
                return (o.constBegin() + it->index).value();
        }
        return o.value(name);
    }

    void noteID(int slot, const QJsonObject& o)
    {
        if (ids.empty())
            ids.assign(size_t(count), unknownID);
        qint64& id = ids[size_t(slot)];
        if (id != unknownID)
            return;
        id = field(o, "id").toInt();
        ++idsKnown;
    }

    // A change of language makes the kept amount texts stale.
    void keepTextsInLanguage()
    {
        const QLocale now = Amount::locale();
        if (now != textsLocale) {
            texts.clear();
            textsLocale = now;
        }
    }

    // Returns a reference into made, which a later insertion may move; at() copies the pointer out
    // at once.
    const std::shared_ptr<LobbyTable>& entry(int slot)
    {
        auto it = made.find(slot);
        if (it == made.end()) {
            const QJsonObject o = object(slot);
            noteID(slot, o);
            // Must come before fromJson, which is handed texts: otherwise the new entry could take
            // amounts written in the former language.
            keepTextsInLanguage();
            it = made.insert(slot, LobbyTable::fromJson(o, &texts, received));
        }
        return *it;
    }

    const std::vector<qint64>& allIDs()
    {
        if (idsKnown < count) {
            for (int s = 0; s < count; ++s) {
                if (!ids.empty() && ids[size_t(s)] != unknownID)
                    continue;
                // A made entry gives its id without a lookup in the blocks. Lists built from ready
                // objects depend on this branch, having no JSON to read.
                if (const auto m = made.constFind(s); m != made.constEnd()) {
                    if (ids.empty())
                        ids.assign(size_t(count), unknownID);
                    ids[size_t(s)] = (*m)->tableID;
                    ++idsKnown;
                } else {
                    noteID(s, object(s));
                }
            }
        }
        return ids;
    }

    QString lowerName(int slot)
    {
        // The made entry comes first because its name may have been updated since the list
        // arrived, so its lowercase form is not kept.
        if (const auto m = made.constFind(slot); m != made.constEnd())
            return (*m)->name.toLower();
        // The first name asked for reads the names of all slots in one pass and notes their ids on
        // the way; later calls only index the vector.
        if (lowerNames.empty() && count > 0) {
            lowerNames.resize(size_t(count));
            for (int s = 0; s < count; ++s) {
                const QJsonObject o = object(s);
                noteID(s, o);
                lowerNames[size_t(s)] = field(o, "name").toString().toLower();
            }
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
        // A null pointer is replaced by a default LobbyTable, so code that reads made can
        // dereference without a check.
        store_->made.insert(i, tables.at(i) ? tables.at(i) : std::make_shared<LobbyTable>());
        order_.push_back(i);
    }
}

LobbyTableList LobbyTableList::fromWire(const QJsonArray& tables, const QDateTime& received)
{
    QJsonArray blocks;
    blocks.append(tables);
    return fromBlocks(blocks, {}, received);
}

LobbyTableList LobbyTableList::fromBlocks(const QJsonArray& blocks, const QJsonValue& picked, const QDateTime& received)
{
    LobbyTableList list;
    auto store = std::make_shared<Store>();
    store->takeBlocks(blocks, picked);
    // An empty list keeps store_ null, just like a default-constructed one.
    if (store->count == 0)
        return list;
    store->received = received;
    list.store_ = std::move(store);
    list.order_.resize(size_t(list.store_->count));
    for (int i = 0; i < int(list.store_->count); ++i)
        list.order_[size_t(i)] = i;
    return list;
}

void LobbyTableList::clear()
{
    // Drops only this list's hold; lists sharing the store keep their entries.
    store_.reset();
    order_.clear();
}

std::shared_ptr<LobbyTable> LobbyTableList::at(qsizetype index) const
{
    // The range test also covers a null store_, since a list without a store has an empty order_.
    if (index < 0 || index >= size())
        return nullptr;
    return store_->entry(order_[size_t(index)]);
}

int LobbyTableList::tableID(qsizetype index) const
{
    if (index < 0 || index >= size())
        return 0;
    return int(store_->allIDs()[size_t(order_[size_t(index)])]);
}

qsizetype LobbyTableList::indexOf(int tableID) const
{
    if (isEmpty())
        return -1;
    const std::vector<qint64>& ids = store_->allIDs();
    for (size_t i = 0; i < order_.size(); ++i)
        if (ids[size_t(order_[i])] == tableID)
            return qsizetype(i);
    return -1;
}

std::shared_ptr<LobbyTable> LobbyTableList::find(int tableID) const { return at(indexOf(tableID)); }

bool LobbyTableList::isMade(qsizetype index) const
{
    return index >= 0 && index < size() && store_->made.contains(order_[size_t(index)]);
}

void LobbyTableList::refreshTexts() const
{
    if (!store_)
        return;
    // Old texts must go before the loop, or the entries would be given them again. Setting the
    // locale as well keeps the next entry() from clearing the fresh texts.
    store_->texts.clear();
    store_->textsLocale = Amount::locale();
    for (const std::shared_ptr<LobbyTable>& t : std::as_const(store_->made))
        t->refreshTexts(&store_->texts);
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
    const QString needle = search.toLower();
    LobbyTableList out;
    // The result shares the store even when nothing matches, so an empty list can still have a
    // non-null store_.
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
    // With a common store, equal slots mean equal entries, and nothing has to be made. Otherwise
    // the loop compares pointers, not contents, and makes entries in both lists as it goes.
    if (store_ == other.store_)
        return order_ == other.order_;
    for (qsizetype i = 0; i < size(); ++i)
        if (at(i) != other.at(i))
            return false;
    return true;
}

qint64 LobbyTableList::Reader::integer(const char* key) const
{
    // Reads the JSON only, so callers test made_ first. A missing or non-numeric field gives 0.
    return store_->field(wire_, key).toInteger();
}

wire::LobbyMode LobbyTableList::Reader::gameType() const
{
    if (made_)
        return made_->gameType;
    if (!gameType_)
        gameType_ = LobbyTable::gameTypeOf(integer("gameType"));
    return *gameType_;
}
int LobbyTableList::Reader::playersCount() const
{
    return made_ ? made_->playersCount : lobbyCountFrom(store_->field(wire_, "playersCount"));
}
int LobbyTableList::Reader::registeredCount() const
{
    return made_ ? made_->registeredCount : gameType() == wire::LobbyMode::ring ? 0 : lobbyCountFrom(store_->field(wire_, "registeredCount"));
}
int LobbyTableList::Reader::waitingCount() const
{
    if (made_)
        return made_->waitingCount;
    if (gameType() != wire::LobbyMode::ring)
        return 0;
    const QJsonValue waiting = store_->field(wire_, "waitingCount");
    // Without a waitingCount field the length of the waitingList array is used, which is 0 when
    // that is missing too.
    return waiting.isUndefined() ? int(store_->field(wire_, "waitingList").toArray().size()) : lobbyCountFrom(waiting);
}
int LobbyTableList::Reader::speed() const { return made_ ? made_->speed.rawValue : int(integer("speed")); }
int LobbyTableList::Reader::limitType() const { return made_ ? made_->limitType.rawValue : int(integer("limitType")); }
wire::TournamentStatus LobbyTableList::Reader::status() const
{
    if (made_)
        return made_->status;
    return gameType() == wire::LobbyMode::ring ? wire::TournamentStatus{} : wire::TournamentStatus(int(integer("status")));
}
std::optional<int> LobbyTableList::Reader::currencyID() const
{
    if (made_)
        return made_->currencyID;
    const QJsonValue c = store_->field(wire_, "currencyID");
    // A missing field gives no value, while one that is present but not a number gives 0.
    return c.isUndefined() ? std::nullopt : std::optional<int>(c.toInt());
}
// This and the next two are read for ring entries only, and buyIn, fee and guarantee for the other
// modes only; the rest answer 0 whatever the JSON holds.
qint64 LobbyTableList::Reader::bigBlind() const { return made_ ? made_->bigBlind : gameType() == wire::LobbyMode::ring ? integer("bigBlind") : 0; }
qint64 LobbyTableList::Reader::minBuyIn() const { return made_ ? made_->minBuyIn : gameType() == wire::LobbyMode::ring ? integer("minBuyIn") : 0; }
qint64 LobbyTableList::Reader::averagePot() const { return made_ ? made_->averagePot : gameType() == wire::LobbyMode::ring ? integer("averagePot") : 0; }
qint64 LobbyTableList::Reader::buyIn() const { return made_ ? made_->buyIn : gameType() == wire::LobbyMode::ring ? 0 : integer("buyIn"); }
qint64 LobbyTableList::Reader::fee() const { return made_ ? made_->fee : gameType() == wire::LobbyMode::ring ? 0 : integer("fee"); }
qint64 LobbyTableList::Reader::guarantee() const { return made_ ? made_->guarantee : gameType() == wire::LobbyMode::ring ? 0 : integer("guarantee"); }
qint64 LobbyTableList::Reader::startSecs() const
{
    if (made_)
        return made_->startTime.isValid() ? made_->startTime.toSecsSinceEpoch() : 0;
    if (gameType() == wire::LobbyMode::ring)
        return 0;
    const qint64 s = integer("secondsToStart"); // as LobbyTable::fromJson reads it
    // Turns the countdown into a fixed moment: a list received at second 1000 with 90 to go gives
    // 1090. Zero or less counts as no start time.
    return s > 0 ? received_.toSecsSinceEpoch() + s : 0;
}

std::vector<double> LobbyTableList::values(int key, const std::function<double(const Reader&)>& of) const
{
    return values(key, 1, [&of](const Reader& r, double* out) { *out = of(r); });
}

std::vector<double> LobbyTableList::values(int key, int count,
                                           const std::function<void(const Reader&, double*)>& of) const
{
    const size_t n = size_t(qMax(1, count));
    std::vector<double> out(order_.size() * n);
    if (isEmpty())
        return out;
    Store& store = *store_;
    std::vector<double>* cached = nullptr;
    if (store.fromRoom()) {
        cached = &store.wireValues[key];
        // A key must always stand for the same `of` and count. Another count discards the numbers
        // kept under the key, while another `of` with the same count would be answered with the
        // old ones.
        if (cached->size() != size_t(store.count) * n)
            cached->assign(size_t(store.count) * n, std::numeric_limits<double>::quiet_NaN());
    }
    Reader reader;
    reader.store_ = &store;
    reader.received_ = store.received;
    for (size_t i = 0; i < order_.size(); ++i) {
        const int slot = order_[i];
        double* to = out.data() + i * n;
        if (const auto m = store.made.constFind(slot); m != store.made.constEnd()) {
            reader.made_ = m->get();
            of(reader, to);
            continue;
        }
        // cached is null only for lists without blocks, whose slots all took the made branch
        // above. Numbers lie by slot, not by position, so all orders of the store share them: with
        // n = 2, slot 3 owns elements 6 and 7.
        double* value = cached->data() + size_t(slot) * n;
        // NaN in the first number marks a slot as unread, so an `of` that writes NaN there is run
        // again on each call.
        if (std::isnan(value[0])) {
            reader.made_ = nullptr;
            // One reader serves all slots, so the game type remembered from the previous entry
            // must be dropped, or a ring entry after a tournament would answer 0 for its blinds.
            reader.gameType_.reset();
            reader.wire_ = store.object(slot);
            of(reader, value);
            store.noteID(slot, reader.wire_);
        }
        std::copy(value, value + n, to);
    }
    return out;
}

void LobbyTableList::value(qsizetype index, int key, int count, const std::function<void(const Reader&, double*)>& of,
                           double* out) const
{
    // Outside the list `out` is left untouched, so the caller must give it a value beforehand.
    if (index < 0 || index >= size())
        return;
    const size_t n = size_t(qMax(1, count));
    Store& store = *store_;
    const int slot = order_[size_t(index)];
    Reader reader;
    reader.store_ = &store;
    reader.received_ = store.received;
    if (const auto m = store.made.constFind(slot); m != store.made.constEnd()) {
        reader.made_ = m->get();
        of(reader, out);
        return;
    }
    if (!store.fromRoom())
        return;
    // Read from the room's form, and kept with the values the orders read.
    std::vector<double>& cached = store.wireValues[key];
    if (cached.size() != size_t(store.count) * n)
        cached.assign(size_t(store.count) * n, std::numeric_limits<double>::quiet_NaN());
    double* value = cached.data() + size_t(slot) * n;
    // Fills just this slot; a later values() call with the same key and count reads the others and
    // reuses this one.
    if (std::isnan(value[0])) {
        reader.wire_ = store.object(slot);
        of(reader, value);
        store.noteID(slot, reader.wire_);
    }
    std::copy(value, value + n, out);
}

LobbyTableList LobbyTableList::moved(qsizetype from, qsizetype to) const
{
    if (from < 0 || from >= size() || to < 0 || to >= size() || from == to)
        return *this;
    LobbyTableList out = *this;
    auto& order = out.order_;
    // The slot is saved first because the shift overwrites its position. In a, b, c, d, moving 0
    // to 2 shifts b and c left and gives b, c, a, d; moving 3 to 1 shifts b and c right and gives
    // a, d, b, c.
    const int slot = order[size_t(from)];
    if (from < to)
        std::move(order.begin() + from + 1, order.begin() + to + 1, order.begin() + from);
    else
        std::move_backward(order.begin() + to, order.begin() + from, order.begin() + from + 1);
    order[size_t(to)] = slot;
    return out;
}

QString LobbyTableList::lowerName(qsizetype index) const
{
    if (index < 0 || index >= size())
        return {};
    return store_->lowerName(order_[size_t(index)]);
}

LobbyTableList LobbyTableList::reordered(const std::vector<int>& positions) const
{
    LobbyTableList out;
    out.store_ = store_;
    out.order_.reserve(positions.size());
    // Positions outside the list are skipped and repeated ones repeat the entry, so the result has
    // the same entries only if each position is given once.
    for (int p : positions)
        if (p >= 0 && p < int(order_.size()))
            out.order_.push_back(order_[size_t(p)]);
    return out;
}
