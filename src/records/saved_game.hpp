#pragma once
// The game in progress as it is saved after every decision: the record of the game
// so far (the same text and the same checks as the record file), with one more
// header line for the dice that lie on the table when a roll has been thrown and
// not yet decided on:
//
//     lying 2 3 3 5 2 6      (roll 2 thrown; the five dice as they lie)
//     toggled 1 4            (dice 1 and 4 toggled to be thrown again)
//
// Without `lying` the next turn begins; without `toggled` no die is toggled. A
// reader that knows no `toggled` skips it, as any header line it does not know:
// the dice are then all held. Whatever no game could reach is refused.

#include <string>
#include <string_view>
#include <variant>

#include "records/record_format.hpp"
#include "state/game_state.hpp"

namespace quintok {

struct SavedGame {
    GameRecord record;  // no totals; no `lying` or `toggled` among its other header lines
    // The roll (1 to 3) whose dice lie on the table, or 0 when the turn of
    // next_player has not begun.
    int rolled = 0;
    DiceValues lying{};  // dice 1 to 5; negative, as the game holds it, a die toggled
    int next_player = 1;
    int round = 1;  // of the player on turn
};

std::string FormatSavedGame(const GameRecord& record, int rolled, const DiceValues& lying);

// The saved game, or the first line refused. A finished game (every box filled)
// is read too: its record has its totals, for the record file.
std::variant<SavedGame, RecordError> ReadSavedGame(std::string_view text);

}  // namespace quintok
