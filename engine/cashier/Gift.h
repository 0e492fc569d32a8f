#pragma once

#include "engine/core/Models.h"

#include <QString>

// What kind of gift it is, in the player's words ("Rakeback", "Welcome Bonus").
struct GiftType {
    QString textLabel;
};

// A gift the player can unlock.
struct Gift {
    int giftID = 0;
    GiftType type;
    qint64 amount = 0; // smallest units
    int currencyID = 0;
    qint64 rakeRequired = 0; // the rake (all time, smallest units) that unlocks it
    qint64 rakePaid = 0;     // paid so far
};

// The room's answer to an unlock (the object of giftUnlockResult).
struct GiftUnlockResult {
    int giftID = 0;
    bool success = false;
    qint64 amount = 0; // what reached the wallet, smallest units
    int currencyID = 0;
    QString reason;    // why it was refused
};
