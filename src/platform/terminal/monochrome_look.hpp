#pragma once
// How a cell is shown on a terminal without colours (vt100, vt220). On a colour
// terminal the colours tell the states of the game: a held die is red and a
// toggled one black, the scoring cursor is a magenta bar, the player on turn is
// bright white on the grey card, a suggestion is bright white on blue and the
// Quintok suggestion white on red, the places won in the high-score table are
// blue on magenta. Here the attributes that such a terminal has tell them:
//
// - Reverse video for a background of the other kind than the screen's ground
//   (the colour it was cleared to, its border). The plain kind is black, blue
//   and light grey: the play area, a toggled die, the card. The marking kind is
//   the rest: a held die, the cursor, the Quintok suggestion. So the results
//   table on red and the high-score table on magenta stay plain, and the places
//   won there, on blue, are reversed.
// - Underline for the scoring cursor (magenta where magenta is not the ground),
//   which reverse alone would not tell from the red Quintok suggestion; for a
//   bright foreground on light grey: the player on turn, on a card whose every
//   other text is black; and for the blink flag once it shows bright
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
MonochromeLook MonochromeLookOf(Attribute attribute, bool bright_backgrounds, int ground);

}  // namespace quintok::terminal
