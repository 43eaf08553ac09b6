#pragma once
// The commands between two rolls: toggle, suggestions, boss key, quit dialog, roll.

#include "state/game.hpp"

namespace quintok {

// Reads commands until R; Restart and Quit leave without returning.
void RollPhaseCommands(Game& game);

}  // namespace quintok
