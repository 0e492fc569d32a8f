#pragma once

#include "engine/models/Models.h"

#include <memory>
#include <optional>

// The engine's state of one table the player has open.
struct ActiveTableModel {
    int tableID = 0;
    std::optional<int> tournamentID;
};
