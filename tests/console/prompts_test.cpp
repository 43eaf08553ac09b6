/*
 * Feeds scripted keys to the prompts and checks what they return, what they draw and which keys
 * they leave unread. The initials editor, the key filters and the prompt area are run on a real
 * Console over a HeadlessBackend. Where a prompt should go on waiting, the test runs it through
 * ReturnsBeforeTheKeysRunOut, so that an endless wait ends with the script. PadLeft is plain text
 * work and needs no console.
 */
#include "console/prompts.hpp"

#include <gtest/gtest.h>

#include "support/headless_game.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;

struct PromptsTest : ::testing::Test {
    HeadlessBackend backend;
    Console con{backend};
    const Screen& screen() const { return con.GetScreen(); }
    // The editor test expects its initials in these colours, light magenta on blue.
    PromptsTest() { con.SetColour(13, 1); }
};

TEST_F(PromptsTest, InitialsEditorTypesUpperCaseAndBeepsOnAFourthCharacter) {
    backend.PushKeys("abc");
    backend.PushKeys("d");
    backend.PushKeys("\r");
    EXPECT_EQ(EnterInitials(con, 2), "ABC");
    // The row is 13 plus the player's number. The blank behind the C shows that the block is gone
    // after Enter.
    ExpectText(screen(), 15, 50, "ABC ");
    ExpectColours(screen(), 15, 50, kLightMagenta, kBlue, 3);
    EXPECT_EQ(backend.beeps.size(), 1u);
}

TEST_F(PromptsTest, InitialsEditorShowsTheBlockAtOnce) {
    testing::ReturnsBeforeTheKeysRunOut([&] { EnterInitials(con, 2); });
    ExpectText(screen(), 15, 50, "█");
}

TEST_F(PromptsTest, InitialsEditorIgnoresEmptyEnterBackspaceAndNonPrintables) {
    backend.PushKeys("\r\b\x1b");
    backend.PushKey(kUpKey);
    backend.PushKey(kUnknownKey);
    backend.PushKey("\x7f");
    // Backspace takes the x away again, so the field ends up empty with just the block in its
    // first place.
    backend.PushKeys("x\b");
    ASSERT_FALSE(testing::ReturnsBeforeTheKeysRunOut([&] { EnterInitials(con, 1); }))
        << "returned without initials";
    ExpectText(screen(), 14, 50, "█ ");
    EXPECT_TRUE(backend.beeps.empty());
}

TEST_F(PromptsTest, InitialsEditorAcceptsASpaceAndKeepsSymbols) {
    backend.PushKeys(" \r");
    // A space counts as a character typed, so Enter accepts it and it comes back untrimmed.
    EXPECT_EQ(EnterInitials(con, 1), " ");
    backend.PushKeys("j-1\r");
    EXPECT_EQ(EnterInitials(con, 4), "J-1");
    ExpectText(screen(), 17, 50, "J-1 ");
}

TEST_F(PromptsTest, GetKeyFromUpperCasesAndDropsOthers) {
    backend.PushKey(kUpKey);
    backend.PushKeys("xb");
    EXPECT_EQ(GetKeyFrom(con, "12345BQRS", false), "B");
    backend.PushKeys("\x1b");
    // Esc is returned like any other key when the list names it.
    EXPECT_EQ(GetKeyFrom(con, "CQR\x1b", false), "\x1b");
    backend.PushKeys("c");
    EXPECT_EQ(GetKeyFrom(con, "CQR\x1b", false), "C");
    backend.PushKeys("cC");
    EXPECT_EQ(GetKeyFrom(con, "CQR", true), "C");
}

TEST_F(PromptsTest, GetYesNo) {
    // Esc counts as No. In the last case Enter, q and 1 are passed over until y answers.
    const std::pair<const char*, const char*> cases[] = {{"\x1b", "N"}, {"n", "N"}, {"N", "N"},
                                                         {"y", "Y"},    {"Y", "Y"}, {"\rq1y", "Y"}};
    for (auto [keys, answer] : cases) {
        backend.PushKeys(keys);
        EXPECT_EQ(GetYesNo(con), answer) << keys;
    }
}

// Blanks are trimmed before the padding, so " 9 " to width 2 gives "09". Text that is too long
// keeps its right end: "12345" to width 4 gives "2345".
TEST(PadLeft, TrimsPadsAndCuts) {
    struct Case {
        const char* text;
        const char* fill;
        int width;
        const char* expected;
    } cases[] = {{"5", " ", 4, "   5"},     {" 35", " ", 4, "  35"}, {"", " ", 4, "    "},
                 {"12345", " ", 4, "2345"}, {"7", "0", 2, "07"},     {"41734", "0", 7, "0041734"},
                 {" 9 ", "0", 2, "09"}};
    for (const Case& c : cases) EXPECT_EQ(PadLeft(c.text, c.fill, c.width), c.expected) << c.text;
}

TEST_F(PromptsTest, ClearPromptLinesBlanksOnlyTheLeftBlock) {
    con.SetColour(14, 1);
    for (int row = 21; row <= 25; ++row) con.PrintAt(row, 1, 14, std::string(80, '#'));
    ClearPromptLines(con);
    for (int row = 22; row <= 24; ++row) {
        ExpectText(screen(), row, 1, std::string(36, ' '));
        // The block is columns 1 to 36, so the 44 columns from 37 to 80 must keep their marks.
        ExpectText(screen(), row, 37, std::string(44, '#'));
    }
    ExpectText(screen(), 21, 1, "#");
    ExpectText(screen(), 25, 1, "#");
}

TEST_F(PromptsTest, WaitKeyConsumesExtendedKeys) {
    backend.PushKey(kF3Key);
    backend.PushKeys("z");
    WaitKey(con);
    // Had WaitKey taken just the first character of F3, the rest of that key would come before the
    // z.
    EXPECT_EQ(con.ReadKey(), "z");
}

}  // namespace
}  // namespace quintok
