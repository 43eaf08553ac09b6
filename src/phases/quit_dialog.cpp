/*
 * Asks on the prompt lines how to go on and leaves the answer in the game state for the caller to
 * act on.
 */
#include "phases/quit_dialog.hpp"

#include "console/click_text.hpp"
#include "console/prompts.hpp"

namespace quintok {

void AskQuitRestartContinue(Game& game) {
    Console& con = game.con;
    QuitAnswer answer = QuitAnswer::Continue;
    ClearPromptLines(con);
    PrintParts(
        con, 22, 5, kYellow,
        {{"Quit", "Q"}, {" / ", {}}, {"Restart", "R"}, {" / ", {}}, {"Continue", "C"}, {"?", {}}});
    // C and Escape match neither test below, so the answer stays Continue.
    const Key key = GetKeyFrom(con, "CQR\x1b", false);
    if (key == "R") answer = QuitAnswer::Restart;
    if (key == "Q") answer = QuitAnswer::Quit;
    game.state.QuitChoice = static_cast<int>(answer);
    ClearPromptLines(con);
}

}  // namespace quintok
