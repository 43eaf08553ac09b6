/*
 * Checks how dice are drawn, rolled and toggled, on a headless game whose screen, clock and tones
 * can be read back. The tests set state.Dice directly, call one operation, then compare the dice
 * values, the screen cells and the recorded tones. A negative value is a toggled die, drawn on
 * black, and a positive one is held, drawn on red. Cells still yellow on blue from the fixture's
 * cleared screen show that a die was not drawn.
 */
#include "dice/dice.hpp"

#include <gtest/gtest.h>

#include "console/cp437.hpp"
#include "dice/die_faces.hpp"
#include "support/die_pictures.hpp"
#include "support/headless_game.hpp"

namespace quintok {
namespace {

using testing::DieTopRow;
using testing::ExpectColours;
using testing::ExpectText;
using testing::kFacePictures;

// Gives each test a cleared yellow on blue screen, a fixed random seed and five dice waiting for
// their first throw. Index 0 of Dice is unused, so that dice are numbered 1 to 5.
struct DiceTest : ::testing::Test {
    testing::HeadlessGame g;
    GameState& state = g.game.state;
    const Screen& screen() const { return g.screen(); }
    DiceTest() {
        g.con.SetColour(14, 1, 1);
        g.con.ClearScreen();
        g.con.SeedRandom(7);
        state.Dice = {0, RollMarker, RollMarker, RollMarker, RollMarker, RollMarker};
    }
    // Checks the three rows of five cells from column 6, both the pips and the body colour. Face
    // must be 1 to 6, even for a toggled die whose stored value is negative.
    void ExpectDie(int die, int face, int body) {
        for (int r = 0; r < 3; ++r) {
            ExpectText(screen(), DieTopRow(die) + r, 6, kFacePictures[face][r]);
            ExpectColours(screen(), DieTopRow(die) + r, 6, kBrightWhite, body, 5);
        }
    }
};

TEST(PipRow, FacesAndOutOfRange) {
    // Faces and rows count from 1, but the rows of a picture count from 0.
    for (int face = 1; face <= 6; ++face)
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(cp437::ToUtf8(PipRow(face, row)), kFacePictures[face][row - 1]);
    EXPECT_TRUE(PipRow(7, 1).empty());
    EXPECT_TRUE(PipRow(0, 2).empty());
    EXPECT_TRUE(PipRow(3, 4).empty());
}

TEST_F(DiceTest, DrawingADieWritesExactlyItsFifteenCells) {
    DrawDie(g.con, 2, 5);
    Screen before = screen();
    DrawToggledDie(g.con, 2, 5);
    ExpectDie(2, 5, kBlack);
    int changed = 0;
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column)
            changed += before.At(row, column) != screen().At(row, column);
    // Going from held to toggled changes the background of blank cells too, so all 3 rows of 5
    // cells differ, and nothing outside them may.
    EXPECT_EQ(changed, 15);
    before = screen();
    DrawDie(g.con, 3, 7);  // no face: nothing changes
    EXPECT_EQ(screen(), before);
}

TEST_F(DiceTest, FirstRollThrowsAllFiveInOrderEachDrawnAfterItsClick) {
    std::vector<std::pair<double, std::string>>
        drawn;  // time, the dice on the screen then ("12---")
    // Runs at each present and notes which dice show a red body at that moment, so the order of
    // drawing can be checked after the roll is over.
    g.backend.on_present = [&](const Screen& s, double time) {
        std::string shown;
        for (int die = 1; die <= 5; ++die)
            shown += s.At(4 * die - 1, 6).attribute.Background() == kRed ? "12345"[die - 1] : '-';
        drawn.emplace_back(time, shown);
    };
    state.RollCount = 1;
    RollDice(g.game);
    g.con.Present();
    // Two tones a die: a 150 Hz click, then a 32767 Hz one that serves as the gap.
    ASSERT_EQ(g.backend.tones.size(), 10u);
    const double tick = 1 / 18.2;
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(g.backend.tones[2 * n].hertz, 150);
        // Clicks start 0.4 tick apart and last 0.3. The third die (n = 2) clicks at 0.8 tick,
        // about 0.044 s, and its gap starts at 1.1 ticks.
        EXPECT_NEAR(g.backend.tones[2 * n].start, n * 0.4 * tick, 1e-9);
        EXPECT_EQ(g.backend.tones[2 * n + 1].hertz, 32767);
        EXPECT_NEAR(g.backend.tones[2 * n + 1].start, (n * 0.4 + 0.3) * tick, 1e-9);
    }
    // Die n appears as its click ends, during the gap before the next click.
    const char* expected[] = {"", "1----", "12---", "123--", "1234-"};
    int checked = 0;
    for (const auto& [time, shown] : drawn) {
        for (int n = 1; n <= 4; ++n) {
            // For n = 2 this is 0.7 tick, when the second click ends and the screen must read
            // "12---". Presents at other times are passed over.
            if (std::abs(time - ((n - 1) * 0.4 + 0.3) * tick) < 1e-9) {
                EXPECT_EQ(shown, expected[n]) << time;
                ++checked;
            }
        }
    }
    // Without this count, a present that never came at one of those times would go unnoticed. The
    // fifth die is checked on the final screen below.
    EXPECT_EQ(checked, 4);
    for (int die = 1; die <= 5; ++die) {
        ASSERT_GE(state.Dice[die], 1);
        ASSERT_LE(state.Dice[die], 6);
        ExpectDie(die, state.Dice[die], kRed);
        ExpectText(screen(), 4 * die - 1, 3, std::to_string(die));
        ExpectColours(screen(), 4 * die - 1, 3, kYellow, kBlue);
    }
    ExpectText(screen(), 22, 1, "1-5 Toggle Die      Suggest Scores    ");
    ExpectColours(screen(), 22, 1, kYellow, kBlue, 3);
    ExpectColours(screen(), 22, 5, kBrightWhite, kBlue, 10);
    ExpectColours(screen(), 22, 21, kYellow, kBlue);
    ExpectText(screen(), 23, 1, "Roll Toggled Dice   Boss Key");
    ExpectColours(screen(), 23, 1, kYellow, kBlue);
    ExpectColours(screen(), 23, 2, kBrightWhite, kBlue, 16);
    ExpectText(screen(), 24, 1, "Quit Game           Roll #1");
    ExpectColours(screen(), 24, 21, kBrightWhite, kBlue, 7);
}

