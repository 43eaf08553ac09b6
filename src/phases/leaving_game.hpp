#pragma once
// The ways out of a game in progress, reachable from deep inside a turn: a new game
// from the title, or the end of the program.

#include "phases/quit_dialog.hpp"
#include "state/game.hpp"

namespace quintok {

// Thrown by StartGame and caught by the loop of StartProgram, which begins the
// next game; unwinding drops everything of the abandoned one.
struct NewGameRequest {};

// Abandons the game in progress, if any, and begins a new one at the title.
[[noreturn]] void StartGame(Game& game);
// Clears the screen to light grey on black and ends the program.
[[noreturn]] void ExitProgram(Game& game);

// What the roll and scoring phases do with the dialog's answer other than
// Continue: Restart begins a new game, Quit ends the program.
[[noreturn]] void LeaveGame(Game& game, QuitAnswer answer);

// Q in the roll and the scoring phase: asks the dialog and leaves the game unless
// the answer is Continue. On return the prompt area is empty.
void AskToLeaveGame(Game& game);

}  // namespace quintok
