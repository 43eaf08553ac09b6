#pragma once
// The game in progress, saved after every decision so that a game killed in any
// way but Quit or Restart can be continued at the next start, exactly where its
// last decision left it, with the dice that had fallen.

#include "state/game.hpp"

namespace quintok {

// Saves the game as it stands: with `rolled` the roll just thrown and the faces of
// its dice, before they are shown; without, the next turn to begin. The screen is
// shown first, as it stands: the save may wait for the disk.
void SaveGameInProgress(Game& game, int rolled = 0, const DiceValues& lying = {});
// The game in progress is over (its end, Quit, Restart): its saved state goes.
void ForgetSavedGame(Game& game);

// At the title, where the player count would be asked: each unfinished game in
// turn, newest first, "continue it? [Y/N]". Y plays that game on from where it was
// saved and never returns; N or Esc drops it. A saved state that cannot be read is
// set aside with a line on the title. Returns when no game was continued.
void OfferUnfinishedGames(Game& game);

}  // namespace quintok
