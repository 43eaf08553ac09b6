// The command bars name H when the program offers the coach, in cells the plain
// bars leave blank; a plain game keeps them as they are.

#include <gtest/gtest.h>

#include "dice/roll_command_bar.hpp"
#include "phases/scoring_phase.hpp"
#include "support/headless_game.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;

TEST(HintOnBarsTest, BothBarsNameHOnlyWhenAsked) {
    struct Case {
        const char* phase;
        void (*draw)(Console&, bool);
        const char* rows[3];
    };
    const Case cases[] = {
        {"roll",
         DrawRollCommandBar,
         {"1-5 Toggle Die      Suggest Scores  ", "Roll Toggled Dice   Boss Key        ",
          "Quit Game                           "}},
        {"scoring",
         DrawScoringCommandBar,
         {"Suggest Scores      ↑↓ Move Cursor  ", "Boss Key            ◄┘ Enter Score  ",
          "Quit Game                           "}},
    };
    for (const Case& c : cases) {
        for (const bool with_hint : {false, true}) {
            SCOPED_TRACE(std::string(c.phase) + (with_hint ? " with H" : ""));
            // A fresh game for each pass keeps a "Hint" drawn by the pass before from lingering in
            // cells that the plain bar is expected to leave blank.
            testing::HeadlessGame g;
            g.con.SetColour(kBrightWhite, kBlue, kBlue);
            g.con.ClearScreen();
            c.draw(g.con, with_hint);
            std::string last = c.rows[2];
            // Offset 11 is screen column 12, two blanks after "Quit Game", and swapping four
            // blanks for four letters keeps the row 36 cells wide. Offsets count bytes, which
            // match cells here because this row is plain ASCII; in a row with arrows they would
            // not.
            if (with_hint) last.replace(11, 4, "Hint");
            ExpectText(g.screen(), 22, 1, c.rows[0]);
            ExpectText(g.screen(), 23, 1, c.rows[1]);
            ExpectText(g.screen(), 24, 1, last);
            if (with_hint) {
                // The key letter H stands out in yellow, while the three letters after it keep the
                // bar's bright white.
                ExpectColours(g.screen(), 24, 12, kYellow, kBlue);
                ExpectColours(g.screen(), 24, 13, kBrightWhite, kBlue, 3);
            }
        }
    }
}

}  // namespace
}  // namespace quintok
