#pragma once

#include "game/game.hpp"

namespace quintok {

// "Quit / Restart / Continue?": 0 Continue (C or Esc), 1 Restart, 2 Quit.
int AskQuitRestartContinue(Game& game);

}  // namespace quintok
