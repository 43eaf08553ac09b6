#pragma once
// The end of every turn: a cursor over the open boxes previews their scores and
// Enter writes one, with the bonuses and totals.

#include "scoring/score_entry.hpp"
#include "state/game.hpp"

namespace quintok {

void ScoringPhase(Game& game);
// with_hint adds H to the bar, in cells the bar leaves blank.
void DrawScoringCommandBar(Console& con, bool with_hint);
// The next open box of the player from box in the direction step (+1 Down, -1 Up),
// wrapping 13 <-> 1: where the cursor goes.
int NextOpenBox(const GameState& state, int player, int box, int step);

}  // namespace quintok
