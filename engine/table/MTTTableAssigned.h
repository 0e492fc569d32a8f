#pragma once

// A tournament moved a player from one of its tables to another (tournamentTableAssigned).
struct MTTTableAssigned {
    int tournamentID = 0;
    int playerID = 0;
    int oldTableID = 0;
    int newTableID = 0;
};
