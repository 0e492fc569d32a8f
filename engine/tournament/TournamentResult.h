#pragma once

#include <QString>

class ActiveTableModel;

// What the player is told at his tournament table when his tournament is over for him: that it
// ended, when it has, or that he is out while the others play on; the place he finished in and the
// prize that place pays, in the tournament's currency. The place, the prizes and whether the
// tournament has finished are the room's last word on the table (its clock message, which comes
// before the word); without a place only the first line.
QString tournamentEndedText(const ActiveTableModel& table);
// Whether the table's tournament has finished (a winner is known), not only the player's part in it.
bool tournamentIsOver(const ActiveTableModel& table);
