/*
 * Checks AnalysisAt, which works out from a step number alone what the display shows at that step:
 * pass, sector, cluster, percentage, clock and map cursor. A table of chosen steps pins the exact
 * figures, and the other tests sweep ranges of steps for the rules behind them. Steps count from 1
 * and sectors from 0, and a pass has 41735 steps, so 99 passes end at step 4131765.
 */
#include "screens/surface_analysis.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace quintok {
namespace {

struct StepCase {
    int step;
    int pass, sector, cluster, percent;
    int hours, minutes, seconds;
    int map_row, map_column;
    bool last;
};

TEST(SurfaceAnalysis, CountersOfChosenSteps) {
    // Most rows sit on either side of a change. Step 1620 is second 60 (1620 / 27), so the clock
    // turns to 0:01:00. The cluster stays 0 up to sector 114, is 2 at sector 115 and then grows by
    // one every four sectors: sector 119 gives 3. At step 41736 the sector and the cursor start
    // afresh while the clock runs on.
    const StepCase cases[] = {
        {1, 1, 0, 0, 0, 0, 0, 0, 5, 2, false},
        {4, 1, 3, 0, 0, 0, 0, 0, 5, 2, false},
        {5, 1, 4, 0, 0, 0, 0, 0, 6, 2, false},
        {26, 1, 25, 0, 0, 0, 0, 0, 11, 2, false},
        {27, 1, 26, 0, 0, 0, 0, 1, 11, 2, false},
        {52, 1, 51, 0, 0, 0, 0, 1, 17, 2, false},
        {53, 1, 52, 0, 0, 0, 0, 1, 5, 3, false},
        {113, 1, 112, 0, 0, 0, 0, 4, 7, 4, false},
        {115, 1, 114, 0, 0, 0, 0, 4, 7, 4, false},
        {116, 1, 115, 2, 0, 0, 0, 4, 7, 4, false},
        {119, 1, 118, 2, 0, 0, 0, 4, 8, 4, false},
        {120, 1, 119, 3, 0, 0, 0, 4, 8, 4, false},
        {1619, 1, 1618, 377, 3, 0, 0, 59, 6, 33, false},
        {1620, 1, 1619, 378, 3, 0, 1, 0, 6, 33, false},
        {4048, 1, 4047, 985, 9, 0, 2, 29, 15, 79, false},
        {4049, 1, 4048, 985, 9, 0, 2, 29, 5, 2, false},
        {41734, 1, 41733, 10406, 99, 0, 25, 45, 6, 26, false},
        {41735, 1, 41734, 10406, 100, 0, 25, 45, 6, 26, false},
        {41736, 2, 0, 0, 0, 0, 25, 45, 5, 2, false},
        {97199, 3, 13728, 3405, 32, 0, 59, 59, 11, 32, false},
        {97200, 3, 13729, 3405, 32, 1, 0, 0, 11, 32, false},
        {98847, 3, 15376, 3817, 36, 1, 1, 1, 7, 64, false},
        {kLastStep - 1, 99, 41733, 10406, 99, 42, 30, 28, 6, 26, false},
        {kLastStep, 99, 41734, 10406, 100, 42, 30, 28, 6, 26, true},
    };
    for (const StepCase& c : cases) {
        const AnalysisStep a = AnalysisAt(c.step);
        SCOPED_TRACE(::testing::Message() << "step " << c.step);
        EXPECT_EQ(a.pass, c.pass);
        EXPECT_EQ(a.sector, c.sector);
        EXPECT_EQ(a.cluster, c.cluster);
        EXPECT_EQ(a.percent, c.percent);
        EXPECT_EQ(a.hours, c.hours);
        EXPECT_EQ(a.minutes, c.minutes);
        EXPECT_EQ(a.seconds, c.seconds);
        EXPECT_EQ(a.map_row, c.map_row);
        EXPECT_EQ(a.map_column, c.map_column);
        EXPECT_EQ(a.last, c.last);
    }
}

TEST(SurfaceAnalysis, ClockTicksAtEveryTwentySeventhStepExactly) {
    // Over the hour boundary too: a drifting clock flips a second one step off.
    for (int first : {2, 97200 - 3 * 27, kLastStep - 3 * 27}) {
        // Each window covers six ticks. The first starts at 2 because step - 1 must still be a
        // step; the last runs on beyond kLastStep.
        for (int step = first; step < first + 6 * 27; ++step) {
            const AnalysisStep before = AnalysisAt(step - 1);
            const AnalysisStep now = AnalysisAt(step);
            const int flipped = (now.seconds != before.seconds) ? 1 : 0;
            EXPECT_EQ(flipped, step % 27 == 0 ? 1 : 0) << "step " << step;
            EXPECT_LT(now.minutes, 60);
            EXPECT_LT(now.seconds, 60);
        }
    }
}

TEST(SurfaceAnalysis, HundredPercentOnlyInTheLastStepOfAPass) {
    // One step more than a pass, to see the figure drop again when the next pass begins.
    for (int step = 1; step <= kSectorsPerPass + 1; ++step)
        EXPECT_EQ(AnalysisAt(step).percent == 100, step == kSectorsPerPass) << "step " << step;
}

TEST(SurfaceAnalysis, CursorVisitsEveryMapCellOfItsCycleFourTimesInARow) {
    std::set<std::pair<int, int>> cells;
    for (int step = 1; step <= 4048; ++step) {
        const AnalysisStep a = AnalysisAt(step);
        ASSERT_GE(a.map_row, 5);
        ASSERT_LE(a.map_row, 17);
        ASSERT_GE(a.map_column, 2);
        ASSERT_LE(a.map_column, 79);
        if (a.map_column == 79) {
            ASSERT_LE(a.map_row, 15);  // 1012 cells of the 1014
        }
        // The first step of the group of four that this step belongs to: for step 7 it is 7 - 6 %
        // 4 = 5.
        const AnalysisStep first = AnalysisAt(step - (step - 1) % 4);
        EXPECT_EQ(std::pair(a.map_row, a.map_column), std::pair(first.map_row, first.map_column));
        cells.insert({a.map_row, a.map_column});
    }
    // 4048 steps make 1012 groups of four, so 1012 different cells mean that no two groups share
    // one.
    EXPECT_EQ(cells.size(), 1012u);
}

TEST(SurfaceAnalysis, OnlyTheStepThatCompletesThe99thPassIsLast) {
    for (int step : {1, kSectorsPerPass, kSectorsPerPass * 98, kLastStep - 1})
        EXPECT_FALSE(AnalysisAt(step).last);
    EXPECT_TRUE(AnalysisAt(kLastStep).last);
    EXPECT_EQ(kLastStep, 4131765);
}

}  // namespace
}  // namespace quintok
