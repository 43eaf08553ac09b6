#pragma once
// What a click or tap on the screen means: the keys it stands for, read from what
// the screens published about the cells they drew (console/cell_meaning.hpp), never
// from their words or colours. Keys stay the whole interface; the pointer only
// sends them.

#include <vector>

#include "console/keys.hpp"
#include "state/game.hpp"

namespace quintok {

// The keys for a click on cell (row, column), 1-based; none where the click means
// nothing. A die toggles it between rolls; a word of a command bar, of the Quit /
// Restart / Continue question or of [Y/N] is its key; "Press any key" takes a
// space; an open box of the card in the scoring phase moves the cursor there, and
// a click on the box under the cursor enters it; Esc, F3 and F1 named on the boss
// screen's bar and on the title are those keys.
std::vector<Key> KeysForClick(const Game& game, int row, int column);

}  // namespace quintok
