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
    QString details; // the winners' lines, in the room's English
    qint64 result = 0; // chips won or lost by the user
    qint64 time = 0;   // ms since epoch
    // The same lines as their parts [{"name","units","description"?}] and the table's money,
    // when the room sent them.
    QJsonArray winnerLines;
    int currencyID = 0;
    bool tournament = false;

    HandHistory() = default;
    explicit HandHistory(const QVariantMap& json);
    // The winners' lines as the player reads them: in his language and his way of writing
    // money, from their parts; the room's English when it sent none.
    QString detailsText() const;
};
