#pragma once

#include "state/game.hpp"

namespace quintok {

// Shows what every open box of the current player would score, until a key.
void ShowSuggestions(Game& game);

}  // namespace quintok
