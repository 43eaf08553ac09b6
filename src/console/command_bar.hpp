#pragma once
// The command bars of the prompt area: each command's key in yellow, the rest of
// its name in bright white right after it.

#include <span>
#include <string_view>

#include "console/console.hpp"

namespace quintok {

struct Command {
    int row;
    int column;
    std::string_view key;
    // Printed right after the key; a leading space sets it apart, on the same blank
    // that the cleared area holds there.
    std::string_view rest;
};

// Blanks the prompt area, unless told not to, and draws the commands in the
// current background.
void DrawCommandBar(Console& con, std::span<const Command> commands, bool clear_first = true);

// The coach's hint, which both phases' bars name when the program offers it: on
// row 24 between "Quit Game" and the roll number, cells both bars leave blank.
inline constexpr Command kHintCommand{24, 12, "H", "int"};

// U in a practice game, whenever there is something to take back: on row 24 after
// the roll number, cells both bars leave blank.
inline constexpr Command kTakeBackCommand{24, 30, "U", "ndo"};
inline constexpr int kTakeBackCommandWidth = 4;

// The prompt area while the computer plays a turn: who plays, and the key a person
// watching may press, in place of the commands it would ignore.
void DrawPlayingPrompt(Console& con, std::string_view initials);

}  // namespace quintok
