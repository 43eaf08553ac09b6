#include "highscores/high_score_step.hpp"

#include "console/prompts.hpp"
#include "highscores/high_score_table.hpp"
#include "highscores/posix_record_file.hpp"

namespace quintok {

namespace {

// The existence test, then the open for update; a failure of either asks for a reset.
bool OpenExisting(RecordFile& file) {
    return file.Open(RecordFile::Mode::kRead) && file.Close() &&
           file.Open(RecordFile::Mode::kReadWrite);
}

// Steps on the open file. Records written before a failure stay written: the
// file is never blanked from here.
bool RecordAndShow(Game& game, RecordFile& file) {
    const bool shown = RecordHighScores(game.state, file) && ShowHighScores(game, file);
    if (!shown) {
        file.Close();
        return false;
    }
    if (!file.Close()) return false;
    game.con.SetColour(kBrightWhite, kMagenta);
    return true;
}

}  // namespace

bool ResetHighScoreFile(RecordFile& file) {
    if (!file.Open(RecordFile::Mode::kReadWriteCreate)) return false;
    // A game finishing at the same moment may have created and filled the file
    // since our existence test; its entries must not be blanked.
    const auto length = file.Length();
    bool written = length.has_value();
    for (int n = 1; written && *length == 0 && n <= kHighScorePlaces; ++n)
        written = file.Write(n, kBlankRecord);
    const bool closed = file.Close();
    return written && closed;
}

std::string AskPlayAgain(Console& con) {
    con.PrintAt(25, 0, kYellow, "Do you want to play again?  [Y/N]");
    return GetYesNo(con);
}

std::string HighScoreStep(Game& game, RecordFile& file) {
    bool reset_done = false;
    for (;;) {
        if (OpenExisting(file)) {
            RecordAndShow(game, file);
            break;
        }
        // After one reset every error gives up.
        if (reset_done || !ResetHighScoreFile(file)) break;
        reset_done = true;
    }
    return AskPlayAgain(game.con);
}

std::string HighScoreStep(Game& game) {
    PosixRecordFile file(kHighScoreFileName);
    return HighScoreStep(game, file);
}

}  // namespace quintok
