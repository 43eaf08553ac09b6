// A key that the console answers itself wherever the game reads keys: the answer
// draws on a screen of its own, and the game goes on as if the key had never come.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "support/headless_game.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;

struct AnsweredKeyTest : ::testing::Test {
    HeadlessBackend backend;
    Console con{backend};
    std::vector<Key> answer_read;  // the keys the answer read, in order
    int answers = 0;

    // A red screen with a word on it that waits for one key, or for answer_keys.
    int answer_keys = 1;
    void InstallAnswer() {
        con.AnswerKey(kF1Key, [this](Console& c) {
            ++answers;
            c.SetColour(kYellow, kRed, kRed);
            c.ClearScreen();
            c.PrintAt(12, 0, kYellow, "ANSWER");
            for (int k = 0; k < answer_keys; ++k) answer_read.push_back(c.WaitForKey());
        });
    }
    // A game screen: a grey ground with a blinking word, the cursor in mid-row and
    // colours that differ from the last text printed.
    void DrawGameScreen() {
        con.SetColour(kBlack, kLightGrey, kGreen);
        con.ClearScreen();
        con.PrintAt(3, 5, Blinking(kLightRed), "game");
        con.SetColour(kLightMagenta, kCyan);
        con.Locate(14, 50);
    }
    const Screen& screen() const { return con.GetScreen(); }
};

struct ReadForm {
    const char* name;
    std::function<Key(Console&)> read;
};
void PrintTo(const ReadForm& form, std::ostream* out) {
    *out << form.name;
}

struct AnsweredKeyReadTest : AnsweredKeyTest, ::testing::WithParamInterface<ReadForm> {};

// F1, then the answer's own key, then the game's key: the game reads its key and
// finds its screen, colours and cursor as it left them.
TEST_P(AnsweredKeyReadTest, AnswerRunsAtTheReadAndLeavesNoTrace) {
    InstallAnswer();
    DrawGameScreen();
    const Screen before = screen();
    std::vector<Screen> shown;
    backend.on_present = [&](const Screen& s, double) { shown.push_back(s); };
    backend.PushKey(kF1Key);
    backend.PushKey("x", 1.0);  // once the answer is on show
    backend.PushKeys("a");
    EXPECT_EQ(GetParam().read(con), "a");
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer_read, std::vector<Key>{"x"});
    // The answer was on show while it waited.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const Screen& s) { return s.TextAt(12, 37, 6) == "ANSWER"; }));
    EXPECT_EQ(screen().cells, before.cells);
    EXPECT_EQ(screen().border, kGreen);
    EXPECT_EQ(con.CursorRow(), 14);
    EXPECT_EQ(con.CursorColumn(), 50);
    EXPECT_EQ(con.CurrentForeground(), kLightMagenta);
    EXPECT_EQ(con.CurrentBackground(), kCyan);
    EXPECT_TRUE(backend.tones.empty());
    EXPECT_TRUE(backend.beeps.empty());
    EXPECT_EQ(con.ReadKey(), "");  // F1 and the answer's key are used up
}

INSTANTIATE_TEST_SUITE_P(
    Reads, AnsweredKeyReadTest,
    ::testing::Values(ReadForm{"WaitForKey", [](Console& c) { return c.WaitForKey(); }},
                      ReadForm{"ReadKey", [](Console& c) { return c.ReadKey(); }},
                      ReadForm{"WaitForKeyUntil",
                               [](Console& c) {
                                   return c.WaitForKeyUntil(c.Now() + 1) ? c.ReadKey() : Key{};
                               }}),
    [](const auto& test) { return std::string(test.param.name); });

// The game's clock stands still while the answer shows: a one-second pause with
// F1 after 0.25 s and the answer open for 5 s still ends one second of game time
// after it began, 5 s later on the wall clock.
TEST_F(AnsweredKeyTest, GameClockStandsStillWhileAnswering) {
    InstallAnswer();
    backend.PushKey(kF1Key, 0.25);
    backend.PushKey("x", 5.0);
    con.Pause(1);
    EXPECT_EQ(answers, 1);
    EXPECT_DOUBLE_EQ(backend.Now(), 6.0);
    EXPECT_DOUBLE_EQ(con.Now(), 1.0);
    // A key after the answer still ends a pause early, and stays unread.
    backend.PushKey("k", 0.5);
    con.Pause(1);
    EXPECT_DOUBLE_EQ(con.Now(), 1.5);
    EXPECT_EQ(con.ReadKey(), "k");
    // Sleeps and tones go by the same clock: a sleep of 1 s after the answer is 1 s.
    con.SleepUntil(con.Now() + 1);
    EXPECT_DOUBLE_EQ(con.Now(), 2.5);
    EXPECT_DOUBLE_EQ(backend.Now(), 7.5);
}

