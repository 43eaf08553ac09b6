#include "strategy/turn_lookahead.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "scoring/score_rules.hpp"
#include "support/end_game_enumeration.hpp"

namespace quintok {
namespace {

constexpr int Box(int box) {
    return 1 << (box - 1);
}
constexpr int Die(int n) {
    return 1 << (n - 1);
}

struct TurnLookaheadTest : ::testing::Test {
    static void SetUpTestSuite() { table = StrategyTable::Build(nullptr, 4).release(); }
    static void TearDownTestSuite() { delete table; }
    static inline StrategyTable* table = nullptr;
};

TEST_F(TurnLookaheadTest, ObviousMovesAtEachRoll) {
    struct Case {
        int open;
        DiceValues dice;
        int rolls_left;
        int best_reroll;
    };
    const Case cases[] = {
        {Box(6) | Box(slot::kChance), {0, 6, 6, 2, 6, 6}, 2, Die(3)},  // keep the four sixes
        {Box(6) | Box(slot::kChance), {0, 6, 6, 6, 6, 6}, 1, 0},  // nothing better than five sixes
        {Box(slot::kLargeStraight), {0, 2, 3, 4, 5, 6}, 2, 0},    // the straight is made
        {Box(slot::kQuintok), {0, 3, 1, 3, -3, 5}, 1, Die(2) | Die(5)},  // toggled 3 counts as a 3
        {Box(1), {0, 1, 4, 5, 1, 1}, 2, Die(2) | Die(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "open " << c.open << ", rolls left " << c.rolls_left);
        const TurnLookahead lookahead(*table, {c.open, 0}, c.rolls_left);
        const RerollChoice best = lookahead.BestReroll(c.dice);
        EXPECT_EQ(best.reroll, c.best_reroll);
        EXPECT_DOUBLE_EQ(best.value, lookahead.RerollValue(c.dice, c.best_reroll));
        for (int reroll = 0; reroll < 32; ++reroll)
            EXPECT_LE(lookahead.RerollValue(c.dice, reroll), best.value);
    }
}

TEST_F(TurnLookaheadTest, BoxesByWhatTheyEarnAndLeaveBehind) {
    const CardState card{Box(3) | Box(slot::kFullHouse) | Box(slot::kChance), 60};
    const DiceValues dice{0, 3, 3, 5, 5, 5};
    // Threes: 6 and the 63 bonus; Full House 25; Chance 21.
    const double threes = 41 + table->Value({Box(slot::kFullHouse) | Box(slot::kChance), 63});
    const double full_house = 25 + table->Value({Box(3) | Box(slot::kChance), 60});
    const double chance = 21 + table->Value({Box(3) | Box(slot::kFullHouse), 60});
    const TurnLookahead after_third(*table, card, 0);
    EXPECT_DOUBLE_EQ(after_third.BoxValue(dice, 3), threes);
    EXPECT_DOUBLE_EQ(after_third.BoxValue(dice, slot::kFullHouse), full_house);
    EXPECT_DOUBLE_EQ(after_third.BoxValue(dice, slot::kChance), chance);
    const BoxChoice best = after_third.BestBox(dice);
    const double most = std::max({threes, full_house, chance});
    EXPECT_DOUBLE_EQ(best.value, most);
    EXPECT_EQ(best.box, most == threes ? 3 : most == full_house ? slot::kFullHouse : slot::kChance);
    // Keeping all before the third roll is worth the best entry of these dice.
    EXPECT_DOUBLE_EQ(TurnLookahead(*table, card, 1).RerollValue(dice, 0), most);
}

TEST_F(TurnLookaheadTest, FiveOfAKindOutsideTheQuintokBoxEarnsTheBonusWhateverItHolds) {
    const DiceValues dice{0, 4, 4, 4, 4, 4};
    const TurnLookahead lookahead(*table, {Box(slot::kChance) | Box(slot::kQuintok), 0}, 0);
    EXPECT_DOUBLE_EQ(lookahead.BoxValue(dice, slot::kChance),
                     120 + table->Value({Box(slot::kQuintok), 0}));
    EXPECT_DOUBLE_EQ(lookahead.BoxValue(dice, slot::kQuintok),
                     50 + table->Value({Box(slot::kChance), 0}));
    const TurnLookahead quintok_filled(*table, {Box(slot::kChance), 0}, 0);
    EXPECT_DOUBLE_EQ(quintok_filled.BestBox(dice).value, 120.0);
}

// The average over every first roll of the best reroll's value is the card's value:
// for a card of four boxes as the table holds it, and for cards small enough to
// enumerate, as plain enumeration gives it (so that a fault shared by the look-ahead
// and the table cannot pass unseen).
TEST_F(TurnLookaheadTest, TheCardsValueIsTheAverageOverFirstRollsOfTheBestReroll) {
    struct Case {
        CardState card;
        bool enumerated;
    };
    const Case cases[] = {
        {{Box(2) | Box(5) | Box(slot::kFourOfAKind) | Box(slot::kSmallStraight), 20}, false},
        {{Box(5) | Box(slot::kFourOfAKind), 50}, true},
        {{Box(slot::kSmallStraight) | Box(slot::kQuintok), 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "open " << c.card.open << ", upper " << c.card.upper);
        const TurnLookahead lookahead(*table, c.card, 2);
        double total = 0.0;
        DiceValues dice{};
        for (int roll = 0; roll < 7776; ++roll) {
            for (int n = 1, rest = roll; n <= 5; ++n, rest /= 6) dice[n] = rest % 6 + 1;
            total += lookahead.BestReroll(dice).value;
        }
        EXPECT_NEAR(total / 7776.0, table->Value(c.card), 1e-9);
        if (c.enumerated) {
            EXPECT_NEAR(total / 7776.0,
                        testing::EndGameEnumeration(c.card.open, c.card.upper).CardValue(), 1e-6);
        }
    }
}

// After the second roll one roll is left: every choice of dice to roll again is worth
// the average, over the outcomes of that one roll, of the best entry; after the first
// roll, of the best choice after the second.
TEST_F(TurnLookaheadTest, EveryRerollAfterTheFirstAndTheSecondRollAgreesWithPlainEnumeration) {
    struct Case {
        CardState card;
        DiceValues dice;
    };
    const Case cases[] = {
        {{Box(6) | Box(slot::kFullHouse), 51}, {0, 6, 6, 2, 6, 3}},
        {{Box(slot::kQuintok) | Box(slot::kChance), 0}, {0, 4, 4, 1, 4, 6}},
        {{Box(1) | Box(slot::kSmallStraight), 60}, {0, 1, 2, 3, 5, 1}},
        {{Box(slot::kLargeStraight), 12}, {0, 2, 3, 4, 6, 6}},
    };
    for (const Case& c : cases) {
        testing::EndGameEnumeration enumeration(c.card.open, c.card.upper);
        for (const int rolls_left : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << "open " << c.card.open << ", upper "
                                              << c.card.upper << ", rolls left " << rolls_left);
            const TurnLookahead lookahead(*table, c.card, rolls_left);
            double best = 0.0;
            for (int reroll = 0; reroll < 32; ++reroll) {
                const double expected = enumeration.RerollValue(c.dice, reroll, rolls_left);
                EXPECT_NEAR(lookahead.RerollValue(c.dice, reroll), expected, 1e-6) << reroll;
                best = std::max(best, expected);
            }
            EXPECT_NEAR(lookahead.BestReroll(c.dice).value, best, 1e-6);
        }
    }
}

}  // namespace
}  // namespace quintok
