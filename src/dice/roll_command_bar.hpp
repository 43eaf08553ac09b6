#pragma once
// The commands between two rolls, drawn after every roll.

#include "console/console.hpp"

namespace quintok {

// with_hint adds H to the bar, in cells the bar leaves blank.
void DrawRollCommandBar(Console& con, bool with_hint);

}  // namespace quintok
