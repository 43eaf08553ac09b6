#pragma once
// The best move at a moment of a turn, and what any other move is worth: one step
// of look-ahead over the table. Values are the expected points still to come for
// the player, this turn's entry included; add PointsOnCard for the expected final
// total.

#include <memory>

#include "strategy/strategy_table.hpp"

namespace quintok {

// bit n - 1 set: die n is rolled again; 0 keeps all five.
struct RerollChoice {
    int reroll = 0;
    double value = 0.0;
};

struct BoxChoice {
    int box = 0;
    double value = 0.0;
};

class TurnLookahead {
  public:
    // rolls_left: 2 after the first roll, 1 after the second, 0 after the third
    // (then only the boxes are asked for).
    TurnLookahead(const StrategyTable& table, CardState card, int rolls_left);

    // Toggled dice count by their face.
    double RerollValue(const DiceValues& dice, int reroll) const;
    // Of equal choices, the one rolling fewest dice (keep-all first).
    RerollChoice BestReroll(const DiceValues& dice) const;

    // Only open boxes; of equal choices the first on the card.
    double BoxValue(const DiceValues& dice, int box) const;
    BoxChoice BestBox(const DiceValues& dice) const;

  private:
    const StrategyTable& table_;
    CardState card_;
    int rolls_left_;
    std::unique_ptr<TurnStages<1>> stages_;
};

}  // namespace quintok
