#pragma once
// The rules and the keys on pages of their own, behind F1 at any moment of a game.

#include "console/console.hpp"

namespace quintok {

inline constexpr int kHelpPages = 2;

// Shows the pages one after the other, each until a key comes; the key after the
// last page ends it. Draws over the whole screen and leaves it drawn over: the
// console puts the game's screen back.
void HelpScreen(Console& con);

// From now on F1 shows the help wherever the game reads a key.
void InstallHelpKey(Console& con);

}  // namespace quintok
