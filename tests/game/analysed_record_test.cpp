// A coached game played to its end on the headless console, then its record
// analysed: each decision's cost, the figures and the costliest decisions of
// --analyse are those the coach showed during the game and in its review.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "coach/advice_area.hpp"
#include "coach/coach.hpp"
#include "coach/coach_words.hpp"
#include "coach/record_analysis.hpp"
#include "game/game_flow.hpp"
#include "platform/posix/saved_game_folder.hpp"
#include "records/record_format.hpp"
#include "state/game_history.hpp"
#include "support/headless_game.hpp"
#include "support/scratch_directory.hpp"
#include "support/screen_timeline.hpp"
#include "support/table_sources.hpp"

namespace quintok {
namespace {

// Keeps the blocks handed to it.
struct HistoryInMemory : GameHistory {
    bool Append(Console&, std::string_view block) override {
        text += block;
        return true;
    }
    std::string text;
};

// A figure right-aligned so that it ends at column `end`, as the review draws it.
std::string EndingAt(const Screen& screen, int row, int end, const std::string& figure) {
    const int width = static_cast<int>(figure.size());
    return screen.TextAt(row, end + 1 - width, width);
}

TEST(AnalysedRecordTest, TheAnalysisOfACoachedGameShowsWhatTheCoachShowed) {
    testing::ScratchDirectory directory;
    testing::HeadlessGame g;
    HistoryInMemory history;
    g.game.history = &history;
    const auto coach = InstallCoach(g.game, testing::SharedStrategyTable(), true);
    std::optional<Screen> review;
    std::map<int, Screen> entry_shown;  // by the key that follows the entry
    g.backend.on_present = [&](const Screen& screen, double time) {
        if (screen.TextAt(1, 31, 18) == "The Coach's Review") review = screen;
        // An entry's cost is shown while its points are entered: the next player's
        // turn clears it before any key.
        if (screen.TextAt(kHeadlineRow, kAdviceColumn, 25).find("'s entry") != std::string::npos)
            entry_shown[static_cast<int>(std::floor(time / testing::ScreenTimeline::kSpacing))] =
                screen;
    };
    testing::ScreenTimeline keys(g);
    // Two people; each turn throws dice 2 and 5 again, keeps all, and enters the
    // box under the cursor: costly decisions among the best ones. The key after a
    // decision is pressed while the coach shows its cost.
    for (const char c : std::string("2ab\rcd\r")) keys.Press(Key(1, c));
    std::vector<int> after_decision;
    for (int turn = 0; turn < 26; ++turn) {
        const int first = keys.Press("2");
        if (turn > 0) after_decision.push_back(first);  // the entry before it
        keys.Press("5");
        keys.Press("r");
        after_decision.push_back(keys.Press("r"));
        after_decision.push_back(keys.Press(kEnterKey));
    }
    after_decision.push_back(keys.Press("x"));  // past the last "Press any key"
    for (const char* key : {"x", "x", "n"}) keys.Press(key);
    EXPECT_FALSE(testing::RunUntilScriptEnds(g));
    ASSERT_TRUE(review) << "no review shown";

    const RecordReading reading = ReadGameRecords(history.text);
    ASSERT_FALSE(reading.error) << reading.error->Describe();
    ASSERT_EQ(reading.games.size(), 1u);
    EXPECT_TRUE(reading.games[0].coach);
    const GameAnalysis analysis =
        AnalyseGame(*testing::SharedStrategyTable().Wait(), reading.games[0]);
    ASSERT_EQ(analysis.players.size(), 2u);
    // Every decision's cost as the coach showed it during play.
    ASSERT_EQ(analysis.decisions.size(), after_decision.size());
    for (std::size_t i = 0; i < after_decision.size(); ++i) {
        SCOPED_TRACE(i);
        const AnalysedDecision& d = analysis.decisions[i];
        const bool nearly = IsNearlyBest(d.judged.cost);
        const std::vector<std::string> shown =
            CostLines(d.initials, d.judged.IsEntry(), d.judged.cost, nearly ? "" : d.best);
        const Screen& screen =
            d.judged.IsEntry() ? entry_shown.at(after_decision[i]) : keys.Before(after_decision[i]);
        for (std::size_t line = 0; line < shown.size(); ++line)
            EXPECT_EQ(screen.TextAt(kHeadlineRow + static_cast<int>(line), kAdviceColumn,
                                    static_cast<int>(shown[line].size())),
                      shown[line]);
    }
    int row = 13;
    for (std::size_t p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const ReviewLine& line = analysis.players[p];
        const int figures = 4 + static_cast<int>(p);
        EXPECT_EQ(review->TextAt(figures, 3, 3),
                  line.initials + std::string(3 - line.initials.size(), ' '));
        EXPECT_EQ(EndingAt(*review, figures, 15, std::to_string(line.total)),
                  std::to_string(line.total));
        EXPECT_EQ(EndingAt(*review, figures, 27, OneDecimal(line.best_play)),
                  OneDecimal(line.best_play));
        EXPECT_EQ(EndingAt(*review, figures, 54, OneDecimal(line.lost)), OneDecimal(line.lost));
        EXPECT_EQ(EndingAt(*review, figures, 73, OneDecimal(Luck(line), true)),
                  OneDecimal(Luck(line), true));
        ASSERT_EQ(line.costliest.size(), 3u);
        for (const ReviewDecision& d : line.costliest) {
            EXPECT_EQ(EndingAt(*review, row, 10, std::to_string(d.round)), std::to_string(d.round));
            EXPECT_EQ(review->TextAt(row, 15, 1), std::to_string(d.roll));
            EXPECT_EQ(review->TextAt(row, 19, 9), d.dice);
            EXPECT_EQ(review->TextAt(row, 35, static_cast<int>(d.done.size())), d.done);
            EXPECT_EQ(review->TextAt(row, 58, static_cast<int>(d.best.size())), d.best);
            EXPECT_EQ(EndingAt(*review, row, 33, OneDecimal(d.lost)), OneDecimal(d.lost));
            ++row;
        }
    }
}

// A coached game left after five rounds and continued by another program: the
// review after its results counts every decision, those before the break too.
TEST(AnalysedRecordTest, AContinuedGamesReviewCountsTheWholeGame) {
    testing::ScratchDirectory directory;
    // Dice 2 and 5 thrown again and the box under the cursor taken: costly turns.
    std::string turns;
    for (int turn = 0; turn < 13; ++turn) turns += "25rr\r";
    {
        testing::HeadlessGame first;
        SavedGameFolder saved{"QUINTOK.SAVED"};  // its lock goes with the program
        first.game.saved_games = &saved;
        const auto coach = InstallCoach(first.game, testing::SharedStrategyTable(), true);
        first.Keys("1ab\r" + turns.substr(0, 5 * 5));
        ASSERT_TRUE(testing::RunUntilScriptEnds(first));  // stopped as a kill stops it
    }
    testing::HeadlessGame second;
    SavedGameFolder saved{"QUINTOK.SAVED"};
    HistoryInMemory history;
    second.game.saved_games = &saved;
    second.game.history = &history;
    const auto coach = InstallCoach(second.game, testing::SharedStrategyTable(), true);
    std::optional<Screen> review;
    second.backend.on_present = [&](const Screen& screen, double) {
        if (screen.TextAt(1, 31, 18) == "The Coach's Review") review = screen;
    };
    testing::ScreenTimeline keys(second);  // each key after the screen before it is shown
    for (const char c : "y" + turns.substr(5 * 5) + "xxxn") keys.Press(Key(1, c));
    EXPECT_FALSE(testing::RunUntilScriptEnds(second));
    ASSERT_TRUE(review) << "no review shown";
    const RecordReading reading = ReadGameRecords(history.text);
    ASSERT_FALSE(reading.error) << reading.error->Describe();
    ASSERT_EQ(reading.games.size(), 1u);
    const GameAnalysis analysis =
        AnalyseGame(*testing::SharedStrategyTable().Wait(), reading.games[0]);
    ASSERT_EQ(analysis.decisions.size(), 39u);
    const ReviewLine& line = analysis.players[0];
    double lost_before = 0.0;
    for (std::size_t i = 0; i < 15; ++i) lost_before -= analysis.decisions[i].judged.cost;
    ASSERT_GT(lost_before, 0.05);  // so that leaving them out would show
    EXPECT_EQ(EndingAt(*review, 4, 54, OneDecimal(line.lost)), OneDecimal(line.lost));
    for (std::size_t i = 0; i < line.costliest.size(); ++i)
        EXPECT_EQ(EndingAt(*review, 13 + static_cast<int>(i), 10,
                           std::to_string(line.costliest[i].round)),
                  std::to_string(line.costliest[i].round));
}

}  // namespace
}  // namespace quintok
