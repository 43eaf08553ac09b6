#pragma once
// The end of every turn: a cursor over the open boxes previews their scores and
// Enter writes one, with the bonuses and totals.

#include "state/game.hpp"

namespace quintok {

void ScoringPhase(Game& game);
void DrawScoringCommandBar(Console& con);
// Writes the score of a box for the current dice, grants the Quintok bonus and
// recomputes the 63 bonus and the totals of the player.
void EnterScore(GameState& state, int player, int box);

}  // namespace quintok
