#pragma once

#include "state/game_state.hpp"

namespace quintok {

// The points five held dice (Dice[1] to Dice[5]) are worth in a slot; slot 14
// answers whether they earn the Quintok bonus. Every other slot scores 0.
int ScoreCategory(int category, const DiceValues& dice);

}  // namespace quintok
