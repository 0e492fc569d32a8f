#pragma once

#include "engine/core/Models.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

// A hand to replay: the recorded table messages of the hand, in order. `hands` holds one entry
// per recorded message; empty means there is nothing to replay.
struct HandReplayData {
    qint64 handNumber = 0;
    int tableID = 0;
    int maxPlayers = 0;
    QJsonObject tableInfo; // the table as it was when the hand began
    QList<QJsonObject> hands;
};

// One line of the hand history (handHistoryReceived carries a QList<QVariantMap>; this reads one entry).
struct HandHistory {
    qint64 handNumber = 0;
    int tableID = 0;
    QString tableName;
    QString cards;   // the user's cards, "As Kd"
    QString board;
    int variant = 0;
    QString details; // result line
    qint64 result = 0; // chips won or lost by the user
    qint64 time = 0;   // ms since epoch

    HandHistory() = default;
    explicit HandHistory(const QVariantMap& json);
};
