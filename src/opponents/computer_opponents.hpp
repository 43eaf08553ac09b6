#pragma once
// The computer players of a program run: the level that decides their moves and
// the player that makes them on the screen.

#include <memory>

#include "opponents/computer_player.hpp"
#include "opponents/move_chooser.hpp"
#include "strategy/table_source.hpp"

namespace quintok {

// The seconds between two steps of a computer player unless the program's entry
// asks for another pace.
inline constexpr double kComputerPaceSeconds = 0.5;

class ComputerOpponents {
  public:
    // With easy the rule-of-thumb level, else the best one, which reads the table
    // and starts its computation at once.
    ComputerOpponents(bool easy, double pace, StrategyTableSource& table);
    ComputerOpponents(const ComputerOpponents&) = delete;
    ComputerOpponents& operator=(const ComputerOpponents&) = delete;

    PlayerAgent& Agent() { return player_; }

  private:
    std::unique_ptr<MoveChooser> chooser_;
    ComputerPlayer player_;
};

// Lets the computer play the last count players (1 to 4) of every game of this
// run; all of them when count is at least the number chosen at the prompt. Call
// once at program start, before StartProgram, and keep the result as long as
// game: the best level's table is computed from this moment on. A count of 0
// installs nothing and returns null.
std::unique_ptr<ComputerOpponents> InstallComputerPlayers(Game& game, int count, bool easy,
                                                          double pace, StrategyTableSource& table);

}  // namespace quintok
