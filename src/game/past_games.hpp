#pragma once
// The page's Review and Statistics: the games of a record file's text on the
// 80 x 25 screen. Review lists them, the newest first and numbered as --review
// numbers them, and steps through the one chosen as --review does; Statistics
// shows the figures of --stats. Both end with Esc.

#include <optional>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "strategy/table_source.hpp"

namespace quintok {

// Up/Down (PgUp/PgDn a page, Home/End) choose a game, Enter reviews it, Esc ends.
void ReviewPastGames(Console& con, std::optional<std::string_view> record_text,
                     StrategyTableSource& table);

// Up/Down and PgUp/PgDn scroll when the players take more rows than the screen.
void ShowPastStatistics(Console& con, std::optional<std::string_view> record_text,
                        StrategyTableSource& table);

// A click on these screens, the review's among them, as the keys it stands for: a
// game of the list (Enter on the one chosen), a command of a bar.
std::vector<Key> PastGamesKeysForClick(const Screen& screen, int row, int column);

}  // namespace quintok
