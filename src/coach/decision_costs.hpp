#pragma once
// A decision judged against the best one at its moment, and the review of one
// player's judged decisions. The coach beside a game and the analysis of a recorded
// game both judge with these, so that they always agree.

#include <string>
#include <vector>

#include "coach/coach_review.hpp"
#include "state/game_state.hpp"
#include "strategy/card_state.hpp"
#include "strategy/strategy_table.hpp"

namespace quintok {

struct JudgedDecision {
    int player = 0;
    CardState card;
    DiceValues dice{};
    int rolls_left = 0;  // 0: an entry, and choice is the box; else choice is the dice rolled again
    int choice = 0;
    double cost = 0.0;  // at most 0, once judged

    bool IsEntry() const { return rolls_left == 0; }
};

// The value of the choice made against the best one's: at most 0.
double CostOf(const StrategyTable& table, const JudgedDecision& decision);
// The best choice at the decision's moment: a box, or the dice to roll again.
int BestChoice(const StrategyTable& table, const JudgedDecision& decision);
// A choice at the decision's moment in the coach's words, in full ("keep 6 6 5",
// "Ones for 1, which wins the 35 bonus") or for the review's columns.
std::string ChoiceText(const JudgedDecision& decision, int choice, bool short_form = false);
// The best choice at the decision's moment, in the coach's words.
std::string BestText(const StrategyTable& table, const JudgedDecision& decision);
// What was done, in the coach's words.
std::string DoneText(const JudgedDecision& decision);
// The round (1 to 13) of the card's next entry.
int RoundOfCard(const CardState& card);
// The review of one player: best play from the first roll, every cost added up,
// and the costliest decisions (of equal costs the earlier).
ReviewLine ReviewOf(const StrategyTable& table, const std::string& initials, int total,
                    const std::vector<JudgedDecision>& judged, bool computer);

}  // namespace quintok
