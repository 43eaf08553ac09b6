#pragma once
// The spine of the program: from start through the rounds and turns to the end of
// a game.

#include "phases/leaving_game.hpp"
#include "state/game.hpp"

namespace quintok {

// Seeds the generator and plays games until the program ends; leaves only by
// ExitToSystemRequest.
[[noreturn]] void StartProgram(Game& game);
// What StartProgram does once before its first game (F1's help, the seed), for a
// program entry that runs its own loop of games.
void PrepareProgram(Game& game);

// One game from the title to the play-again answer (the body of StartGame).
[[noreturn]] void RunGame(Game& game);
int AskPlayerCount(Game& game);
void EnterPlayerInitials(Game& game);
void PlayGame(Game& game);
bool OpenSlotsRemain(const GameState& state);
void PlayTurn(Game& game, int player);
[[noreturn]] void EndGame(Game& game);

}  // namespace quintok
