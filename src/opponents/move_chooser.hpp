#pragma once
// The two decisions of a turn, whoever makes them: which dice to roll again after
// the first and the second roll, and which box to fill after the third.

#include "state/game_state.hpp"

namespace quintok {

class MoveChooser {
  public:
    virtual ~MoveChooser() = default;

    // False while the chooser still prepares what it decides by.
    virtual bool Ready() const { return true; }
    // After roll 1 or 2 (state.RollCount) of the player's turn: bit n - 1 set for
    // every die n to roll again, 0 to keep all five. The faces are those of
    // state.Dice, whichever dice are toggled at the moment.
    virtual int ChooseReroll(const GameState& state, int player) = 0;
    // After the third roll: one of the player's open boxes, 1 to 13.
    virtual int ChooseBox(const GameState& state, int player) = 0;
};

}  // namespace quintok
