/*
 * Runs the help on a headless console with scripted keys and checks the screen it leaves. In the
 * page tests the keys run out while a page is waiting, so HelpScreen ends in an exception and that
 * page can be compared for text and colours. The last test queues enough keys for the help to
 * return by itself. Rows and columns count from 1, and the last number given to ExpectColours is
 * how many cells it checks.
 */
#include "screens/help_screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/headless_game.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;

// The console is built from the backend, and members are initialised in the order they are
// declared, so backend must stay above con.
struct HelpScreenTest : ::testing::Test {
    HeadlessBackend backend;
    Console con{backend};
    const Screen& screen() const { return con.GetScreen(); }

    // The help as it stands after the given number of page turns, waiting for a key.
    void ShowAfterTurns(int turns) {
        // One key for each turn and none for the page reached: with turns = 2 the help reads two
        // spaces, shows page 3 and throws when it asks for another key.
        for (int k = 0; k < turns; ++k) backend.PushKeys(" ");
        EXPECT_THROW(HelpScreen(con), ScriptExhausted);
    }
};

// Every page: blue ground and border, the heading and the page number on row 1,
// nothing written into column 80 below it (no text runs off the row).
TEST_F(HelpScreenTest, EveryPageIsOneBlueScreenThatFitsItsRows) {
    for (int page = 0; page < kHelpPages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        // The help starts again from page 1 on each call, so the page index is also the number of
        // turns needed.
        ShowAfterTurns(page);
        EXPECT_EQ(screen().border, kBlue);
        for (int row = 1; row <= kRows; ++row)
            for (int column = 1; column <= kColumns; ++column)
                ASSERT_EQ(screen().At(row, column).attribute.Background(), kBlue)
                    << row << ", " << column;
        ExpectText(screen(), 1, 24, "Quintok: the rules and the keys");
        ExpectColours(screen(), 1, 24, kBrightWhite, kBlue, 31);
        ExpectText(screen(), 1, 70, "page " + std::to_string(page + 1) + " of 3");
        // Eleven cells from column 70 end in column 80, which is why the check of the empty last
        // column leaves out row 1.
        ExpectColours(screen(), 1, 70, kLightCyan, kBlue, 11);
        for (int row = 2; row <= kRows; ++row) EXPECT_EQ(screen().At(row, 80).code, ' ') << row;
        // The prompt is worded differently on the last page; its first 20 cells lie inside both
        // wordings.
        ExpectColours(screen(), 25, 1, kLightRed, kBlue, 20);
    }
}

TEST_F(HelpScreenTest, FirstPageTellsTheGoalTheTurnAndEveryBox) {
    ShowAfterTurns(0);
    ExpectText(screen(), 2, 2, "The goal");
    ExpectColours(screen(), 2, 2, kYellow, kBlue, 8);
    ExpectText(screen(), 3, 3, "The highest Total Score after 13 rounds.");
    ExpectColours(screen(), 3, 3, kBrightWhite, kBlue, 40);
    ExpectText(screen(), 6, 2, "A turn");
    ExpectText(screen(), 7, 3, "Three rolls of five dice.");
    // A newcomer who pressed R for the first roll would lose a roll.
    ExpectText(screen(), 7, 29, "The first roll throws all five by itself as the");
    ExpectText(screen(), 8, 3, "turn begins: do not press R for it.");
    ExpectText(screen(), 10, 3,
               "red), then R. A turn always has three rolls: to score early, press R with no");
    struct Box {
        int row;
        const char* label;
        const char* rule;
    };
    const Box boxes[] = {
        {14, "Ones to Sixes", "the dice of that face, added up (4 4 4 2 6: Fours 12)"},
        {15, "Three of a Kind", "all five dice added up, if 3 or more show one face"},
        {16, "Four of a Kind", "all five dice added up, if 4 or more show one face"},
        {17, "Full House", "25: three of one face and two of another, or five of a kind"},
        {18, "Small Straight", "30: four faces in a row (1 2 3 4, 2 3 4 5 or 3 4 5 6)"},
        {19, "Large Straight", "40: five faces in a row (1 2 3 4 5 or 2 3 4 5 6)"},
        {20, "Quintok", "50: five of a kind"},
        {21, "Chance", "all five dice added up"},
        {22, "63 Bonus", "35 as soon as Ones to Sixes add up to 63 or more"},
        {23, "Quintok Bonus", "100 for each five of a kind entered in any box but Quintok,"},
        {24, "", "whatever the Quintok box holds (50, 0 or still open)"},
    };
    for (const Box& box : boxes) {
        const std::string label = box.label;
        // Padding the label to 17 cells puts the rule in column 20 (3 + 17). A label longer than
        // 17 would make the unsigned subtraction wrap; the longest here has 15. The empty label of
        // row 24 gives 17 spaces and no yellow cells, as its text continues the rule of row 23.
        ExpectText(screen(), box.row, 3, label + std::string(17 - label.size(), ' ') + box.rule);
        ExpectColours(screen(), box.row, 3, kYellow, kBlue, static_cast<int>(label.size()));
        ExpectColours(screen(), box.row, 20, kBrightWhite, kBlue, 10);
    }
    ExpectText(screen(), 25, 1, "Press any key for the next page....");
}

