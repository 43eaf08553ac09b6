#pragma once
// Builders for high-score files and finished games, for the tests of the high-score
// step wherever it runs.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "state/high_score_record.hpp"
#include "support/headless_game.hpp"
#include "support/scratch_directory.hpp"

namespace quintok::testing {

inline HighScoreRecord Rec(int score, std::string_view initials) {
    HighScoreRecord record{static_cast<std::int16_t>(score), {}};
    for (std::size_t i = 0; i < 3; ++i)
        record.initials[i] = static_cast<std::uint8_t>(i < initials.size() ? initials[i] : ' ');
    return record;
}

inline Bytes FileOf(const std::vector<HighScoreRecord>& records) {
    Bytes bytes;
    for (const auto& record : records) {
        const RecordBytes b = EncodeRecord(record);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

inline std::vector<HighScoreRecord> BlankTable() {
    return std::vector(kHighScorePlaces, kBlankRecord);
}

// Places 1 to 100 with scores falling from top by step, initials "Pnn".
inline std::vector<HighScoreRecord> FallingTable(int top, int step) {
    std::vector<HighScoreRecord> records;
    for (int n = 1; n <= kHighScorePlaces; ++n) {
        const std::string initials = "P" + std::to_string(n % 100 / 10) + std::to_string(n % 10);
        records.push_back(Rec(top - step * (n - 1), initials));
    }
    return records;
}

// An entry put in at a place (1-based); the last place drops out.
inline std::vector<HighScoreRecord> Inserted(std::vector<HighScoreRecord> records, int place,
                                             const HighScoreRecord& entry) {
    records.insert(records.begin() + (place - 1), entry);
    records.resize(kHighScorePlaces);
    return records;
}

struct Player {
    std::string initials;
    int total;
};

// The red results screen of a finished game of the given players, as the flow
// leaves it before the high-score step.
inline void ShowResults(Game& game, const std::vector<Player>& players) {
    GameState& state = game.state;
    state.ResetPlayers(static_cast<int>(players.size()));
    for (int p = 1; p <= state.NumPlayers; ++p) {
        state.PlayerInitials[p] = players[p - 1].initials;
        state.Score(slot::kTotalScore, p) = players[p - 1].total;
    }
    game.con.SetColour(15, 4, 4);
    game.con.ClearScreen();
    game.con.PrintAt(1, 0, 15, "Quintok Game Results:");
    game.con.PrintAt(24, 0, 30, "Press any key to continue....");
}

// A finished game on the results screen, with the key that answers the question waiting.
template <class G>
void FinishGame(G& g, const std::vector<Player>& players, std::string_view answer = "n") {
    ShowResults(g.game, players);
    g.Keys(answer);
}

inline std::vector<int> Places(const GameState& state) {
    return std::vector<int>(state.PlayerPlace.begin() + 1,
                            state.PlayerPlace.begin() + 1 + state.NumPlayers);
}

// The places whose line on the table screen is highlighted in blue.
inline std::set<int> HighlightedPlaces(const Screen& screen) {
    std::set<int> places;
    for (int n = 1; n <= kHighScorePlaces; ++n)
        if (screen.At(4 + (n - 1) % 20, 1 + 14 * ((n - 1) / 20)).attribute.Background() == kBlue)
            places.insert(n);
    return places;
}

inline std::set<int> PlacesInTable(const std::vector<int>& places) {
    std::set<int> in_table;
    for (int place : places)
        if (place <= kHighScorePlaces) in_table.insert(place);
    return in_table;
}

inline constexpr auto kPlayAgainQuestion = "Do you want to play again?  [Y/N]";

// Bits of what is wrong after a step that gave up: 1 the answer, 2 the results
// screen was cleared, 4 the question is missing, 8 the question's colours.
inline int GiveUpFaults(const Screen& s, const std::string& answer,
                        const std::string& expected_answer) {
    int faults = 0;
    if (answer != expected_answer) faults |= 1;
    if (s.TextAt(1, 30, 21) != "Quintok Game Results:" ||
        s.TextAt(24, 26, 29) != "Press any key to continue....")
        faults |= 2;
    if (s.TextAt(25, 24, 33) != kPlayAgainQuestion) faults |= 4;
    const Attribute a = s.At(25, 24).attribute;
    if (a.Foreground() != kYellow || a.Background() != kRed) faults |= 8;
    return faults;
}

template <class G>
int GiveUpFaults(const G& g, const std::string& answer, const std::string& expected_answer) {
    return GiveUpFaults(g.screen(), answer, expected_answer);
}

}  // namespace quintok::testing
