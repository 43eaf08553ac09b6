// Every state that a colour tells, told apart on a terminal without colours: the
// cells come from real screens of the game on the headless console and are mapped
// as the painter maps them.

#include "platform/terminal/monochrome_look.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/colours.hpp"
#include "highscores/high_score_step.hpp"
#include "phases/scoring_phase.hpp"
#include "support/card_fixture.hpp"
#include "support/headless_game.hpp"
#include "support/high_score_files.hpp"
#include "support/memory_record_file.hpp"

namespace quintok::terminal {
namespace {

using quintok::testing::HeadlessGame;

// The looks a player can tell apart, by the attributes a vt100 has.
constexpr MonochromeLook kPlain{};
constexpr MonochromeLook kBold{.bold = true};
constexpr MonochromeLook kReversed{.bold = true,
                                   .reverse = true};  // held die, Quintok suggestion, place won
constexpr MonochromeLook kCursor{.bold = true, .underline = true, .reverse = true};
constexpr MonochromeLook kUnderlined{.bold = true,
                                     .underline = true};  // player on turn, bright background

MonochromeLook LookAt(const Screen& screen, int row, int column) {
    return MonochromeLookOf(screen.At(row, column), screen.bright_backgrounds, screen.border);
}

// Every cell of a stretch of one row in one look.
void ExpectLook(const Screen& screen, int row, int column, int length, MonochromeLook look,
                const char* what) {
    for (int c = column; c < column + length; ++c) {
        const MonochromeLook got = LookAt(screen, row, c);
        EXPECT_EQ(got, look) << what << " at row " << row << ", column " << c << ": bold "
                             << got.bold << " underline " << got.underline << " reverse "
                             << got.reverse << " blink " << got.blink;
    }
}

// The screen when the game has used up the keys.
Screen ScreenAfter(const std::string& keys) {
    HeadlessGame g;
    g.Keys(keys);
    EXPECT_TRUE(RunUntilScriptEnds(g));
    return g.screen();
}

void ExpectDie(const Screen& screen, int die, MonochromeLook look, const char* what) {
    for (int row = 4 * die - 2; row <= 4 * die; ++row) ExpectLook(screen, row, 6, 5, look, what);
}

TEST(MonochromeLook, HeldDiceAreReversedAndToggledOnesAreNot) {
    const Screen toggled = ScreenAfter("1ab\r3");
    ExpectDie(toggled, 3, kBold, "toggled die");
    ExpectDie(toggled, 1, kReversed, "held die");
    ExpectLook(toggled, 11, 3, 1, kBold, "label");
    ExpectDie(ScreenAfter("1ab\r33"), 3, kReversed, "die held again");
}

TEST(MonochromeLook, ThePlayerOnTurnIsUnderlinedOnTheCardAndReversedUnderTheDice) {
    const Screen first = ScreenAfter("2ab\rcd\r");
    ExpectLook(first, 2, 61, 2, kUnderlined, "player on turn");
    ExpectLook(first, 2, 66, 2, kPlain, "player waiting");
    ExpectLook(first, 4, 39, 4, kPlain, "card label");
    const Screen second = ScreenAfter("2ab\rcd\rrr\r");  // player 1 scores: player 2's turn
    ExpectLook(second, 2, 61, 2, kPlain, "player waiting");
    ExpectLook(second, 2, 66, 2, kUnderlined, "player on turn");
    // And named in reverse video under the dice, where a player looks.
    ExpectLook(first, 21, 1, 11, kReversed, "AB's turn");
    ExpectLook(second, 21, 1, 11, kReversed, "CD's turn");
    ExpectLook(second, 21, 12, 1, kBold, "after the name");  // a blank in bright white
}

TEST(MonochromeLook, TheScoringCursorStandsOutOnTheCardAndLeavesNoTrace) {
    const Screen first_box = ScreenAfter("1ab\rrr");
    ExpectLook(first_box, 4, 60, 4, kCursor, "cursor on Ones");
    ExpectLook(first_box, 5, 60, 4, kPlain, "open box");
    Screen moved;
    {
        HeadlessGame g;
        g.Keys("1ab\rrr");
        g.Key(kDownKey);
        EXPECT_TRUE(RunUntilScriptEnds(g));
        moved = g.screen();
    }
    ExpectLook(moved, 4, 60, 4, kPlain, "box the cursor left");
    ExpectLook(moved, 5, 60, 4, kCursor, "cursor on Twos");
}

// The states come from what the screen said it drew, not from the colours: the
// same states in other colours look the same, and the colours alone tell none.
TEST(MonochromeLook, StatesFollowTheMeaningWhateverTheColours) {
    struct Case {
        int foreground;
        int background;
        Mark mark;
        MonochromeLook look;
        const char* what;
    };
    const Case cases[] = {
        {kBrightWhite, kLightGrey, Mark::kHeldDie, kReversed, "held die on grey"},
        {kBrightWhite, kRed, Mark::kToggledDie, kBold, "toggled die on red"},
        {kBrightWhite, kGreen, Mark::kCursor, kCursor, "cursor on green"},
        {kBrightWhite, kBlue, Mark::kOnTurn, kUnderlined, "player on turn on blue"},
        {kBrightWhite, kMagenta, Mark::kNone, kReversed, "magenta, no cursor"},
        {kBrightWhite, kLightGrey, Mark::kNone, kBold, "bright on grey, nobody's turn"},
    };
    for (const Case& c : cases) {
        const Cell cell{'x', Attribute::Make(c.foreground, c.background, false),
                        CellMeaning{.mark = c.mark}};
        EXPECT_EQ(MonochromeLookOf(cell, false, kBlue), c.look) << c.what;
    }
}

struct MonochromeLookOnTheCard : quintok::testing::CardFixture {};

// Five of a kind in the scoring phase, then S: the cursor stays on Ones (worth 0),
// the suggestions stand in the open boxes, Quintok's on red.
TEST_F(MonochromeLookOnTheCard, SuggestionsAreBoldQuintokIsReversedAndTheCursorUnderlined) {
    SetDice(5, 5, 5, 5, 5);
    state.Score(2, 1) = 6;  // a filled box keeps its black-on-grey value
    RedrawPlayerColumn(g.game);
    g.Keys("s");
    EXPECT_THROW(ScoringPhase(g.game), ScriptExhausted);
    const auto row = [&](int slot_number) { return state.CategoryRow[slot_number]; };
    ExpectLook(screen(), row(1), 60, 4, kCursor, "cursor");
    ExpectLook(screen(), row(2), 60, 4, kPlain, "filled box");
    ExpectLook(screen(), row(5), 60, 4, kBold, "suggestion for Fives");
    ExpectLook(screen(), row(13), 60, 4, kBold, "suggestion for Chance");
    ExpectLook(screen(), row(12), 60, 4, kReversed, "suggestion for Quintok");
    ExpectLook(screen(), row(10), 60, 4, kPlain, "open box without a suggestion");
}

TEST(MonochromeLook, ThePlacesWonAreReversedOnTheHighScoreTable) {
    HeadlessGame g;
    quintok::testing::MemoryRecordFile file;
    file.bytes = quintok::testing::FileOf(quintok::testing::FallingTable(1000, 10));
    quintok::testing::FinishGame(g, {{"AL", 995}}, "y");  // place 2
    EXPECT_EQ(HighScoreStep(g.game, file), "Y");
    ExpectLook(g.screen(), 4, 1, 13, kBold, "place 1");
    ExpectLook(g.screen(), 5, 1, 13, kReversed, "place 2, won in this game");
    ExpectLook(g.screen(), 6, 1, 13, kBold, "place 3");
}

TEST(MonochromeLook, TheResultsScreenIsPlainAndItsPromptBlinks) {
    std::string keys = "1ab\r";
    for (int turn = 0; turn < 13; ++turn) keys += "rr\r";
    keys += "x";  // past the end-of-game prompt to the results table
    const Screen results = ScreenAfter(keys);
    ExpectLook(results, 24, 26, 29, MonochromeLook{.bold = true, .blink = true}, "blinking prompt");
    ExpectLook(results, 2, 7, 66, kBold, "results table");
    // After a boss screen the blink flag shows a bright background instead: the
    // prompt stands on light red, which here becomes an underline.
    const Screen after_boss = ScreenAfter("1ab\rb\x1b" + keys.substr(4));
    ASSERT_TRUE(after_boss.bright_backgrounds);
    ExpectLook(after_boss, 24, 26, 29, kUnderlined, "prompt on a bright background");
    ExpectLook(after_boss, 2, 7, 66, kBold, "results table");
}

}  // namespace
}  // namespace quintok::terminal
