/*
 * Runs one turn's commands between two rolls, looping until a roll is accepted or a take-back is
 * asked for. A key comes from the turn's agent if there is one, else from the key that closed a
 * hint, else from a wait in the advisor. The last two pass through a filter that yields an empty
 * key for what the phase drops, while an agent's key is used as it comes.
 */
#include "phases/roll_phase.hpp"

#include <string_view>
#include <utility>

#include "console/prompts.hpp"
#include "dice/dice.hpp"
#include "dice/roll_command_bar.hpp"
#include "phases/leaving_game.hpp"
#include "phases/suggestions.hpp"
#include "screens/boss_screen.hpp"

namespace quintok {

namespace {

constexpr std::string_view kRollKeys = "12345BQRS";

// The command a key gives, upper-cased, from kRollKeys, H for the coach and U when
// a decision can be taken back; empty for a key the phase drops.
Key RollCommand(const Game& game, const Key& key) {
    if (key.size() != 1) return {};
    const char command = UpperCase(key[0]);
    if (kRollKeys.find(command) == std::string_view::npos && command != 'H' &&
        !(command == 'U' && game.take_back_ready))
        return {};
    return Key(1, command);
}

}  // namespace

void RollPhaseCommands(Game& game) {
    TurnMoment moment;
    moment.acts = [&game](const Key& key) {
        // H is left out here although the loop below acts on it.
        const Key command = RollCommand(game, key);
        return !command.empty() && command != "H";
    };
    Key handed_back;  // the key that closed a hint, to be acted on
    for (;;) {
        PlayerAgent* const agent = TurnAgent(game);
        Key key;
        if (agent != nullptr)
            key = agent->NextRollKey(game);
        else if (!handed_back.empty())
            key = RollCommand(game, std::exchange(handed_back, {}));
        else
            key = RollCommand(game, game.advisor->WaitForKey(game, moment));
        if (key.empty()) continue;
        switch (key[0]) {
            case 'R':
                // A refused roll leaves the switch but not the loop, so another command is read.
                if (!game.advisor->RollChosen(game)) break;
                return;
            case 'H':
                handed_back = game.advisor->Hint(game, moment);
                break;
            case 'U':
                // R returns from here too; this flag is what tells the two apart.
                game.take_back_asked = true;
                return;
            case 'B':
                BossScreen(game.con);
                break;
            case 'Q': {
                AskToLeaveGame(game);
                DrawRollBarOfTurn(game);
                break;
            }
            case 'S':
                UntoggleAllDice(game);
                if (game.dice_toggled) game.dice_toggled();
                ShowSuggestions(game);
                break;
            default:
                // The filter lets through the digits 1 to 5 alone, so '3' - '0' gives die 3.
                ToggleDie(game, key[0] - '0');
                if (game.dice_toggled) game.dice_toggled();
                break;
        }
    }
}

}  // namespace quintok
