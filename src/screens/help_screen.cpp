/*
 * Shows three full-screen pages of text laid out by hand. Each page is a constant table of
 * positioned, coloured pieces; kPages puts the tables in reading order, DrawPage paints one of
 * them with its heading and prompt, and HelpScreen steps through them as keys come in.
 * InstallHelpKey ties the whole to F1. The platform's two option lines come from the caller, and
 * DrawPage adds them to the keys page.
 */
#include "screens/help_screen.hpp"

#include <span>
#include <string>
#include <string_view>

#include "console/click_text.hpp"

namespace quintok {

namespace {

// One piece of text in one colour. Nothing here wraps or clips it, so it must end by column 80,
// and a line in two colours takes two entries with the same row. Entries have rows 2 to 24:
// DrawPage puts the heading on row 1 and the prompt on row 25.
struct HelpLine {
    int row;
    int column;
    Colour colour;
    std::string_view text;
};

// Headings and names in yellow, their explanations in bright white, as the
// command bars show keys and commands.
constexpr int kProse = 3;
// Clears the longest name: Three of a Kind fills columns 3 to 17. From here 61 characters fit up
// to column 80.
constexpr int kBoxText = 20;

// Uses every row from 2 to 24, so a further line needs another one to go. The points and keys are
// plain text that does not follow the code: a changed rule has to be changed here as well.
constexpr HelpLine kRulesPage[] = {
    {2, 2, kYellow, "The goal"},
    {3, kProse, kBrightWhite,
     "The highest Total Score after 13 rounds. In every round each player takes"},
    {4, kProse, kBrightWhite,
     "one turn and fills one of the 13 boxes of the score card in that player's"},
    {5, kProse, kBrightWhite,
     "column. Each box is filled once; dice that do not fit a box score 0 there."},
    {6, 2, kYellow, "A turn"},
    {7, kProse, kBrightWhite,
     "Three rolls of five dice. The first roll throws all five by itself as the"},
    {8, kProse, kBrightWhite,
     "turn begins: do not press R for it. Before the second and the third, press"},
    {9, kProse, kBrightWhite,
     "1 to 5 to toggle the dice to throw again (a toggled die is black, a held die"},
    {10, kProse, kBrightWhite,
     "red), then R. A turn always has three rolls: to score early, press R with no"},
    {11, kProse, kBrightWhite,
     "die toggled and the dice stay. After the third roll, move the cursor over"},
    {12, kProse, kBrightWhite,
     "your open boxes with Up and Down (it shows their score) and press Enter."},
    {13, 2, kYellow, "The boxes"},
    {14, kProse, kYellow, "Ones to Sixes"},
    {14, kBoxText, kBrightWhite, "the dice of that face, added up (4 4 4 2 6: Fours 12)"},
    {15, kProse, kYellow, "Three of a Kind"},
    {15, kBoxText, kBrightWhite, "all five dice added up, if 3 or more show one face"},
    {16, kProse, kYellow, "Four of a Kind"},
    {16, kBoxText, kBrightWhite, "all five dice added up, if 4 or more show one face"},
    {17, kProse, kYellow, "Full House"},
    {17, kBoxText, kBrightWhite, "25: three of one face and two of another, or five of a kind"},
    {18, kProse, kYellow, "Small Straight"},
    {18, kBoxText, kBrightWhite, "30: four faces in a row (1 2 3 4, 2 3 4 5 or 3 4 5 6)"},
    {19, kProse, kYellow, "Large Straight"},
    {19, kBoxText, kBrightWhite, "40: five faces in a row (1 2 3 4 5 or 2 3 4 5 6)"},
    {20, kProse, kYellow, "Quintok"},
    {20, kBoxText, kBrightWhite, "50: five of a kind"},
    {21, kProse, kYellow, "Chance"},
    {21, kBoxText, kBrightWhite, "all five dice added up"},
    {22, kProse, kYellow, "63 Bonus"},
    {22, kBoxText, kBrightWhite, "35 as soon as Ones to Sixes add up to 63 or more"},
    {23, kProse, kYellow, "Quintok Bonus"},
    {23, kBoxText, kBrightWhite, "100 for each five of a kind entered in any box but Quintok,"},
    {24, kBoxText, kBrightWhite, "whatever the Quintok box holds (50, 0 or still open)"},
};

// Columns of the key lists: one on the left down the page and a second beside it in rows 7 to 9.
constexpr int kKey = 3;
// Leaves 71 characters up to column 80; a longer explanation goes on in the next row at this same
// column, as the one for S does.
constexpr int kKeyText = 10;
// The heading above stands at 43 - 1 = 42, one column out from its keys, as 2 is to 3 on the left.
// The left explanations in rows 8 and 9 must end before this column.
constexpr int kRightKey = 43;
constexpr int kRightKeyText = 52;

// Ends at row 21: DrawPage prints the platform's lines on rows 22 and 23 after the table, over any
// entry placed there.
constexpr HelpLine kKeysPage[] = {
    {2, 2, kYellow, "The totals"},
    {3, kProse, kBrightWhite,
     "Upper Total: Ones to Sixes and the 63 Bonus. Lower Total: the other boxes"},
    {4, kProse, kBrightWhite,
     "and the Quintok Bonus. Total Score: the two together. Five of a kind entered"},
    {5, kProse, kBrightWhite, "in the Quintok box itself scores its 50 and no bonus."},
    {7, 2, kYellow, "Between rolls"},
    {7, kRightKey - 1, kYellow, "After the third roll"},
    {8, kKey, kYellow, "1-5"},
    {8, kKeyText, kBrightWhite, "toggle a die"},
    {8, kRightKey, kYellow, "Up Down"},
    {8, kRightKeyText, kBrightWhite, "move the cursor"},
    {9, kKey, kYellow, "R"},
    {9, kKeyText, kBrightWhite, "roll the toggled dice"},
    {9, kRightKey, kYellow, "Enter"},
    {9, kRightKeyText, kBrightWhite, "enter the score"},
    {11, 2, kYellow, "In both"},
    {12, kKey, kYellow, "S"},
    {12, kKeyText, kBrightWhite,
     "suggestions: what each open box would score (between rolls every"},
    {13, kKeyText, kBrightWhite, "toggled die is held again first)"},
    {14, kKey, kYellow, "H"},
    {14, kKeyText, kBrightWhite, "the coach's hint: the best dice to throw again, or the best box"},
    {15, kKey, kYellow, "B"},
    {15, kKeyText, kBrightWhite, "the boss key: a disk utility hides the game until Esc or F3"},
    {16, kKey, kYellow, "Q"},
    {16, kKeyText, kBrightWhite,
     "Quit / Restart / Continue: Q quits, R restarts, C or Esc goes on"},
    {17, kKey, kYellow, "F1"},
    {17, kKeyText, kBrightWhite, "these pages, at any moment of a game; any key turns the page"},
    {18, kKey, kYellow, "U"},
    {18, kKeyText, kBrightWhite,
     "in practice (the tutor, --practice): take the last decision back"},
    {19, 2, kYellow, "At the start"},
    {20, kProse, kBrightWhite,
     "1 to 4 for the number of players (Esc there leaves the program), then each"},
    {21, kProse, kBrightWhite,
     "player's initials: 1 to 3 characters and Enter. After a game Y plays again,"},
    // Rows 22 and 23: where the platform's options are (DrawPage).
};
// Must stay below the last row of kKeysPage and be 23 at most, so that the second line keeps off
// the prompt on row 25.
constexpr int kOptionsRow = 22;
// Index of kKeysPage in kPages, counted from 0, so the reader sees it as page 2 of 3. It has to
// change with the order of the pages.
constexpr int kOptionsPage = 1;

// What the coach's words and figures mean, for a player who never met the rules.
constexpr HelpLine kCoachPage[] = {
    {2, 2, kYellow, "How the coach counts"},
    {3, kProse, kBrightWhite,
     "H asks the coach for the best choice: between rolls, the dice to keep (those"},
    {4, kProse, kBrightWhite,
     "to roll again are marked), after the third roll the best box. Best means the"},
    {5, kProse, kBrightWhite,
     "highest final score on average, over every way the dice can fall in the rest"},
    {6, kProse, kBrightWhite,
     "of the game with every later choice best too. So the best box may score fewer"},
    {7, kProse, kBrightWhite,
     "points now: it keeps a better box open, or it wins a bonus (the 35 for the"},
    {8, kProse, kBrightWhite,
     "upper boxes, the 100 for five of a kind outside the Quintok box). The hint"},
    {9, kProse, kBrightWhite,
     "also tells the final score that best play averages from where you are."},
    {11, 2, kYellow, "What a decision cost"},
    {12, kProse, kBrightWhite,
     "With the coach's option on, each decision gets a line: best, nearly best"},
    {13, kProse, kBrightWhite,
     "(less than 0.05 points below) or what it lost: the points of the final"},
    {14, kProse, kBrightWhite,
     "score you can expect that the choice gave away against the best one. It is an"},
    {15, kProse, kBrightWhite,
     "average, so the dice may still fall your way. After the game the review adds"},
    {16, kProse, kBrightWhite,
     "the losses up; the luck of the dice is what the total got beyond that."},
    {18, 2, kYellow, "Computer players"},
    {19, kProse, kBrightWhite,
     "In a computer player's turn the prompt area says who plays; Q still asks"},
    {20, kProse, kBrightWhite,
     "Quit / Restart / Continue. The top 100 is a table of people: computer"},
    {21, kProse, kBrightWhite, "players' totals stay out of it."},
};

// Spans, since the tables differ in length. A new page needs kHelpPages raised too: one table too
// many does not compile, while one too few leaves an empty span, shown as a page with only its
// heading and prompt.
constexpr std::span<const HelpLine> kPages[kHelpPages] = {kRulesPage, kKeysPage, kCoachPage};

// The page counts from 0 and indexes kPages directly, so it must be below kHelpPages.
void DrawPage(Console& con, int page, const PlatformTexts& texts) {
    con.SetColour(kBrightWhite, kBlue, kBlue);
    // The lines cover only their own characters; without the clear, the page before would show
    // between them.
    con.ClearScreen();
    con.PrintAt(1, 0, kBrightWhite, "Quintok: the rules and the keys");
    const std::string number =
        "page " + std::to_string(page + 1) + " of " + std::to_string(kHelpPages);
    // Right-aligned to column 80: "page 1 of 3" has 11 characters and starts at 81 - 11 = 70.
    con.PrintAt(1, 81 - static_cast<int>(number.size()), kLightCyan, number);
    for (const HelpLine& line : kPages[page])
        con.PrintAt(line.row, line.column, line.colour, line.text);
    if (page == kOptionsPage) {
        for (int line = 0; line < 2; ++line)
            con.PrintAt(kOptionsRow + line, kProse, kBrightWhite, texts.options_help[line]);
    }
    // Pages 0 and 1 announce a next page; for page 2 the sum 3 is no longer below kHelpPages, and
    // the prompt leads back to the game.
    PrintPressAnyKey(
        con, 25, 1, kLightRed,
        page + 1 < kHelpPages ? " for the next page...." : " to go back to the game....");
}

}  // namespace

// The key is not looked at, so none of them leaves early or turns back: the help takes one key
// press for each page.
void HelpScreen(Console& con, const PlatformTexts& texts) {
    for (int page = 0; page < kHelpPages; ++page) {
        DrawPage(con, page, texts);
        con.WaitForKey();
    }
}

// Keeps a reference to texts, not a copy, so a temporary passed here would be gone by the first
// F1.
void InstallHelpKey(Console& con, const PlatformTexts& texts) {
    // Draws on the console handed to the callback; con itself is not captured.
    con.AnswerKey(ExtendedKey(scan::kF1),
                  [&texts](Console& shown_on) { HelpScreen(shown_on, texts); });
}

}  // namespace quintok
