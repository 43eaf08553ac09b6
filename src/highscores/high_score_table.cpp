#include "highscores/high_score_table.hpp"

#include <algorithm>

#include "console/prompts.hpp"

namespace quintok {

namespace {

constexpr int kOutOfTable = kHighScorePlaces + 1;

// Moves places r to 99 down by one; the old place 100 drops out. Reads run from
// place 100 upwards so that no record is overwritten before it has been read.
bool ShiftDown(RecordFile& file, int r) {
    for (int k = kHighScorePlaces; k >= r; --k) {
        HighScoreRecord record;
        if (!file.Read(k, record)) return false;
        if (k < kHighScorePlaces && !file.Write(k + 1, record)) return false;
    }
    return true;
}

bool EnterTotal(GameState& state, RecordFile& file, int p) {
    const HighScoreRecord entry = MakeRecord(state.Score(slot::kTotalScore, p), state.PlayerInitials[p]);
    for (int r = 1; r <= kHighScorePlaces; ++r) {
        state.PlayerPlace[p] = kOutOfTable;
        HighScoreRecord record;
        if (!file.Read(r, record)) return false;
        // Strictly less: an equal total goes below the older entry.
        if (record.score >= entry.score) continue;
        if (!ShiftDown(file, r)) return false;
        state.PlayerPlace[p] = r;
        if (!file.Write(r, entry)) return false;
        for (int q = 1; q < p; ++q)
            if (state.PlayerPlace[q] >= r) ++state.PlayerPlace[q];
        return true;
    }
    return true;
}

bool IsPlaceOfThisGame(const GameState& state, int place) {
    for (int p = 1; p <= state.NumPlayers; ++p)
        if (state.PlayerPlace[p] == place) return true;
    return false;
}

}  // namespace

bool RecordHighScores(GameState& state, RecordFile& file) {
    for (int p = 1; p <= state.NumPlayers; ++p)
        if (!EnterTotal(state, file, p)) return false;
    return true;
}

std::string HighScoreLine(int place, const HighScoreRecord& record) {
    std::string line = PadLeft("#" + std::to_string(place), " ", 3);
    line += "  ";
    // Every byte goes to the screen as it is: the screen shows each code's glyph.
    for (std::uint8_t code : record.initials) line += static_cast<char>(code);
    line += " ";
    line += PadLeft(record.score, " ", 4);
    return line;
}

bool ShowHighScores(Game& game, RecordFile& file) {
    Console& con = game.con;
    con.SetColour(kBrightWhite, kMagenta, kMagenta);
    con.ClearScreen();
    con.PrintAt(1, 0, kYellow, "Top 100 Scores");
    for (int n = 1; n <= kHighScorePlaces; ++n) {
        const int row = 4 + (n - 1) % 20;
        const int column = 1 + 14 * ((n - 1) / 20);
        con.SetColour(kBrightWhite, IsPlaceOfThisGame(game.state, n) ? kBlue : kMagenta);
        HighScoreRecord record;
        if (!file.Read(n, record)) return false;
        con.PrintAt(row, column, kBrightWhite, HighScoreLine(n, record));
    }
    return true;
}

}  // namespace quintok
