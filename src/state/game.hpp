#pragma once
// A running program: the console it draws on and the one game state.

#include "console/console.hpp"
#include "state/game_state.hpp"

namespace quintok {

struct Game {
    Console& con;
    GameState state;
};

}  // namespace quintok
