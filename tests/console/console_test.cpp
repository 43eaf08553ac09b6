/*
 * Drives a Console over a scripted HeadlessBackend and checks the cells, colours, cursor, keys and
 * times that result. Drawing tests print through the console and read the same screen back. Timing
 * tests script keys with a delay in seconds and then compare the console's clock and the recorded
 * tone starts with exact sums, since the test clock moves by what is waited for and not by real
 * time. Random numbers are checked for range, spread and repeatable seeds. The code page tests
 * need no console.
 */
#include "console/console.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/cp437.hpp"
#include "console/key_queue.hpp"
#include "support/headless_game.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;

// The backend must be declared before the console, since members are built in that order and the
// console is built from it. screen() refers to the console's own screen, so a test that compares
// before and after has to take a copy first.
struct ConsoleTest : ::testing::Test {
    HeadlessBackend backend;
    Console con{backend};
    const Screen& screen() const { return con.GetScreen(); }
};

TEST(CentredColumn, RoundsHalvesToEven) {
    // The column is (80 - length) / 2, with halves going to the even number: length 21 gives 29.5
    // and so 30, while 23 gives 28.5 and so 28.
    const std::pair<int, int> cases[] = {{21, 30}, {23, 28}, {24, 28}, {29, 26}, {33, 24},
                                         {66, 7},  {15, 32}, {17, 32}, {16, 32}, {0, 40}};
    for (auto [length, column] : cases) EXPECT_EQ(CentredColumn(length), column) << length;
}

TEST_F(ConsoleTest, PrintAtCentresAndLeavesCursorBehindText) {
    con.SetColour(15, 1);
    // Column 0 asks for centring. The text has 24 characters, so it fills columns 28 to 51 and
    // leaves the cursor at 52.
    con.PrintAt(12, 0, 12, "How many players? (1-4) ");
    ExpectText(screen(), 12, 28, "How many players? (1-4) ");
    EXPECT_EQ(screen().At(12, 27).code, ' ');
    EXPECT_EQ(con.CursorRow(), 12);
    EXPECT_EQ(con.CursorColumn(), 52);
}

TEST_F(ConsoleTest, PrintAtSetsOnlyTheForeground) {
    con.SetColour(15, 7);
    con.PrintAt(3, 4, 0, "ab");
    ExpectColours(screen(), 3, 4, kBlack, kLightGrey, 2);
    // The foreground given to PrintAt stays current for later text, so "c" is black too and not
    // the 15 set at the start.
    con.PrintText("c");
    ExpectColours(screen(), 3, 6, kBlack, kLightGrey);
}

TEST_F(ConsoleTest, ClearScreenFillsWithCurrentColoursAndHomesCursor) {
    con.Locate(5, 5);
    con.SetColour(15, 4, 4);
    con.ClearScreen();
    for (int row = 1; row <= kRows; ++row)
        ExpectColours(screen(), row, 1, kBrightWhite, kRed, kColumns);
    EXPECT_EQ(screen().border, kRed);
    EXPECT_EQ(con.CursorRow(), 1);
    EXPECT_EQ(con.CursorColumn(), 1);
}

TEST_F(ConsoleTest, FullLastRowNeverScrolls) {
    con.PrintAt(1, 1, 7, "top");
    con.PrintAt(25, 1, 14, std::string(80, 'x'));
    con.PrintText("yz");  // behind the end of the row: dropped
    ExpectText(screen(), 1, 1, "top");
    EXPECT_EQ(screen().Row(25), std::string(80, 'x'));
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(screen().Row(row), std::string(80, ' '));
}

TEST_F(ConsoleTest, ForegroundAbove15SetsTheBlinkFlag) {
    con.SetColour(15, 4);
    // 30 is 16 + 14: the 16 becomes the blink flag and the 14 that is left is yellow.
    con.PrintAt(24, 1, 30, "P");
    con.PrintAt(24, 2, 14, "Q");
    EXPECT_TRUE(screen().At(24, 1).attribute.Blink());
    ExpectColours(screen(), 24, 1, kYellow, kRed);
    EXPECT_FALSE(screen().At(24, 2).attribute.Blink());
}

TEST_F(ConsoleTest, RestoreScreenPutsBackEveryCellButNotTheCursor) {
    con.SetColour(14, 1);
    con.PrintAt(10, 10, 14, "saved");
    con.SaveScreen();
    const Screen before = screen();
    con.SetColour(7, 0);
    con.ClearScreen();
    con.PrintAt(2, 2, 3, "other");
    con.RestoreScreen();
    EXPECT_EQ(screen(), before);
    // The cursor stays where "other" ended: five characters from column 2 leave it at column 7,
    // although the cells are those saved earlier.
    EXPECT_EQ(con.CursorRow(), 2);
    EXPECT_EQ(con.CursorColumn(), 7);
}

