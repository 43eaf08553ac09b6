#pragma once
// What the coach says, in plain words: the best move of a hint, the average with
// best play, and what a decision lost against the best one.

#include <string>
#include <vector>

#include "state/game_state.hpp"

namespace quintok {

// Below this a difference of values is rounding, not a worse choice.
inline constexpr double kSameValue = 1e-9;

// The faces of the dice, in die order, toggled ones by their face: "6 6 1 5 2".
std::string FacesText(const DiceValues& dice);
// A choice of dice to roll again (bit n - 1 for die n), as the player makes it:
// "keep 6 6 5", "keep all", "roll all 5 dice".
std::string RerollText(const DiceValues& dice, int reroll);
// An entry: "Fours for 12".
std::string EntryText(const DiceValues& dice, int box);

// "Best: keep 4 4 4, roll 2 dice", in the coach's lines.
std::vector<std::string> BestRerollLines(const DiceValues& dice, int reroll);
// "Best: Fours for 12".
std::vector<std::string> BestEntryLines(const DiceValues& dice, int box);
// "With best play you average 281.0 from here".
std::vector<std::string> AverageLines(double total);
// "AB's roll: best", "AB's entry: nearly best (-0.03)", "AB's roll lost 4.8 points
// on average (best: keep 6 6 6 6)". cost is at most 0; best names the best choice.
std::vector<std::string> CostLines(const std::string& initials, bool entry, double cost,
                                   const std::string& best);
// Whether a cost reads as the best choice, and as nearly the best.
bool IsBest(double cost);
bool IsNearlyBest(double cost);

}  // namespace quintok
