#include "game/pointer_keys.hpp"

#include <gtest/gtest.h>

#include "console/click_text.hpp"
#include "console/colours.hpp"
#include "console/command_bar.hpp"
#include "console/prompts.hpp"
#include "phases/scoring_phase.hpp"
#include "scoring/score_card.hpp"
#include "screens/boss_picture.hpp"
#include "support/headless_game.hpp"

namespace quintok {
namespace {

using testing::HeadlessGame;
using testing::RunUntilScriptEnds;
using Keys = std::vector<Key>;

// A one-player game stopped where the script ends.
void PlayUntil(HeadlessGame& g, std::string_view keys) {
    g.Keys(keys);
    ASSERT_TRUE(RunUntilScriptEnds(g));
}

TEST(PointerKeys, DiceAndCommandsBetweenRolls) {
    HeadlessGame g;
    PlayUntil(g, "1AB\r");
    EXPECT_EQ(KeysForClick(g.game, 3, 7), Keys{"1"});  // die 1's face
    EXPECT_EQ(KeysForClick(g.game, 5, 3), Keys{"2"});  // the row above die 2, its label column
    EXPECT_EQ(KeysForClick(g.game, 20, 10), Keys{"5"});
    EXPECT_EQ(KeysForClick(g.game, 3, 11), Keys{});     // beside the dice
    EXPECT_EQ(KeysForClick(g.game, 23, 1), Keys{"R"});  // "Roll Toggled Dice"
    EXPECT_EQ(KeysForClick(g.game, 23, 17), Keys{"R"});
    EXPECT_EQ(KeysForClick(g.game, 23, 18), Keys{});     // past its last letter
    EXPECT_EQ(KeysForClick(g.game, 22, 30), Keys{"S"});  // "Suggest Scores"
    EXPECT_EQ(KeysForClick(g.game, 23, 25), Keys{"B"});
    EXPECT_EQ(KeysForClick(g.game, 24, 3), Keys{"Q"});
    EXPECT_EQ(KeysForClick(g.game, 22, 2), Keys{});  // "1-5": the dice themselves
    EXPECT_EQ(KeysForClick(g.game, 8, 50), Keys{}) << "no box between rolls";
    EXPECT_EQ(KeysForClick(g.game, 0, 1), Keys{});
    EXPECT_EQ(KeysForClick(g.game, 26, 1), Keys{});
}

TEST(PointerKeys, BoxesOfTheScoringPhaseAndItsCommands) {
    HeadlessGame g;
    PlayUntil(g, "1AB\rRR");
    const GameState& state = g.game.state;
    // The cursor stands on Ones; Fours is three open boxes down.
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[1], 45), Keys{kEnterKey});
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[4], 62), (Keys{kDownKey, kDownKey, kDownKey}));
    // Chance is nearer upwards, round the end of the card.
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[13], 40), Keys{kUpKey});
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[16], 40), Keys{}) << "a total is no box";
    EXPECT_EQ(KeysForClick(g.game, 3, 7), Keys{}) << "no dice to toggle after the third roll";
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[4], 7), Keys{}) << "a box's row off the card";
    EXPECT_EQ(KeysForClick(g.game, 23, 21), Keys{kEnterKey});  // "◄┘ Enter Score"
    EXPECT_EQ(KeysForClick(g.game, 23, 26), Keys{kEnterKey});
    EXPECT_EQ(KeysForClick(g.game, 22, 21), Keys{kUpKey});  // "↑↓ Move Cursor"
    EXPECT_EQ(KeysForClick(g.game, 22, 22), Keys{kDownKey});
    EXPECT_EQ(KeysForClick(g.game, 22, 28), Keys{});
    EXPECT_EQ(KeysForClick(g.game, 22, 5), Keys{"S"});
}

