/*
 * Tests ScoreCategory in two ways that back each other up: against a second set of rules for every
 * possible roll, and against points written out by hand. The second way does not use
 * ExpectedScore, so a mistake common to both sets of rules can still be caught.
 */
#include "scoring/score_rules.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/expected_scores.hpp"

namespace quintok {
namespace {

using testing::ExpectedScore;

// Dice are numbered from 1, so index 0 is a filler and the five faces take indexes 1 to 5.
DiceValues Roll(int a, int b, int c, int d, int e) {
    return {0, a, b, c, d, e};
}

// The expected rules never look at the order, so this also shows it never matters.
TEST(ScoreCategory, AgreesWithTheRulesForAllOrderedDice) {
    int checked = 0;
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b)
            for (int c = 1; c <= 6; ++c)
                for (int d = 1; d <= 6; ++d)
                    for (int e = 1; e <= 6; ++e) {
                        const DiceValues dice = Roll(a, b, c, d, e);
                        // Runs past both ends of the slots 1 to 18, so numbers that are no slot
                        // must also give the same answer in both. An ASSERT stops at the first
                        // difference rather than reporting thousands.
                        for (int category = -1; category <= 19; ++category)
                            ASSERT_EQ(ScoreCategory(category, dice), ExpectedScore(category, dice))
                                << "slot " << category << " dice " << a << b << c << d << e;
                        ++checked;
                    }
    // 6 to the power of 5 ordered rolls, which proves that no loop was cut short.
    EXPECT_EQ(checked, 7776);
}

// Picks the edges of the rules. Five equal dice also count as a full house (25), and three or four
// of a kind score the sum of all dice: 2+2+2+2+5 = 13. A repeated face does not break a small
// straight, as in 4 1 2 1 3, but 1 2 3 5 6 has a run of only three and gets 0. Slots 0 and 15 to
// 18 give 0 for the roll tried.
TEST(ScoreCategory, ListedCases) {
    struct Case {
        DiceValues dice;
        std::vector<std::pair<int, int>> scores;  // slot, points
    } cases[] = {
        {Roll(4, 4, 4, 4, 4),
         {{4, 20},
          {7, 20},
          {8, 20},
          {9, 25},
          {10, 0},
          {11, 0},
          {12, 50},
          {13, 20},
          {14, 100},
          {1, 0},
          {6, 0}}},
        {Roll(2, 2, 2, 2, 5), {{7, 13}, {8, 13}, {9, 0}, {12, 0}, {14, 0}}},
        {Roll(3, 3, 3, 5, 5), {{9, 25}, {7, 19}, {8, 0}}},
        {Roll(5, 3, 1, 2, 4), {{10, 30}, {11, 40}}},
        {Roll(6, 2, 5, 3, 4), {{10, 30}, {11, 40}}},
        {Roll(1, 2, 3, 4, 6), {{10, 30}, {11, 0}}},
        {Roll(6, 3, 4, 5, 6), {{10, 30}, {11, 0}}},
        {Roll(4, 1, 2, 1, 3), {{10, 30}}},
        {Roll(1, 2, 3, 5, 6), {{10, 0}, {11, 0}}},
        {Roll(6, 6, 6, 1, 2), {{6, 18}, {1, 1}, {2, 2}, {3, 0}, {13, 21}}},
        {Roll(1, 2, 3, 4, 5), {{15, 0}, {16, 0}, {17, 0}, {18, 0}, {0, 0}}},
    };
    for (const Case& c : cases)
        for (auto [category, points] : c.scores)
            EXPECT_EQ(ScoreCategory(category, c.dice), points)
                << "slot " << category << " dice " << c.dice[1] << c.dice[2] << c.dice[3]
                << c.dice[4] << c.dice[5];
}

}  // namespace
}  // namespace quintok
