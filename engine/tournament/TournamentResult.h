#pragma once

#include <QString>

class ActiveTableModel;

// What the player is told at his tournament table when his tournament is over (he is out, or it
// has finished): that it ended, the place he finished in and the prize that place pays, in the
// tournament's currency. The place and the prizes are the room's last word on the table (its
// clock message, which comes before the word that it ended); without a place only the first line.
QString tournamentEndedText(const ActiveTableModel& table);
