/*
 * Plays seeded games with a computer in the one seat and averages their final totals. RunGame is
 * called in a loop that a new-game request continues and an exit request ends. The backend's
 * answer callback drives it: it types the player count, and at the end of a game it collects the
 * total and decides whether another follows.
 */
#include "game/games_alone.hpp"

#include <cmath>
#include <functional>
#include <string>

#include "coach/coach.hpp"
#include "console/headless_backend.hpp"
#include "game/game_flow.hpp"
#include "opponents/computer_opponents.hpp"

namespace quintok {

namespace {

// Types what a person would at the two prompts the computer does not answer: the
// player count, and the play-again question at the end of every game.
class PromptAnsweringBackend : public HeadlessBackend {
  public:
    std::function<std::string()> answer;

    void WaitForInput(std::optional<double> deadline, std::deque<Key>& keys) override {
        // A wait with a deadline ends by itself; one without would last for ever here unless a key
        // is pushed.
        if (!deadline && ScriptEmpty()) PushKeys(answer());
        HeadlessBackend::WaitForInput(deadline, keys);
    }
};

}  // namespace

LevelAverage PlayGamesAlone(int games, unsigned seed, bool easy, StrategyTableSource& table) {
    PromptAnsweringBackend backend;
    Console con(backend);
    Game game{con, {}};
    const auto coach = InstallCoach(game, table, false);
    const auto opponents = InstallComputerPlayers(game, 1, easy, kComputerPaceSeconds, table);
    int played = 0;
    double sum = 0.0;
    double sum_of_squares = 0.0;
    backend.answer = [&]() -> std::string {
        if (con.GetScreen().TextAt(12, 28, 17) == "How many players?") return "1";
        // Not the player count, so the play-again question, with the finished game's total still
        // in the state. For two games the answers are y, then n.
        const double total = game.state.Score(slot::kTotalScore, 1);
        sum += total;
        sum_of_squares += total * total;
        return ++played < games ? "y" : "n";
    };
    con.SeedRandom(seed);
    try {
        for (;;) {
            try {
                RunGame(game);
            } catch (const NewGameRequest&) {
            }
        }
    } catch (const ExitToSystemRequest&) {
    }
    LevelAverage average;
    average.games = played;
    average.mean = sum / played;
    // Totals of 200 and 240 have mean 220: (97600 - 2 * 48400) / 1 = 800, and the standard error
    // is the root of 800 / 2, which is 20.
    const double variance = (sum_of_squares - played * average.mean * average.mean) / (played - 1);
    average.standard_error = std::sqrt(variance / played);
    return average;
}

}  // namespace quintok
