#pragma once
// The scoring rules stated a second time, independently of the code under test:
// from the counts of each face and the set of distinct faces.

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
        case 1: case 2: case 3: case 4: case 5: case 6: return category * count[category];
        case 7: return most >= 3 ? sum : 0;
        case 8: return most >= 4 ? sum : 0;
        case 9: return (counts[0] == 3 && counts[1] == 2) || most == 5 ? 25 : 0;
        case 10: return has_run(1, 4) || has_run(2, 4) || has_run(3, 4) ? 30 : 0;
        case 11: return has_run(1, 5) || has_run(2, 5) ? 40 : 0;
        case 12: return most == 5 ? 50 : 0;
        case 13: return sum;
        case 14: return most == 5 ? 100 : 0;
        default: return 0;
    }
}

}  // namespace quintok::testing
