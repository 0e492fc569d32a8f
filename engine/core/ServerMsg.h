#pragma once

#include "engine/core/Models.h"

#include <QList>
#include <QString>

#include <optional>

// A plain message of the server about a table: who, how much, what text.
struct ServerMsg {
    std::optional<int> tableID;
    std::optional<int> playerID;
    int value = 0;
    double amount = 0;
    QString text;
    std::optional<QList<float>> playerIDs;
};
