#pragma once

#include "state/game.hpp"

namespace quintok {

// The answers of the dialog; their numbers are the values QuitChoice keeps.
enum class QuitAnswer { Continue = 0, Restart = 1, Quit = 2 };

// "Quit / Restart / Continue?": Continue on C or Esc, Restart on R, Quit on Q; the
// answer is kept in QuitChoice.
void AskQuitRestartContinue(Game& game);

}  // namespace quintok
