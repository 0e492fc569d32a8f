#pragma once

#include "engine/Models.h"

#include <QString>

// The phase of the hand. Raw values: 0 waiting, 1 pre-flop (first bet of a draw game),
// 2 flop, 3 turn, 4 river, 5 showdown, 6 hand over, 7 second bet, 8 first draw, 9 third bet,
// 10 second draw, 11 (unused), 12 third draw, 13 final bet.
struct GameStatusType {
    enum Value : int { waiting = 0, preflop = 1, flop = 2, turn = 3, river = 4, showdown = 5, handOver = 6,
                       secondBet = 7, firstDraw = 8, thirdBet = 9, secondDraw = 10, thirdDraw = 12, finalBet = 13 };
    int rawValue = waiting;

    GameStatusType() = default;
    GameStatusType(int raw) : rawValue(raw) {} // NOLINT: statuses travel as plain ints
    bool isReplaceCardsMode() const { return rawValue == firstDraw || rawValue == secondDraw || rawValue == thirdDraw; }
    QString stringValue() const;
};

struct GameStatusChange {
    int tableID = 0;
    GameStatusType status;
};
