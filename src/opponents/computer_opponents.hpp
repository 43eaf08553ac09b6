#pragma once
// The computer players of a program run: the level that decides their moves and
// the player that makes them on the screen.

#include <memory>

#include "opponents/computer_player.hpp"
#include "opponents/move_chooser.hpp"
#include "strategy/background_table.hpp"

namespace quintok {

class ComputerOpponents {
  public:
    // With easy the rule-of-thumb level, else the best one, which reads the shared
    // table if one is given and otherwise computes its own, starting at once.
    ComputerOpponents(bool easy, double pace, BackgroundStrategyTable* shared_table = nullptr);
    ComputerOpponents(const ComputerOpponents&) = delete;
    ComputerOpponents& operator=(const ComputerOpponents&) = delete;

    PlayerAgent& Agent() { return player_; }

  private:
    std::unique_ptr<BackgroundStrategyTable> own_table_;
    std::unique_ptr<MoveChooser> chooser_;
    ComputerPlayer player_;
};

// The seconds between two steps of a computer player: half a second. The
// environment variable QUINTOK_COMPUTER_PACE_MS (milliseconds, 0 to 10000) changes
// it; it is a knob for the tests, which watch whole games in a real terminal.
double ComputerPace();

// Lets the computer play the last count players (1 to 4) of every game of this
// run; all of them when count is at least the number chosen at the prompt. Call
// once at program start, before StartProgram, and keep the result as long as
// game: the best level's table is computed on a thread from this moment on. A
// count of 0 installs nothing and returns null.
std::unique_ptr<ComputerOpponents> InstallComputerPlayers(
    Game& game, int count, bool easy, BackgroundStrategyTable* shared_table = nullptr);

}  // namespace quintok
