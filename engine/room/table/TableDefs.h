#pragma once

#include "engine/room/lobby/TableDirectory.h"

#include <QList>
#include <QString>

#include <optional>

namespace room {
class Room;
}

namespace room::table {

// One game of a mixed rotation.
struct RotationGame {
    int variant = wire::toInt(wire::Variant::texasHoldem);
    int limitType = wire::toInt(wire::Limit::noLimit);
};

// A computer player the table starts with.
struct SeatedComputer {
    int seat = 0;
    int playerID = 0;
    QString name;
    qint64 chips = 0;
};

// What the dealer needs to run a cash table. Amounts in smallest units of currencyID.
struct TableDef {
    int id = 0;
    QString name;
    int variant = wire::toInt(wire::Variant::texasHoldem);
    int limitType = wire::toInt(wire::Limit::noLimit);
    qint64 smallBlind = 1;
    qint64 bigBlind = 2;
    qint64 ante = 0;
    int seats = 6;         // 2..10
    int currencyID = 1;
    qint64 minBuyIn = 40;
    qint64 maxBuyIn = 200;
    int speed = 0;         // 0 regular, 1 turbo, 2 hyper
    int computerPlayers = 0; // seats filled with computer players when the table opens
    QList<SeatedComputer> seatedComputers; // or these exact computer players
    QString password;      // empty: public
    QList<RotationGame> rotation; // mixed tables
    int rotationHands = 6;
    int rakeBasisPoints = 0; // the house's share of each pot (500 = 5 %)
    qint64 rakeCap = 0;      // 0: no cap
};

// The definition of a ring table of the room's lobby directory (the single source of table
// definitions), or nothing when the directory has no such table.
std::optional<TableDef> definitionFromDirectory(Room& room, int tableID);
// Tells the lobby directory who sits where with how many chips.
void syncDirectorySeats(Room& room, const TableDef& def, const QList<SeatedComputer>& seats);

} // namespace room::table
