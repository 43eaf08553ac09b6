#pragma once

#include "console/console.hpp"

namespace quintok {

// Runs the surface analysis over the picture of DrawBossPicture, from first_step
// on, at 27 steps a second, until Esc or F3 is read or the 99th pass is complete.
// Reads one key per step, in the order typed, and drops every key but Esc and F3;
// keys never make a step shorter.
void AnimateSurfaceAnalysis(Console& con, int first_step = 1);

}  // namespace quintok
