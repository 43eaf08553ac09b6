#pragma once
// The options of a run that shape its games, for the games' set-up.

#include "app/command_line.hpp"
#include "game/game_setup.hpp"

namespace quintok::app {

inline PlayChoices PlayChoicesOf(const Options& options) {
    return {{options.computer_players, options.computer_easy, options.coach},
            options.tutor,
            options.practice,
            options.computer_pace_seconds.value_or(kComputerPaceSeconds)};
}

}  // namespace quintok::app
