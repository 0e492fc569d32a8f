#pragma once

#include <QList>

// The room's offers and questions to players at a table, as the engine read them from the room's
// table message (one whose ids or seconds are not whole numbers in range is dropped there).

// The room asks these players to buy chips (their stack is gone); `seconds` to answer.
struct BuyInRequest {
    QList<int> playerIDs;
    int seconds = 0;
};

// A tournament's add-on, offered to one player at its table; `seconds` to answer.
struct AddonOffer {
    int playerID = 0;
    int seconds = 0;
};

// The room asks the player whether to show his cards; `seconds` to answer.
struct ShowCardsRequest {
    int seconds = 0;
};
