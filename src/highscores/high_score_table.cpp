#include "highscores/high_score_table.hpp"

#include <algorithm>

#include "console/prompts.hpp"

namespace quintok {

namespace {

constexpr int kOutOfTable = kHighScorePlaces + 1;

// Puts player p's total where it belongs in the table in memory; the places
// below move down by one and the old place 100 drops out. True when it entered.
bool EnterTotal(GameState& state, HighScoreTable& table, int p) {
    const HighScoreRecord entry =
        MakeRecord(state.Score(slot::kTotalScore, p), state.PlayerInitials[p]);
    state.PlayerPlace[p] = kOutOfTable;
    for (int r = 1; r <= kHighScorePlaces; ++r) {
        // Strictly less: an equal total goes below the older entry.
        if (table[r - 1].score >= entry.score) continue;
        std::copy_backward(table.begin() + (r - 1), table.end() - 1, table.end());
        table[r - 1] = entry;
        state.PlayerPlace[p] = r;
        for (int q = 1; q < p; ++q)
            if (state.PlayerPlace[q] >= r) ++state.PlayerPlace[q];
        return true;
    }
    return false;
}

bool IsPlaceOfThisGame(const GameState& state, int place) {
    for (int p = 1; p <= state.NumPlayers; ++p)
        if (state.PlayerPlace[p] == place) return true;
    return false;
}

}  // namespace

bool RecordHighScores(Game& game, RecordFile& file) {
    GameState& state = game.state;
    // A practice game took decisions back: the table keeps games played straight.
    if (game.practice) {
        for (int p = 1; p <= state.NumPlayers; ++p) state.PlayerPlace[p] = kOutOfTable;
        return true;
    }
    HighScoreTable table;
    for (int n = 1; n <= kHighScorePlaces; ++n)
        if (!file.Read(n, table[n - 1])) return false;
    bool entered = false;
    for (int p = 1; p <= state.NumPlayers; ++p) {
        if (PlayedByAgent(game, p))
            state.PlayerPlace[p] = kOutOfTable;
        else
            entered = EnterTotal(state, table, p) || entered;
    }
    // The whole game's entries in one write; a game that enters nothing leaves the
    // file as it was, a short one short.
    return !entered || file.WriteTable(table);
}

std::string HighScoreLine(int place, const HighScoreRecord& record) {
    std::string line = PadLeft("#" + std::to_string(place), " ", 3);
    line += "  ";
    // Every byte goes to the screen as it is: the screen shows each code's glyph.
    for (std::uint8_t code : record.initials) line += static_cast<char>(code);
    line += " ";
    // No game scores beyond four columns; a record from an odd file that does is
    // shown as the nearest the field holds, never as a smaller number than it is.
    line += PadLeft(std::clamp<int>(record.score, -999, 9999), " ", 4);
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
