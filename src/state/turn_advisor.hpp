#pragma once
// What the phases of a turn tell the advisor beside every game (the coach): the
// keys they leave to it and the decisions made.

#include <functional>

#include "console/keys.hpp"

namespace quintok {

struct Game;

// The moment of a turn at which a phase waits for the player's key.
struct TurnMoment {
    // The box under the scoring phase's cursor; 0 between rolls.
    int cursor = 0;
    // Moves the scoring phase's cursor to a box.
    std::function<void(int box)> move_cursor;
    // Whether a key is a command of the phase other than H: one that changes
    // something. Other keys are dropped by the phase.
    std::function<bool(const Key&)> acts;
};

class TurnAdvisor {
  public:
    virtual ~TurnAdvisor() = default;

    // H: shows the best move for the moment (in the scoring phase by moving the
    // cursor to the best box) until the next key, and puts the screen back. Returns
    // that key for the phase to act on as if no hint had been shown; empty when it
    // was the hint's own (H again, or Esc).
    virtual Key Hint(Game& game, const TurnMoment& moment) = 0;
    // Whether a scoring hint shows its box under the cursor, away from the player's
    // own: a click cannot then be read from where the cursor stands.
    virtual bool HintMovedTheCursor() const = 0;
    // The phase's wait for a key. Meanwhile the advisor shows what has become
    // ready: a hint asked for before it could be worked out, when nothing has
    // changed since, and the cost of decisions made before its table was ready.
    virtual Key WaitForKey(Game& game, const TurnMoment& moment) = 0;
    // A player's turn begins, before its first roll.
    virtual void TurnBegins(Game& game) = 0;
    // R: the toggled dice are about to be rolled. False when the player, asked
    // first, chose to think again: nothing is rolled and the phase goes on.
    virtual bool RollChosen(Game& game) = 0;
    // Enter: the box is about to be written. False as for RollChosen: nothing is
    // entered and the cursor stays.
    virtual bool BoxChosen(Game& game, int box) = 0;
    // U in practice: the last decision of the player on turn is taken back.
    virtual void DecisionTakenBack(Game& game) = 0;
    // After the results table of a game played to its end.
    virtual void GameFinished(Game& game) = 0;
};

}  // namespace quintok
