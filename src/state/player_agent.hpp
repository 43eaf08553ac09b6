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
    // A "Press any key" wait at the end of a game that no person plays: it ends
    // by itself after a while, or earlier on any key.
    virtual void WaitAnyKey(Game& game) = 0;
};

}  // namespace quintok
