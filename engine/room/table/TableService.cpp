/*
 * Opens a dealer for each cash table on first use, hands out hand numbers and keeps the packed
 * hand histories. The constructor prepares the database first, because the hand counter and the
 * stored records are read from it. A finished hand enters through recordHand(), which packs and
 * saves it, then drops old hands beyond the limits through forgetHand(). hands_, historyByPlayer_,
 * historyBytes_ and the archive describe the same records, so a change to one has to reach the
 * others.
 */
#include "engine/room/table/TableService.h"

#include "engine/room/Room.h"
#include "engine/room/RoomLogging.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/store/Database.h"
#include "engine/room/table/HandArchive.h"
#include "engine/room/table/TableBroadcast.h"
#include "engine/room/table/TableDealer.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QJsonArray>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>

namespace room::table {

namespace {
// Hand numbers are taken from the file this many at a time: a run that ends without a word
// leaves at most this many unused, and none is used twice.
constexpr qint64 handNumberBlock = 1000;

// The live table's messages that a replay does not play: clocks, offers to the player, chat (the
// dealer's lines of the hand are played: the table's History).
bool isReplayed(const QString& op)
{
    static const QStringList skipped{QStringLiteral("tick"), QStringLiteral("turnTime"), QStringLiteral("buyIn"),
                                     QStringLiteral("showCards"), QStringLiteral("rabbitAvailable"), QStringLiteral("postBigBlind"),
                                     QStringLiteral("playerStatus"), QStringLiteral("chat"), QStringLiteral("dealer"),
                                     QStringLiteral("tableInfo")};
    return !skipped.contains(op);
}

// The seed of this run's deals and computer players: from the system's random source, so that no
// run deals what another did (a player who starts the client again must not know the cards).
// POKER_ROOM_DEAL_SEED fixes it, for tests and benchmarks that play the same deals again.
std::uint64_t dealSeed()
{
    // Stays false when the variable is unset or not a number, and then the random source is used;
    // "0" is a valid fixed seed.
    bool fixed = false;
    const qulonglong seed = qEnvironmentVariable("POKER_ROOM_DEAL_SEED").toULongLong(&fixed);
    return fixed ? std::uint64_t(seed) : QRandomGenerator::system()->generate64();
}
} // namespace

TableService::TableService(Room& room) : QObject(&room), room_(room)
{
    setObjectName(QStringLiteral("tableService"));
    options.seed = dealSeed();
    store::Database& db = room_.database();
    db.migrate(QStringLiteral("hands"),
               {{1,
                 {QStringLiteral("CREATE TABLE hands_numbers (id INTEGER PRIMARY KEY CHECK (id = 1), reserved INTEGER NOT NULL)"),
                  QStringLiteral("INSERT INTO hands_numbers (id, reserved) VALUES (1, 100000)")}},
                {HandArchive::schemaVersion, HandArchive::schemaStatements()},
                {HandArchive::linesVersion, HandArchive::linesStatements()}});
    // Both start at the stored limit, so the first hand of a run reserves a new block. With 100000
    // stored, that hand writes 101000 and gets 100001; the next run then begins at 101001.
    handCounter_ = handsReserved_ =
        db.value(QStringLiteral("SELECT reserved FROM hands_numbers WHERE id = 1"), {}, handCounter_).toLongLong();
    // The hands of earlier runs, newest first in each player's history.
    archive_ = std::make_unique<HandArchive>(db);
    // Each number goes to the front of its player's list, so newest first holds only if load()
    // gives the oldest first. Number and size are read before the record is moved away.
    for (HandRecord& record : archive_->load()) {
        const qint64 number = record.handNumber;
        historyBytes_ += record.replay.size();
        historyByPlayer_[record.playerID].prepend(number);
        hands_.insert(number, std::move(record));
    }
    while (historyBytes_ > options.historyBytes && hands_.size() > 1)
        forgetHand(hands_.firstKey());
}

qint64 TableService::nextHandNumber()
{
    if (handCounter_ >= handsReserved_) {
        store::Database& db = room_.database();
        // Kept for a rollback, which takes back the stored limit but not handCounter_. From
        // 100000, a first hand rolled back leaves the counter at 100001 and the limit at 100000,
        // so the next call writes 101001.
        const qint64 before = handsReserved_;
        const qint64 upTo = handCounter_ + handNumberBlock;
        // Written before the number is given out, so that a later run starts above it. After a
        // failed write handsReserved_ stays as it was, and the next call tries again.
        if (db.exec(QStringLiteral("UPDATE hands_numbers SET reserved = ? WHERE id = 1"), {upTo})) {
            handsReserved_ = upTo;
            // Taken inside a transaction that is rolled back: taken again with the next hand.
            if (db.inTransaction())
                db.onRollback([this, before] { handsReserved_ = before; });
        } else {
            qCWarning(lcRoom) << "hand numbers could not be reserved:" << db.lastError();
        }
    }
    // nextSeed() depends on this count, so it returns the same seed until another number is taken.
    ++handsThisRun_;
    return ++handCounter_;
}

// Defined here because the header only declares HandArchive, and unique_ptr needs the whole type
// to delete it.
TableService::~TableService() = default;

TableService* TableService::of(Room& room) { return room.findChild<TableService*>(QStringLiteral("tableService"), Qt::FindDirectChildrenOnly); }

void TableService::setDefinitions(const QList<TableDef>& definitions)
{
    // Definitions from addDefinition() go too, so those have to be added after this call. Among
    // equal ids the last one wins.
    definitions_.clear();
    for (const auto& d : definitions)
        definitions_.insert(d.id, d);
}

void TableService::addDefinition(const TableDef& definition) { definitions_.insert(definition.id, definition); }

std::optional<TableDef> TableService::definition(int tableID) const
{
    const auto it = definitions_.constFind(tableID);
    if (it != definitions_.constEnd())
        return *it;
    return definitionFromDirectory(room_, tableID);
}

TableDealer* TableService::table(int tableID, bool open)
{
    if (auto* t = tables_.value(tableID))
        return t;
    if (!open)
        return nullptr;
    const auto def = definition(tableID);
    if (!def)
        return nullptr;
    auto* t = new TableDealer(*this, *def, this);
    // Entered before the hooks run: a hook that asks for this table gets this dealer instead of
    // opening a second one.
    tables_.insert(tableID, t);
    // A copy, so that a hook may register another one without disturbing the loop.
    const auto hooks = openHooks_;
    for (const auto& h : hooks)
        h(t);
    return t;
}

QList<TableDealer*> TableService::openTables() const { return tables_.values(); }

QList<TableDealer*> TableService::activeTables() const
{
    QList<TableDealer*> out;
    const int me = room_.sessionPlayerID().value_or(0);
    if (me == 0)
        return out;
    for (auto* t : tables_)
        if (t->isSubscribed() || t->seatOf(me) >= 0)
            out.append(t);
    std::sort(out.begin(), out.end(), [](const TableDealer* a, const TableDealer* b) { return a->tableID() < b->tableID(); });
    return out;
}

// {"type":"activeTables","tables":[entry...]}: each entry as the lobby lists the table.
void TableService::postActiveTables()
{
    if (!room_.sessionPlayerID())
        return;
    QJsonArray list;
    for (const auto* t : activeTables()) {
        QJsonObject entry = room_.tableDirectory().ringWire(t->tableID());
        if (entry.isEmpty()) // a table the lobby does not list
            entry = {{"id", t->tableID()},
                     {"name", t->definition().name},
                     {"variant", t->definition().variant},
                     {"currencyID", t->definition().currencyID},
                     {"maxPlayers", t->definition().seats}};
        list.append(entry);
    }
    room_.post({{"type", "activeTables"}, {"tables", list}});
}

QString TableService::nameOf(int playerID) const
{
    if (playerName) {
        const QString n = playerName(playerID);
        if (!n.isEmpty())
            return n;
    }
    if (const auto* account = room_.accountStore().byID(playerID))
        return account->userName;
    return QStringLiteral("Player %1").arg(playerID);
}

void TableService::recordHand(int playerID, HandRecord record)
{
    // A number has one record: an earlier one goes first, so that its bytes are not counted twice
    // and its number is not listed twice.
    forgetHand(record.handNumber);
    record.playerID = playerID;
    // Packing reads the plain form, so it comes before the clearing; the record is saved and kept
    // in packed form only.
    record.replay = packReplay(record.startInfo, record.messages);
    record.startInfo = {};
    record.messages = {};
    historyBytes_ += record.replay.size();
    const qint64 number = record.handNumber;
    archive_->save(record);
    hands_.insert(number, std::move(record));
    historyByPlayer_[playerID].prepend(number);
    // Keep the recent hands only.
    while (historyByPlayer_.value(playerID).size() > std::max(1, options.historyHands))
        forgetHand(historyByPlayer_.value(playerID).last());
    // This limit covers all players together, so one player's hand can push out another's. With a
    // limit of 1000 bytes and records of 600, 300 and 400, oldest first, the 600 goes and 700
    // remain. A single record stays whatever its size.
    while (historyBytes_ > options.historyBytes && hands_.size() > 1)
        forgetHand(hands_.firstKey());
}

// Takes the number by value: callers pass hands_.firstKey(), a reference into the entry erased
// here, and the archive needs the number after that. An unknown number changes nothing.
void TableService::forgetHand(qint64 handNumber)
{
    const auto it = hands_.find(handNumber);
    if (it == hands_.end())
        return;
    historyBytes_ -= it->replay.size();
    const auto list = historyByPlayer_.find(it->playerID);
    if (list != historyByPlayer_.end()) {
        list->removeOne(handNumber);
        if (list->isEmpty())
            historyByPlayer_.erase(list);
    }
    hands_.erase(it);
    archive_->remove(handNumber);
}

QByteArray TableService::packReplay(const QJsonObject& startInfo, const QJsonArray& messages)
{
    QCborArray kept;
    QJsonValue lastInfo;
    QJsonObject skippedInfo; // what the messages a replay skips changed, told with the next it plays
    for (const auto& v : messages) {
        QJsonObject m = v.toObject();
        if (!isReplayed(m.value(QStringLiteral("op")).toString())) {
            TableBroadcast::mergeInfo(skippedInfo, m.value(QStringLiteral("info")).toObject());
            continue;
        }
        if (!skippedInfo.isEmpty()) {
            TableBroadcast::mergeInfo(skippedInfo, m.value(QStringLiteral("info")).toObject());
            m.insert(QStringLiteral("info"), std::exchange(skippedInfo, {}));
        }
        const auto info = m.find(QStringLiteral("info"));
        if (info != m.end()) {
            // Compared with the last info written: infos A, A, B, A are kept as A, nothing, B, A.
            if (info.value() == lastInfo)
                m.erase(info); // the table as the previous step left it
            else
                lastInfo = info.value();
        }
        kept.append(QCborValue::fromJsonValue(m));
    }
    QCborMap packed;
    packed.insert(QStringLiteral("table"), QCborValue::fromJsonValue(startInfo));
    packed.insert(QStringLiteral("messages"), kept);
    return qCompress(packed.toCborValue().toCbor());
}

std::pair<QJsonObject, QJsonArray> TableService::unpackReplay(const QByteArray& packed)
{
    // Data that cannot be unpacked ends as an empty object and an empty array. A message without
    // info means that the info has not changed since the last message that had one.
    const QCborMap map = QCborValue::fromCbor(qUncompress(packed)).toMap();
    return {map.value(QStringLiteral("table")).toJsonValue().toObject(),
            map.value(QStringLiteral("messages")).toJsonValue().toArray()};
}

// The pointers lead into hands_: use them before the next recordHand(), which may forget their
// records.
QList<const HandRecord*> TableService::history(int playerID) const
{
    QList<const HandRecord*> out;
    for (qint64 n : historyByPlayer_.value(playerID)) {
        const auto it = hands_.constFind(n);
        if (it != hands_.constEnd())
            out.append(&*it);
    }
    return out;
}

const HandRecord* TableService::hand(qint64 handNumber) const
{
    const auto it = hands_.constFind(handNumber);
    return it == hands_.constEnd() ? nullptr : &*it;
}

qint64 TableService::chipsOnTables(int currencyID) const
{
    qint64 sum = 0;
    for (auto* t : tables_)
        if (t->definition().currencyID == currencyID)
            sum += t->chipsAtTable();
    return sum;
}

qint64 TableService::chipsOwed(int playerID, int currencyID) const
{
    // The dealers fill one map for all their players; a player who is not in it reads as 0.
    QHash<int, qint64> owed;
    for (auto* t : tables_)
        if (t->definition().currencyID == currencyID)
            t->addChipsOwed(owed);
    return owed.value(playerID);
}

void TableService::closeTables()
{
    for (auto* t : tables_)
        t->closeTable();
}

} // namespace room::table
