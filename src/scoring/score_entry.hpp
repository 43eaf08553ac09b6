#pragma once
// The entry of a score into the card, apart from the screen: the strategy engine
// scores its look-ahead with the same code as the scoring phase.

#include "state/game_state.hpp"

namespace quintok {

// Writes the score of a box for the current dice, grants the Quintok bonus and
// recomputes the 63 bonus and the totals of the player.
void EnterScore(GameState& state, int player, int box);

}  // namespace quintok
