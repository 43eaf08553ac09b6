#pragma once

#include <string>

#include "game/game.hpp"

namespace quintok {

// Enters the totals into QUINTOK.DAT, shows the top-100 table and returns the
// answer to the play-again question: "Y" or "N".
std::string HighScoreStep(Game& game);

}  // namespace quintok
