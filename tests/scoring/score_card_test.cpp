/*
 * Checks the score card cell by cell on a headless screen, first with no points and then after a
 * redraw. The expected text is written out literally with 1-based rows and columns, so a shift of
 * one cell fails. No test draws the card first: they rely on the fixture having done so, and share
 * its game `g` and score table `state`. The last test changes `state` and calls
 * RedrawPlayerColumn, since new points reach the screen only through a redraw.
 */
#include "scoring/score_card.hpp"

#include <gtest/gtest.h>

#include "support/card_fixture.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;

using ScoreCardTest = testing::CardFixture;

TEST_F(ScoreCardTest, EmptyCardLinesAndColours) {
    const auto& screen = g.screen();
    // The whole card, row 1 to 25.
    const char* const lines[kRows] = {
        "┌─────────────────────┬────┬────┬────┬────┐",
        "│ Quintok Score Card  │    │    │    │    │",
        "├─────────────────────┼────┼────┼────┼────┤",
        "│ Ones                │    │    │    │    │",
        "│ Twos                │    │    │    │    │",
        "│ Threes              │    │    │    │    │",
        "│ Fours               │    │    │    │    │",
        "│ Fives               │    │    │    │    │",
        "│ Sixes               │    │    │    │    │",
        "├─────────────────────┼────┼────┼────┼────┤",
        "│ 63 Bonus            │    │    │    │    │",
        "│ Upper Total         │    │    │    │    │",
        "├─────────────────────┼────┼────┼────┼────┤",
        "│ Three of a Kind     │    │    │    │    │",
        "│ Four of a Kind      │    │    │    │    │",
        "│ Full House          │    │    │    │    │",
        "│ Small Straight      │    │    │    │    │",
        "│ Large Straight      │    │    │    │    │",
        "│ Quintok             │    │    │    │    │",
        "│ Chance              │    │    │    │    │",
        "│ Quintok Bonus       │    │    │    │    │",
        "├─────────────────────┼────┼────┼────┼────┤",
        "│ Lower Total         │    │    │    │    │",
        "│ Total Score         │    │    │    │    │",
        "└─────────────────────┴────┴────┴────┴────┘",
    };
    // Each line is 43 cells wide, so from column 37 the card ends at column 79; columns 1 to 36
    // and column 80 must keep the yellow on blue around it.
    for (int row = 1; row <= kRows; ++row) ExpectText(screen, row, 37, lines[row - 1]);
    for (int row = 1; row <= kRows; ++row) {
        ExpectColours(screen, row, 37, kBlack, kLightGrey, 43);
        ExpectColours(screen, row, 1, kYellow, kBlue, 36);
        ExpectColours(screen, row, 80, kYellow, kBlue);
    }
    EXPECT_EQ(screen.border, kBlue);
}

TEST_F(ScoreCardTest, EverySlotsRowShowsItsLabel) {
    const std::pair<int, const char*> labels[] = {
        {1, "Ones"},         {6, "Sixes"},           {7, "Three of a Kind"},
        {9, "Full House"},   {10, "Small Straight"}, {12, "Quintok "},
        {13, "Chance"},      {14, "Quintok Bonus"},  {15, "63 Bonus"},
        {16, "Upper Total"}, {17, "Lower Total"},    {18, "Total Score"}};
    // Slot numbers do not follow the rows: slot 15 is on row 11, above slot 7 on row 14.
    // CategoryRow makes the translation. Column 39 comes after the frame and one blank.
    for (auto [s, label] : labels) ExpectText(g.screen(), state.CategoryRow[s], 39, label);
}

TEST_F(ScoreCardTest, RedrawShowsValuesOfTheCurrentPlayerOnly) {
    state.CurrentPlayer = 2;
    state.Score(slot::kOnes, 2) = 0;
    state.Score(slot::kFullHouse, 2) = 25;
    state.Score(slot::kQuintokBonus, 2) = 100;
    state.Score(slot::kLowerTotal, 2) = 1035;
    // Points for the player who is not current, so that a redraw touching the wrong column shows
    // up.
    state.Score(slot::kOnes, 1) = 3;
    RedrawPlayerColumn(g.game);
    const auto& screen = g.screen();
    // Columns 60 to 63 belong to player 1 and 65 to 68 to player 2. The 3 of player 1 stays off
    // the screen, and a scored 0 is printed, not left blank.
    ExpectText(screen, 4, 60, "    │   0│    ");
    ExpectText(screen, 16, 65, "  25");
    ExpectText(screen, 21, 65, " 100");
    ExpectText(screen, 23, 65, "1035");
    ExpectText(screen, 11, 65, "    ");  // empty 63 bonus
    ExpectText(screen, 12, 65, "   0");
    ExpectColours(screen, 23, 65, kBlack, kLightGrey, 4);
    // Code 179 is │ in code page 437: the line left of the column survives the redraw.
    EXPECT_EQ(screen.At(5, 64).code, 179);
}

}  // namespace
}  // namespace quintok
