#pragma once
// A running program: the console it draws on, the one game state and what may
// advise the players.

#include <string>

#include "console/console.hpp"
#include "state/game_state.hpp"
#include "state/turn_advisor.hpp"

namespace quintok {

struct Game {
    Console& con;
    GameState state;
    // The high-score file the game enters its totals into.
    std::string scores_path = "QUINTOK.DAT";
    // The coach, when the program has installed one; H is an unknown key without it.
    TurnAdvisor* advisor = nullptr;
};

}  // namespace quintok
