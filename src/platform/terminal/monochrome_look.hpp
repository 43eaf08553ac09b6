#pragma once
// How a cell is shown on a terminal without colours (vt100, vt220). On a colour
// terminal the colours tell the states of the game; here the attributes that such a
// terminal has tell them, read from what the screens said the cells mean
// (console/cell_meaning.hpp) and not from their colours:
//
// - Reverse video for a held die and the scoring cursor, never for a toggled die.
// - Underline for the scoring cursor, which reverse alone would not tell from the
//   red Quintok suggestion, and for the card's name of the player on turn.
// - Any other cell is reversed when its background is of the other kind than the
//   screen's ground (the colour it was cleared to, its border): the plain kind is
//   black, blue and light grey (the play area, the card), the marking kind the rest
//   (the Quintok suggestion, the player on turn under the dice). So the results
//   table on red and the high-score table on magenta stay plain, and the places won
//   there, on blue, are reversed. The blink flag is underlined once it shows bright
//   backgrounds, which such a terminal does not have.
// - Bold for a bright foreground; blink for the blink flag while it blinks.
//
// Pure, so that every state is checked in tests with cells of real game screens.

#include "console/screen.hpp"

namespace quintok::terminal {

struct MonochromeLook {
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    bool blink = false;
    friend constexpr bool operator==(const MonochromeLook&, const MonochromeLook&) = default;
};

// `ground`: the screen's border colour, 0 to 15.
MonochromeLook MonochromeLookOf(const Cell& cell, bool bright_backgrounds, int ground);

}  // namespace quintok::terminal
