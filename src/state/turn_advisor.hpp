#pragma once
// What the phases of a turn tell an advisor beside the game (the coach), when one
// is installed: the keys they leave to it and the decisions made. Without one the
// phases behave as they always have.

#include <functional>

namespace quintok {

struct Game;

class TurnAdvisor {
  public:
    virtual ~TurnAdvisor() = default;

    // H after the first or second roll: shows the best move until the next key,
    // which it reads, and leaves the screen as it was.
    virtual void HintBetweenRolls(Game& game) = 0;
    // H in the scoring phase: calls move_cursor with the best box once it is known
    // and shows the expected total until the next key, which it reads.
    virtual void HintBeforeEntry(Game& game, const std::function<void(int box)>& move_cursor) = 0;
    // R: the toggled dice are about to be rolled.
    virtual void RollChosen(Game& game) = 0;
    // Enter: the box is about to be written.
    virtual void BoxChosen(Game& game, int box) = 0;
    // After the results table of a game played to its end.
    virtual void GameFinished(Game& game) = 0;
};

}  // namespace quintok
