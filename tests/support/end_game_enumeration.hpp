#pragma once
// Best play over the last few boxes of a card by plain enumeration: every set of
// dice to roll again and every ordered outcome of those dice, with the rules
// written a second time (expected_scores.hpp). Nothing of the engine or of the
// game's scoring code is used, so that the engine's and the coach's numbers can be
// checked against it; a card with two open boxes takes a fraction of a second.
// Its loops live in their own file, compiled optimised in every build.

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "state/game_state.hpp"

namespace quintok::testing {

class EndGameEnumeration {
  public:
    static constexpr int Box(int box) { return 1 << (box - 1); }

    // open: bit b - 1 for each open box b; upper: the sum of the filled upper boxes.
    EndGameEnumeration(int open, int upper) : open_(open), upper_(std::min(upper, 63)) {}

    // Expected points still to come before the first roll of a turn.
    double CardValue() { return CardValue(open_, upper_); }
    // The value of rolling again the dice in reroll (bit n - 1 for die n) with
    // rolls_left rolls left (2 after the first roll, 1 after the second): the average,
    // over every ordered outcome of the dice thrown, of the best play after it.
    double RerollValue(const DiceValues& dice, int reroll, int rolls_left) {
        return RerollValue(dice, reroll, rolls_left, open_, upper_);
    }
    double BestRerollValue(const DiceValues& dice, int rolls_left) {
        return AfterRoll(dice, rolls_left, open_, upper_);
    }
    // The points the entry earns now and the value of the card left.
    double EntryValue(const DiceValues& dice, int box) {
        return EntryValue(dice, box, open_, upper_);
    }
    double BestEntryValue(const DiceValues& dice) { return AfterRoll(dice, 0, open_, upper_); }

  private:
    using Memo = std::vector<std::vector<double>>;  // by rolls left, then by HandKey

    Memo& MemoOf(int open, int upper);
    double CardValue(int open, int upper);
    double EntryValue(const DiceValues& dice, int box, int open, int upper);
    double RerollValue(const DiceValues& dice, int reroll, int rolls_left, int open, int upper);
    // The value of the dice just seen with rolls_left rolls left, played best.
    double AfterRoll(const DiceValues& dice, int rolls_left, int open, int upper);

    int open_;
    int upper_;
    std::map<std::pair<int, int>, Memo> memos_;
    std::map<std::pair<int, int>, double> cards_;
};

}  // namespace quintok::testing
