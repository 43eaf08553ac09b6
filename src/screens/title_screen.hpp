#pragma once

#include "console/console.hpp"

namespace quintok {

// The title and credit lines above the prompts of a new game; returns at once.
void TitleScreen(Console& con);

}  // namespace quintok
