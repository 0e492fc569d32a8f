#pragma once

#include "engine/room/lobby/TableDirectory.h"

#include <QList>
#include <QString>

#include <optional>

namespace room {
class Room;
}

namespace room::table {

// A computer player the table starts with.
struct SeatedComputer {
    int seat = 0;
    int playerID = 0;
    QString name;
    qint64 chips = 0;
};

// What the dealer needs to run a cash table: the lobby's definition of it, and the computer
// players it starts with.
struct TableDef : lobby::RingTableDef {
    int computerPlayers = 0; // seats filled with computer players when the table opens
    QList<SeatedComputer> seatedComputers; // or these exact computer players
};

// The definition of a ring table of the room's lobby directory (the single source of table
// definitions), or nothing when the directory has no such table.
std::optional<TableDef> definitionFromDirectory(Room& room, int tableID);
// Tells the lobby directory who sits where with how many chips.
void syncDirectorySeats(Room& room, const TableDef& def, const QList<SeatedComputer>& seats);

} // namespace room::table
