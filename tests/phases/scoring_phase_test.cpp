/*
 * Checks how a score gets chosen and entered, at two levels. The first fixture runs the whole
 * scoring phase on scripted keys and looks at cursor, cells, tones and clock; each run starts the
 * phase anew, with the cursor on the first open box, while scores and recorded tones carry over.
 * The second calls EnterScore directly on a bare game state and follows the bonuses and totals. In
 * both, EmptySlot marks an open box and a 0 is a filled one.
 */
#include "phases/scoring_phase.hpp"

#include <gtest/gtest.h>

#include "game/game_flow.hpp"
#include "scoring/score_rules.hpp"
#include "support/card_fixture.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;
using testing::kSlotRow;
using testing::kValueColumn;

struct ScoringPhaseTest : testing::CardFixture {
    // Runs the phase until the script is used up; true if it returned.
    bool Run() {
        return testing::ReturnsBeforeTheKeysRunOut([&] { ScoringPhase(g.game); });
    }
    // Samples one cell, the first of player 1's value column: magenta means the cursor is on that
    // row, light grey that it is not.
    int CursorRowColour(int slot_number) const {
        return screen().At(kSlotRow[slot_number], kValueColumn[1]).attribute.Background();
    }
};

TEST_F(ScoringPhaseTest, CommandBarAndCursorOnTheFirstOpenBox) {
    state.Score(1, 1) = 1;
    state.Score(2, 1) = 2;
    EXPECT_FALSE(Run());
    ExpectText(screen(), 22, 1, "Suggest Scores      ↑↓ Move Cursor");
    ExpectText(screen(), 23, 1, "Boss Key            ◄┘ Enter Score");
    ExpectText(screen(), 24, 1, "Quit Game" + std::string(27, ' '));
    ExpectColours(screen(), 22, 21, kYellow, kBlue, 2);
    ExpectColours(screen(), 23, 21, kYellow, kBlue, 2);
    ExpectColours(screen(), 23, 24, kBrightWhite, kBlue, 11);
    // The bar previews what the dice would score in the box: with 1 2 3 4 6 the single three gives
    // 3.
    EXPECT_EQ(Cell(3), "   3");
    ExpectColours(screen(), kSlotRow[3], 60, kBrightWhite, kMagenta, 4);
}

TEST_F(ScoringPhaseTest, CursorWrapsBothWaysOverOpenBoxesOnly) {
    // Zeros close all thirteen boxes, then three are reopened, so a cursor that stopped on a
    // filled box would show up at once.
    for (int s = 1; s <= 13; ++s) state.Score(s, 1) = 0;
    state.Score(2, 1) = state.Score(7, 1) = state.Score(13, 1) = EmptySlot;
    g.Key(kUpKey);  // from 2, the lowest, to 13
    EXPECT_FALSE(Run());
    EXPECT_EQ(CursorRowColour(13), kMagenta);
    EXPECT_EQ(Cell(13), "  16");  // what the dice 1 2 3 4 6 score in Chance
    EXPECT_EQ(CursorRowColour(2), kLightGrey);
    ExpectColours(screen(), kSlotRow[2], 60, kGreen, kLightGrey,
                  4);  // blanked with the green foreground
    EXPECT_EQ(Cell(2), "    ");
    g.Key(kUpKey);    // a new phase starts again on 2; up to 13
    g.Key(kDownKey);  // from 13, the highest, back to 2
    EXPECT_FALSE(Run());
    EXPECT_EQ(CursorRowColour(2), kMagenta);
    EXPECT_EQ(CursorRowColour(13), kLightGrey);
    EXPECT_EQ(CursorRowColour(7), kLightGrey);
    // One move in the first run and two in the second, since the tone list is not cleared between
    // them.
    EXPECT_EQ(ToneFrequencies(), (std::vector<double>{500, 500, 500}));
}

TEST_F(ScoringPhaseTest, SingleOpenBoxKeepsTheCursorButStillSounds) {
    for (int s = 1; s <= 13; ++s) state.Score(s, 1) = 0;
    state.Score(9, 1) = EmptySlot;
    // Either direction searches the whole round and comes back to box 9, and the key press is
    // still answered by a tone.
    g.Key(kUpKey);
    g.Key(kDownKey);
    EXPECT_FALSE(Run());
    EXPECT_EQ(CursorRowColour(9), kMagenta);
    EXPECT_EQ(g.backend.tones.size(), 2u);
}

