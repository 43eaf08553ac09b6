#pragma once
// Seeded games of one computer player alone, through the real flow on the headless
// console (the title, the player count, thirteen turns of keys, the results, the
// high-score file of the working directory, the play-again question), and the
// average of their final scores with its standard error: the measure of a level
// for its tests and its benchmark.

#include "strategy/table_source.hpp"

namespace quintok {

struct LevelAverage {
    int games = 0;
    double mean = 0.0;
    double standard_error = 0.0;
};

LevelAverage PlayGamesAlone(int games, unsigned seed, bool easy, StrategyTableSource& table);

}  // namespace quintok
