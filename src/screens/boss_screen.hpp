#pragma once

#include "console/console.hpp"

namespace quintok {

// Hides the play screen behind an imitation disk utility until Esc or F3, then
// puts the play screen back exactly as it was.
void BossScreen(Console& con);

}  // namespace quintok
