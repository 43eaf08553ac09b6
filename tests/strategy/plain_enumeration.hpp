#pragma once
// The engine's values by plain enumeration, written apart from the engine: every set
// of dice to roll again and every ordered outcome of those dice, the rules written
// from their words over ScoreCategory. Slow, so only for cards of a few open boxes.

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "scoring/score_rules.hpp"
#include "state/game_state.hpp"

namespace quintok {

// The expected value of a card. Only the hands after a roll are remembered, by their
// faces in any order, so that a few small cards take well under a second.
class BruteForce {
  public:
    double CardValue(int open, int upper) {
        if (open == 0) return 0.0;
        if ((open & 63) == 0) upper = 0;  // with no upper box open the sum no longer counts
        const auto key = std::make_pair(open, upper);
        if (const auto found = cards_.find(key); found != cards_.end()) return found->second;
        Memo& memo = MemoOf(open, upper);
        double total = 0.0;
        DiceValues dice{};
        for (int roll = 0; roll < 7776; ++roll) {
            for (int n = 1, rest = roll; n <= 5; ++n, rest /= 6) dice[n] = rest % 6 + 1;
            total += AfterRoll(dice, 2, memo, open, upper);
        }
        return cards_[key] = total / 7776.0;
    }

    // What rolling the dice in reroll (bit n - 1 for die n) again is worth, with
    // rolls_left rolls still to come before this one (1 after the second roll, 2
    // after the first), every later choice the best: the average over every
    // ordered outcome of the dice thrown.
    double RerollValue(int open, int upper, const DiceValues& dice, int rolls_left, int reroll) {
        if ((open & 63) == 0) upper = 0;
        return AverageOverOutcomes(dice, rolls_left, reroll, MemoOf(open, upper), open, upper);
    }

  private:
    using Memo = std::vector<std::vector<double>>;  // by rolls left, then by HandKey

    static constexpr int BoxBit(int box) { return 1 << (box - 1); }

    // The hands already valued for a card, which hold whichever way it is asked.
    Memo& MemoOf(int open, int upper) {
        auto [place, fresh] = memos_.try_emplace({open, upper});
        if (fresh) place->second.assign(3, std::vector<double>(46656, -1.0));
        return place->second;
    }

    // The same number for the same faces in any order: the count of each face as a
    // digit in base 6.
    static int HandKey(const DiceValues& dice) {
        static constexpr int kDigit[] = {0, 1, 6, 36, 216, 1296, 7776};
        int key = 0;
        for (int n = 1; n <= 5; ++n) key += kDigit[dice[n]];
        return key;
    }

    // Points of entering the dice in the box: its score; 100 more for five of a kind
    // anywhere but the Quintok box; 35 when the upper boxes reach 63.
    static int Points(int box, const DiceValues& dice, int upper) {
        int points = ScoreCategory(box, dice);
        const bool five_of_a_kind = std::count(dice.begin() + 1, dice.end(), dice[1]) == 5;
        if (five_of_a_kind && box != slot::kQuintok) points += 100;
        if (box <= 6 && upper < 63 && upper + ScoreCategory(box, dice) >= 63) points += 35;
        return points;
    }

    double AfterRoll(const DiceValues& dice, int rolls_left, Memo& memo, int open, int upper) {
        double& remembered = memo[rolls_left][HandKey(dice)];
        if (remembered >= 0.0) return remembered;
        double best = -1.0;
        if (rolls_left == 0) {
            for (int box = 1; box <= 13; ++box) {
                if ((open & BoxBit(box)) == 0) continue;
                const int new_upper =
                    box <= 6 ? std::min(63, upper + ScoreCategory(box, dice)) : upper;
                const double later = CardValue(open & ~BoxBit(box), new_upper);
                best = std::max(best, Points(box, dice, upper) + later);
            }
        } else {
            for (int reroll = 0; reroll < 32; ++reroll)
                best = std::max(best,
                                AverageOverOutcomes(dice, rolls_left, reroll, memo, open, upper));
        }
        return remembered = best;
    }

    double AverageOverOutcomes(const DiceValues& dice, int rolls_left, int reroll, Memo& memo,
                               int open, int upper) {
        int thrown[5];
        int count = 0;
        for (int n = 1; n <= 5; ++n)
            if ((reroll >> (n - 1) & 1) != 0) thrown[count++] = n;
        int outcomes = 1;
        for (int c = 0; c < count; ++c) outcomes *= 6;
        double total = 0.0;
        for (int outcome = 0; outcome < outcomes; ++outcome) {
            DiceValues next = dice;
            for (int c = 0, rest = outcome; c < count; ++c, rest /= 6)
                next[thrown[c]] = rest % 6 + 1;
            total += AfterRoll(next, rolls_left - 1, memo, open, upper);
        }
        return total / outcomes;
    }

    std::map<std::pair<int, int>, double> cards_;
    std::map<std::pair<int, int>, Memo> memos_;
};

}  // namespace quintok
