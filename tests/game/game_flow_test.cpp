/*
 * Plays the game on a headless console and checks what it leaves on the screen: text, colours,
 * blinking and border, and in places the game state behind them. Most tests queue keys, then run
 * from the title until the keys run out; that run returns true when the game still waits for a key
 * and false when the program ended by itself. A second run in the same test starts at the title
 * again, so its keys repeat the player count and initials. The tests of a single turn and of the
 * end of a game prepare the state by hand and call PlayTurn or EndGame directly.
 */
#include "game/game_flow.hpp"

#include <gtest/gtest.h>

#include "quintok_version.hpp"
#include "scoring/score_card.hpp"
#include "support/card_geometry.hpp"
#include "support/die_pictures.hpp"
#include "support/headless_game.hpp"
#include "support/scratch_directory.hpp"

namespace quintok {
namespace {

using testing::DiceOnScreen;
using testing::ExpectColours;
using testing::ExpectText;
using testing::HeadlessGame;
using testing::RunUntilScriptEnds;

// The directory is declared before the game, so it is made first and removed last, after the game
// that may have files in it.
struct GameFlowTest : ::testing::Test {
    testing::ScratchDirectory directory;
    HeadlessGame g;
    const Screen& screen() const { return g.screen(); }
};

TEST_F(GameFlowTest, TitleAndPlayerCountPrompt) {
    EXPECT_TRUE(RunUntilScriptEnds(g));
    ExpectText(screen(), 2, 32, "Kiv Quintok " QUINTOK_VERSION);
    ExpectColours(screen(), 2, 32, kBrightWhite, kBlue, 16);
    ExpectColours(screen(), 4, 40, kLightBlue, kBlue);
    ExpectColours(screen(), 8, 40, kYellow, kBlue);
    ExpectColours(screen(), 19, 40, kBrightWhite, kBlue);
    for (int row : {1, 3, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 22, 24, 25}) {
        if (row == 12) continue;
        EXPECT_EQ(screen().Row(row), std::string(80, ' ')) << row;
    }
    ExpectText(screen(), 12, 28, "How many players? (1-4) ");
    ExpectColours(screen(), 12, 28, kLightRed, kBlue, 24);
    EXPECT_EQ(screen().border, kBlue);
}

TEST_F(GameFlowTest, PlayerCountIgnoresOtherKeysWithoutEcho) {
    g.Keys("0596a\r ");
    g.Key(kUpKey);
    g.Key(kUnknownKey);
    EXPECT_TRUE(RunUntilScriptEnds(g));
    // The prompt starts at column 28 and is 24 cells long, so an accepted digit would be echoed at
    // column 52.
    ExpectText(screen(), 12, 52, " ");
    g.Keys("3");
    EXPECT_TRUE(RunUntilScriptEnds(g));
}

TEST_F(GameFlowTest, AcceptedCountIsEchoedAndInitialsAreAskedInTurn) {
    g.Keys("3ab\r");
    EXPECT_TRUE(RunUntilScriptEnds(g));
    ExpectText(screen(), 12, 52, "3");
    ExpectColours(screen(), 12, 52, kLightRed, kBlue);
    // The initials are typed in lower case and shown in capitals. They begin at column 50, after
    // the 23 cells of the prompt, and the third cell stays blank for a player who gives only two
    // letters.
    ExpectText(screen(), 14, 27, "Player #1's Initials:  AB ");
    ExpectColours(screen(), 14, 27, kLightMagenta, kBlue, 22);
    ExpectColours(screen(), 14, 50, kLightMagenta, kBlue, 3);
    ExpectText(screen(), 15, 27, "Player #2's Initials:  █");
    EXPECT_EQ(screen().Row(16), std::string(80, ' '));
    EXPECT_EQ(g.game.state.NumPlayers, 3);
}

TEST_F(GameFlowTest, EscAtThePromptEndsTheProgramOnAClearedGreyScreen) {
    g.Keys("\x1b");
    // False here: Esc ends the program instead of leaving it waiting for a key.
    EXPECT_FALSE(RunUntilScriptEnds(g));
    for (int row = 1; row <= kRows; ++row) {
        EXPECT_EQ(screen().Row(row), std::string(80, ' '));
        ExpectColours(screen(), row, 1, kLightGrey, kBlack, kColumns);
    }
    EXPECT_EQ(screen().border, kBlack);
}

TEST_F(GameFlowTest, EmptyCardWithInitialsInItsHeadAndThePlayerOnTurnHighlighted) {
    g.Keys("2ab\rc\r");
    EXPECT_TRUE(RunUntilScriptEnds(g));
    // Each player's column on the card is four cells wide with a line after it: player 1 has
    // columns 60 to 63, player 2 has 65 to 68. The initials start at the second cell, hence 61 and
    // 66.
    ExpectText(screen(), 2, 61, "AB");
    ExpectColours(screen(), 2, 61, kBrightWhite, kLightGrey, 2);  // player 1 on turn
    ExpectText(screen(), 2, 66, "C");
    ExpectColours(screen(), 2, 66, kBlack, kLightGrey);
    ExpectText(screen(), 2, 70, "    │    │");  // players 3 and 4 stay blank
    ExpectText(screen(), 12, 60, "   0│    ");  // totals of player 1 only after redraw
    ExpectText(screen(), 24, 60, "   0│    ");
    ExpectText(screen(), 4, 60, "    │    ");
    ExpectText(screen(), 24, 21, "Roll #1");
}

// Whose turn it is, in bright white on red on the free row under the dice, gone
// with the turn.
TEST_F(GameFlowTest, ThePlayerOnTurnIsNamedUnderTheDice) {
    g.Keys("2ab\rc\r");
    EXPECT_TRUE(RunUntilScriptEnds(g));
    ExpectText(screen(), 21, 1, " AB's turn                          ");
    // The red bar is as wide as its text with one blank on each side: 11 cells for AB, 10 for C.
    // The cell after it must be blue again, or a longer name before it would leave red behind.
    ExpectColours(screen(), 21, 1, kBrightWhite, kRed, 11);
    ExpectColours(screen(), 21, 12, kBrightWhite, kBlue, 1);
    g.Keys("2ab\rc\rrr\rx");  // again, and player 1 enters a box: player 2's turn
    EXPECT_TRUE(RunUntilScriptEnds(g));
    ExpectText(screen(), 21, 1, " C's turn    ");
    ExpectColours(screen(), 21, 1, kBrightWhite, kRed, 10);
    ExpectColours(screen(), 21, 11, kBrightWhite, kBlue, 2);
}

TEST_F(GameFlowTest, RestartWithFewerPlayersLeavesNothingOfTheAbandonedGame) {
    g.Keys("2ab\rcd\r");
    g.Keys("rr\r");  // player 1 scores a box
    g.Keys("qr");    // player 2 restarts in the roll phase
    g.Keys("1e\r");
    EXPECT_TRUE(RunUntilScriptEnds(g));
    const GameState& state = g.game.state;
    EXPECT_EQ(state.NumPlayers, 1);
    EXPECT_EQ(state.PlayerInitials[1], "E");
    // All four places are checked, not just the one in play, because the abandoned game had filled
    // player 2's as well. Slots up to kBonus63 start as EmptySlot; the ones after it are sums and
    // start at 0.
    for (int p = 1; p <= kMaxPlayers; ++p) {
        if (p > 1) {
            EXPECT_EQ(state.PlayerInitials[p], "");
        }
        for (int s = 1; s <= kSlots; ++s)
            EXPECT_EQ(state.Score(s, p), s <= slot::kBonus63 ? EmptySlot : 0)
                << "slot " << s << " player " << p;
    }
    ExpectText(screen(), 2, 60, " E  │    │");
    // Column 65 belongs to player 2, who is not in the new game, so even the rows of the totals
    // must be blank there.
    for (int s = 1; s <= kSlots; ++s) ExpectText(screen(), testing::kSlotRow[s], 65, "    ");
}

TEST_F(GameFlowTest, EndOfGameWaitsThenShowsTheResultsOnRedUnderABlinkingPrompt) {
    GameState& state = g.game.state;
    state.ResetPlayers(1);
    state.ResetScoreTable();
    state.PlayerInitials[1] = "AB";
    // Every box is filled, as after thirteen rounds, so EndGame can be entered without playing
    // them.
    for (int s = 1; s <= slot::kLastBox; ++s) state.Score(s, 1) = s;
    g.con.SetColour(14, 1, 1);
    g.con.ClearScreen();
    // Each call enters EndGame from its beginning and stops where the keys run out: with none at
    // the first prompt, with one x at the second.
    const auto run = [&] { testing::ReturnsBeforeTheKeysRunOut([&] { EndGame(g.game); }); };
    run();  // waits at the first prompt
    ExpectText(screen(), 23, 3, "Press any key to continue....");
    ExpectColours(screen(), 23, 3, kBrightWhite, kBlue, 29);
    EXPECT_FALSE(screen().At(23, 3).attribute.Blink());
    EXPECT_EQ(screen().border, kBlue);

    g.Keys("x");
    run();  // waits under the results table
    ExpectText(screen(), 1, 30, "Quintok Game Results:");
    ExpectText(screen(), 24, 26, "Press any key to continue....");
    ExpectColours(screen(), 24, 26, kYellow, kRed, 29);
    for (int column = 26; column < 26 + 29; ++column)
        EXPECT_TRUE(screen().At(24, column).attribute.Blink()) << "column " << column;
    EXPECT_FALSE(screen().At(1, 30).attribute.Blink());
    ExpectColours(screen(), 25, 1, kBrightWhite, kRed, kColumns);
    EXPECT_EQ(screen().border, kRed);
}

// One turn of a lone player from its first roll, until the script of keys ends.
struct TurnSeen {
    Screen screen;
    // Tones of 150 Hz, one for each die thrown.
    int clicks = 0;
    bool scoring = false;
};

// Plays one turn in a fresh game with a fixed seed, so turns with different keys start from the
// same dice and can be compared.
TurnSeen PlayTurnWithKeys(std::string_view keys) {
    HeadlessGame g;
    GameState& state = g.game.state;
    g.con.SetColour(14, 1, 1);
    g.con.ClearScreen();
    state.ResetPlayers(1);
    state.PlayerInitials[1] = "A";
    state.ResetScoreTable();
    DrawScoreCard(g.con);
    g.con.SeedRandom(5);
    state.CurrentPlayer = 1;
    g.Keys(keys);
    testing::ReturnsBeforeTheKeysRunOut([&] { PlayTurn(g.game, 1); });
    TurnSeen seen{g.screen()};
    // The comparison counts as 1 or 0, so tones of other pitches add nothing.
    for (const auto& tone : g.backend.tones) seen.clicks += tone.hertz == 150;
    seen.scoring = g.screen().TextAt(23, 24, 11) == "Enter Score";
    return seen;
}

TEST(PlayTurn, ATurnHasExactlyThreeRolls) {
    const TurnSeen first = PlayTurnWithKeys("");
    EXPECT_EQ(first.clicks, 5);
    EXPECT_FALSE(first.scoring);
    ExpectText(first.screen, 24, 21, "Roll #1");
    // The first roll gives 5 clicks and each later roll one for every toggled die: "1r2r" makes 5
    // + 1 + 1 = 7, "12345r12345r" makes 5 + 5 + 5 = 15. The second R always leads to scoring,
    // however few dice it threw.
    struct Case {
        const char* keys;
        int clicks;  // a toggled die clicks when it is rolled again
        bool scoring;
    } cases[] = {
        {"1r", 6, false},           {"1r2r", 7, true},
        {"1r2r3", 7, true},  // the digit is no toggle in the scoring phase: no fourth roll
        {"12345r12345r", 15, true}, {"rr", 5, true},  // two rolls without a toggled die still count
    };
    for (const Case& c : cases) {
        const TurnSeen seen = PlayTurnWithKeys(c.keys);
        EXPECT_EQ(seen.clicks, c.clicks) << c.keys;
        EXPECT_EQ(seen.scoring, c.scoring) << c.keys;
        if (!c.scoring) {
            ExpectText(seen.screen, 24, 21, "Roll #2");
            ExpectText(seen.screen, 22, 1, "1-5 Toggle Die");
        }
    }
    // With no die toggled, two rolls must leave the faces of the first one; this holds only
    // because both turns use the same seed.
    EXPECT_EQ(DiceOnScreen(PlayTurnWithKeys("rr").screen), DiceOnScreen(first.screen));
}

TEST(OpenSlotsRemain, LooksOnlyAtBoxesOfPlayingPlayers) {
    GameState state;
    state.ResetPlayers(2);
    state.ResetScoreTable();
    // A score of 0 is a box already used; only EmptySlot marks an open one.
    for (int s = 1; s <= slot::kLastBox; ++s) state.Score(s, 1) = state.Score(s, 2) = 0;
    EXPECT_FALSE(OpenSlotsRemain(state));  // empty bonus slots and absent players do not count
    // One open box of the last player is enough to keep the game going.
    state.Score(slot::kChance, 2) = EmptySlot;
    EXPECT_TRUE(OpenSlotsRemain(state));
}

}  // namespace
}  // namespace quintok
