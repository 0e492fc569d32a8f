#pragma once

#include "engine/table/Card.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

struct ActiveTableState;

// What a table's info changed in its model.
struct TableChange {
    QList<int> seats; // the seat indexes whose player changed
    bool board = false;
    bool pots = false;
    bool hand = false; // hand numbers, game, blinds, button
};

// Reads the table part ("info") of the room's table messages into a table's model: the whole
// table (with "players", every seat) or the parts that changed ("seats" with their "seat", the
// board, the pots, the hand's fields), each present part taking the place of the model's.
class TableInfoReader {
public:
    // Applies the info to the model and says what it changed.
    static TableChange apply(ActiveTableState& model, const QJsonObject& info);
    // Cards written as texts ("As", "Td"); public cards lie on the board.
    static QList<Card> cards(const QJsonValue& texts, bool isPublic, bool rabbit = false);
};
