#pragma once
// The commands between two rolls, drawn after every roll.

#include "console/console.hpp"

namespace quintok {

void DrawRollCommandBar(Console& con);

}  // namespace quintok
