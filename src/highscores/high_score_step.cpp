#include "highscores/high_score_step.hpp"

#include <algorithm>

#include "console/click_text.hpp"
#include "console/prompts.hpp"
#include "highscores/high_score_table.hpp"

namespace quintok {

namespace {

// The existence test, then the open for update; a failure of either asks for a reset.
bool OpenExisting(RecordFile& file) {
    return file.Open(RecordFile::Mode::kRead) && file.Close() &&
           file.Open(RecordFile::Mode::kReadWrite);
}

// Steps on the open, locked file. A failure here never blanks the file: the
// table is left out and the question follows.
bool RecordAndShow(Game& game, RecordFile& file) {
    const bool shown = RecordHighScores(game, file) && ShowHighScores(game, file);
    if (!shown) {
        file.Close();
        return false;
    }
    if (!file.Close()) return false;
    game.con.SetColour(kBrightWhite, kMagenta);
    return true;
}

HighScoreTable BlankTable() {
    HighScoreTable table;
    table.fill(kBlankRecord);
    return table;
}

}  // namespace

bool WaitForLock(Console& con, RecordFile& file) {
    const double deadline = con.Now() + kLockPatience;
    while (!file.TryLock()) {
        const double now = con.Now();
        if (now >= deadline) return false;
        con.SleepUntil(std::min(deadline, now + kLockRetry));
    }
    return true;
}

bool ResetHighScoreFile(Console& con, RecordFile& file) {
    if (!file.Open(RecordFile::Mode::kReadWriteCreate)) return false;
    // A game finishing at the same moment may have created and filled the file
    // since our existence test; its entries must not be blanked.
    const auto length = WaitForLock(con, file) ? file.Length() : std::nullopt;
    const bool written = length.has_value() && (*length != 0 || file.WriteTable(BlankTable()));
    const bool closed = file.Close();
    return written && closed;
}

std::string AskPlayAgain(Console& con) {
    PrintYesNoQuestion(con, 25, 0, kYellow, "Do you want to play again?  ");
    return GetYesNo(con);
}

std::string HighScoreStep(Game& game, RecordFile& file) {
    bool reset_done = false;
    for (;;) {
        if (OpenExisting(file)) {
            // Not had in time: the file stays as it is and the table is left out.
            if (WaitForLock(game.con, file))
                RecordAndShow(game, file);
            else
                file.Close();
            break;
        }
        // After one reset every error gives up.
        if (reset_done || !ResetHighScoreFile(game.con, file)) break;
        reset_done = true;
    }
    return AskPlayAgain(game.con);
}

std::string HighScoreStep(Game& game) {
    if (game.scores_file == nullptr) return AskPlayAgain(game.con);
    return HighScoreStep(game, *game.scores_file);
}

}  // namespace quintok
