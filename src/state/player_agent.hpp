#pragma once
// A player who is not at the keyboard. The roll and the scoring phase take the
// keys of such a player's turn from its agent instead of the keyboard, so that it
// plays through the same commands, sounds and screens as a person.

#include "console/keys.hpp"

namespace quintok {

struct Game;

class PlayerAgent {
  public:
    virtual ~PlayerAgent() = default;

    // The next command of the roll phase for the current player, upper-cased, one
    // of "12345BQRS". B and Q may come from a person watching.
    virtual Key NextRollKey(Game& game) = 0;
    // The next key of the scoring phase; cursor is the box under the cursor.
    virtual Key NextScoringKey(Game& game, int cursor) = 0;
    // The seconds between two of its steps; the screens it passes without a key
    // (its initials, the ends of a game that no person plays) are held for a few.
    virtual double StepSeconds() const = 0;
};

}  // namespace quintok
