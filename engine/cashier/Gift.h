#pragma once

#include "engine/core/Models.h"

#include <QString>

// A gift the player can unlock.
struct Gift {
    int giftID = 0;
    qint64 amount = 0; // smallest units
    int currencyID = 0;
};
