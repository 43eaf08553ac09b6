// The computer players' figures: the average final score of each level playing
// alone over many seeded games, with its standard error, beside the strategy
// engine's own expected value of the empty card. Every game goes through the real
// flow on the headless console: the title, the player count, thirteen turns of
// keys through the roll and scoring phases, the results, the high-score file (in
// a scratch directory) and the play-again question.
// Usage: quintok_computer_bench [games per level] [seed]

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "coach/coach.hpp"
#include "console/headless_backend.hpp"
#include "game/game_flow.hpp"
#include "opponents/computer_opponents.hpp"
#include "platform/threads/background_table.hpp"

namespace {

using namespace quintok;

// Types what a person would at the two prompts the computer does not answer: the
// player count, and the play-again question at the end of every game.
class PromptAnsweringBackend : public HeadlessBackend {
  public:
    std::function<std::string()> answer;

    void WaitForInput(std::optional<double> deadline, std::deque<Key>& keys) override {
        if (!deadline && ScriptEmpty()) PushKeys(answer());
        HeadlessBackend::WaitForInput(deadline, keys);
    }
};

struct Average {
    double mean = 0.0;
    double standard_error = 0.0;
    double seconds = 0.0;
};

Average PlayGames(int games, unsigned seed, bool easy, BackgroundStrategyTable& table) {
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
        const double total = game.state.Score(slot::kTotalScore, 1);
        sum += total;
        sum_of_squares += total * total;
        return ++played < games ? "y" : "n";
    };
    const auto start = std::chrono::steady_clock::now();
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
    Average average;
    average.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    average.mean = sum / played;
    const double variance = (sum_of_squares - played * average.mean * average.mean) / (played - 1);
    average.standard_error = std::sqrt(variance / played);
    return average;
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10000;
    const unsigned seed =
        argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 20261223u;

    // QUINTOK.DAT of the games goes to a directory of its own.
    std::string scratch =
        (std::filesystem::temp_directory_path() / "quintok-bench-XXXXXX").string();
    if (::mkdtemp(scratch.data()) == nullptr || ::chdir(scratch.c_str()) != 0) {
        std::perror("quintok_computer_bench: scratch directory");
        return 1;
    }

    BackgroundStrategyTable table;
    const double expected = table.Wait()->Value(CardState{});
    std::printf("engine's expected final score of the empty card: %.3f\n", expected);
    for (const bool easy : {false, true}) {
        const Average average = PlayGames(games, seed, easy, table);
        std::printf("%-4s level, %d games (seed %u): average %.3f, standard error %.3f (%.1f s)\n",
                    easy ? "easy" : "best", games, seed, average.mean, average.standard_error,
                    average.seconds);
        if (!easy)
            std::printf(
                "     best level against the engine's value: %+.3f = %+.2f standard errors\n",
                average.mean - expected, (average.mean - expected) / average.standard_error);
    }
    std::filesystem::remove_all(scratch);
    return 0;
}
