/*
 * Turns the answer to the quit question into a restart, an exit or a plain return to the caller.
 */
#include "state/leaving_game.hpp"

namespace quintok {

void StartGame(Game&) {
    throw NewGameRequest{};
}

void ExitProgram(Game& game) {
    game.con.SetColour(kLightGrey, kBlack, kBlack);
    game.con.ClearScreen();
    game.con.ExitToSystem();
}

void LeaveGame(Game& game, QuitAnswer answer) {
    // StartGame always throws, so a restart never reaches ExitProgram.
    if (answer == QuitAnswer::Restart) StartGame(game);
    ExitProgram(game);
}

void AskToLeaveGame(Game& game) {
    const QuitAnswer answer = AskQuitRestartContinue(game);
    if (answer != QuitAnswer::Continue) LeaveGame(game, answer);
}

}  // namespace quintok
