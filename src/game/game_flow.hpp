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
// Where a game goes on: the player on turn and the roll whose dice lie on the
// table (0: that player's turn begins).
struct TurnStart {
    int player = 1;
    int rolled = 0;
    bool practice = false;  // a continued game that had a take-back
};
// True when the game's end has been announced already ("Press any key", where a
// practice game's last entry can be taken back), for EndGame to go on from.
[[nodiscard]] bool PlayGame(Game& game, TurnStart from = {});
bool OpenSlotsRemain(const GameState& state);
void PlayTurn(Game& game, int player, int rolled = 0);
// The play screen of a new game for the players of the state: the empty card, the
// notice, the initials in the card's head; the score table reset.
void SetUpPlayScreen(Game& game);
[[noreturn]] void EndGame(Game& game, bool announced = false);

}  // namespace quintok
