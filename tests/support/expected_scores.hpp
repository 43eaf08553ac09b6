#pragma once
// The scoring rules stated a second time, independently of the code under test:
// the points of a box from the counts of each face and the set of distinct faces,
// and a player's column as entries fill it.

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "state/game_state.hpp"

namespace quintok::testing {

inline int ExpectedScore(int category, const DiceValues& dice) {
    std::array<int, 7> count{};
    int sum = 0;
    for (int n = 1; n <= 5; ++n) {
        ++count[dice[n]];
        sum += dice[n];
    }
    const int most = *std::max_element(count.begin(), count.end());
    std::vector<int> counts(count.begin() + 1, count.end());
    std::sort(counts.rbegin(), counts.rend());
    const std::set<int> faces(dice.begin() + 1, dice.end());
    auto has_run = [&](int from, int length) {
        for (int v = from; v < from + length; ++v)
            if (!faces.count(v)) return false;
        return true;
    };
    switch (category) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            return category * count[category];
        case 7:
            return most >= 3 ? sum : 0;
        case 8:
            return most >= 4 ? sum : 0;
        case 9:
            return (counts[0] == 3 && counts[1] == 2) || most == 5 ? 25 : 0;
        case 10:
            return has_run(1, 4) || has_run(2, 4) || has_run(3, 4) ? 30 : 0;
        case 11:
            return has_run(1, 5) || has_run(2, 5) ? 40 : 0;
        case 12:
            return most == 5 ? 50 : 0;
        case 13:
            return sum;
        case 14:
            return most == 5 ? 100 : 0;
        default:
            return 0;
    }
}

// One player's 18 slots as the rules fill them, entry by entry.
struct ExpectedColumn {
    std::array<int, kSlots + 1> slots;

    ExpectedColumn() {
        slots.fill(EmptySlot);
        slots[slot::kUpperTotal] = slots[slot::kLowerTotal] = slots[slot::kTotalScore] = 0;
    }

    void Enter(int box, const DiceValues& dice) {
        slots[box] = ExpectedScore(box, dice);
        const bool five_of_a_kind =
            dice[1] == dice[2] && dice[1] == dice[3] && dice[1] == dice[4] && dice[1] == dice[5];
        if (five_of_a_kind && box != slot::kQuintok)
            slots[slot::kQuintokBonus] = std::max(slots[slot::kQuintokBonus], 0) + 100;
        int upper = 0;
        int lower = 0;
        for (int s = 1; s <= 6; ++s) upper += std::max(slots[s], 0);
        for (int s = 7; s <= 14; ++s) lower += std::max(slots[s], 0);
        slots[slot::kBonus63] = upper >= 63 ? 35 : EmptySlot;
        slots[slot::kUpperTotal] = upper + (upper >= 63 ? 35 : 0);
        slots[slot::kLowerTotal] = lower;
        slots[slot::kTotalScore] = slots[slot::kUpperTotal] + lower;
    }
};

}  // namespace quintok::testing
