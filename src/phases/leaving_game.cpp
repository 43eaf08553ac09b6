#include "phases/leaving_game.hpp"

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
    if (answer == QuitAnswer::Restart) StartGame(game);
    ExitProgram(game);
}

void AskToLeaveGame(Game& game) {
    AskQuitRestartContinue(game);
    // The dialog keeps its answer in the game state, where the way out is decided.
    const auto answer = static_cast<QuitAnswer>(game.state.QuitChoice);
    if (answer != QuitAnswer::Continue) LeaveGame(game, answer);
}

}  // namespace quintok
