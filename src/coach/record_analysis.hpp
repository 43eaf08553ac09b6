#pragma once
// A recorded game judged decision by decision, as the coach judges a game while it
// is played, and the text that `quintok --analyse` prints of it: one line a
// decision, then each player's review.

#include <string>
#include <vector>

#include "coach/decision_costs.hpp"
#include "state/game_record.hpp"

namespace quintok {

struct AnalysedDecision {
    std::string initials;
    int round = 0;
    int roll = 0;
    JudgedDecision judged;
    std::string done;       // what was done, in the short words of the review's columns
    std::string best;       // the best choice, in the coach's words
    bool computer = false;  // made by a computer player
};

struct GameAnalysis {
    std::vector<AnalysedDecision> decisions;  // in play order
    std::vector<ReviewLine> players;          // in the order of the players line
};

// Every decision of every player, computers' too: the record says who sat where.
GameAnalysis AnalyseGame(const StrategyTable& table, const GameRecord& record);

// The lines of one game, headed by its number in the file and its date.
std::string AnalysisText(int number, const GameRecord& record, const GameAnalysis& analysis);

}  // namespace quintok
