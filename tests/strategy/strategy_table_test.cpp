/*
 * Checks values of the strategy table for cards with at most two open boxes, against a known
 * probability and against plain enumeration.
 */
#include "strategy/strategy_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "support/end_game_enumeration.hpp"

namespace quintok {
namespace {

// Built once and shared by the tests. The limit of 2 keeps it quick, so a new case may not have
// more than two boxes open.
const StrategyTable& Table() {
    static const std::unique_ptr<StrategyTable> table = StrategyTable::Build(nullptr, 2);
    return *table;
}

constexpr int Box(int box) {
    return 1 << (box - 1);
}

TEST(StrategyTableTest, OnlyTheQuintokBoxOpenIsWorthFiftyTimesTheChanceOfFiveOfAKind) {
    // The fraction is the chance of five of a kind within three rolls, about 0.046, which makes
    // the card worth about 2.30 points.
    const double expected = 50.0 * 2783176.0 / 60466176.0;
    EXPECT_NEAR(Table().Value({Box(slot::kQuintok), 0}), expected, 1e-6);
    EXPECT_NEAR(Table().Value({Box(slot::kQuintok), 63}), expected,
                1e-6);  // no upper box left to matter
    EXPECT_EQ(Table().Value({0, 40}), 0.0);
}

TEST(StrategyTableTest, SmallCardsAgreeWithPlainEnumeration) {
    struct Case {
        int open;
        int upper;
    };
    // The sums are chosen near the bonus: from 51 two sixes reach 63, from 60 three ones do.
    const Case cases[] = {
        {Box(slot::kChance), 0},
        {Box(slot::kLargeStraight), 12},
        {Box(6), 45},                                   // three sixes earn the 63 bonus
        {Box(4), 63},                                   // bonus already earned
        {Box(slot::kQuintok) | Box(slot::kChance), 0},  // five of a kind in Chance earns 100 more
        {Box(6) | Box(slot::kFullHouse), 51},
        {Box(1) | Box(slot::kSmallStraight), 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "open " << c.open << ", upper " << c.upper);
        EXPECT_NEAR(Table().Value({c.open, c.upper}),
                    testing::EndGameEnumeration(c.open, c.upper).CardValue(), 1e-6);
    }
}

}  // namespace
}  // namespace quintok