TEST_F(ScoringPhaseTest, ZeroScoreShowsABlankBarAndEntersZero) {
    // Two pairs are no full house, so the box is worth 0. While the cursor is there the preview
    // stays blank; the digit 0 appears once Enter has stored it.
    SetDice(2, 2, 3, 3, 5);
    for (int s = 1; s <= 8; ++s) state.Score(s, 1) = 0;  // cursor starts on the Full House
    EXPECT_FALSE(Run());
    EXPECT_EQ(Cell(9), "    ");
    ExpectColours(screen(), kSlotRow[9], 60, kBrightWhite, kMagenta, 4);
    g.Keys("\r");
    EXPECT_TRUE(Run());
    EXPECT_EQ(state.Score(9, 1), 0);
    EXPECT_EQ(Cell(9), "   0");
    ExpectColours(screen(), kSlotRow[9], 60, kBlack, kLightGrey, 4);
    // Enter gives the same 500 Hz tone as a cursor move, and here a 400 Hz tone follows it.
    EXPECT_EQ(ToneFrequencies(), (std::vector<double>{500, 400}));
}

TEST_F(ScoringPhaseTest, EnterPausesOneSecondUnlessAKeyComes) {
    g.Keys("\r");
    const double start = g.con.Now();
    EXPECT_TRUE(Run());
    // 0.3 / 18.2 is about 0.016 s, so the run lasts about 1.016 s in all.
    EXPECT_NEAR(g.con.Now() - start, 0.3 / 18.2 + 1.0, 1e-9);  // the Enter tone, then the pause
    g.Keys("\r");
    g.backend.PushKey("x", 0.2);
    const double again = g.con.Now();
    EXPECT_TRUE(Run());
    // The key arrives 0.2 s into the run and ends the pause there. The tone's 0.016 s lies within
    // that time and is not added to it.
    EXPECT_NEAR(g.con.Now() - again, 0.2, 1e-9);
    EXPECT_EQ(g.con.ReadKey(), "x");  // the key that ended the pause is kept
}

TEST_F(ScoringPhaseTest, OtherKeysDoNothingAndMakeNoSound) {
    for (char scan : {scan::kLeft, scan::kRight, scan::kF1, scan::kF3, scan::kHome})
        g.Key(ExtendedKey(scan));
    // The literal is split because a hex escape takes in all hex digits that follow: joined, \x1b
    // and 1 would be read as one character instead of Esc and then 1.
    g.Keys(
        "\x1b"
        "1x \b");
    const Screen before = [&] {
        Run();
        return screen();
    }();
    EXPECT_TRUE(g.backend.tones.empty());
    EXPECT_EQ(CursorRowColour(1), kMagenta);
    EXPECT_EQ(state.Score(1, 1), EmptySlot);
    EXPECT_EQ(before, screen());
}

