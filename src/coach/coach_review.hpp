#pragma once
// The screen after the results table of a coached game: each player's total beside
// what best play averages from the first roll, the points the decisions lost
// against the best ones, what the dice gave beyond that (luck), and the costliest
// decisions of the game.

#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"

namespace quintok {

inline constexpr std::size_t kCostliestShown = 3;

struct ReviewDecision {
    int round;
    int roll;  // the roll whose dice the decision was made on: 1 to 3
    std::string dice;
    std::string done;
    std::string best;
    double lost;  // positive
};

struct ReviewLine {
    std::string initials;
    int total;
    double best_play;  // expected total of best play from the first roll
    double lost;       // points the decisions lost against the best ones, at least 0
    std::vector<ReviewDecision> costliest;  // at most kCostliestShown, costliest first
    bool computer = false;  // a computer player: one line of decisions, it plays best or easy
    int costly = 0;         // its decisions that lost anything
    bool easy = false;      // a computer player set to play easy
};

// What the dice gave beyond best play and the points lost: the rest of the total.
inline double Luck(const ReviewLine& line) {
    return line.total - line.best_play + line.lost;
}

// A computer player's one line of decisions: it plays as it was told, its best or
// easy on purpose, so what its choices cost is summed rather than listed. (A best
// one loses nothing unless its record was written elsewhere.)
std::string ComputerDecisionsText(const ReviewLine& line);

// Draws the review of up to four players and waits for a key, or with hold for
// at most that many seconds (a game nobody at the keyboard plays).
void ShowCoachReview(Console& con, const std::vector<ReviewLine>& lines,
                     std::optional<double> hold = std::nullopt);

}  // namespace quintok
