#pragma once

#include <string>

#include "state/game.hpp"
#include "state/record_file.hpp"

namespace quintok {

// How long a game waits for another that is entering its totals into the same
// file, and how often it looks again meanwhile (seconds).
inline constexpr double kLockPatience = 2.0;
inline constexpr double kLockRetry = 0.01;

// Enters the totals into the game's high-score file, shows the top-100 table and returns the answer
// to the play-again question: "Y" or "N".
std::string HighScoreStep(Game& game);
// The same step over any file. File errors are never shown: a missing file is
// created blank; any other failure, a lock not had in time included, leaves the
// table out and goes to the question.
std::string HighScoreStep(Game& game, RecordFile& file);

// Takes the file's lock, waiting at most kLockPatience. The sleeps go through
// the console: keys typed meanwhile stay queued, and a signal that ends the
// program ends it at once.
bool WaitForLock(Console& con, RecordFile& file);
// Fills the file with 100 blank records, creating it when nothing of its name
// exists; a file that already holds bytes is left as it is.
bool ResetHighScoreFile(Console& con, RecordFile& file);
// "Do you want to play again?  [Y/N]" at row 25 over whatever is on the screen.
std::string AskPlayAgain(Console& con);

}  // namespace quintok
