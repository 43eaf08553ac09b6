/*
 * Prepares the score table in two steps: ResetPlayers fills it with 0, which counts as a score, so
 * ResetScoreTable must follow to open the boxes.
 */
#include "state/game_state.hpp"

namespace quintok {

void GameState::ResetPlayers(int n) {
    NumPlayers = n;
    for (auto& row : ScoreTable) row.fill(0);
    PlayerInitials.fill({});
    PlayerPlace.fill(0);
}

void GameState::ResetScoreTable() {
    // Covers all kMaxPlayers columns, whatever NumPlayers is.
    for (int s = 1; s <= kSlots; ++s)
        for (int p = 1; p <= kMaxPlayers; ++p)
            ScoreTable[s][p] = SectionOf(SlotInfoOf(s).rule) == Section::kTotals ? 0 : EmptySlot;
}

}  // namespace quintok
