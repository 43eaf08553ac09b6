#include "screens/boss_screen.hpp"

#include <gtest/gtest.h>

#include "screens/recording_backend.hpp"
#include "support/headless_game.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;
using testing::HeadlessGame;
using testing::RecordingBackend;
using testing::RunUntilScriptEnds;

struct BossScreenTest : ::testing::Test {
    RecordingBackend backend;
    Console con{backend};
    const Screen& screen() const { return con.GetScreen(); }

    // A small play screen: blue, a yellow digit, a blinking prompt, a grey card cell.
    void DrawPlayScreen() {
        con.SetColour(15, 1, 1);
        con.ClearScreen();
        con.PrintAt(3, 3, 14, "1");
        con.SetColour(15, 4);
        con.PrintAt(24, 1, 30, "Press any key");
        con.SetColour(0, 7);
        con.PrintAt(10, 60, 0, "  25");
        con.SetColour(13, 1);
        con.Locate(14, 50);
        con.PublishView(View::kPlay);
        con.PublishRoll(2);
    }
};

TEST_F(BossScreenTest, PlayScreenComesBackCellForCell) {
    DrawPlayScreen();
    const Screen before = screen();
    ASSERT_TRUE(before.At(24, 1).attribute.Blink());
    backend.PushKey(kEscKey);
    BossScreen(con);
    ASSERT_FALSE(backend.frames.empty());
    EXPECT_NE(backend.frames.back().screen.cells, before.cells);  // the boss screen was shown
    EXPECT_EQ(backend.frames.back().screen.view, View::kBoss);
    EXPECT_EQ(screen().cells, before.cells);
    // What the play screen said it is comes back with it.
    EXPECT_EQ(screen().view, View::kPlay);
    EXPECT_EQ(screen().roll, 2);
    EXPECT_EQ(screen().border, kBlue);
    con.Present();
    EXPECT_EQ(backend.frames.back().screen.cells, before.cells);
}

TEST_F(BossScreenTest, LeavesWhiteOnBlueTheCursorHomeAndBrightBackgrounds) {
    DrawPlayScreen();
    ASSERT_FALSE(screen().bright_backgrounds);
    backend.PushKey(kF3Key);
    backend.PushKey("r");
    BossScreen(con);
    EXPECT_EQ(con.CursorRow(), 1);
    EXPECT_EQ(con.CursorColumn(), 1);
    EXPECT_TRUE(screen().bright_backgrounds);
    EXPECT_EQ(con.ReadKey(), "r");  // F3 itself was consumed
    con.PrintText("z");
    ExpectColours(screen(), 1, 1, kBrightWhite, kBlue);
    EXPECT_FALSE(screen().At(1, 1).attribute.Blink());
}

// The same game twice, once with the boss screen at the prompt reached by `keys`:
// S afterwards must show the suggestions of that prompt, and the screen must end
// up the same, so the boss screen returned to the prompt and left no trace.
void ExpectSameScreenWithAndWithoutBoss(std::string_view keys, int roll) {
    HeadlessGame plain;
    plain.Keys(keys);
    plain.Keys("s");
    ASSERT_TRUE(RunUntilScriptEnds(plain));
    ExpectText(plain.screen(), 25, 1, "Press any key....");
    EXPECT_EQ(plain.screen().view, View::kPlay);
    EXPECT_EQ(plain.screen().roll, roll);

    HeadlessGame boss;
    boss.Keys(keys);
    boss.Keys("b");
    boss.Key(kEscKey);
    boss.Keys("s");
    ASSERT_TRUE(RunUntilScriptEnds(boss));

    EXPECT_TRUE(boss.screen().bright_backgrounds);
    EXPECT_EQ(boss.screen().cells, plain.screen().cells);
    EXPECT_EQ(boss.screen().border, plain.screen().border);
    EXPECT_EQ(boss.screen().view, View::kPlay);
    EXPECT_EQ(boss.screen().roll, roll);
}

TEST(BossKeyInAGame, RollPhaseGoesOnAtTheSamePrompt) {
    ExpectSameScreenWithAndWithoutBoss("1AB\r", 1);
}

TEST(BossKeyInAGame, ScoringPhaseGoesOnAtTheSamePrompt) {
    ExpectSameScreenWithAndWithoutBoss("1AB\rrr", 3);
}

}  // namespace
}  // namespace quintok
