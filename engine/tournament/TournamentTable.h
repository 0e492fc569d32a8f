#pragma once

#include "engine/tournament/TournamentInfo.h"

#include <QList>

// One table of a running tournament as the tournament window's table list groups the players:
// made and filled by the client from the tournament's player list.
struct TournamentTable {
    int tableID = 0;
    QList<TournamentPlayer> players; // by chips, largest first
    int playerCount = 0;
    qint64 lowStack = 0;
    qint64 highStack = 0;
};
