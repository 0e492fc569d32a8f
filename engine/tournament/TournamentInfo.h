#pragma once

// What the room tells a subscriber about one tournament (tournamentInfoReceived). The players and prizes
// come with the tournament lobby.
struct TournamentInfo {
    int tournamentID = 0;
};
