#include "highscores/high_score_step.hpp"

#include "console/prompts.hpp"

namespace quintok {

// Minimal version until the high-score file lands: only the question.
std::string HighScoreStep(Game& game) {
    game.con.PrintAt(25, 0, 14, "Do you want to play again?  [Y/N]");
    return GetYesNo(game.con);
}

}  // namespace quintok
