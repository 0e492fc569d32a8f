#pragma once

#include "engine/core/Models.h"

#include <QtGlobal>

// One pot in the middle. amount in smallest units.
struct PotDetail {
    qint64 amount = 0;
    qint64 extraAmount = 0;
    int index = 0;              // 0 the main pot
    bool isRunItTwice = false;  // the pot is shared between two boards
    bool isSecondBoard = false; // this part is played on the second board

    bool operator==(const PotDetail& o) const = default;
};
