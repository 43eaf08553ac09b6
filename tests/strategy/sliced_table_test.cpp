/*
 * Checks that a strategy table computed in pieces is the same as one built in a single call.
 * StrategyTableBuilder is advanced by a number of cards at a time, SlicedStrategyTable by slices
 * of time after Start. Both results are compared bit by bit with StrategyTable::Build for the same
 * limit of open boxes.
 */
#include "strategy/sliced_table.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "strategy/strategy_table.hpp"

namespace quintok {
namespace {

// Every value the table holds, as bits: NaN for the cards left out compares too.
std::vector<std::uint64_t> AllValues(const StrategyTable& table) {
    std::vector<std::uint64_t> bits;
    for (int open = 0; open < (1 << kBoxes); ++open)
        for (int upper = 0; upper <= kUpperSumForBonus; ++upper) {
            // Compared as doubles, a NaN would differ even from itself, so the bits are copied
            // out.
            const double value = table.Value({open, upper});
            std::uint64_t b;
            std::memcpy(&b, &value, sizeof b);
            bits.push_back(b);
        }
    return bits;
}

constexpr int kOpenBoxes = 6;  // enough cards of every kind, in a fraction of the time

TEST(StrategyTableBuilder, PieceByPieceTheSameTableToTheBit) {
    const auto whole = StrategyTable::Build(nullptr, kOpenBoxes);
    for (int cards : {1, 7, 500}) {
        StrategyTableBuilder builder(kOpenBoxes);
        EXPECT_EQ(builder.Finish(), nullptr) << "not before the last card";
        int advances = 0;
        while (!builder.Advance(cards)) ++advances;
        // Counts the calls that returned false, which is the pieces rounded up, less the last one.
        // With 13 boxes there are 8191 sets of open boxes: at 500 a piece that is 17 calls, 16 of
        // them false.
        EXPECT_EQ(advances, ((1 << kBoxes) - 1 + cards - 1) / cards - 1)
            << cards << " cards a piece";
        const auto pieced = builder.Finish();
        ASSERT_NE(pieced, nullptr);
        EXPECT_EQ(AllValues(*pieced), AllValues(*whole)) << cards << " cards a piece";
    }
}

TEST(SlicedStrategyTable, ComputesOnlyWhenStartedAndGivesWayBetweenSlices) {
    int give_ways = 0;
    int done = 0;
    // The counters are captured by reference, so they are declared before the table that calls
    // back into them.
    SlicedStrategyTable table([&] { ++give_ways; }, [&] { ++done; }, 0.001, kOpenBoxes);
    EXPECT_FALSE(table.Slice()) << "nothing to do before Start";
    EXPECT_FALSE(table.Started());
    EXPECT_FALSE(table.Busy());
    table.Start();
    EXPECT_TRUE(table.Started());
    EXPECT_TRUE(table.Busy());
    EXPECT_EQ(table.TryGet(), nullptr);
    ASSERT_TRUE(table.Slice()) << "a millisecond solves far from every card";
    ASSERT_TRUE(table.Slice(0.0)) << "a slice of no time gives way at once, with work left";
    EXPECT_EQ(table.TryGet(), nullptr);
    EXPECT_EQ(done, 0);
    // Wait does the remaining work itself, still giving way, and calls the done callback before it
    // returns.
    const StrategyTable* ready = table.Wait();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(done, 1) << "the screen is woken once";
    EXPECT_GT(give_ways, 0);
    EXPECT_EQ(table.TryGet(), ready);
    EXPECT_FALSE(table.Slice());
    EXPECT_FALSE(table.Busy());
    // A slice after the end must not report completion a second time.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(table.Failure(), std::nullopt);
    EXPECT_EQ(AllValues(*ready), AllValues(*StrategyTable::Build(nullptr, kOpenBoxes)));
}

}  // namespace
}  // namespace quintok
