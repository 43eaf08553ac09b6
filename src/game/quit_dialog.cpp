/*
 * Clears the prompt lines, asks, and gives the answer both in the state's QuitChoice, zeroed first
 * so that C and Esc leave 0, and as the return value.
 */
#include "game/quit_dialog.hpp"

#include "console/prompts.hpp"

namespace quintok {

int AskQuitRestartContinue(Game& game) {
    Console& con = game.con;
    game.state.QuitChoice = 0;
    ClearPromptLines(con);
    con.PrintAt(22, 5, 14, "Quit / Restart / Continue?");
    const Key answer = GetKeyFrom(con, "CQR\x1b", false);
    if (answer == "R") game.state.QuitChoice = 1;
    if (answer == "Q") game.state.QuitChoice = 2;
    ClearPromptLines(con);
    return game.state.QuitChoice;
}

}  // namespace quintok
