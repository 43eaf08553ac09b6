#pragma once
// Take-back in practice: the moments at which a player's decisions began, the
// screen and the state of each, so that U puts back the one before the last
// decision exactly as it was.

#include <vector>

#include "state/game.hpp"

namespace quintok {

class TakeBack {
  public:
    // A phase of the player on turn begins (after each roll). Moments of another
    // player, or of turns before the last one, are forgotten: in a game of one
    // the entry that ended the last turn can be taken back from the next one.
    void Remember(const Game& game);
    // U: puts back the moment before the one now and returns true, or returns
    // false at the first moment there is (nothing is changed then).
    bool GoBack(Game& game);
    void Clear() { moments_.clear(); }

  private:
    struct Moment {
        GameState state;
        Screen screen;
        int turn;  // the boxes the player had filled: one more each turn
    };
    std::vector<Moment> moments_;
};

// The faces of a practice game's dice: the same for the same die in the same roll
// of the same turn, so that a roll taken back is no new chance.
int PracticeFace(unsigned long long seed, int player, int turn, int roll, int die);

}  // namespace quintok
