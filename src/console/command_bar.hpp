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

// Blanks the prompt area and draws the commands in the current background.
void DrawCommandBar(Console& con, std::span<const Command> commands);

}  // namespace quintok
