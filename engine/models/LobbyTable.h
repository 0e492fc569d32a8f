#pragma once

#include "engine/models/Models.h"

#include <QString>

// One row of the lobby: a cash table, sit & go, tournament or Vazi&Za game.
struct LobbyTable {
    int tableID = 0;
    QString name;
    int gameType = 0; // 0 ring, 1 sit & go, 2 tournament, 3 Vazi&Za
};
