#pragma once
// A recorded game stepped through on the play screen, decision by decision: the
// card as it stood, the dice of the decision with the ones thrown again toggled,
// what was done and, beside it, the coach's cost and best choice.

#include <vector>

#include "state/game.hpp"
#include "state/game_record.hpp"
#include "strategy/strategy_table.hpp"

namespace quintok {

// Right, Space or a click: the next decision; Left or Backspace: the one before;
// Down, Up: the first decision of the next round, of this round (or the one
// before, from there); Home, End: the first and the last; F1: these keys; Esc
// ends the review.
void ReviewRecordedGame(Game& game, const GameRecord& record, const StrategyTable& table);

// A click on a command of the bar is its key; anywhere else it steps on, as Right does.
std::vector<Key> ReviewKeysForClick(const Screen& screen, int row, int column);

}  // namespace quintok
