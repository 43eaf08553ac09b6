#pragma once

#include "console/console.hpp"

namespace quintok {

// The still picture of the disk utility: menu bar, drive bar, the framed window
// with its all-allocated cluster map, the counters at zero, the legend and the
// hint bar. Leaves the colours at bright white on blue for the animation.
void DrawBossPicture(Console& con);

}  // namespace quintok
