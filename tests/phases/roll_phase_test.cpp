/*
 * Drives the roll phase's key loop with scripted keys and checks the dice, screen and tones it
 * leaves. The constructor makes a repeatable first roll and keeps a copy in rolled as the baseline
 * for later comparisons. Run tells a loop that returned from one still waiting when the script
 * ended; Quit and Restart leave by exception instead. Dice and screen carry over between runs in a
 * test, so a second script goes on from where the first stopped.
 */
#include "phases/roll_phase.hpp"

#include <gtest/gtest.h>

#include "dice/dice.hpp"
#include "game/game_flow.hpp"
#include "support/card_fixture.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;

struct RollPhaseTest : testing::CardFixture {
    RollPhaseTest() {
        g.con.SeedRandom(3);
        state.RollCount = 1;
        SetDice(RollMarker, RollMarker, RollMarker, RollMarker, RollMarker);
        RollDice(g.game);
        g.backend.tones.clear();
        rolled = state.Dice;
    }
    // Runs the loop; true when it returned for the next roll.
    bool Run() {
        return testing::ReturnsBeforeTheKeysRunOut([&] { RollPhaseCommands(g.game); });
    }
    DiceValues rolled;
};

TEST_F(RollPhaseTest, TogglingTheSameDieTwiceSoundsTwiceAndRestoresIt) {
    g.Keys("3");
    EXPECT_FALSE(Run());
    // A toggled die is stored as its negated face: a 4 becomes -4, and the second press makes it 4
    // again.
    EXPECT_EQ(state.Dice[3], -rolled[3]);
    ExpectColours(screen(), 11, 6, kBrightWhite, kBlack, 5);
    ExpectColours(screen(), 7, 6, kBrightWhite, kRed, 5);
    g.Keys("3R");
    EXPECT_TRUE(Run());
    EXPECT_EQ(state.Dice, rolled);
    ExpectColours(screen(), 11, 6, kBrightWhite, kRed, 5);
    EXPECT_EQ(ToneFrequencies(), (std::vector<double>{650, 650}));
}

TEST_F(RollPhaseTest, UnknownKeysDoNothingSilently) {
    g.Keys("60\r\x1bxz");
    for (char scan : {scan::kUp, scan::kDown, scan::kLeft, scan::kF3, scan::kNone})
        g.Key(ExtendedKey(scan));
    const Screen before = screen();
    EXPECT_FALSE(Run());
    EXPECT_EQ(screen(), before);
    EXPECT_TRUE(g.backend.tones.empty());
    EXPECT_EQ(state.Dice, rolled);
}

TEST_F(RollPhaseTest, SuggestionsHoldEveryToggledDieFirst) {
    // No key follows the s, so the run stops with the suggestions still on screen.
    g.Keys("14s");
    EXPECT_FALSE(Run());
    EXPECT_EQ(state.Dice, rolled);
    ExpectColours(screen(), 3, 6, kBrightWhite, kRed, 5);
    ExpectColours(screen(), 15, 6, kBrightWhite, kRed, 5);
    ExpectText(screen(), 25, 1, "Press any key....");
}

TEST_F(RollPhaseTest, ContinueRedrawsTheBarButNotTheRollNumber) {
    g.Keys("2q");
    g.backend.PushKey("c", 0.5);
    EXPECT_FALSE(Run());
    EXPECT_EQ(state.Dice[2], -rolled[2]);  // toggles survive Continue
    ExpectText(screen(), 22, 1, "1-5 Toggle Die      Suggest Scores");
    // The 27 blanks take in column 21, where the roll number would stand.
    ExpectText(screen(), 24, 1, "Quit Game" + std::string(27, ' '));
    g.Keys("q\x1bq");  // Esc continues too, and the dialog can come back at once
    EXPECT_FALSE(Run());
    ExpectText(screen(), 22, 5, "Quit / Restart / Continue?");
}

TEST_F(RollPhaseTest, RestartAndQuitLeaveTheTurn) {
    // Once q has opened the dialog, R means restart; without the q it would end the loop as a
    // roll.
    g.Keys("qR");
    EXPECT_THROW(Run(), NewGameRequest);
    g.Keys("Qq");
    EXPECT_THROW(Run(), ExitToSystemRequest);
}

TEST_F(RollPhaseTest, LowerCaseRollEndsTheLoop) {
    g.Keys("r");
    EXPECT_TRUE(Run());
}

}  // namespace
}  // namespace quintok
