#pragma once
// Where the finished games are kept, apart from how: the terminal's record file,
// or a page's storage. The game hands each finished game's block to it once.

#include <string_view>

#include "console/console.hpp"

namespace quintok {

class GameHistory {
  public:
    virtual ~GameHistory() = default;

    // Adds the block of a finished game (FormatGameRecord's text). Shows nothing:
    // false when the game could not be kept, and the game goes on. A wait for
    // another game's write goes through the console, as the high-score step's does.
    virtual bool Append(Console& con, std::string_view block) = 0;
};

}  // namespace quintok
