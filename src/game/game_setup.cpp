/*
 * Puts the coach and the computer players on the game and exchanges them when the next game needs
 * others. The game reaches back here through two callbacks: arrange, called with null for the
 * run's own choices or with a saved game's setup, and start_notice, which reads what is installed.
 * Both capture this object, so the destructor takes them off the game again.
 */
#include "game/game_setup.hpp"

#include <utility>

#include "coach/coach_unavailable.hpp"
#include "game/pointer_keys.hpp"

namespace quintok {

GameArrangement::GameArrangement(Game& game, const PlayChoices& choices, PlatformSide platform)
    : game_(game), table_(platform.table), choices_(choices) {
    game.texts = platform.texts;
    if (platform.set_pointer_keys)
        platform.set_pointer_keys(
            [&game](int row, int column) { return KeysForClick(game, row, column); });
    // Fills installed_, which the start notice below reads without a check.
    Arrange(nullptr);
    game.arrange = [this](const GameSetup* setup) { Arrange(setup); };
    // Without a table (no memory, no thread) the game goes on: the players who
    // asked for the coach or the best computer are told so as each game begins.
    game.start_notice = [this] {
        const GameSetup& installed = installed_->setup;
        return StartNotice(table_, installed.coach_costs || installed_->tutor > 0,
                           installed.computer_seats > 0 && !installed.computer_easy);
    };
}

GameArrangement::~GameArrangement() {
    game_.arrange = nullptr;
    game_.start_notice = nullptr;
    // Cleared while the coach and the opponents still exist: members are destroyed after this
    // body.
    game_.agent = nullptr;
    game_.agent_seats = 0;
    game_.advisor = nullptr;
}

void GameArrangement::Arrange(const GameSetup* setup) {
    game_.take_back_allowed = choices_.practice;
    const Installed chosen{setup != nullptr ? *setup : choices_.own, choices_.tutor};
    // The same setup as before keeps its coach and computer players. The practice choice is no
    // part of the comparison and is therefore set above it.
    if (installed_ == chosen) return;
    installed_ = chosen;
    const GameSetup& own = chosen.setup;
    opponents_.reset();
    coach_.reset();
    game_.agent = nullptr;
    game_.agent_seats = 0;
    game_.hint_on_bars = own.coach_costs || chosen.tutor > 0 || own.computer_seats > 0;
    coach_ = InstallCoach(game_, table_, own.coach_costs, chosen.tutor);
    opponents_ = InstallComputerPlayers(game_, own.computer_seats, own.computer_easy,
                                        choices_.computer_pace, table_);
}

std::unique_ptr<GameArrangement> SetUpGames(Game& game, const PlayChoices& choices,
                                            PlatformSide platform) {
    return std::make_unique<GameArrangement>(game, choices, std::move(platform));
}

}  // namespace quintok
