#pragma once
// The end of every turn: a cursor over the open boxes previews their scores and
// Enter writes one, with the bonuses and totals.

#include "scoring/score_entry.hpp"
#include "state/game.hpp"

namespace quintok {

void ScoringPhase(Game& game);
void DrawScoringCommandBar(Console& con);

}  // namespace quintok
