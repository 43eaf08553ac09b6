#include "phases/roll_phase.hpp"

#include "console/prompts.hpp"
#include "dice/dice.hpp"
#include "dice/roll_command_bar.hpp"
#include "phases/leaving_game.hpp"
#include "phases/suggestions.hpp"
#include "screens/boss_screen.hpp"

namespace quintok {

void RollPhaseCommands(Game& game) {
    for (;;) {
        PlayerAgent* const agent = TurnAgent(game);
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
                UntoggleAllDice(game);
                ShowSuggestions(game);
                break;
            default:
                ToggleDie(game, key[0] - '0');
                break;
        }
    }
}

}  // namespace quintok
