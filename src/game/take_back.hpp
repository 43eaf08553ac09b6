#pragma once
// Take-back in practice: the moments at which a player's decisions began, the
// screen and the state of each, so that U puts back the one before the last
// decision exactly as it was.

#include <vector>

#include "state/game.hpp"

namespace quintok {

class TakeBack {
  public:
    // A phase of a person's turn begins (after each roll), or the last card has
    // just been filled. The moments kept are this turn's and those of the turn
    // just before in play order: an entry can be taken back until the next player
    // acts. A computer's turn keeps none, so the entry before it stands.
    void Remember(const Game& game);
    // Whether U will have a moment to go back to once the moment the game is at
    // now is remembered.
    bool CanGoBackFrom(const Game& game) const;
    // U: puts back the moment before the one now and returns true, or returns
    // false at the first moment there is (nothing is changed then).
    bool GoBack(Game& game);
    void Clear() { moments_.clear(); }

  private:
    struct Moment {
        GameState state;
        Screen screen;
        int turn;  // turns played before it in the game; the game's end counts as one
    };
    std::vector<Moment> moments_;
};

// The faces of a practice game's dice: the same for the same die in the same roll
// of the same turn, so that a roll taken back is no new chance.
int PracticeFace(unsigned long long seed, int player, int turn, int roll, int die);

}  // namespace quintok
