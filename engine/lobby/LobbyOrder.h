#pragma once

#include "engine/table/LobbyTable.h"
#include "engine/table/LobbyTableList.h"

#include <QList>

#include <memory>

// The lobby's column sorts. Raw values are the tags of the list header's titles (1 name,
// 3 players, 5 average pot, 7 waiting, 9 stakes, 11 speed, 13 buy-in, 15 status, 17 limit,
// 19 scheduled start, 21 guarantee); the first case is no sort. Each sortable column has an
// ascending case and a reversed case (the tag + 1).
struct FilterType {
    enum Value : int {
        none = 0,
        name = 1, nameReversed = 2,
        players = 3, playersReversed = 4,
        averagePot = 5, averagePotReversed = 6,
        waiting = 7, waitingReversed = 8,
        stakes = 9, stakesReversed = 10,
        speed = 11, speedReversed = 12,
        buyIn = 13, buyInReversed = 14,
        status = 15, statusReversed = 16,
        limit = 17, limitReversed = 18,
        start = 19, startReversed = 20,
        guarantee = 21, guaranteeReversed = 22,
    };
    int rawValue = none;

    FilterType() = default;
    FilterType(int raw) : rawValue(raw) {} // NOLINT
    operator int() const { return rawValue; } // NOLINT

    bool isValid() const { return rawValue >= 0 && rawValue <= 22; }
    bool isReversed() const { return rawValue > 0 && rawValue % 2 == 0; }
    // The column's ascending case (itself for none).
    FilterType column() const { return rawValue > 0 && isReversed() ? FilterType(rawValue - 1) : *this; }
    // A click on the header tag `tag`: the same column sorted ascending turns to reversed,
    // anything else sorts by the clicked column ascending.
    FilterType toggledBy(FilterType tag) const;
};

// The lobby's default order: ring tables with players first (most players, then the higher
// stakes), then empty tables; tournaments by state (running late registration, registering,
// not open, running, finished) and then by start time. A stable permutation of the input.
LobbyTableList sortedByPoker(const LobbyTableList& tables);
QList<std::shared_ptr<LobbyTable>> sortedByPoker(const QList<std::shared_ptr<LobbyTable>>& tables);
// The order of a column sort; the default order for none. A stable permutation of the input.
LobbyTableList sortRingByFilter(const LobbyTableList& tables, FilterType filter);
QList<std::shared_ptr<LobbyTable>> sortRingByFilter(const QList<std::shared_ptr<LobbyTable>>& tables, FilterType filter);
// Whether a change of an entry can move it in the order of `filter` (the default order for none).
bool orderDependsOn(FilterType filter, LobbyTable::Changes changes);
// The list with the entry at `index` moved to its place in the order of `filter` (the default order
// for none), the rest of the list being in that order already; `placedAt` gets its new position.
// A change of one entry costs a few comparisons, not a sort.
LobbyTableList placedInOrder(const LobbyTableList& tables, qsizetype index, FilterType filter, qsizetype* placedAt = nullptr);
