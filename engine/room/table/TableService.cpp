#include "engine/room/table/TableService.h"

#include "engine/room/Room.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/table/TableDealer.h"

#include <QJsonArray>

#include <algorithm>

namespace room::table {

TableService::TableService(Room& room) : QObject(&room), room_(room)
{
    setObjectName(QStringLiteral("tableService"));
}

TableService::~TableService() = default;

TableService* TableService::of(Room& room) { return room.findChild<TableService*>(QStringLiteral("tableService"), Qt::FindDirectChildrenOnly); }

void TableService::setDefinitions(const QList<TableDef>& definitions)
{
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
    auto* t = new TableDealer(*this, *def);
    tables_.insert(tableID, t);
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
    const qint64 number = record.handNumber;
    hands_.insert(number, std::move(record));
    auto& list = historyByPlayer_[playerID];
    list.prepend(number);
    // Keep the recent hands only.
    while (list.size() > 100)
        hands_.remove(list.takeLast());
}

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
