#pragma once

// The engine's debug mode shows a table window full: ten mock players holding the debug state's
// cards, a flop, the folded cards' piles and the betting bar, to look at every seat's drawing
// without a room.

class BettingView;
class TableContainerView;

void fillTableWithDebugState(TableContainerView& table, BettingView* bar);
