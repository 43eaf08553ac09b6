#pragma once
// What the players are told when the strategy table cannot be had (no memory, no
// thread): the game goes on without the coach, and the best computer players
// play at the easy level.

#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "strategy/table_source.hpp"

namespace quintok {

// "the coach is not available: " and the reason, broken for the advice area.
std::vector<std::string> CoachUnavailableLines(std::string_view reason);
// Those lines on the advice area's first two rows.
void ShowCoachUnavailable(Console& con, std::string_view reason);
// The lines to show as a game begins: none while the table may still come, or
// when nobody asked for the coach (`coach`) or a best computer player.
std::vector<std::string> StartNotice(const StrategyTableSource& table, bool coach,
                                     bool best_computer);

}  // namespace quintok
