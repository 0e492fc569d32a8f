#pragma once

#include "engine/core/Models.h"

// The buy-in limits of a table in display units of its currency.
struct ChipsScreenModel {
    double minBuyIn = 0;
    double maxBuyIn = 0;
    double defaultBuyIn = 0;
};