// Whether a text was shown at some moment of the run.
struct ShownTexts {
    std::vector<std::string> rows;
    explicit ShownTexts(testing::HeadlessGame& g, int row) {
        // A screen checked after the run shows just its last state, so row text is collected at
        // each present to catch what comes and goes. The callback holds this object's address: the
        // object must stay in place, neither copied nor destroyed, while the backend still
        // presents.
        g.backend.on_present = [this, row](const Screen& s, double) { rows.push_back(s.Row(row)); };
    }
    bool Contains(std::string_view text) const {
        for (const auto& r : rows)
            if (r.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ScoringPhaseTest, LowerCaseSuggestionsSoundShowAndComeDown) {
    ShownTexts row25(g, 25);
    g.Keys("s");
    g.backend.PushKey("k", 0.5);  // a moment later, so the screen is shown meanwhile
    EXPECT_FALSE(Run());
    EXPECT_TRUE(row25.Contains("Press any key...."));
    // The single tone belongs to the s; the key that takes the suggestions down is silent.
    EXPECT_EQ(ToneFrequencies(), (std::vector<double>{500}));
    ExpectText(screen(), 25, 1, std::string(17, ' '));
    EXPECT_EQ(CursorRowColour(1), kMagenta);
}

TEST_F(ScoringPhaseTest, QuitDialogContinueRestartAndQuit) {
    ShownTexts row22(g, 22);
    g.Keys("q");
    g.backend.PushKey("x", 0.5);
    // While the dialog is up these keys must neither move the cursor nor enter a score; the c at
    // the end closes it.
    g.Keys("1\r");
    g.Key(kUpKey);
    g.Key(kF3Key);
    g.Keys("c");
    EXPECT_FALSE(Run());
    EXPECT_TRUE(row22.Contains("    Quit / Restart / Continue?"));
    ExpectText(screen(), 22, 1, "Suggest Scores");
    EXPECT_TRUE(g.backend.tones.empty());
    EXPECT_EQ(CursorRowColour(1), kMagenta);
    g.Keys("q\x1bq");
    EXPECT_FALSE(Run());
    ExpectText(screen(), 22, 5, "Quit / Restart / Continue?");
    ExpectColours(screen(), 22, 5, kYellow, kBlue, 26);
    g.Keys("qr");
    EXPECT_THROW(Run(), NewGameRequest);
    g.Keys("QQ");
    EXPECT_THROW(Run(), ExitToSystemRequest);
    // By the time the exit request arrives here, the top row is already back to light grey on
    // black across its 80 columns.
    ExpectColours(screen(), 1, 1, kLightGrey, kBlack, 80);
    EXPECT_EQ(state.Score(1, 1), EmptySlot);
}

struct EnterScoreTest : ::testing::Test {
    GameState state;
    EnterScoreTest() {
        // Two players, so that a test entering scores for player 1 can also show that player 2's
        // column stays as it was.
        state.ResetPlayers(2);
        state.ResetScoreTable();
    }
    void Enter(int box, DiceValues dice) {
        // EnterScore reads the dice from the state, so they must be set first. Element 0 is
        // filler; dice 1 to 5 follow it.
        state.Dice = dice;
        EnterScore(state, 1, box);
        EXPECT_EQ(state.Score(slot::kTotalScore, 1),
                  state.Score(slot::kUpperTotal, 1) + state.Score(slot::kLowerTotal, 1));
    }
};

// Each row is one player's entries in turn, with the box's score and the Quintok
// bonus expected after each (EmptySlot: the bonus line stays blank).
TEST_F(EnterScoreTest, QuintokBonusForFiveOfAKindOutsideTheQuintokBoxOnly) {
    // The bonus is the running amount, 100 for each five of a kind that earns one, and it counts
    // in the lower total even when earned in an upper box. In the second case the 30 and 10 go to
    // the upper total, leaving 0 + 200 below.
    struct Entry {
        int box;
        DiceValues dice;
        int score;
        int bonus;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        int lower_total;
    } cases[] = {
        {"Quintok box first, then five of a kind elsewhere",
         {{slot::kQuintok, {0, 3, 3, 3, 3, 3}, 50, EmptySlot},
          {slot::kChance, {0, 4, 4, 4, 4, 4}, 20, 100},
          {slot::kFullHouse, {0, 6, 6, 6, 6, 6}, 25, 200}},
         50 + 20 + 25 + 200},
        {"whatever the Quintok box holds: still empty, then 0",
         {{slot::kSixes, {0, 6, 6, 6, 6, 6}, 30, 100},
          {slot::kQuintok, {0, 1, 2, 3, 4, 6}, 0, 100},
          {2, {0, 2, 2, 2, 2, 2}, 10, 200}},
         0 + 200},
        {"the Quintok box entered while a bonus stands adds none",
         {{slot::kChance, {0, 4, 4, 4, 4, 4}, 20, 100},
          {slot::kQuintok, {0, 3, 3, 3, 3, 3}, 50, 100},
          {slot::kOnes, {0, 1, 1, 1, 1, 1}, 5, 200}},
         20 + 50 + 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one state, so without the reset a bonus of 200 would run on into the
        // next case.
        state.ResetScoreTable();
        for (const Entry& e : c.entries) {
            Enter(e.box, e.dice);
            EXPECT_EQ(state.Score(e.box, 1), e.score) << "box " << e.box;
            EXPECT_EQ(state.Score(slot::kQuintokBonus, 1), e.bonus) << "after box " << e.box;
        }
        EXPECT_EQ(state.Score(slot::kLowerTotal, 1), c.lower_total);
    }
}

TEST_F(EnterScoreTest, SixtyThreeBonusExactlyAt63) {
    Enter(6, {0, 6, 6, 6, 6, 1});  // 24
    Enter(5, {0, 5, 5, 5, 5, 1});  // 20
    Enter(4, {0, 4, 4, 4, 1, 2});  // 12
    Enter(3, {0, 3, 3, 1, 2, 4});  // 6: 62
    // At 62 the bonus line is still blank, not 0. The next entry adds one point, and the upper
    // total then includes the bonus: 63 + 35 = 98.
    EXPECT_EQ(state.Score(slot::kBonus63, 1), EmptySlot);
    EXPECT_EQ(state.Score(slot::kUpperTotal, 1), 62);
    Enter(1, {0, 1, 2, 3, 4, 5});  // 63
    EXPECT_EQ(state.Score(slot::kBonus63, 1), 35);
    EXPECT_EQ(state.Score(slot::kUpperTotal, 1), 98);
    EXPECT_EQ(state.Score(slot::kTotalScore, 1), 98);
    // Player 2 keeps the freshly reset column: slots up to 15 blank, the ones after them at 0.
    for (int s = 1; s <= kSlots; ++s) EXPECT_EQ(state.Score(s, 2), s <= 15 ? EmptySlot : 0) << s;
}

}  // namespace
}  // namespace quintok
