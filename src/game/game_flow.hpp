#pragma once
// The spine of the program: from start through the rounds and turns to the end of
// a game, and the two ways out of a game.

#include "game/game.hpp"

namespace quintok {

// Thrown by StartGame and caught by the loop of StartProgram, which begins the
// next game; unwinding drops everything of the abandoned one.
struct NewGameRequest {};

// Seeds the generator and plays games until the program ends; leaves only by
// ExitToSystemRequest.
[[noreturn]] void StartProgram(Game& game);
// Abandons the game in progress, if any, and begins a new one at the title.
[[noreturn]] void StartGame(Game& game);
// Clears the screen to light grey on black and ends the program.
[[noreturn]] void ExitProgram(Game& game);

// One game from the title to the play-again answer (the body of StartGame).
[[noreturn]] void RunGame(Game& game);
int AskPlayerCount(Game& game);
void EnterPlayerInitials(Game& game);
void PlayGame(Game& game);
bool OpenSlotsRemain(const GameState& state);
void PlayTurn(Game& game, int player);
[[noreturn]] void EndGame(Game& game);

// What the roll and scoring phases do with the dialog's answer other than
// Continue: 1 restarts, anything else quits.
[[noreturn]] void LeaveGame(Game& game, int quit_choice);

}  // namespace quintok
