#pragma once
// The games of a program run, set up the same on every platform: the coach beside
// every game, the computer players asked for, H named on the bars when the coach
// was asked for, the notice that it is not available, and what a click means.

#include <functional>
#include <memory>
#include <optional>

#include "coach/coach.hpp"
#include "console/backend.hpp"
#include "opponents/computer_opponents.hpp"
#include "state/game.hpp"
#include "state/platform_texts.hpp"
#include "strategy/table_source.hpp"

namespace quintok {

// What the player chose for the games of a run: on the command line, or with the
// page's switches.
struct PlayChoices {
    GameSetup own{};  // the computer players and the coach's costs
    // Above 0, a decision that loses more points than this is asked about first.
    double tutor = 0.0;
    bool practice = false;  // U takes back decisions
    double computer_pace = kComputerPaceSeconds;
};

// What the platform brings: the table behind the coach and the best computer, its
// words on the title and in the help, and how its backend is told what a click
// means (none: the platform has no pointer).
struct PlatformSide {
    StrategyTableSource& table;
    PlatformTexts texts{};
    std::function<void(PointerKeys)> set_pointer_keys = nullptr;
};

// The coach and the computer players of the game in progress, installed for each
// game: a continued game's as it saved them, else the run's choices. Lives as long
// as the game it arranges.
class GameArrangement {
  public:
    GameArrangement(Game& game, const PlayChoices& choices, PlatformSide platform);
    // The game keeps nothing of it: no coach, computer or set-up of later games.
    ~GameArrangement();
    GameArrangement(const GameArrangement&) = delete;
    GameArrangement& operator=(const GameArrangement&) = delete;

    // The choices for the games from the next one on (the page reads its switches
    // before each game).
    void Choose(const PlayChoices& choices) { choices_ = choices; }

  private:
    struct Installed {
        GameSetup setup;
        double tutor;
        bool operator==(const Installed&) const = default;
    };
    void Arrange(const GameSetup* setup);

    Game& game_;
    StrategyTableSource& table_;
    PlayChoices choices_;
    std::unique_ptr<Coach> coach_;
    std::unique_ptr<ComputerOpponents> opponents_;
    std::optional<Installed> installed_;
};

// Sets up every game of the run on the game, the first at once: with the best
// computer or the coach's costs the table is computed from now on.
std::unique_ptr<GameArrangement> SetUpGames(Game& game, const PlayChoices& choices,
                                            PlatformSide platform);

}  // namespace quintok
