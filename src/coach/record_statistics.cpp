/*
 * Replays each game to its end, adds the result to a running entry for each player's name, and
 * turns the entries into a table of averages. The coach's analysis is run only for games in which
 * a person played, because the points lost and the luck are kept for people alone. Values are
 * appended game by game, and the averages over the newest games depend on that order, since they
 * read from the end of each list.
 */
#include "coach/record_statistics.hpp"

#include <algorithm>
#include <numeric>

#include "coach/advice_area.hpp"
#include "coach/record_analysis.hpp"
#include "records/record_replay.hpp"

namespace quintok {

namespace {

// This text is the key under which a player's games are brought together, so a change to it splits
// or merges the rows.
std::string NameOf(const RecordedPlayer& player) {
    switch (player.seat) {
        case Seat::kComputerBest:
            return player.initials + ":best";
        case Seat::kComputerEasy:
            return player.initials + ":easy";
        case Seat::kPerson:
            break;
    }
    return player.initials;
}

bool FiveOfAKind(const RecordedDecision& decision) {
    return std::all_of(decision.dice.begin(), decision.dice.end(),
                       [&](int face) { return face == decision.dice[0]; });
}

template <typename T>
double Average(const std::vector<T>& values, std::size_t newest = 0) {
    // With newest at 0, or too few values, the average starts at the front. For 12 values and
    // newest 10 it starts at index 2.
    const std::size_t from = newest == 0 || values.size() <= newest ? 0 : values.size() - newest;
    // True only for an empty list, where the division below would be by zero.
    if (values.size() == from) return 0.0;
    // The 0.0 start makes the sum a double even when the values are ints.
    return std::accumulate(values.begin() + static_cast<std::ptrdiff_t>(from), values.end(), 0.0) /
           static_cast<double>(values.size() - from);
}

std::string Pad(const std::string& text, std::size_t width, bool right = true) {
    if (text.size() >= width) return text;
    const std::string spaces(width - text.size(), ' ');
    return right ? spaces + text : text + spaces;
}

}  // namespace

std::vector<PlayerStatistics> GatherStatistics(const StrategyTable& table,
                                               const std::vector<GameRecord>& games) {
    std::vector<PlayerStatistics> players;
    for (const GameRecord& game : games) {
        // Without a person the analysis stays empty; its players are indexed further down only for
        // entries that are people.
        const bool anyone = std::any_of(game.players.begin(), game.players.end(),
                                        [](const auto& p) { return p.seat == Seat::kPerson; });
        // The people's figures are the coach's review of the game.
        const GameAnalysis analysis = anyone ? AnalyseGame(table, game) : GameAnalysis{};
        // The game is replayed here as well, because the analysis does not hand back the final
        // state that the scores are read from.
        GameState state = StartOfRecord(game);
        std::vector<int> fives(game.players.size() + 1, 0);
        for (const RecordedDecision& decision : game.decisions) {
            // Only entries count, so five equal dice seen at an earlier roll and kept are not
            // counted twice.
            if (decision.IsEntry() && FiveOfAKind(decision))
                ++fives[static_cast<std::size_t>(decision.player)];
            ApplyDecision(state, decision);
        }
        for (std::size_t i = 0; i < game.players.size(); ++i) {
            const RecordedPlayer& player = game.players[i];
            const std::string name = NameOf(player);
            // A new name is added at the back, which keeps the rows in order of first appearance.
            auto it = std::find_if(players.begin(), players.end(),
                                   [&](const PlayerStatistics& s) { return s.name == name; });
            if (it == players.end()) {
                players.push_back({name, player.seat == Seat::kPerson, {}, {}, {}, 0, 0});
                // push_back may move the vector's storage and leave the old iterator invalid, so
                // it is taken again.
                it = players.end() - 1;
            }
            // The record's players are indexed from 0 and the state's from 1, as are the fives.
            const int p = static_cast<int>(i) + 1;
            it->totals.push_back(state.Score(slot::kTotalScore, p));
            if (state.Score(slot::kBonus63, p) > 0) ++it->bonus_games;
            it->five_of_a_kind += fives[i + 1];
            if (it->person) {
                it->lost.push_back(analysis.players[i].lost);
                it->luck.push_back(Luck(analysis.players[i]));
            }
        }
    }
    return players;
}

std::string StatisticsText(const std::vector<PlayerStatistics>& players) {
    std::string text =
        "Player    Games  Average  Last 10  Best Worst  Bonus 63  Quintoks  Lost  Last 10"
        "   Luck  Last 10\n";
    for (const PlayerStatistics& s : players) {
        // GatherStatistics gives each entry a total as soon as it creates it, so this is at least
        // 1. The divisions, and the dereferenced maximum and minimum below, rely on that.
        const auto games = static_cast<double>(s.totals.size());
        // Adding 0.5 before the cast rounds to the nearest percent: 2 games of 3 give 67.17, cut
        // to 67.
        const int share = static_cast<int>(100.0 * s.bonus_games / games + 0.5);
        char quintoks[16];
        std::snprintf(quintoks, sizeof quintoks, "%.2f", s.five_of_a_kind / games);
        std::string line =
            Pad(s.name, 8, false) + Pad(std::to_string(s.totals.size()), 7) +
            Pad(OneDecimal(Average(s.totals)), 9) +
            Pad(OneDecimal(Average(s.totals, kRecentGames)), 9) +
            Pad(std::to_string(*std::max_element(s.totals.begin(), s.totals.end())), 6) +
            Pad(std::to_string(*std::min_element(s.totals.begin(), s.totals.end())), 6) +
            Pad(std::to_string(share) + "%", 10) + Pad(quintoks, 10);
        // A computer's lists of lost points and luck are empty, so its line ends here instead of
        // showing averages of 0.
        if (s.person)
            line += Pad(OneDecimal(Average(s.lost)), 6) +
                    Pad(OneDecimal(Average(s.lost, kRecentGames)), 9) +
                    Pad(OneDecimal(Average(s.luck), true), 7) +
                    Pad(OneDecimal(Average(s.luck, kRecentGames), true), 9);
        text += line + "\n";
    }
    return text;
}

}  // namespace quintok
