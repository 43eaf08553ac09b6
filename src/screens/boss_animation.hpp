#pragma once

#include "console/console.hpp"

namespace quintok {

// Runs the surface analysis over the picture of DrawBossPicture, from first_step
// on, at 27 steps a second, until Esc or F3 is read or the 99th pass is complete.
// Esc or F3 anywhere among the waiting keys ends it at once; every other key is
// dropped as it comes and never makes a step shorter.
void AnimateSurfaceAnalysis(Console& con, int first_step = 1);

}  // namespace quintok
