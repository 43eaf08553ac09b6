#pragma once

#include "console/console.hpp"
#include "state/platform_texts.hpp"

namespace quintok {

// The title and credit lines above the prompts of a new game; returns at once.
// The lines on the tools and on the options are the platform's.
void TitleScreen(Console& con, const PlatformTexts& texts = {});

}  // namespace quintok
