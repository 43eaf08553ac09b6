#pragma once
// The commands between two rolls, drawn after every roll.

#include "console/console.hpp"
#include "state/game.hpp"

namespace quintok {

// with_hint adds H to the bar, in cells the bar leaves blank.
void DrawRollCommandBar(Console& con, bool with_hint);
// The bar of the turn between rolls: the commands for a person, what the computer
// is doing for its own players.
void DrawRollBarOfTurn(Game& game);

}  // namespace quintok
