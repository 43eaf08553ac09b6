/*
 * Runs the turn between rolls: takes a key from the agent or the person, acts on it and loops
 * until R. R just returns, after telling the advisor if there is one; the dice are not rolled
 * here.
 */
#include "dice/roll_phase.hpp"

#include "console/command_bar.hpp"
#include "console/prompts.hpp"
#include "dice/dice.hpp"
#include "scoring/suggestions.hpp"
#include "screens/boss_screen.hpp"
#include "state/leaving_game.hpp"

namespace quintok {

namespace {

constexpr Command kRollCommands[] = {
    {22, 1, "1-5", " Toggle Die"}, {22, 21, "S", "uggest Scores"}, {23, 1, "R", "oll Toggled Dice"},
    {23, 21, "B", "oss Key"},      {24, 1, "Q", "uit Game"},
};

}  // namespace

void DrawRollCommandBar(Console& con) {
    DrawCommandBar(con, kRollCommands);
}

void RollPhaseCommands(Game& game) {
    for (;;) {
        PlayerAgent* const agent = TurnAgent(game);
        // H is accepted from a person only with an advisor set, since its case calls the advisor.
        const Key key =
            agent != nullptr
                ? agent->NextRollKey(game)
                : GetKeyFrom(game.con, game.advisor != nullptr ? "12345BQRSH" : "12345BQRS", false);
        switch (key[0]) {
            case 'R':
                if (game.advisor != nullptr) game.advisor->RollChosen(game);
                return;
            case 'H':
                game.advisor->HintBetweenRolls(game);
                break;
            case 'B':
                BossScreen(game.con);
                break;
            case 'Q': {
                AskToLeaveGame(game);
                DrawRollCommandBar(game.con);
                break;
            }
            case 'S':
                // Toggled dice are stored negative; this makes them positive before the
                // suggestions are shown.
                UntoggleAllDice(game);
                ShowSuggestions(game);
                break;
            default:
                // The digit becomes the die number: '3' - '0' is 3.
                ToggleDie(game, key[0] - '0');
                break;
        }
    }
}

}  // namespace quintok
