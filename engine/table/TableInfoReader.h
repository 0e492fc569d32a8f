#pragma once

#include "engine/table/Card.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

struct ActiveTableModel;

// Reads the table part ("info") of the room's table messages into a table's model.
class TableInfoReader {
public:
    // Applies a table as the player sees it to the model; the seats whose player changed are
    // added to the model's changed seats.
    static void apply(ActiveTableModel& model, const QJsonObject& info);
    // Cards written as texts ("As", "Td"); public cards lie on the board.
    static QList<Card> cards(const QJsonValue& texts, bool isPublic, bool rabbit = false);
};
