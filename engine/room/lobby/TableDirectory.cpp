/*
 * Holds the room's ring tables and tournaments in memory, applies changes to them and tells the
 * observers. A ring table has one index, found through ringIndex_, which is its place in the
 * order, store, key and wire lists alike, so these must grow and be cleared together. A change to
 * a ring table takes it through ringMut(), which marks its JSON stale, edits it, and then calls
 * changed(), which renews its key and runs the observers. The JSON is written again only when
 * ringWire() or ringBlocks() next asks for it. fillFromSeed() builds the starting content through
 * the same public methods.
 */
#include "engine/room/lobby/TableDirectory.h"

#include "engine/room/accounts/Pbkdf2.h"
#include "engine/protocol/TournamentKinds.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <utility>

namespace room::lobby {

int RingTable::seatedCount() const
{
    int n = 0;
    for (const auto& s : seated)
        if (s.playerID != 0)
            ++n;
    return n;
}

// Gives -1 when the table is full.
int RingTable::firstEmptySeat() const
{
    for (int i = 0; i < seated.size(); ++i)
        if (seated[i].playerID == 0)
            return i;
    return -1;
}

int RingTable::seatOf(int playerID) const
{
    // An empty seat holds playerID 0, so without this test a search for 0 would report the first
    // empty seat as that player's.
    if (playerID == 0)
        return -1;
    for (int i = 0; i < seated.size(); ++i)
        if (seated[i].playerID == playerID)
            return i;
    return -1;
}

// The key is a copy of what the lobby filter reads, so it goes out of date when the table changes;
// changed() and addRing() make it again. The narrowing to qint16 loses nothing for stored tables,
// whose seats addRing() holds to 2 to 10.
RingKey RingKey::of(const RingTable& t)
{
    RingKey k;
    k.bigBlind = t.bigBlind;
    k.currencyID = t.currencyID;
    k.variant = t.variant;
    k.limitType = t.limitType;
    k.speed = t.speed;
    k.seats = qint16(t.seats);
    k.seatedCount = qint16(t.seatedCount());
    k.isPrivate = t.isPrivate();
    return k;
}

// A known id replaces the table but keeps its place in the lobby, and a new id goes to the end.
// Observers are not told in either case.
void TableDirectory::addRing(RingTable table)
{
    ringPlayers_ = -1;
    // A seat count of 0 becomes 2 and one of 12 becomes 10. The resize then makes `seated` exactly
    // that long, which the seat checks elsewhere rely on; players past the last seat are dropped.
    table.seats = qBound(2, table.seats, 10);
    table.seated.resize(table.seats);
    if (const auto it = ringIndex_.constFind(table.id); it != ringIndex_.constEnd()) {
        const auto index = size_t(*it);
        // The key is made before the move, which may leave `table` without its contents.
        ringKeys_[index] = RingKey::of(table);
        ringStore_[index] = std::move(table);
        ringWires_[index] = QJsonObject();
        ringWireMade_[index] = 0;
        markRingStale(*it);
        return;
    }
    // The size before the append is the index the new table is about to get, so this line has to
    // come first.
    ringIndex_.insert(table.id, ringOrder_.size());
    ringOrder_.append(table.id);
    ringKeys_.push_back(RingKey::of(table));
    ringStore_.push_back(std::move(table));
    ringWires_.emplace_back();
    ringWireMade_.push_back(0);
    ringBlocksValid_ = false; // a new entry: the kept list is made again when next asked for
}

// Notes that one entry of the kept list must be renewed. Without a valid list there is nothing to
// note, as the next request writes it in full.
void TableDirectory::markRingStale(qsizetype index)
{
    if (!ringBlocksValid_)
        return;
    // This is a set, so a table changed many times counts once. With 100 tables the 26th changed
    // one drops the whole list (26 > 100 / 4); with 3 tables the first change does, since 3 / 4 is
    // 0.
    ringsStale_.insert(index);
    // Where most tables changed, making the list again costs less than renewing it entry by entry.
    if (ringsStale_.size() > ringOrder_.size() / 4) {
        ringBlocksValid_ = false;
        ringsStale_.clear();
    }
}

// An entry with a known id is replaced and keeps its place in the order. Observers are not told.
void TableDirectory::addTournament(TournamentEntry entry)
{
    if (!tournaments_.contains(entry.id))
        tournamentOrder_.append(entry.id);
    tournaments_.insert(entry.id, std::move(entry));
}

// The observers stay registered but hear nothing of this. Pointers handed out earlier by ring(),
// ringMut() or tournament() must not be used afterwards.
void TableDirectory::clear()
{
    ringStore_.clear();
    ringKeys_.clear();
    ringWires_.clear();
    ringWireMade_.clear();
    ringIndex_.clear();
    ringBlocks_ = QJsonArray();
    ringBlocksValid_ = false;
    ringsStale_.clear();
    ringPlayers_ = -1;
    tournaments_.clear();
    ringOrder_.clear();
    tournamentOrder_.clear();
}

// The pointer leads into ringStore_, so it should not be kept across addRing() or clear().
const RingTable* TableDirectory::ring(int id) const
{
    const auto it = ringIndex_.constFind(id);
    return it == ringIndex_.constEnd() ? nullptr : &ringStore_[size_t(*it)];
}

// The JSON is marked stale here, before the caller has written anything. Edits must therefore be
// finished before the next ringWire() or ringBlocks(), which would otherwise keep the old values
// as current, and must be followed by changed(), since the key is not renewed here. A caller that
// then refuses its change costs only one needless rewrite.
RingTable* TableDirectory::ringMut(int id)
{
    const auto it = ringIndex_.constFind(id);
    if (it == ringIndex_.constEnd())
        return nullptr;
    ringWires_[size_t(*it)] = QJsonObject(); // whoever takes the table to change it makes its wire form stale
    ringWireMade_[size_t(*it)] = 0;
    markRingStale(*it);
    return &ringStore_[size_t(*it)];
}

const TournamentEntry* TableDirectory::tournament(int id) const
{
    const auto it = tournaments_.constFind(id);
    return it == tournaments_.constEnd() ? nullptr : &*it;
}

bool TableDirectory::seatPlayer(int tableID, int seat, const SeatedPlayer& player)
{
    RingTable* t = ringMut(tableID);
    if (!t || seat < 0 || seat >= t->seated.size() || player.playerID == 0 || player.chips < 0)
        return false;
    // A player holds at most one seat at a table; being seated at other tables is not looked at.
    if (t->seated[seat].playerID != 0 || t->seatOf(player.playerID) >= 0)
        return false;
    t->seated[seat] = player;
    // The waiting list knows players by name only, so taking a seat removes each entry with that
    // name.
    t->waitingList.removeAll(player.name);
    changed(tableID, Change::seats);
    return true;
}

bool TableDirectory::unseat(int tableID, int seat)
{
    RingTable* t = ringMut(tableID);
    if (!t || seat < 0 || seat >= t->seated.size() || t->seated[seat].playerID == 0)
        return false;
    t->seated[seat] = SeatedPlayer{};
    changed(tableID, Change::seats);
    return true;
}

bool TableDirectory::unseatPlayer(int tableID, int playerID)
{
    const RingTable* t = ring(tableID);
    // When the player isn't at the table seatOf() gives -1, which unseat() refuses.
    return t && unseat(tableID, t->seatOf(playerID));
}

bool TableDirectory::setChips(int tableID, int seat, qint64 chips)
{
    RingTable* t = ringMut(tableID);
    if (!t || seat < 0 || seat >= t->seated.size() || t->seated[seat].playerID == 0 || chips < 0)
        return false;
    // An unchanged stack counts as success, but the observers are not called for it.
    if (t->seated[seat].chips == chips)
        return true;
    t->seated[seat].chips = chips;
    changed(tableID, Change::seats);
    return true;
}

bool TableDirectory::setAveragePot(int tableID, qint64 averagePot, int handsPerHour)
{
    RingTable* t = ringMut(tableID);
    if (!t || averagePot < 0)
        return false;
    t->averagePot = averagePot;
    // A negative handsPerHour leaves the old figure in place while the average pot is still set.
    if (handsPerHour >= 0)
        t->handsPerHour = handsPerHour;
    changed(tableID, Change::stats);
    return true;
}

bool TableDirectory::setRotationIndex(int tableID, int index)
{
    RingTable* t = ringMut(tableID);
    // A table without a rotation refuses every index, as its list has size 0.
    if (!t || index < 0 || index >= t->rotation.size())
        return false;
    t->rotationIndex = index;
    changed(tableID, Change::rotation);
    return true;
}

bool TableDirectory::joinWaitingList(int tableID, const QString& userName)
{
    RingTable* t = ringMut(tableID);
    if (!t || userName.isEmpty() || t->waitingList.contains(userName))
        return false;
    t->waitingList.append(userName);
    changed(tableID, Change::waitingList);
    return true;
}

bool TableDirectory::leaveWaitingList(int tableID, const QString& userName)
{
    RingTable* t = ringMut(tableID);
    // removeAll() returns how many entries it took out; 0 means the name wasn't waiting, so nobody
    // is told.
    if (!t || t->waitingList.removeAll(userName) == 0)
        return false;
    changed(tableID, Change::waitingList);
    return true;
}

// An unknown table refuses any password, and a public one accepts any, even an empty one.
bool TableDirectory::checkPassword(int tableID, const QString& password) const
{
    const RingTable* t = ring(tableID);
    if (!t)
        return false;
    if (!t->isPrivate())
        return true;
    // An ordinary comparison may stop at the first differing byte, and its duration would then
    // tell how much of the password was right.
    return accounts::constantTimeEquals(password.toUtf8(), t->password.toUtf8());
}

// The number must be a known TournamentStatus, but the order of steps is not checked: a tournament
// can be set back to an earlier status.
bool TableDirectory::setTournamentStatus(int id, int status)
{
    const auto it = tournaments_.find(id);
    if (it == tournaments_.end() || !wire::fromInt<wire::TournamentStatus>(status))
        return false;
    it->status = status;
    changed(id, Change::tournament);
    return true;
}

// Refuses playerID 0, a second registration and a full tournament, where a maxEntries of 0 means
// no limit. The status is not looked at, so whether registration is open is for the caller to
// decide.
bool TableDirectory::registerPlayer(int id, int playerID, const QString& name)
{
    const auto it = tournaments_.find(id);
    if (it == tournaments_.end() || playerID == 0 || it->registered.contains(playerID)
        || (it->maxEntries > 0 && it->registered.size() >= it->maxEntries))
        return false;
    // `registered` and `registeredNames` run in parallel: the name at place i belongs to the ID at
    // place i, so both are appended together and removed at the same place.
    it->registered.append(playerID);
    it->registeredNames.append(name);
    changed(id, Change::tournament);
    return true;
}

bool TableDirectory::unregisterPlayer(int id, int playerID)
{
    const auto it = tournaments_.find(id);
    if (it == tournaments_.end())
        return false;
    const int i = int(it->registered.indexOf(playerID));
    if (i < 0)
        return false;
    it->registered.removeAt(i);
    // The name list may be shorter than the ID list, as updateTournament() lets a caller edit
    // either, hence the test before removing.
    if (i < it->registeredNames.size())
        it->registeredNames.removeAt(i);
    changed(id, Change::tournament);
    return true;
}

// The edit works on the stored entry itself. It must not change the id, under which the entry
// stays filed, nor add or clear tournaments while it holds the reference. Observers are told even
// if it altered nothing.
bool TableDirectory::updateTournament(int id, const std::function<void(TournamentEntry&)>& edit)
{
    const auto it = tournaments_.find(id);
    if (it == tournaments_.end())
        return false;
    edit(*it);
    changed(id, Change::tournament);
    return true;
}

// The sum is kept until a seat changes: -1 means it must be counted again, and addRing(), clear()
// and changed() with Change::seats set it so. It counts taken seats, so a player at two tables
// counts as two.
int TableDirectory::ringPlayersCount() const
{
    if (ringPlayers_ < 0) {
        int n = 0;
        for (const auto& t : ringStore_)
            n += t.seatedCount();
        ringPlayers_ = n;
    }
    return ringPlayers_;
}

// The password itself is not written, only whether there is one.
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

QJsonObject TableDirectory::ringWire(int id) const
{
    const auto it = ringIndex_.constFind(id);
    return it == ringIndex_.constEnd() ? QJsonObject() : ringWireAt(*it);
}

// Writes the JSON only if the table was taken for a change since the last time. The reference
// leads into ringWires_, which packRingWires() swaps for another list, so it should be used at
// once. These const methods write the kept forms, so even reading calls must not overlap on
// different threads.
const QJsonObject& TableDirectory::ringWireAt(qsizetype index) const
{
    QJsonObject& wire = ringWires_[size_t(index)];
    if (!ringWireMade_[size_t(index)]) {
        // A copy's own header is taken by any change of access (begin() of a non-const object),
        // and with it fields of their final size, which later copies can share (see below).
        const QJsonObject made = ringJson(ringStore_[size_t(index)]);
        wire = made;
        wire.begin();
        ringWireMade_[size_t(index)] = 1;
    }
    return wire;
}

// Copying a list of entries (a renewal of the kept list while a client holds the last one, or
// the client letting its old list go) counts a reference up or down in every entry's header, and
// each header sits beside the entry's own fields: with tens of thousands of entries each count is
// a read from main memory. So the entries of a list made in full are copied once more, one after
// the other, taking only new headers (their fields, already of their final size, stay where they
// are, shared) which then lie side by side, and those copies are kept. Nothing of what an entry
// holds changes.
void TableDirectory::packRingWires() const
{
    // These copies still share their headers with the originals; the begin() calls below give each
    // one its own.
    std::vector<QJsonObject> packed(ringWires_.begin(), ringWires_.end());
    for (auto& wire : packed)
        wire.begin();
    ringWires_.swap(packed);
}

// There are three ways through: write the whole list, return the kept one untouched, or renew just
// the blocks that hold changed tables.
QJsonArray TableDirectory::ringBlocks() const
{
    if (!ringBlocksValid_) {
        // Each entry must be written before packing, because the pack copies whatever ringWires_
        // holds, stale empty objects included.
        for (qsizetype i = 0; i < ringOrder_.size(); ++i)
            ringWireAt(i);
        packRingWires();
        QJsonArray blocks;
        for (size_t from = 0; from < ringWires_.size(); from += size_t(ringBlockSize)) {
            QJsonArray block;
            const size_t to = std::min(ringWires_.size(), from + size_t(ringBlockSize));
            for (size_t i = from; i < to; ++i)
                block.append(ringWires_[i]);
            blocks.append(block);
        }
        ringBlocks_ = blocks;
        ringBlocksValid_ = true;
        ringsStale_.clear();
        return ringBlocks_;
    }
    if (ringsStale_.isEmpty())
        return ringBlocks_;
    // The kept list and its blocks are shared with the lists already sent: a renewal copies the
    // list of blocks and each block that holds a changed table (once for all its changes), and
    // the lists sent keep what they held.
    std::vector<qsizetype> stale(ringsStale_.begin(), ringsStale_.end());
    // Sorting brings the tables of one block next to each other, so each block is taken out and
    // put back once. If blocks held 100 entries, stale tables 142, 5 and 130 would become 5, 130,
    // 142: block 0 renews place 5, then block 1 renews places 30 and 42.
    std::sort(stale.begin(), stale.end());
    ringsStale_.clear();
    for (size_t i = 0; i < stale.size();) {
        const qsizetype b = stale[i] / ringBlockSize;
        QJsonArray block = ringBlocks_.at(b).toArray();
        ringBlocks_.replace(b, QJsonValue()); // the block is copied only where a sent list holds it
        // This loop moves the outer loop's own i. It runs at least once, because b was worked out
        // from stale[i], so the outer loop always ends.
        for (; i < stale.size() && stale[i] / ringBlockSize == b; ++i)
            block.replace(stale[i] % ringBlockSize, ringWireAt(stale[i]));
        ringBlocks_.replace(b, block);
    }
    return ringBlocks_;
}

// Each edit of a stored entry ends here. The key and the player count are put right before the
// observers run, so an observer that asks for the lobby list sees the new state.
void TableDirectory::changed(int id, Change change)
{
    // Ring tables and tournaments are numbered separately, so a tournament's id must not be looked
    // up among the ring tables.
    if (change != Change::tournament)
        if (const auto it = ringIndex_.constFind(id); it != ringIndex_.constEnd())
            ringKeys_[size_t(*it)] = RingKey::of(ringStore_[size_t(*it)]);
    if (change == Change::seats)
        ringPlayers_ = -1;
    // The loop runs over a copy, so an observer may add or remove observers while it is called;
    // the new set counts from the next change.
    const auto observers = observers_;
    for (const auto& o : observers)
        o(id, change);
}

namespace {
// Amounts are read as 64-bit whole numbers; a missing key or a value that isn't a whole number
// gives 0.
qint64 units(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toInteger(0); }

QList<MixGame> rotationFrom(const QJsonArray& a)
{
    QList<MixGame> games;
    for (const auto& v : a) {
        const QJsonObject g = v.toObject();
        games.append(MixGame{g.value(QStringLiteral("variant")).toInt(), g.value(QStringLiteral("limitType")).toInt(),
                             units(g, "smallBlind"), units(g, "ante"), units(g, "bringIn")});
    }
    return games;
}
} // namespace

// Numbers a repeated name from 2 upwards until it is free: with "Ann" and "Ann 2" taken, "Ann"
// becomes "Ann 3".
QString distinctName(const QString& name, const QStringList& taken)
{
    QString out = name;
    for (int n = 2; taken.contains(out); ++n)
        out = QStringLiteral("%1 %2").arg(name).arg(n);
    return out;
}

// Adds to what the directory already holds, without clearing it first. botID and botIndex run on
// through all ring tables and tournaments, so each computer player gets an ID of its own while the
// names start over when the list is used up.
void fillFromSeed(TableDirectory& directory, const QJsonObject& seed, const QDateTime& now)
{
    const QJsonArray bots = seed.value(QStringLiteral("computerPlayers")).toArray();
    int botIndex = 0;
    int botID = 900001;
    for (const auto& v : seed.value(QStringLiteral("rings")).toArray()) {
        const QJsonObject o = v.toObject();
        RingTable t;
        t.id = o.value(QStringLiteral("id")).toInt();
        t.name = o.value(QStringLiteral("name")).toString();
        t.variant = o.value(QStringLiteral("variant")).toInt();
        t.limitType = o.value(QStringLiteral("limitType")).toInt();
        t.speed = o.value(QStringLiteral("speed")).toInt();
        t.smallBlind = units(o, "smallBlind");
        t.bigBlind = units(o, "bigBlind");
        t.ante = units(o, "ante");
        t.seats = o.value(QStringLiteral("seats")).toInt(10);
        t.currencyID = o.value(QStringLiteral("currencyID")).toInt();
        t.password = o.value(QStringLiteral("password")).toString();
        t.minBuyIn = units(o, "minBuyIn");
        t.maxBuyIn = units(o, "maxBuyIn");
        t.rotation = rotationFrom(o.value(QStringLiteral("rotation")).toArray());
        t.rotationHands = o.value(QStringLiteral("rotationHands")).toInt();
        // "rake": {"percent": 5, "cap": 300}: a share of each pot, at most `cap` units a hand.
        const QJsonObject rake = o.value(QStringLiteral("rake")).toObject();
        const double percent = rake.value(QStringLiteral("percent")).toDouble();
        // A share outside the range leaves the table's rake fields at their defaults. The share is
        // kept in hundredths of a percent, so 2.5 becomes 250; it is rounded because a product
        // such as 0.29 * 100 falls just below 29 and would be cut to 28. A negative cap becomes 0.
        if (percent > 0 && percent <= 100) {
            t.rakeBasisPoints = int(std::lround(percent * 100));
            t.rakeCap = std::max<qint64>(0, units(rake, "cap"));
        }
        t.averagePot = units(o, "averagePot");
        t.handsPerHour = o.value(QStringLiteral("handsPerHour")).toInt();
        if (t.id <= 0 || t.bigBlind <= 0 || t.minBuyIn <= 0 || t.maxBuyIn < t.minBuyIn)
            continue; // a broken seed entry is left out rather than offered
        const int computers = o.value(QStringLiteral("computerPlayers")).toInt();
        directory.addRing(t);
        for (int i = 0; i < computers && !bots.isEmpty(); ++i) {
            SeatedPlayer p;
            p.playerID = botID++;
            p.name = bots.at(botIndex++ % bots.size()).toString();
            // Spreads the stacks over the buy-in range in a fixed pattern. With buy-ins from 1000
            // to 5000 the shares 0, 37, 74 and 11 percent give 1000, 2480, 3960 and 1440.
            // Multiplying before dividing keeps the whole-number division from losing the share.
            p.chips = t.minBuyIn + (t.maxBuyIn - t.minBuyIn) * ((i * 37) % 100) / 100;
            p.isComputer = true;
            // spread the computer players round the table: 0, 2, 4, ... then 1, 3, ...
            const int seat = (2 * i) % t.seats + ((2 * i) / t.seats) % 2;
            // If the seat is already taken, seatPlayer() refuses and this computer player is left
            // out, though its ID and name are used up.
            directory.seatPlayer(t.id, seat, p);
        }
    }
    for (const auto& v : seed.value(QStringLiteral("tournaments")).toArray()) {
        const QJsonObject o = v.toObject();
        TournamentEntry e;
        e.id = o.value(QStringLiteral("id")).toInt();
        e.name = o.value(QStringLiteral("name")).toString();
        const int tab = o.value(QStringLiteral("gameType")).toInt(wire::toInt(wire::LobbyMode::tournaments));
        e.gameType = wire::fromInt<wire::LobbyMode>(tab).value_or(wire::LobbyMode::ring); // a tab of no kind: left out below
        e.variant = o.value(QStringLiteral("variant")).toInt();
        e.limitType = o.value(QStringLiteral("limitType")).toInt();
        e.speed = o.value(QStringLiteral("speed")).toInt();
        e.currencyID = o.value(QStringLiteral("currencyID")).toInt();
        e.buyIn = units(o, "buyIn");
        e.fee = units(o, "fee");
        e.guarantee = units(o, "guarantee");
        e.maxEntries = o.value(QStringLiteral("maxEntries")).toInt();
        e.startingChips = o.value(QStringLiteral("startingChips")).toInt(1500);
        e.password = o.value(QStringLiteral("password")).toString();
        e.isBounty = o.value(QStringLiteral("isBounty")).toBool();
        e.status = o.value(QStringLiteral("status")).toInt(wire::toInt(wire::TournamentStatus::registering));
        // Read as a decimal number, so 0.5 means 30 seconds from `now`. Without the key the start
        // time stays invalid.
        if (o.contains(QStringLiteral("startsInMinutes")))
            e.startTime = now.addSecs(qint64(o.value(QStringLiteral("startsInMinutes")).toDouble() * 60));
        // Late registration is counted from the start, not from `now`: a start in 10 minutes with
        // 15 minutes of late registration closes 25 minutes from now. Without a start time there
        // is nothing to count from.
        if (o.contains(QStringLiteral("lateRegistrationMinutes")) && e.startTime.isValid())
            e.lateRegistrationEnd = e.startTime.addSecs(o.value(QStringLiteral("lateRegistrationMinutes")).toInt() * 60);
        if (o.contains(QStringLiteral("registrationOpensInMinutes")))
            e.registrationOpens = now.addSecs(o.value(QStringLiteral("registrationOpensInMinutes")).toInt() * 60);
        const int computers = o.value(QStringLiteral("computerPlayers")).toInt();
        for (int i = 0; i < computers && !bots.isEmpty(); ++i) {
            e.registered.append(botID++);
            // Names start over within a large field, so repeats are numbered: with three names in
            // the list, the fourth entry gets the first one's name followed by 2.
            e.registeredNames.append(distinctName(bots.at(botIndex++ % bots.size()).toString(), e.registeredNames));
        }
        // Unless the seed says otherwise, everybody registered is still in.
        e.playersLeft = o.value(QStringLiteral("playersLeft")).toInt(int(e.registered.size()));
        // Unlike the ring tables, an entry is tested only after its computer players were drawn,
        // so one that is left out still uses up their IDs and names.
        if (e.id <= 0 || !wire::tournamentKind(e.gameType))
            continue;
        directory.addTournament(e);
    }
}

} // namespace room::lobby
