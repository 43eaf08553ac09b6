#pragma once
// The top-100 list: entering a game's totals into the file and drawing the list
// from it. Both report false at the first failing file operation.

#include <string>

#include "state/game.hpp"
#include "state/record_file.hpp"

namespace quintok {

// Enters every person's total where it belongs, shifting the places below down,
// and sets PlayerPlace (above 100 when the total has no place, as for the
// computer's players: the table is one of people; and for every player of a
// practice game, which took decisions back). The table is read once,
// changed in memory and written back whole.
bool RecordHighScores(Game& game, RecordFile& file);
// The "Top 100 Scores" screen on magenta, the places of this game on blue.
bool ShowHighScores(Game& game, RecordFile& file);
// The 13 characters of one place: number, initials and score.
std::string HighScoreLine(int place, const HighScoreRecord& record);

}  // namespace quintok