// A wait for a key with a deadline that sees only F1 sees no key at all.
TEST_F(AnsweredKeyTest, AWaitThatGetsOnlyTheAnsweredKeyGetsNothing) {
    InstallAnswer();
    backend.PushKey(kF1Key, 0.25);
    backend.PushKey("x", 2.0);
    EXPECT_FALSE(con.WaitForKeyUntil(con.Now() + 0.5));
    EXPECT_EQ(answers, 1);
    EXPECT_DOUBLE_EQ(con.Now(), 0.5);
}

TEST_F(AnsweredKeyTest, RawKeysHandTheKeyOverAsItComes) {
    InstallAnswer();
    backend.PushKey(kF1Key);
    {
        const Console::RawKeys raw(con);
        EXPECT_EQ(con.WaitForKey(), kF1Key);
    }
    EXPECT_EQ(answers, 0);
    backend.PushKey(kF1Key);
    backend.PushKeys("x");
    EXPECT_EQ(con.ReadKey(), "");  // answered once the scope has ended
    EXPECT_EQ(answers, 1);
}

// Inside the answer, F1 is one of the answer's keys, not a second answer.
TEST_F(AnsweredKeyTest, TheAnswerReadsTheAnsweredKeyAsItsOwn) {
    answer_keys = 2;
    InstallAnswer();
    backend.PushKey(kF1Key);
    backend.PushKey(kF1Key);
    backend.PushKeys("xz");
    EXPECT_EQ(con.WaitForKey(), "z");
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer_read, (std::vector<Key>{kF1Key, "x"}));
}

// F1 typed twice ahead is answered twice, one after the other.
TEST_F(AnsweredKeyTest, EachAnsweredKeyIsAnsweredInTurn) {
    InstallAnswer();
    backend.PushKey(kF1Key);
    backend.PushKeys("x");
    backend.PushKey(kF1Key);
    backend.PushKeys("yz");
    EXPECT_EQ(con.WaitForKey(), "z");
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(answer_read, (std::vector<Key>{"x", "y"}));
}

// The boss screen's spare store is not the answer's: a screen saved before F1
// comes back after it.
TEST_F(AnsweredKeyTest, SpareStoreOfSaveScreenSurvivesTheAnswer) {
    InstallAnswer();
    DrawGameScreen();
    con.SaveScreen();
    const Screen saved = screen();
    con.SetColour(kBrightWhite, kBlue);
    con.ClearScreen();
    backend.PushKey(kF1Key);
    backend.PushKeys("xa");
    EXPECT_EQ(con.WaitForKey(), "a");
    con.RestoreScreen();
    EXPECT_EQ(screen().cells, saved.cells);
}

TEST_F(AnsweredKeyTest, WithoutAnAnswerF1IsAnOrdinaryKey) {
    backend.PushKey(kF1Key);
    EXPECT_EQ(con.WaitForKey(), kF1Key);
    InstallAnswer();
    con.AnswerKey(kF1Key, nullptr);
    backend.PushKey(kF1Key);
    EXPECT_EQ(con.WaitForKey(), kF1Key);
    EXPECT_EQ(answers, 0);
}

// Two keys with answers of their own: each key gets its own, and removing one
// leaves the other.
TEST_F(AnsweredKeyTest, EachKeyHasItsOwnAnswer) {
    InstallAnswer();
    const Key other = ExtendedKey(scan::kF10);
    int others = 0;
    con.AnswerKey(other, [&others](Console&) { ++others; });
    backend.PushKey(other);
    backend.PushKey(kF1Key);
    backend.PushKeys("xa");
    EXPECT_EQ(con.WaitForKey(), "a");
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(others, 1);
    EXPECT_EQ(answer_read, std::vector<Key>{"x"});
    con.AnswerKey(other, nullptr);
    backend.PushKey(other);
    backend.PushKey(kF1Key);
    backend.PushKeys("y");
    EXPECT_EQ(con.WaitForKey(), other);
    EXPECT_EQ(con.ReadKey(), "");  // F1 answered, its key used up
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(others, 1);
}

}  // namespace
}  // namespace quintok
