#pragma once

#include "engine/core/Models.h"

#include <QColor>
#include <QString>

// The rank above the player's (his own at the top of the ladder).
struct PlayerLevel {
    QString nextLevelString;
    QColor nextLevelColor;
};

// The player's loyalty rank and rakeback in one currency (playerLevels message). Amounts in the
// currency's smallest unit.
struct PlayerLevelStatus {
    int currencyID = 0;
    QString levelName;
    QColor levelColor;
    qint64 rakePaid = 0;          // this month
    qint64 rakebackEarned = 0;    // this month
    double rakebackPercent = 0;
    qint64 rakeRequired = 0;      // still to pay this month to keep the rank
    PlayerLevel level;
    double nextLevelPercent = 0;
    qint64 rakebackProgress = 0;  // earned and not paid out yet
    int progressPercent = 0;      // 0..100 of the way to the next rank (taken as it comes)
};
