#pragma once
// The record of the game being played: its players as they sit, then each decision
// as it is made, and at the end the block that the game's history keeps.

#include "state/game.hpp"

namespace quintok {

// A new record once the players' initials are known.
void BeginRecord(Game& game);
// R after roll 1 or 2: the dice held are the ones kept.
void RecordKeep(Game& game);
// The box the current player has just entered.
void RecordEntry(Game& game, int box);
// U in practice: the last decision is taken back, and is no part of the game.
void ForgetLastDecision(Game& game);
// The game played to its end: its saved state removed, the totals, and the
// block handed to the history.
void FinishRecord(Game& game);

}  // namespace quintok
