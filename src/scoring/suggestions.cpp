/*
 * Shows in the card what the current dice would score in the player's open boxes, waits for a key
 * and puts the column back. Nothing is entered.
 */
#include "scoring/suggestions.hpp"

#include <string>

#include "console/prompts.hpp"
#include "scoring/score_card.hpp"
#include "scoring/score_rules.hpp"

namespace quintok {

void ShowSuggestions(Game& game) {
    Console& con = game.con;
    const GameState& state = game.state;
    const int p = state.CurrentPlayer;
    const int column = ValueCellColumn(p);
    for (int s = 1; s <= slot::kLastBox; ++s) {
        // Set anew for each box, because the Quintok box changes the background.
        con.SetColour(15, 1);
        const int value = ScoreCategory(s, state.Dice);
        if (value == 0 || state.Score(s, p) != EmptySlot) continue;
        con.PrintAt(state.CategoryRow[s], column, 15, PadLeft(value, " ", 4));
        if (s == slot::kQuintok) {
            con.SetBackground(4);
            con.PrintAt(state.CategoryRow[s], column, 15, "  50");
        }
    }
    con.PrintAt(25, 1, 12, "Press any key....");
    WaitKey(con);
    // Seventeen blanks cover the prompt exactly.
    con.PrintAt(25, 1, 12, std::string(17, ' '));
    con.SetColour(0, 7);
    // Clears the suggestions; the redraw then restores the stored scores.
    for (int s = 1; s <= slot::kLastBox; ++s) con.PrintAt(state.CategoryRow[s], column, 0, "    ");
    RedrawPlayerColumn(game);
    con.SetColour(15, 1);
    if (state.RollCount != 3) con.PrintAt(24, 21, 15, "Roll #" + std::to_string(state.RollCount));
}

}  // namespace quintok
