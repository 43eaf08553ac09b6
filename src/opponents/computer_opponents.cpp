/*
 * Makes the chooser for the wanted level and the player that acts on it, then hooks that player
 * into the game.
 */
#include "opponents/computer_opponents.hpp"

#include "opponents/best_chooser.hpp"
#include "opponents/easy_chooser.hpp"

namespace quintok {

namespace {

std::unique_ptr<MoveChooser> ChooserFor(bool easy, StrategyTableSource& table) {
    if (easy) return std::make_unique<EasyChooser>();
    // The easy level has returned by now, so only the best one sets off the computation.
    table.Start();
    return std::make_unique<BestChooser>(table);
}

}  // namespace

// The player keeps a reference to the chooser, so the chooser is made first.
ComputerOpponents::ComputerOpponents(bool easy, double pace, StrategyTableSource& table)
    : chooser_(ChooserFor(easy, table)), player_(*chooser_, pace) {}

std::unique_ptr<ComputerOpponents> InstallComputerPlayers(Game& game, int count, bool easy,
                                                          double pace, StrategyTableSource& table) {
    // A negative count also leaves the game's agent fields untouched.
    if (count <= 0) return nullptr;
    auto opponents = std::make_unique<ComputerOpponents>(easy, pace, table);
    // A plain pointer into the returned object: destroying that object first would leave it
    // dangling.
    game.agent = &opponents->Agent();
    game.agent_seats = count > kMaxPlayers ? kMaxPlayers : count;
    game.agent_easy = easy;
    return opponents;
}

}  // namespace quintok
