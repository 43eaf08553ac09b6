#pragma once
// The five dice of a turn: rolling, toggling and holding them again.

#include "state/dice_values.hpp"
#include "state/game.hpp"

namespace quintok {

// One roll: labels, every toggled die rolled and drawn, command bar, roll number.
void RollDice(Game& game);
// The same in two steps, so that the dice can be saved as soon as they have
// fallen and before their clicks are heard: the faces all five dice will show (the
// toggled ones drawn from the generator in die order), then the roll that shows them.
DiceValues DecideRoll(Game& game);
void RollDice(Game& game, const DiceValues& faces);
// The dice as they lie, without a roll: labels, dice, command bar, roll number.
void ShowDice(Game& game);
// "Roll #" and the digit of RollCount at row 24, column 21.
void ShowRollNumber(Game& game);
void ToggleDie(Game& game, int die);
void UntoggleAllDice(Game& game);

}  // namespace quintok
