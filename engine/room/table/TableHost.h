#pragma once

#include "engine/room/table/HandRecord.h"
#include "engine/room/table/TableOptions.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>

namespace room {
class Room;
}

namespace room::table {

// What a cash table's dealer (TableDealer) asks of the room's cash tables (TableService): the
// room, the tables' options, the players' names, the numbers and seeds of its hands, the hand
// history and the client's list of active tables. The service holds the dealers and is this; a
// dealer calls back through it without knowing the service.
class TableHost {
public:
    virtual ~TableHost() = default;

    // The room's own account: dealer tips and the rake go there.
    static constexpr int houseAccount = -1;

    virtual Room& room() const = 0;
    virtual const TableOptions& tableOptions() const = 0;
    // A player's name as a table shows it.
    virtual QString nameOf(int playerID) const = 0;
    // The number and the seed of the next hand dealt at any cash table.
    virtual qint64 nextHandNumber() = 0;
    virtual std::uint64_t nextSeed() = 0;
    // A hand the player played, kept in his hand history.
    virtual void recordHand(int playerID, HandRecord record) = 0;
    // The tables the logged-in player watches or sits at changed: the client hears them again.
    virtual void postActiveTables() = 0;
};

} // namespace room::table
