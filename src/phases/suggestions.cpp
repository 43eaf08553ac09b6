/*
 * Overlays the current player's column with what the dice would score, waits for a key and then
 * puts the column back. The state is read and not changed, so the redraw can restore the entered
 * scores from it.
 */
#include "phases/suggestions.hpp"

#include <string>

#include "console/click_text.hpp"
#include "console/prompts.hpp"
#include "dice/dice.hpp"
#include "scoring/score_card.hpp"
#include "scoring/score_rules.hpp"

namespace quintok {

void ShowSuggestions(Game& game) {
    Console& con = game.con;
    const GameState& state = game.state;
    const int p = state.CurrentPlayer;
    const int column = ValueCellColumn(p);
    for (int s = 1; s <= slot::kLastBox; ++s) {
        // Set again for each box, because the Quintok box leaves a red background behind.
        con.SetColour(kBrightWhite, kBlue);
        const int value = ScoreCategory(s, state.Dice);
        if (value == 0 || state.Score(s, p) != EmptySlot) continue;
        con.PrintAt(state.CategoryRow[s], column, kBrightWhite, PadLeft(value, " ", 4));
        if (s == slot::kQuintok) {
            con.SetBackground(kRed);
            con.PrintAt(state.CategoryRow[s], column, kBrightWhite, "  50");
        }
    }
    PrintPressAnyKey(con, 25, 1, kLightRed, "....");
    WaitKey(con);
    con.PrintAt(25, 1, kLightRed, std::string(17, ' '));
    con.SetColour(kBlack, kLightGrey);
    // Blanks filled boxes as well; the redraw that follows brings their scores back.
    for (int s = 1; s <= slot::kLastBox; ++s)
        con.PrintAt(state.CategoryRow[s], column, kBlack, "    ");
    RedrawPlayerColumn(game);
    con.SetColour(kBrightWhite, kBlue);
    if (state.RollCount != 3) ShowRollNumber(game);
}

}  // namespace quintok
