#include "opponents/computer_opponents.hpp"

#include <cstdlib>

#include "opponents/best_chooser.hpp"
#include "opponents/easy_chooser.hpp"

namespace quintok {

namespace {

constexpr double kPaceSeconds = 0.5;

BackgroundStrategyTable& TableFor(std::unique_ptr<BackgroundStrategyTable>& own,
                                  BackgroundStrategyTable* shared) {
    if (shared != nullptr) {
        shared->Start();
        return *shared;
    }
    own = std::make_unique<BackgroundStrategyTable>();
    own->Start();
    return *own;
}

std::unique_ptr<MoveChooser> ChooserFor(bool easy, std::unique_ptr<BackgroundStrategyTable>& own,
                                        BackgroundStrategyTable* shared) {
    if (easy) return std::make_unique<EasyChooser>();
    return std::make_unique<BestChooser>(TableFor(own, shared));
}

}  // namespace

ComputerOpponents::ComputerOpponents(bool easy, double pace, BackgroundStrategyTable* shared_table)
    : chooser_(ChooserFor(easy, own_table_, shared_table)), player_(*chooser_, pace) {}

double ComputerPace() {
    const char* text = std::getenv("QUINTOK_COMPUTER_PACE_MS");
    if (text == nullptr || *text == '\0') return kPaceSeconds;
    char* end = nullptr;
    const long milliseconds = std::strtol(text, &end, 10);
    if (*end != '\0' || milliseconds < 0 || milliseconds > 10000) return kPaceSeconds;
    return static_cast<double>(milliseconds) / 1000.0;
}

std::unique_ptr<ComputerOpponents> InstallComputerPlayers(Game& game, int count, bool easy,
                                                          BackgroundStrategyTable* shared_table) {
    if (count <= 0) return nullptr;
    auto opponents = std::make_unique<ComputerOpponents>(easy, ComputerPace(), shared_table);
    game.agent = &opponents->Agent();
    game.agent_seats = count > kMaxPlayers ? kMaxPlayers : count;
    return opponents;
}

}  // namespace quintok
