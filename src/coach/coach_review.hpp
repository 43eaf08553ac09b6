#pragma once
// The screen after the results table of a coached game: each player's total beside
// what best play averages from the first roll, split into what the decisions cost
// (skill) and what the dice gave beyond that (luck).

#include <string>
#include <vector>

#include "console/console.hpp"

namespace quintok {

struct ReviewLine {
    std::string initials;
    int total;
    double best_play;  // expected total of best play from the first roll
    double cost;       // sum of the decisions' costs, at most 0
};

// Draws the review and waits for a key.
void ShowCoachReview(Console& con, const std::vector<ReviewLine>& lines);

}  // namespace quintok
