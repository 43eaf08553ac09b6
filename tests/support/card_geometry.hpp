#pragma once
// Where the score card puts things, written out by hand: the row of every slot,
// the first column of every player's value cell and of the player's initials.

#include <array>

#include "state/game_state.hpp"

namespace quintok::testing {

inline constexpr std::array<int, kSlots + 1> kSlotRow = {0,  4,  5,  6,  7,  8,  9,  14, 15, 16,
                                                         17, 18, 19, 20, 21, 11, 12, 23, 24};
inline constexpr std::array<int, kMaxPlayers + 1> kValueColumn = {0, 60, 65, 70, 75};
inline constexpr std::array<int, kMaxPlayers + 1> kHeadColumn = {0, 61, 66, 71, 76};

}  // namespace quintok::testing