TEST_F(HelpScreenTest, SecondPageTellsTheTotalsAndEveryKey) {
    ShowAfterTurns(1);
    ExpectText(screen(), 4, 3, "and the Quintok Bonus. Total Score: the two together.");
    const std::pair<int, const char*> keys[] = {
        {12, "S      suggestions"},  {14, "H      the coach's hint"},
        {15, "B      the boss key"}, {16, "Q      Quit / Restart / Continue"},
        {17, "F1     these pages"},
    };
    for (auto [row, text] : keys) {
        ExpectText(screen(), row, 3, text);
        // The key's name is yellow: two cells for F1, recognised by the 1 in second place, one
        // cell for the letters.
        ExpectColours(screen(), row, 3, kYellow, kBlue, text[1] == '1' ? 2 : 1);
        ExpectColours(screen(), row, 10, kBrightWhite, kBlue, 5);
    }
    ExpectText(screen(), 8, 3, "1-5    toggle a die");
    ExpectText(screen(), 8, 43, "Up Down  move the cursor");
    ExpectText(screen(), 9, 43, "Enter    enter the score");
    ExpectText(screen(), 22, 20, "quintok --help");
    ExpectText(screen(), 25, 1, "Press any key for the next page....");
}

// The last page tells a newcomer what the coach's figures mean.
TEST_F(HelpScreenTest, LastPageTellsHowTheCoachCounts) {
    ShowAfterTurns(2);
    ExpectText(screen(), 2, 2, "How the coach counts");
    ExpectColours(screen(), 2, 2, kYellow, kBlue, 20);
    ExpectText(screen(), 5, 3, "highest final score on average");
    ExpectText(screen(), 8, 3, "upper boxes, the 100 for five of a kind outside the Quintok box).");
    ExpectText(screen(), 14, 3,
               "score you can expect that the choice gave away against the best one.");
    ExpectText(screen(), 20, 3,
               "Quit / Restart / Continue. The top 100 is a table of people: computer");
    ExpectText(screen(), 25, 1, "Press any key to go back to the game....");
}

// Any key turns the page, F1 and Esc too; the key after the last page ends the
// help and the help reads no key beyond it.
TEST_F(HelpScreenTest, AnyKeyTurnsThePageAndTheLastOneEndsIt) {
    for (const Key& key : {Key("x"), kEscKey, ExtendedKey(scan::kF1), kUpKey, kEnterKey}) {
        // Exactly one key for each page, then an "a" that must be left over. If the help read too
        // much, the "a" would be gone; if it ended early, ReadKey would return a page key instead.
        for (int page = 0; page < kHelpPages; ++page) backend.PushKey(key);
        backend.PushKeys("a");
        HelpScreen(con);
        EXPECT_EQ(con.ReadKey(), "a");
    }
    EXPECT_TRUE(backend.tones.empty());
    EXPECT_TRUE(backend.beeps.empty());
}

}  // namespace
}  // namespace quintok
