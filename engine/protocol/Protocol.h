#pragma once

// The numbers the room, the engine, the client and the tests agree on, each named once:
// the event numbers (NotificationNames), the game callbacks of a table window (GameOp), the
// table ids with a fixed meaning (TableIDs) and the operator skins this client ships (SkinIDs).
// Plain C++ with no Qt, so the room (Qt Core only, never linked to the engine) uses it as well.
// A new number gets its name here, and code and tests use the name. The numbers of the table
// and lobby protocol (actions, variants, limits, statuses, speeds, lobby modes) are declared in
// engine/protocol/Wire.h.

#include "engine/protocol/NotificationNames.h"
#include "engine/protocol/Wire.h"

// What a table window hears of its table, by the number the table protocol gives each (the tests
// record what a table's model says by these names).
// Where one callback name has two forms (from a message and from raw JSON), the JSON form
// carries the suffix Json. 32 and 40 are reserved by the protocol.
enum class GameOp : int {
    rabbitHuntingRequested = 1,
    communityCardsChanged = 2,
    tableChanged = 3,
    chipsMovedFromPot = 4,
    chipsMovedToPot = 5,
    playerCardsChanged = 6,
    runItTwiceChanged = 7,
    dealerStatusChanged = 8,
    tableInfoReceived = 9,
    playerTurnStarted = 10,
    playerActed = 11,
    playersUpdated = 12,
    potsChanged = 13,
    betsCollected = 14,
    buyInRequested = 15,
    addonOffered = 16,
    reEntryOffered = 17,
    playerStatusChanged = 18,
    tableDataChanged = 19,
    playersUpdatedJson = 20,
    seatsUpdated = 21,
    postBigBlindChangedJson = 22,
    seatsUpdatedJson = 23,
    winnersAnnounced = 24,
    tableReset = 25,
    tournamentEnded = 26,
    showCardsRequested = 27,
    turnTimeChanged = 28,
    playerValueChanged = 29,
    gameStatusChanged = 30,
    playerDataChanged = 31,
    reserved32 = 32,
    tableDetailsRequested = 33,
    handStrengthChanged = 34,
    replayLoaded = 35,
    postBigBlindChanged = 36,
    rabbitHuntingChanged = 37,
    pauseChanged = 38,
    chatMessageReceived = 39,
    reserved40 = 40,
    activePlayerChanged = 41,
    tableLabelsChanged = 42,
    variantChanged = 43,
};

inline constexpr int toInt(GameOp op) { return static_cast<int>(op); }

// Table ids with a fixed meaning.
namespace TableIDs {
// The table the hand replayer plays a recorded hand on. It is the client's own: no room table
// has this id, and the room ignores table commands for it.
inline constexpr int replay = -11;
} // namespace TableIDs

// The operator skins this client ships. How they differ is read from SkinConfig's traits,
// never by comparing ids; the ids are for choosing a skin (setting, start-up option, tests).
namespace SkinIDs {
inline constexpr int royalFlushClub = 113;
inline constexpr int greenRoom = 120; // the house skin, also for unknown ids
inline constexpr int blueFelt = 142;
inline constexpr int house = greenRoom;
} // namespace SkinIDs

// The room's limits on what players write (counted in characters after the room has removed
// control characters). The client's fields stop at them; the room refuses longer texts.
namespace ChatLimits {
inline constexpr int maxMessageLength = 200; // a table or lobby chat line
inline constexpr int maxNoteLength = 500;    // a note on another player
} // namespace ChatLimits
