#pragma once
// Figures over the finished games of a record file, for `quintok --stats`: one
// line a player, a player being the initials with the seat as the players line
// writes them, so that a computer (CP1:best) is never counted with a person who
// typed the same initials, nor one level with the other.

#include <string>
#include <vector>

#include "state/game_record.hpp"
#include "strategy/strategy_table.hpp"

namespace quintok {

// The newest games, whose averages stand beside the overall ones.
inline constexpr std::size_t kRecentGames = 10;

struct PlayerStatistics {
    std::string name;  // AB, CP1:best, CP1:easy
    bool person = true;
    // One entry a game, oldest first (the order of the file).
    std::vector<int> totals;
    std::vector<double> lost;  // people only: the points lost to decisions
    std::vector<double> luck;  // people only
    int bonus_games = 0;       // games with the upper bonus
    int five_of_a_kind = 0;    // entries made with five dice of one face
};

// In the order the players first appear in the games.
std::vector<PlayerStatistics> GatherStatistics(const StrategyTable& table,
                                               const std::vector<GameRecord>& games);

// The table that --stats prints.
std::string StatisticsText(const std::vector<PlayerStatistics>& players);

}  // namespace quintok
