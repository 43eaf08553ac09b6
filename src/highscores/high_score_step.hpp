#pragma once

#include <string>

#include "state/game.hpp"
#include "highscores/record_file.hpp"

namespace quintok {

// Enters the totals into QUINTOK.DAT, shows the top-100 table and returns the
// answer to the play-again question: "Y" or "N".
std::string HighScoreStep(Game& game);
// The same step over any file. File errors are never shown: a missing file is
// created blank; any other failure leaves the table out and goes to the question.
std::string HighScoreStep(Game& game, RecordFile& file);

// Fills the file with 100 blank records, creating it when missing.
bool ResetHighScoreFile(RecordFile& file);
// "Do you want to play again?  [Y/N]" at row 25 over whatever is on the screen.
std::string AskPlayAgain(Console& con);

}  // namespace quintok
