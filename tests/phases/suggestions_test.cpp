/*
 * Checks the suggestions, which write into the current player's open boxes what the dice would
 * score there, wait for a key and then restore the column. Tests of the display use Show without
 * keys, so the run stops while the suggestions are up; tests of the restored screen queue one key
 * and call ShowSuggestions directly.
 */
#include "phases/suggestions.hpp"

#include <gtest/gtest.h>

#include "support/card_fixture.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;
using testing::kSlotRow;
using testing::kValueColumn;

struct SuggestionsTest : testing::CardFixture {
    void Show() {
        testing::ReturnsBeforeTheKeysRunOut([&] { ShowSuggestions(g.game); });
    }
};

TEST_F(SuggestionsTest, OpenBoxesWithAScoreShowItAndQuintokStandsOnRed) {
    SetDice(5, 5, 5, 5, 5);
    state.Score(5, 1) = 15;  // filled box keeps its value
    // Changing the state draws nothing, so the column is redrawn to put the 15 on screen before
    // the suggestions go over it.
    RedrawPlayerColumn(g.game);
    Show();
    const int column = kValueColumn[1];
    EXPECT_EQ(Cell(1), "    ");  // scores 0: nothing
    // Five fives would be worth 25 here, but a filled box shows its entered score.
    EXPECT_EQ(Cell(5), "  15");
    ExpectColours(screen(), kSlotRow[5], column, kBlack, kLightGrey, 4);
    EXPECT_EQ(Cell(7), "  25");
    ExpectColours(screen(), kSlotRow[7], column, kBrightWhite, kBlue, 4);
    EXPECT_EQ(Cell(9), "  25");
    EXPECT_EQ(Cell(12), "  50");
    ExpectColours(screen(), kSlotRow[12], column, kBrightWhite, kRed, 4);
    EXPECT_EQ(Cell(13), "  25");
    EXPECT_EQ(Cell(14), "    ");  // the bonus is never suggested
    ExpectText(screen(), 25, 1, "Press any key....");
    ExpectColours(screen(), 25, 1, kLightRed, kBlue, 17);
    ExpectText(screen(), kSlotRow[9], 65, "    ");  // other player untouched
}

TEST_F(SuggestionsTest, FilledQuintokBoxShowsNothing) {
    SetDice(2, 2, 2, 2, 2);
    // A 0 counts as filled, so the 50 these dice would bring is not offered.
    state.Score(12, 1) = 0;
    RedrawPlayerColumn(g.game);
    Show();
    EXPECT_EQ(Cell(12), "   0");
    ExpectColours(screen(), kSlotRow[12], 60, kBlack, kLightGrey, 4);
}

TEST_F(SuggestionsTest, KeyRestoresTheColumnAndTheRollNumber) {
    state.RollCount = 2;
    state.Score(10, 1) = 30;
    g.Keys("z");
    ShowSuggestions(g.game);
    ExpectText(screen(), 25, 1, std::string(17, ' '));
    for (int s = 1; s <= 13; ++s) {
        EXPECT_EQ(Cell(s), s == 10 ? "  30" : "    ") << s;
        ExpectColours(screen(), kSlotRow[s], 60, kBlack, kLightGrey, 4);
    }
    EXPECT_EQ(Cell(16), "   0");
    // Row 24 from column 21 holds the roll number, which has to be back after the key.
    ExpectText(screen(), 24, 21, "Roll #2");
    ExpectColours(screen(), 24, 21, kBrightWhite, kBlue, 7);
}

TEST_F(SuggestionsTest, NoRollNumberAfterTheThirdRoll) {
    g.Keys("z");
    ShowSuggestions(g.game);
    // RollCount keeps the fixture's value here, and seven blanks stand where "Roll #2" would.
    ExpectText(screen(), 24, 21, "       ");
}

}  // namespace
}  // namespace quintok
