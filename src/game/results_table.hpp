#pragma once

#include "state/game.hpp"

namespace quintok {

// The boxed table of every player's 18 slots on the red screen; empty slots become 0.
void ShowResultsTable(Game& game);

}  // namespace quintok
