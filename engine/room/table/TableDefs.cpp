/*
 * Carries a ring table's data both ways between the lobby directory and its dealer: one function
 * builds the dealer's definition from the directory's entry, the other writes seat changes back.
 * Both look the table up by id first and do nothing more when the directory lacks it.
 */
#include "engine/room/table/TableDefs.h"

#include "engine/room/Room.h"
#include "engine/room/lobby/TableDirectory.h"

namespace room::table {

std::optional<TableDef> definitionFromDirectory(Room& room, int tableID)
{
    const lobby::RingTable* r = room.tableDirectory().ring(tableID);
    if (!r)
        return std::nullopt;
    TableDef d;
    static_cast<lobby::RingTableDef&>(d) = *r;
    // Zero or a negative count becomes 6, so a definition built here has a positive rotation.
    if (d.rotationHands <= 0)
        d.rotationHands = 6;
    for (int i = 0; i < r->seated.size(); ++i) {
        const auto& p = r->seated[i];
        if (p.playerID != 0 && p.isComputer)
            d.seatedComputers.append(SeatedComputer{i, p.playerID, p.name, p.chips});
    }
    return d;
}

// Compares seat by seat and writes only differences, so repeating a call with unchanged seats
// writes nothing. Entries whose seat lies outside the directory's list are ignored.
void syncDirectorySeats(Room& room, const TableDef& def, const QList<SeatedComputer>& seats)
{
    auto& dir = room.tableDirectory();
    const lobby::RingTable* r = dir.ring(def.id);
    if (!r)
        return;
    QList<SeatedComputer> bySeat;
    for (int i = 0; i < r->seated.size(); ++i) {
        SeatedComputer want{i, 0, QString(), 0};
        // The loop runs to its end, so of two entries for one seat the later wins.
        for (const auto& s : seats)
            if (s.seat == i)
                want = s;
        const auto& have = r->seated[i];
        if (want.playerID == 0) {
            if (have.playerID != 0)
                dir.unseat(def.id, i);
        } else if (have.playerID != want.playerID) {
            if (have.playerID != 0)
                dir.unseat(def.id, i);
            lobby::SeatedPlayer p;
            p.playerID = want.playerID;
            p.name = want.name;
            p.chips = want.chips;
            p.isComputer = want.playerID >= 1'000'000 || have.isComputer;
            dir.seatPlayer(def.id, i, p);
        } else if (have.chips != want.chips) {
            dir.setChips(def.id, i, want.chips);
        }
    }
}

} // namespace room::table
