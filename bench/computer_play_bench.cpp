// The computer players' figures: the average final score of each level playing
// alone over many seeded games, with its standard error, beside the strategy
// engine's own expected value of the empty card. Every game goes through the real
// flow on the headless console: the title, the player count, thirteen turns of
// keys through the roll and scoring phases, the results, the high-score file (in
// a scratch directory) and the play-again question.
// Usage: quintok_computer_bench [games per level] [seed]

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/games_alone.hpp"
#include "platform/threads/background_table.hpp"
#include "strategy/strategy_table.hpp"

namespace {

using namespace quintok;

struct Average {
    LevelAverage level;
    double seconds = 0.0;
};

Average PlayGames(int games, unsigned seed, bool easy, BackgroundStrategyTable& table) {
    const auto start = std::chrono::steady_clock::now();
    Average average{PlayGamesAlone(games, seed, easy, table)};
    average.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
                    easy ? "easy" : "best", games, seed, average.level.mean,
                    average.level.standard_error, average.seconds);
        if (!easy)
            std::printf(
                "     best level against the engine's value: %+.3f = %+.2f standard errors\n",
                average.level.mean - expected,
                (average.level.mean - expected) / average.level.standard_error);
    }
    std::filesystem::remove_all(scratch);
    return 0;
}