// While a scoring hint shows the best box under the cursor, the cursor is not the
// player's: a click on a box only closes the hint (as H does), and enters nothing.
struct HintOverTheCard : TurnAdvisor {
    bool moved = true;
    Key Hint(Game&, const TurnMoment&) override { return {}; }
    bool HintMovedTheCursor() const override { return moved; }
    Key WaitForKey(Game& game, const TurnMoment&) override { return game.con.WaitForKey(); }
    void TurnBegins(Game&) override {}
    void DecisionTakenBack(Game&) override {}
    bool RollChosen(Game&) override { return true; }
    bool BoxChosen(Game&, int) override { return true; }
    void GameFinished(Game&) override {}
};

TEST(PointerKeys, AClickOnTheCardDuringAScoringHintOnlyClosesIt) {
    HeadlessGame g;
    HintOverTheCard hint;
    g.game.advisor = &hint;
    PlayUntil(g, "1AB\rRR");
    const GameState& state = g.game.state;
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[1], 45), Keys{"H"});  // not Enter
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[4], 45), Keys{"H"});
    EXPECT_EQ(KeysForClick(g.game, 23, 21), Keys{kEnterKey});  // a command is the player's
    hint.moved = false;
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[1], 45), Keys{kEnterKey});
}

TEST(PointerKeys, FilledBoxesTakeNoClickAndTheCursorSkipsThem) {
    HeadlessGame g;
    PlayUntil(g, "1AB\rRR\rRR");  // Ones entered; the second turn's scoring phase
    const GameState& state = g.game.state;
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[1], 45), Keys{});
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[2], 45), Keys{kEnterKey});
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[13], 45), Keys{kUpKey});
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[3], 45), Keys{kDownKey});
}

TEST(PointerKeys, AnswersToQuestions) {
    HeadlessGame g;
    PlayUntil(g, "1AB\rQ");
    EXPECT_EQ(KeysForClick(g.game, 22, 5), Keys{"Q"});
    EXPECT_EQ(KeysForClick(g.game, 22, 13), Keys{"R"});
    EXPECT_EQ(KeysForClick(g.game, 22, 26), Keys{"C"});
    EXPECT_EQ(KeysForClick(g.game, 22, 9), Keys{}) << "the slash";
    EXPECT_EQ(KeysForClick(g.game, 3, 7), Keys{}) << "the dice wait while the question is open";
    HeadlessGame continued;
    PlayUntil(continued, "1AB\rQC");
    EXPECT_EQ(KeysForClick(continued.game, 22, 13), Keys{}) << "the question has gone";
    EXPECT_EQ(KeysForClick(continued.game, 3, 7), Keys{"1"}) << "and the dice are back";
    continued.con.PrintAt(24, 1, kYellow, "Another question?");
    EXPECT_EQ(KeysForClick(continued.game, 3, 7), Keys{}) << "a line of the bar written over";
    Console& con = g.con;
    con.SetColour(kYellow, kBlue);
    con.ClearScreen();
    PrintYesNoQuestion(con, 25, 0, kYellow, "Do you want to play again?  ");
    const int bracket = static_cast<int>(g.screen().Row(25).find('[')) + 1;
    EXPECT_EQ(KeysForClick(g.game, 25, bracket + 1), Keys{"Y"});
    EXPECT_EQ(KeysForClick(g.game, 25, bracket + 3), Keys{"N"});
    EXPECT_EQ(KeysForClick(g.game, 25, bracket + 2), Keys{});
    EXPECT_EQ(KeysForClick(g.game, 25, 10), Keys{}) << "the question's words";
    PrintPressAnyKey(con, 23, 3, kBrightWhite, " to continue....");
    EXPECT_EQ(KeysForClick(g.game, 23, 3), Keys{" "});
    EXPECT_EQ(KeysForClick(g.game, 23, 15), Keys{" "});
    EXPECT_EQ(KeysForClick(g.game, 23, 20), Keys{}) << "\"to continue\" is not the invitation";
    con.PrintAt(23, 1, kBrightWhite, std::string(40, ' '));
    EXPECT_EQ(KeysForClick(g.game, 23, 3), Keys{}) << "written over, the invitation is gone";
}

