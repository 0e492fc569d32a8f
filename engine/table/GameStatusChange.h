#pragma once

#include "engine/core/Models.h"
#include "engine/protocol/Wire.h"

#include <QString>

// The phase of the hand. Raw values: 0 waiting, 1 pre-flop (first bet of a draw game),
// 2 flop, 3 turn, 4 river, 5 showdown, 6 hand over, 7 second bet, 8 first draw, 9 third bet,
// 10 second draw, 11 (unused), 12 third draw, 13 final bet.
struct GameStatusType {
    enum Value : int {
        waiting = wire::toInt(wire::GameStatus::waiting), preflop = wire::toInt(wire::GameStatus::preflop),
        flop = wire::toInt(wire::GameStatus::flop), turn = wire::toInt(wire::GameStatus::turn),
        river = wire::toInt(wire::GameStatus::river), showdown = wire::toInt(wire::GameStatus::showdown),
        handOver = wire::toInt(wire::GameStatus::handOver), secondBet = wire::toInt(wire::GameStatus::secondBet),
        firstDraw = wire::toInt(wire::GameStatus::firstDraw), thirdBet = wire::toInt(wire::GameStatus::thirdBet),
        secondDraw = wire::toInt(wire::GameStatus::secondDraw), thirdDraw = wire::toInt(wire::GameStatus::thirdDraw),
        finalBet = wire::toInt(wire::GameStatus::finalBet)
    };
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
