#include "game/results_table.hpp"

namespace quintok {

// Minimal version until the results table lands: the empty slots become 0 and the
// title is shown.
void ShowResultsTable(Game& game) {
    GameState& state = game.state;
    for (int p = 1; p <= state.NumPlayers; ++p)
        for (int s = 1; s <= kSlots; ++s)
            if (state.Score(s, p) == EmptySlot) state.Score(s, p) = 0;
    game.con.PrintAt(1, 0, 15, "Quintok Game Results:");
}

}  // namespace quintok