// A click follows what the screen that drew a cell said it means: the same
// prompts in other words and other colours are answered the same.
TEST(PointerKeys, OtherWordsAndColoursKeepTheirClicks) {
    HeadlessGame g;
    PlayUntil(g, "1AB\rRR");  // the scoring phase, the cursor on Ones
    Console& con = g.con;
    con.SetBackground(kBlue);
    ClearPromptLines(con);
    PrintParts(con, 22, 1, kLightCyan,
               {{"Beenden", "Q"}, {" / ", {}}, {"Neu", "R"}, {" / ", {}}, {"Weiter", "C"}});
    EXPECT_EQ(KeysForClick(g.game, 22, 3), Keys{"Q"});
    EXPECT_EQ(KeysForClick(g.game, 22, 12), Keys{"R"});
    EXPECT_EQ(KeysForClick(g.game, 22, 19), Keys{"C"});
    const Command roll{23, 1, "R", "ollen"};
    DrawCommandBar(con, std::span(&roll, 1));
    EXPECT_EQ(KeysForClick(g.game, 23, 5), Keys{"R"});
    EXPECT_EQ(KeysForClick(g.game, 8, 50), Keys{}) << "the bar that chose boxes has gone";

    // The cursor drawn in green on Fours, and Threes magenta with no cursor there.
    DrawScoringCommandBar(con, false);
    const GameState& state = g.game.state;
    const int value_column = ValueCellColumn(1);
    con.SetColour(kBlack, kLightGrey);
    con.PrintAt(state.CategoryRow[1], value_column, kBlack, "    ");
    con.SetColour(kBrightWhite, kGreen);
    con.PrintAt(state.CategoryRow[4], value_column, kBrightWhite, "   4");
    con.Publish(state.CategoryRow[4], value_column, 4, CellMeaning{.mark = Mark::kCursor});
    con.SetColour(kBrightWhite, kMagenta);
    con.PrintAt(state.CategoryRow[3], value_column, kBrightWhite, "   3");
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[4], 45), Keys{kEnterKey});
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[3], 45), Keys{kUpKey});
    EXPECT_EQ(KeysForClick(g.game, state.CategoryRow[1], 45), (Keys{kUpKey, kUpKey, kUpKey}));
}

// A phone has no Esc, F1 or F3: where the screen names one, a tap on its name is
// that key, and the words around it are nothing.
TEST(PointerKeys, KeysNamedOnTheTitleAndTheBossScreen) {
    HeadlessGame g;
    PlayUntil(g, "");
    const Key f1 = ExtendedKey(scan::kF1);
    const int f1_column = static_cast<int>(g.screen().Row(20).find("F1")) + 1;
    EXPECT_EQ(KeysForClick(g.game, 20, f1_column), Keys{f1});
    EXPECT_EQ(KeysForClick(g.game, 20, f1_column + 1), Keys{f1});
    EXPECT_EQ(KeysForClick(g.game, 20, f1_column + 3), Keys{}) << "\"at\"";
    const int esc_column = static_cast<int>(g.screen().Row(23).find("Esc")) + 1;
    EXPECT_EQ(KeysForClick(g.game, 23, esc_column + 2), Keys{kEscKey});
    DrawBossPicture(g.con);
    const std::string bar = g.screen().Row(25);
    EXPECT_EQ(KeysForClick(g.game, 25, static_cast<int>(bar.find("Esc")) + 1), Keys{kEscKey});
    EXPECT_EQ(KeysForClick(g.game, 25, static_cast<int>(bar.find("F3")) + 2), Keys{kF3Key});
    EXPECT_EQ(KeysForClick(g.game, 25, static_cast<int>(bar.find("key")) + 1), Keys{});
}

}  // namespace
}  // namespace quintok
