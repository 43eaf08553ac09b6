#include "state/game_state.hpp"

#include <charconv>
#include <string_view>

namespace quintok {

namespace {
constexpr std::string_view kRowList = "4,5,6,7,8,9,14,15,16,17,18,19,20,21,11,12,23,24";
}

void GameState::ResetPlayers(int n) {
    NumPlayers = n;
    for (auto& row : ScoreTable) row.fill(0);
    PlayerInitials.fill({});
    PlayerPlace.fill(0);
}

void GameState::ResetScoreTable() {
    for (int s = 1; s <= kSlots; ++s)
        for (int p = 1; p <= kMaxPlayers; ++p)
            ScoreTable[s][p] = s <= slot::kBonus63 ? EmptySlot : 0;
}

void GameState::LoadCategoryRows() {
    const char* cursor = kRowList.data();
    const char* const end = kRowList.data() + kRowList.size();
    for (int s = 1; s <= kSlots && cursor < end; ++s) {
        cursor = std::from_chars(cursor, end, CategoryRow[s]).ptr;
        if (cursor < end && *cursor == ',') ++cursor;
    }
}

}  // namespace quintok