TEST_F(ConsoleTest, SpecialCodesAreGlyphsNotControls) {
    con.PrintAt(1, 1, 7, std::string{'\x08', '\x11', '\x18', '\x19', '\0', 'A'});
    ExpectText(screen(), 1, 1, "◘◄↑↓ A");
    // Code 0 looks like a blank, so the text check above can't tell it from a space; the stored
    // code can.
    EXPECT_EQ(screen().At(1, 5).code, 0);
}

TEST_F(ConsoleTest, ReadKeyReturnsExtendedKeysWholeAndNeverWaits) {
    EXPECT_EQ(con.ReadKey(), "");
    backend.PushKey(kUpKey);
    backend.PushKeys("a");
    // An arrow key is one key of two characters, a zero and then its scan code, and a single read
    // has to return both.
    EXPECT_EQ(con.ReadKey(), std::string({'\0', 72}));
    EXPECT_EQ(con.ReadKey(), "a");
    EXPECT_EQ(con.ReadKey(), "");
}

// Whatever a backend appends at once, at most 16 keys wait: the first ones, and
// a trailing Esc or F3 in the last place, so it still ends the boss screen.
TEST_F(ConsoleTest, KeyQueueKeepsItsBoundUnderABurstOfThousandsOfKeys) {
    struct Case {
        const char* name;
        Key last;
        Key sixteenth;  // what the sixteenth key read is
    };
    const Case cases[] = {
        {"letters only", "z", "p"},
        {"Esc at the end", kEscKey, kEscKey},
        {"F3 at the end", kF3Key, kF3Key},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBackend b;
        Console console{b};
        std::vector<Key> burst;
        for (int i = 0; i < 5000; ++i) burst.push_back(Key(1, static_cast<char>('a' + i % 26)));
        burst.push_back(c.last);
        b.PushBurst(burst);
        b.PushBurst(burst, 0.5);  // arrives while the console sleeps: kept to the bound too
        console.SleepUntil(1.0);
        std::vector<Key> read;
        while (true) {
            Key key = console.ReadKey();
            if (key.empty()) break;
            read.push_back(key);
        }
        // Of the 5001 keys in the first burst, a to o fill the first 15 places. The sixteenth is
        // p, the next letter, unless the burst ends in Esc or F3, which takes that place instead.
        // The second burst finds the queue full and must not change this.
        ASSERT_EQ(read.size(), kKeyQueueLimit);
        EXPECT_EQ(read[0], "a");
        EXPECT_EQ(read[14], "o");
        EXPECT_EQ(read[15], c.sixteenth);
        // Keys beyond the bound are taken from the backend and dropped; were they left there, they
        // would turn up in later reads.
        EXPECT_TRUE(b.ScriptEmpty());
    }
}

// Keys typed as the game reads them are never dropped: a whole game's script
// reaches the game key by key.
TEST_F(ConsoleTest, KeysTypedAheadWithinTheBoundAreAllRead) {
    std::string typed;
    for (int i = 0; i < 200; ++i) typed += static_cast<char>('a' + i % 26);
    // 200 keys are far more than the queue holds, yet none is lost, because PushKeys, unlike
    // PushBurst, doesn't deliver them all at once.
    backend.PushKeys(typed);
    std::string read;
    for (Key key = con.ReadKey(); !key.empty(); key = con.ReadKey()) read += key;
    EXPECT_EQ(read, typed);
    backend.PushKeys("ABC\r");
    con.SleepUntil(1.0);
    for (const char* key : {"A", "B", "C", "\r"}) EXPECT_EQ(con.WaitForKey(), key);
}

TEST_F(ConsoleTest, PauseEndsEarlyOnAKeyAndLeavesItUnread) {
    backend.PushKey("x", 0.25);
    con.Pause(1);
    EXPECT_DOUBLE_EQ(con.Now(), 0.25);
    EXPECT_EQ(con.ReadKey(), "x");
    // With the key read, the second pause runs its full second from 0.25 to 1.25.
    con.Pause(1);
    EXPECT_DOUBLE_EQ(con.Now(), 1.25);
}

// Lengths are in ticks of 1/18.2 s. The second tone waits 0.3 ticks for the first and the third
// waits until 0.3 + 0.1 = 0.4, so the clock stops at 0.4 ticks with the third tone's 0.5 still to
// sound.
TEST_F(ConsoleTest, ToneWaitsForThePreviousToneThenReturnsAtOnce) {
    con.Tone(150, 0.3);
    con.Tone(32767, 0.1);
    con.Tone(650, 0.5);
    ASSERT_EQ(backend.tones.size(), 3u);
    EXPECT_DOUBLE_EQ(backend.tones[0].start, 0.0);
    EXPECT_NEAR(backend.tones[1].start, 0.3 / 18.2, 1e-12);
    EXPECT_NEAR(backend.tones[2].start, 0.4 / 18.2, 1e-12);
    EXPECT_NEAR(backend.tones[2].seconds, 0.5 / 18.2, 1e-12);
    EXPECT_NEAR(con.Now(), 0.4 / 18.2, 1e-12);  // the last one is still sounding
}

