/*
 * Checks the helpers that read a hand of dice. Element 0 is unused, so die n stands at index n,
 * and a negative value marks a toggled die whose face is the value without its sign.
 */
#include "state/dice_values.hpp"

#include <gtest/gtest.h>

namespace quintok {
namespace {

struct DiceCase {
    const char* name;
    DiceValues dice;
    DiceValues faces;
    // Bit n - 1 stands for die n: dice 2 and 5 give 0b10010.
    int toggled;
    // Indexed by face, and toggled dice count too: 4, -2, 4, 5, -4 holds three 4s.
    FaceCounts counts;
};

TEST(DiceValuesTest, FacesCountsAndTheToggledSet) {
    const DiceCase cases[] = {
        {"all held", {0, 3, 1, 3, 6, 3}, {0, 3, 1, 3, 6, 3}, 0b00000, {0, 1, 0, 3, 0, 0, 1}},
        {"dice 2 and 5 toggled",
         {0, 4, -2, 4, 5, -4},
         {0, 4, 2, 4, 5, 4},
         0b10010,
         {0, 0, 1, 0, 3, 1, 0}},
        {"all toggled",
         {0, -1, -2, -3, -4, -5},
         {0, 1, 2, 3, 4, 5},
         0b11111,
         {0, 1, 1, 1, 1, 1, 0}},
    };
    for (const DiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FacesOf(c.dice), c.faces);
        EXPECT_EQ(ToggledDice(c.dice), c.toggled);
        EXPECT_EQ(CountFaces(c.dice), c.counts);
    }
}

TEST(DiceValuesTest, CountOfSeesHeldDiceOnly) {
    // Four dice show a 6, but the second is toggled, so three are counted.
    const DiceValues dice{0, 6, -6, 6, 2, 6};
    EXPECT_EQ(CountOf(dice, 6), 3);
    EXPECT_EQ(CountOf(dice, 2), 1);
    EXPECT_EQ(CountOf(dice, 1), 0);
}

TEST(DiceValuesTest, ChainLengthRunsUpFromItsStart) {
    const DiceValues dice{0, 2, 3, 5, 4, 2};  // 2, 3, 4, 5 in a row, twice the 2
    EXPECT_EQ(ChainLength(dice, 2), 4);
    EXPECT_EQ(ChainLength(dice, 3), 3);
    EXPECT_EQ(ChainLength(dice, 5), 1);  // no 6
    EXPECT_EQ(ChainLength(DiceValues{0, 1, 2, 3, 4, 5}, 1), 5);
    EXPECT_EQ(ChainLength(DiceValues{0, 2, 3, 4, 5, 6}, 2), 5);
}

}  // namespace
}  // namespace quintok
