#pragma once
// What the coach says, in plain words: the best move of a hint with the bonus it
// brings, the final score that best play averages, and what a decision lost
// against the best one, in points of the expected final score.

#include <string>
#include <vector>

#include "state/game_state.hpp"
#include "strategy/card_state.hpp"

namespace quintok {

// Below this a difference of values is rounding, not a worse choice.
inline constexpr double kSameValue = 1e-9;

// The faces of the dice, in die order, toggled ones by their face: "6 6 1 5 2".
std::string FacesText(const DiceValues& dice);
// A choice of dice to roll again (bit n - 1 for die n), as the player makes it:
// "keep 6 6 5", "keep all", "roll all 5 dice".
std::string RerollText(const DiceValues& dice, int reroll);
// An entry on a card, with the bonus that decides it: "Fours for 12",
// "Large Straight for 0 + 100 bonus", "Ones for 1, which wins the 35 bonus",
// "Quintok for 50 (no bonus in the Quintok box)".
std::string EntryText(const DiceValues& dice, int box, const CardState& card);
// The same for a table's narrow column: "Large Straight 0 +100", "Ones 1 +35",
// "Quintok 50, no bonus".
std::string ShortEntryText(const DiceValues& dice, int box, const CardState& card);

// "Best: keep 4 4 4, roll 2 dice", in the coach's lines; keeping all says what to
// press from the roll the dice are on (rolls_made, 1 or 2).
std::vector<std::string> BestRerollLines(const DiceValues& dice, int reroll, int rolls_made);
// "Best: Fours for 12" and whether Enter now takes it: on_cursor is true when the
// box under the player's own cursor is the best one.
std::vector<std::string> BestEntryLines(const DiceValues& dice, int box, const CardState& card,
                                        bool on_cursor);
// "With best play your final score averages 281.0".
std::vector<std::string> AverageLines(double total);
// "AB's keep: best", "AB's entry: nearly best (0.03 points less)", "AB's keep lost
// 4.8 points of your expected final score: keep 6 6 6 6 was best". cost is at most
// 0; best names the best choice.
// computer: the line is about a computer player, whose expected score is "its".
std::vector<std::string> CostLines(const std::string& initials, bool entry, double cost,
                                   const std::string& best, bool computer = false);
// A decision's cost as a figure: "best", "-0.03" when nearly best, "-4.8".
std::string CostFigure(double cost);
// Whether a cost reads as the best choice, and as nearly the best.
bool IsBest(double cost);
bool IsNearlyBest(double cost);

}  // namespace quintok
