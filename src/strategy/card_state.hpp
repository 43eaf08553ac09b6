#pragma once
// What of a player's card matters to the rest of the game: the open boxes and the
// upper-box sum, which counts only up to the 63 that earn the bonus.

#include "state/game_state.hpp"

namespace quintok {

inline constexpr int kBoxes = slot::kLastBox;
inline constexpr int kAllBoxesOpen = (1 << kBoxes) - 1;
inline constexpr int kUpperSumForBonus = SlotInfoOf(slot::kBonus63).size;

struct CardState {
    int open = kAllBoxesOpen;  // bit b - 1 set: box b is still empty
    int upper = 0;             // sum of the filled upper boxes, at most 63

    bool IsOpen(int box) const { return (open >> (box - 1) & 1) != 0; }
};

CardState CardStateOf(const GameState& state, int player);
// The player's total so far, bonuses included.
int PointsOnCard(const GameState& state, int player);

}  // namespace quintok
