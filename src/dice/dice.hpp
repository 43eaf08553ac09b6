#pragma once
// The five dice of a turn: rolling, toggling and holding them again.

#include "state/dice_values.hpp"
#include "state/game.hpp"

namespace quintok {

// One roll: labels, every toggled die rolled and drawn, command bar, roll number.
void RollDice(Game& game);
void RollOneDie(Game& game, int die);
// "Roll #" and the digit of RollCount at row 24, column 21.
void ShowRollNumber(Game& game);
void ToggleDie(Game& game, int die);
void UntoggleAllDice(Game& game);

}  // namespace quintok
