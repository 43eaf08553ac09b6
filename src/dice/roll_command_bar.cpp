/*
 * Draws the between-rolls bar for whoever holds the turn: a playing notice with the player's
 * initials when an agent plays, the key commands otherwise. The take-back command is added in both
 * cases when it is ready.
 */
#include "dice/roll_command_bar.hpp"

#include "console/command_bar.hpp"
#include "console/prompts.hpp"

namespace quintok {

namespace {

constexpr Command kRollCommands[] = {
    {22, 1, "1-5", " Toggle Die"}, {22, 21, "S", "uggest Scores"}, {23, 1, "R", "oll Toggled Dice"},
    {23, 21, "B", "oss Key"},      {24, 1, "Q", "uit Game"},
};

}  // namespace

void DrawRollCommandBar(Console& con, bool with_hint) {
    DrawCommandBar(con, kRollCommands);
    if (with_hint) DrawCommandBar(con, std::span(&kHintCommand, 1), false);
    // Comes last because it describes what was just drawn.
    OpenPrompt(con, Prompt::kToggleDice);
}

void DrawRollBarOfTurn(Game& game) {
    if (TurnAgent(game) != nullptr)
        DrawPlayingPrompt(game.con, game.state.PlayerInitials[game.state.CurrentPlayer]);
    else
        DrawRollCommandBar(game.con, game.hint_on_bars);
    if (game.take_back_ready) DrawCommandBar(game.con, std::span(&kTakeBackCommand, 1), false);
}

}  // namespace quintok
