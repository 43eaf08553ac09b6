#pragma once
// The game in progress as it is saved after every decision: the record of the game
// so far (the same text and the same checks as the record file), with one more
// header line for the dice that lie on the table when a roll has been thrown and
// not yet decided on:
//
//     lying 2 3 3 5 2 6      (roll 2 thrown; the five dice as they lie)
//
// Without it the next turn begins. Whatever no game could reach is refused.

#include <string>
#include <string_view>
#include <variant>

#include "records/record_format.hpp"
#include "state/game_state.hpp"

namespace quintok {

struct SavedGame {
    GameRecord record;  // no totals; no `lying` line among its other header lines
    // The roll (1 to 3) whose dice lie on the table, or 0 when the turn of
    // next_player has not begun.
    int rolled = 0;
    DiceValues lying{};  // dice 1 to 5, all held
    int next_player = 1;
    int round = 1;  // of the player on turn
};

std::string FormatSavedGame(const GameRecord& record, int rolled, const DiceValues& lying);

// The saved game, or the first line refused. A finished game (every box filled)
// is read too: its record has its totals, for the record file.
std::variant<SavedGame, RecordError> ReadSavedGame(std::string_view text);

}  // namespace quintok
