#pragma once

#include "engine/core/Models.h"

#include <QString>

#include <optional>

// The dealer at a table and what tipping him costs (smallest units).
struct DealerStatus {
    QString imageURL;
    std::optional<QString> dealerImage;
    QString upgradeImage;
    QString changeImage;
    std::optional<qint64> upgradeTip;
    std::optional<qint64> changeTip;
    qint64 tipsReceived = 0;
    int dealerIndex = 1;
};