// Every wait for a tone's end wakes a millisecond late, as a sleep rounded up to
// whole milliseconds does. Only the tone after each wait starts late; the ones
// after it keep their times, so a roll ends when its tones add up to.
TEST_F(ConsoleTest, LateWakeUpsDoNotAddUpOverARoll) {
    backend.WakeLateBy(0.001);
    for (int die = 1; die <= 5; ++die) {
        con.Tone(150, 0.3);
        con.Tone(32767, 0.1);
    }
    ASSERT_EQ(backend.tones.size(), 10u);
    EXPECT_DOUBLE_EQ(backend.tones[0].start, 0.0);
    for (std::size_t k = 1; k < 10; ++k) {
        // k / 2 is a whole-number division that counts the finished pairs of 0.4 ticks, and an odd
        // k adds the 0.3 of its own pair's first tone. For k = 3 that is 0.4 + 0.3 = 0.7 ticks.
        // The single 0.001 is the lateness of one wake-up, not of k of them.
        const double ticks_before = 0.4 * static_cast<double>(k / 2) + (k % 2 == 1 ? 0.3 : 0.0);
        EXPECT_NEAR(backend.tones[k].start, ticks_before / 18.2 + 0.001, 1e-9) << "tone " << k + 1;
    }
    // A tone asked for after the last one has ended starts when it is asked for.
    con.Pause(1);
    con.Tone(650, 0.5);
    EXPECT_NEAR(backend.tones.back().start, con.Now(), 1e-12);
    // The tenth tone started at 1.9 ticks plus 0.001; the pause adds its second and a late wake-up
    // of its own.
    EXPECT_NEAR(con.Now(), 1.9 / 18.2 + 0.001 + 1.0 + 0.001, 1e-9);
}

TEST_F(ConsoleTest, KeysPressedDuringAToneWaitStayQueued) {
    con.Tone(150, 1);
    // A tick lasts about 0.055 s, so a key at 0.01 s arrives while the second Tone is waiting for
    // the first to end.
    backend.PushKey("k", 0.01);
    con.Tone(150, 1);
    EXPECT_EQ(con.ReadKey(), "k");
}

TEST_F(ConsoleTest, RandomUnitIsUniformInUnitIntervalAndSeeded) {
    con.SeedRandom(12345.678);
    std::vector<double> first;
    std::array<int, 6> faces{};
    for (int i = 0; i < 60000; ++i) {
        const double r = con.RandomUnit();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        // A value of 1.0 would index a seventh face, which is why the range is asserted first.
        ++faces[static_cast<std::size_t>(r * 6)];
        if (i < 10) first.push_back(r);
    }
    // Chance alone spreads each count by about 91 around 10000, so 500 is a wide margin, and the
    // fixed seed gives the same counts on each run.
    for (int count : faces) EXPECT_NEAR(count, 10000, 500);
    con.SeedRandom(12345.678);
    for (double r : first) EXPECT_EQ(con.RandomUnit(), r);
    con.SeedRandom(12345.679);  // sub-second seeds differ
    EXPECT_NE(con.RandomUnit(), first[0]);
}

TEST(Cp437, LiteralsBecomeTheirCodes) {
    constexpr auto text = "◘◄┘↑↓█▓░■─│┌┐└┘├┤┬┴┼═╞╡╘╛"_cp437;
    const unsigned char expected[] = {8,   17,  217, 24,  25,  219, 178, 176, 254,
                                      196, 179, 218, 191, 192, 217, 195, 180, 194,
                                      193, 197, 205, 198, 181, 212, 190};
    ASSERT_EQ(text.view().size(), sizeof expected);
    for (std::size_t i = 0; i < sizeof expected; ++i)
        EXPECT_EQ(static_cast<unsigned char>(text.view()[i]), expected[i]) << i;
    EXPECT_EQ(cp437::ToUtf8(text), "◘◄┘↑↓█▓░■─│┌┐└┘├┤┬┴┼═╞╡╘╛");
}

TEST(Cp437, EveryCodeHasItsOwnGlyph) {
    // Code 0 is left out. 255 different glyphs mean that no two codes share one, which CodeOf
    // needs to lead each glyph back to its code.
    std::set<char32_t> glyphs(cp437::kGlyphs.begin() + 1, cp437::kGlyphs.end());
    EXPECT_EQ(glyphs.size(), 255u);
    for (int code = 1; code < 256; ++code)
        EXPECT_EQ(cp437::CodeOf(cp437::kGlyphs[static_cast<std::size_t>(code)]), code);
}

}  // namespace
}  // namespace quintok
