#pragma once

// The room's computer player: a pure decision from what the player sees (the game, the limits
// of its turn, its cards and the board) and a random source to an action. It only chooses
// actions the limits allow, so the dealer never refuses one.

#include "engine/room/poker/HandEngine.h"

#include <random>
#include <span>
#include <vector>

namespace room::table {

struct ComputerView {
    poker::GameType game = poker::GameType::Holdem;
    poker::ActionLimits limits;
    std::span<const poker::Card> hole;
    std::span<const poker::Card> board;
};

// How good the hand looks, 0..1: the made hand once the board has cards, the hole cards before,
// the low cards in a draw game.
double handStrength(const ComputerView& view);

// The action for a turn: mostly by the hand's strength and the price of a call, sometimes a
// bluff or a loose call. Raises and bets lie between the limits' minimum and maximum.
poker::Action decideAction(const ComputerView& view, std::mt19937_64& random);

// The cards to replace in a lowball draw: every card above an eight and every paired card.
std::vector<int> chooseDiscards(std::span<const poker::Card> hand);

} // namespace room::table
