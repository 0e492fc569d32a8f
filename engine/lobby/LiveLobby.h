#pragma once

#include "engine/table/GameTypes.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/core/Models.h"
#include "engine/table/Player.h"

#include <QList>
#include <QStringList>

#include <memory>

// The seats of the selected ring table, for the lobby's preview: one Player per seat, empty
// seats included (playerID 0).
struct LobbyTableDetails {
    QList<std::shared_ptr<Player>> players;
    int maxPlayers = 0;
    int seatedCount = 0;
};

// One game of a mixed table's rotation. Amounts in smallest units.
struct MixTableRotation {
    Variant2 variant;
    LimitType limit;
    qint64 smallBlind = 0;
    qint64 ante = 0;
    qint64 bringIn = 0;
};

// The rotation of a mixed table.
struct MixTableDetails {
    int rotationHands = 0; // hands per game
    QList<MixTableRotation> games;
    Variant2 currentVariant;
};

// Event 43: a ring entry of the lobby changed. `table` carries the entry's new values, which the
// engine has taken into its entries already; `changes` says what they changed.
struct LiveLobbyRing {
    int tableID = 0;
    std::shared_ptr<LobbyTable> table;
    LobbyTable::Changes changes = LobbyTable::noChange;
};

// Event 42: the subscribed ring table changed; `details` are its seats. Taken into the engine's
// entries already; `changes` says what changed.
struct LiveLobbyRingSelected {
    int tableID = 0;
    std::shared_ptr<LobbyTable> table;
    std::shared_ptr<LobbyTableDetails> details;
    QStringList waitingList;
    LobbyTable::Changes changes = LobbyTable::noChange;
};

