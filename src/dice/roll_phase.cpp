#include "dice/roll_phase.hpp"

#include "console/prompts.hpp"
#include "dice/dice.hpp"
#include "state/leaving_game.hpp"
#include "scoring/suggestions.hpp"
#include "screens/boss_screen.hpp"

namespace quintok {

void DrawRollCommandBar(Console& con) {
    ClearPromptLines(con);
    con.PrintAt(22, 1, 14, "1-5");
    con.PrintAt(22, 5, 15, "Toggle Die");
    con.PrintAt(22, 21, 14, "S");
    con.PrintAt(22, 22, 15, "uggest Scores");
    con.PrintAt(23, 1, 14, "R");
    con.PrintAt(23, 2, 15, "oll Toggled Dice");
    con.PrintAt(23, 21, 14, "B");
    con.PrintAt(23, 22, 15, "oss Key");
    con.PrintAt(24, 1, 14, "Q");
    con.PrintAt(24, 2, 15, "uit Game");
}

void RollPhaseCommands(Game& game) {
    for (;;) {
        PlayerAgent* const agent = TurnAgent(game);
        const Key key = agent != nullptr ? agent->NextRollKey(game) : GetKeyFrom(game.con, "12345BQRS", false);
        switch (key[0]) {
            case 'R': return;
            case 'B': BossScreen(game.con); break;
            case 'Q': {
                AskToLeaveGame(game);
                DrawRollCommandBar(game.con);
                break;
            }
            case 'S':
                UntoggleAllDice(game);
                ShowSuggestions(game);
                break;
            default: ToggleDie(game, key[0] - '0'); break;
        }
    }
}

}  // namespace quintok
