#pragma once

#include "engine/table/GameTypes.h"
#include "engine/table/LobbyTable.h"
#include "engine/core/Models.h"

#include <QList>
#include <QStringList>

#include <memory>

// liveLobbyRingUpdate: a ring entry of the lobby changed. `table` carries the entry's new values,
// which the engine has taken into its entries already; `changes` says what they changed.
struct LiveLobbyRing {
    int tableID = 0;
    std::shared_ptr<LobbyTable> table;
    LobbyTable::Changes changes = LobbyTable::noChange;
};

// liveLobbyRingSelectedUpdate: the subscribed ring table changed; `details` are its seats. Taken
// into the engine's entries already; `changes` says what changed.
struct LiveLobbyRingSelected {
    int tableID = 0;
    std::shared_ptr<LobbyTable> table;
    std::shared_ptr<LobbyTableDetails> details;
    QStringList waitingList;
    LobbyTable::Changes changes = LobbyTable::noChange;
};