TEST_F(DiceTest, RollWithoutToggledDiceChangesNothingAndIsSilent) {
    state.Dice = {0, 1, 2, 3, 4, 5};
    state.RollCount = 2;
    RollDice(g.game);
    EXPECT_EQ(state.Dice, (DiceValues{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(g.backend.tones.empty());
    // The prompt is still written when no die is rolled, with the roll number the test set.
    ExpectText(screen(), 24, 21, "Roll #2");
}

TEST_F(DiceTest, OnlyToggledDiceAreRolled) {
    state.Dice = {0, 6, -2, 6, 6, -1};
    state.RollCount = 3;
    RollDice(g.game);
    // Two toggled dice, two tones each; the held ones make no sound.
    EXPECT_EQ(g.backend.tones.size(), 4u);
    EXPECT_EQ(state.Dice[1], 6);
    EXPECT_EQ(state.Dice[3], 6);
    EXPECT_EQ(state.Dice[4], 6);
    // A rolled die comes back positive, so it is held again until the player toggles it.
    EXPECT_GT(state.Dice[2], 0);
    EXPECT_GT(state.Dice[5], 0);
    EXPECT_EQ(screen().At(3, 6).code, ' ');  // die 1 was never drawn
    ExpectColours(screen(), 3, 6, kYellow, kBlue);
}

TEST_F(DiceTest, ToggleTwiceSoundsTwiceAndGivesTheHeldLookBack) {
    state.Dice = {0, 1, 2, 3, 4, 5};
    ToggleDie(g.game, 3);
    EXPECT_EQ(state.Dice[3], -3);
    ExpectDie(3, 3, kBlack);
    ToggleDie(g.game, 3);
    EXPECT_EQ(state.Dice[3], 3);
    ExpectDie(3, 3, kRed);
    ASSERT_EQ(g.backend.tones.size(), 2u);
    EXPECT_EQ(g.backend.tones[1].hertz, 650);
    // The second tone waits for the first, which lasts half a tick, about 0.027 s.
    EXPECT_NEAR(g.backend.tones[1].start, 0.5 / 18.2, 1e-9);
}

TEST_F(DiceTest, UntoggleAllDiceRedrawsOnlyToggledDiceSilently) {
    state.Dice = {0, -1, 2, -3, 4, -5};
    UntoggleAllDice(g.game);
    EXPECT_EQ(state.Dice, (DiceValues{0, 1, 2, 3, 4, 5}));
    ExpectDie(1, 1, kRed);
    ExpectDie(5, 5, kRed);
    // The test drew no dice beforehand, so die 2 would show red here if held dice were redrawn as
    // well.
    ExpectColours(screen(), 7, 6, kYellow, kBlue);  // die 2 untouched
    EXPECT_TRUE(g.backend.tones.empty());
}

}  // namespace
}  // namespace quintok
