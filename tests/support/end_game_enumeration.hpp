#pragma once
// Best play over the last few boxes of a card by plain enumeration: every set of
// dice to roll again and every ordered outcome of those dice, with the rules
// written a second time (expected_scores.hpp). Nothing of the engine or of the
// game's scoring code is used, so that the coach's numbers can be checked against
// it; a card with two open boxes takes a fraction of a second.

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "support/expected_scores.hpp"

namespace quintok::testing {

class EndGameEnumeration {
  public:
    static constexpr int Box(int box) { return 1 << (box - 1); }

    // open: bit b - 1 for each open box b; upper: the sum of the filled upper boxes.
    EndGameEnumeration(int open, int upper) : open_(open), upper_(std::min(upper, 63)) {}

    // Expected points still to come before the first roll of a turn.
    double CardValue() { return CardValue(open_, upper_); }
    // The value of rolling again the dice in reroll (bit n - 1 for die n) with
    // rolls_left rolls left (2 after the first roll, 1 after the second).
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

    // The same number for the same faces in any order: the count of each face as a
    // digit in base 6.
    static int HandKey(const DiceValues& dice) {
        static constexpr int kDigit[] = {0, 1, 6, 36, 216, 1296, 7776};
        int key = 0;
        for (int n = 1; n <= 5; ++n) key += kDigit[dice[n]];
        return key;
    }

    Memo& MemoOf(int open, int upper) {
        if ((open & 63) == 0) upper = 0;  // with no upper box open the sum no longer counts
        auto [found, fresh] = memos_.try_emplace({open, upper});
        if (fresh) found->second.assign(3, std::vector<double>(46656, -1.0));
        return found->second;
    }

    double CardValue(int open, int upper) {
        if (open == 0) return 0.0;
        if ((open & 63) == 0) upper = 0;
        const auto key = std::make_pair(open, upper);
        if (const auto found = cards_.find(key); found != cards_.end()) return found->second;
        double total = 0.0;
        DiceValues dice{};
        for (int roll = 0; roll < 7776; ++roll) {
            for (int n = 1, rest = roll; n <= 5; ++n, rest /= 6) dice[n] = rest % 6 + 1;
            total += AfterRoll(dice, 2, open, upper);
        }
        return cards_[key] = total / 7776.0;
    }

    double EntryValue(const DiceValues& dice, int box, int open, int upper) {
        const int score = ExpectedScore(box, dice);
        int points = score;
        if (ExpectedScore(slot::kQuintokBonus, dice) == 100 && box != slot::kQuintok) points += 100;
        int new_upper = upper;
        if (box <= 6) {
            if (upper < 63 && upper + score >= 63) points += 35;
            new_upper = std::min(63, upper + score);
        }
        return points + CardValue(open & ~Box(box), new_upper);
    }

    double RerollValue(const DiceValues& dice, int reroll, int rolls_left, int open, int upper) {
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
            total += AfterRoll(next, rolls_left - 1, open, upper);
        }
        return total / outcomes;
    }

    // The value of the dice just seen with rolls_left rolls left, played best.
    double AfterRoll(const DiceValues& dice, int rolls_left, int open, int upper) {
        double& remembered = MemoOf(open, upper)[rolls_left][HandKey(dice)];
        if (remembered >= 0.0) return remembered;
        double best = -1.0;
        if (rolls_left == 0) {
            for (int box = 1; box <= 13; ++box)
                if ((open & Box(box)) != 0)
                    best = std::max(best, EntryValue(dice, box, open, upper));
        } else {
            for (int reroll = 0; reroll < 32; ++reroll)
                best = std::max(best, RerollValue(dice, reroll, rolls_left, open, upper));
        }
        return remembered = best;
    }

    int open_;
    int upper_;
    std::map<std::pair<int, int>, Memo> memos_;
    std::map<std::pair<int, int>, double> cards_;
};

}  // namespace quintok::testing
