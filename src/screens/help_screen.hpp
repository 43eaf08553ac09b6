#pragma once
// The rules and the keys on pages of their own, behind F1 at any moment of a game.

#include "console/console.hpp"
#include "state/platform_texts.hpp"

namespace quintok {

inline constexpr int kHelpPages = 3;

// Shows the pages one after the other, each until a key comes; the key after the
// last page ends it. Draws over the whole screen and leaves it drawn over: the
// console puts the game's screen back. Its last lines tell where the platform's
// options are.
void HelpScreen(Console& con, const PlatformTexts& texts = {});

// From now on F1 shows the help wherever the game reads a key, with the texts as
// they are then (they must outlive the console).
void InstallHelpKey(Console& con, const PlatformTexts& texts);

}  // namespace quintok
