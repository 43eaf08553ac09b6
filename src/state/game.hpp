#pragma once
// A running program: the console it draws on and the one game state.

#include <string>

#include "console/console.hpp"
#include "state/game_state.hpp"

namespace quintok {

struct Game {
    Console& con;
    GameState state;
    // The high-score file the game enters its totals into.
    std::string scores_path = "QUINTOK.DAT";
};

}  // namespace quintok
