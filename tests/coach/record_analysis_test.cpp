// The analysis of a record written by hand: the costs of the last decisions of a
// game against plain enumeration of the end-game cards, as the text prints them,
// and each player's review from every decision.

#include "coach/record_analysis.hpp"

#include <gtest/gtest.h>

#include <string>

#include "coach/advice_area.hpp"
#include "coach/coach_fixture.hpp"
#include "coach/coach_words.hpp"
#include "records/record_format.hpp"
#include "support/table_sources.hpp"

namespace quintok {
namespace {

using testing::Box;
using testing::EndGameEnumeration;

// A turn of keep-all rolls: the same dice three times, then the box.
std::string Turn(const std::string& who, int round, const std::string& dice, const std::string& box,
                 int points) {
    const std::string head = who + " " + std::to_string(round) + " ";
    return head + "1 " + dice + " keep " + dice + "\n" + head + "2 " + dice + " keep " + dice +
           "\n" + head + "3 " + dice + " enter " + box + " " + std::to_string(points) + "\n";
}

// Written by hand, without the optional coach line: eleven rounds fill every box
// but Sixes and Chance with an upper sum of 45, so that the last two rounds are
// end-game cards where 18 in Sixes would still earn the bonus.
std::string HandWrittenGame() {
    std::string text = "quintok-game 1\ndate 2026-12-25T21:04:17Z\nplayers AB\n";
    text += Turn("AB", 1, "1 1 1 2 3", "Ones", 3) + Turn("AB", 2, "2 2 2 1 3", "Twos", 6) +
            Turn("AB", 3, "3 3 3 1 2", "Threes", 9) + Turn("AB", 4, "4 4 4 1 2", "Fours", 12) +
            Turn("AB", 5, "5 5 5 1 2", "Fives", 15) +
            Turn("AB", 6, "6 6 6 5 5", "Three of a Kind", 28) +
            Turn("AB", 7, "6 6 6 6 5", "Four of a Kind", 29) +
            Turn("AB", 8, "2 2 3 3 3", "Full House", 25) +
            Turn("AB", 9, "1 2 3 4 6", "Small Straight", 30) +
            Turn("AB", 10, "1 2 3 4 5", "Large Straight", 40) +
            Turn("AB", 11, "4 4 4 4 4", "Quintok", 50);
    text +=
        "AB 12 1 6 6 2 3 6 keep 6 6 6\n"
        "AB 12 2 6 6 1 5 6 keep 6 6 5\n"       // a six thrown away
        "AB 12 3 6 6 4 5 6 enter Chance 27\n"  // not Sixes for 18 and the bonus
        + Turn("AB", 13, "1 2 3 4 5", "Sixes", 0) + "totals AB 274\n\n";
    return text;
}

TEST(RecordAnalysisTest, TheLastDecisionsCostWhatEnumerationOfTheirCardsSays) {
    const RecordReading reading = ReadGameRecords(HandWrittenGame());
    ASSERT_FALSE(reading.error) << reading.error->Describe();
    ASSERT_EQ(reading.games.size(), 1u);
    const StrategyTable& table = *testing::SharedStrategyTable().Wait();
    const GameAnalysis analysis = AnalyseGame(table, reading.games[0]);
    ASSERT_EQ(analysis.decisions.size(), 39u);

    struct Expected {
        int open;
        DiceValues dice;
        int choice;  // the dice rolled again, or the box
        int rolls_left;
        const char* row;  // the text's row up to the cost
    };
    const int both = Box(slot::kSixes) | Box(slot::kChance);
    const Expected last[] = {
        {both, {0, 6, 6, 2, 3, 6}, 0b01100, 2, "   12    1 AB     6 6 2 3 6 keep 6 6 6"},
        {both, {0, 6, 6, 1, 5, 6}, 0b10100, 1, "   12    2 AB     6 6 1 5 6 keep 6 6 5"},
        {both, {0, 6, 6, 4, 5, 6}, slot::kChance, 0, "   12    3 AB     6 6 4 5 6 Chance 27"},
        {Box(slot::kSixes), {0, 1, 2, 3, 4, 5}, 0, 2, "   13    1 AB     1 2 3 4 5 keep all"},
        {Box(slot::kSixes), {0, 1, 2, 3, 4, 5}, 0, 1, "   13    2 AB     1 2 3 4 5 keep all"},
        {Box(slot::kSixes),
         {0, 1, 2, 3, 4, 5},
         slot::kSixes,
         0,
         "   13    3 AB     1 2 3 4 5 Sixes 0"},
    };
    const std::string text = AnalysisText(1, reading.games[0], analysis);
    double lost = 0.0;
    for (const AnalysedDecision& d : analysis.decisions) lost -= d.judged.cost;
    for (std::size_t i = 0; i < std::size(last); ++i) {
        SCOPED_TRACE(i);
        const Expected& e = last[i];
        const AnalysedDecision& d = analysis.decisions[33 + i];
        EndGameEnumeration enumeration(e.open, 45);
        const double cost =
            e.rolls_left == 0
                ? enumeration.EntryValue(e.dice, e.choice) - enumeration.BestEntryValue(e.dice)
                : enumeration.RerollValue(e.dice, e.choice, e.rolls_left) -
                      enumeration.BestRerollValue(e.dice, e.rolls_left);
        EXPECT_NEAR(d.judged.cost, cost, 1e-6);
        // The row as printed: what was done, the cost, and the best choice when it
        // was not the choice made.
        std::string row = e.row;
        row += std::string(51 - row.size(), ' ');
        row += std::string(6 - CostFigure(cost).size(), ' ') + CostFigure(cost);
        if (!IsBest(cost)) row += "   " + d.best;
        EXPECT_NE(text.find("\n" + row + "\n"), std::string::npos) << row << "\n" << text;
    }
    EXPECT_LT(analysis.decisions[35].judged.cost, -10.0);  // the bonus given away
    EXPECT_EQ(analysis.decisions[35].best, "Sixes for 18, which wins the 35 bonus");
    EXPECT_EQ(analysis.decisions[36].best, "roll all 5 dice");  // only Sixes is left

    ASSERT_EQ(analysis.players.size(), 1u);
    const ReviewLine& review = analysis.players[0];
    EXPECT_EQ(review.total, 274);
    EXPECT_NEAR(review.lost, lost, 1e-9);
    EXPECT_NEAR(review.best_play, table.Value(CardState{}), 1e-9);
    ASSERT_EQ(review.costliest.size(), 3u);
    EXPECT_GE(review.costliest[0].lost, review.costliest[1].lost);
    EXPECT_GE(review.costliest[1].lost, review.costliest[2].lost);
    const std::string figures = "AB        274" +
                                std::string(12 - OneDecimal(review.best_play).size(), ' ') +
                                OneDecimal(review.best_play);
    EXPECT_NE(text.find("\n" + figures), std::string::npos) << text;
}

// A computer's decisions are summed in one line, as the coach's review after the
// results shows them, never listed among the costliest; the line names the level
// the record gives it (a best one that loses points was written elsewhere).
TEST(RecordAnalysisTest, AComputersDecisionsAreOneLineAsInTheCoachsReview) {
    for (const std::string level : {"easy", "best"}) {
        SCOPED_TRACE(level);
        std::string record = HandWrittenGame();
        for (std::size_t at = 0; (at = record.find("AB", at)) != std::string::npos;)
            record.replace(at, 2, "CP1");
        record.replace(record.find("players CP1"), 11, "players CP1:" + level);
        const RecordReading reading = ReadGameRecords(record);
        ASSERT_FALSE(reading.error) << reading.error->Describe();
        const StrategyTable& table = *testing::SharedStrategyTable().Wait();
        const GameAnalysis analysis = AnalyseGame(table, reading.games[0]);
        const ReviewLine& review = analysis.players[0];
        ASSERT_TRUE(review.computer);
        ASSERT_GT(review.costly, 1);
        const std::string text = AnalysisText(1, reading.games[0], analysis);
        const std::string costliest = text.substr(text.find("The costliest decisions"));
        EXPECT_EQ(costliest.substr(costliest.find("\nCP1")),
                  "\nCP1    The computer playing " + level + ": " + std::to_string(review.costly) +
                      " decisions lost " + OneDecimal(review.lost) + " points.\n\n");
    }
}

}  // namespace
}  // namespace quintok
