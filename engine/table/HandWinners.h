#pragma once

#include "engine/core/Models.h"

#include <QList>
#include <QString>

#include <optional>

// One payout of a pot.
struct PotWinner {
    int playerID = 0;
    std::optional<qint64> amount;
    int potIndex = 0;          // the pot of TableInfo.pots paid (index into that list)
    bool isSecondBoard = false;
};

struct HandWinners {
    int tableID = 0;
    QList<PotWinner> winners;
    QString message; // "Alice wins 1,250 with Two Pair, Kings and Sevens"
};
