#pragma once
// The table's computation on its thread with a cache in front of it: the kept
// table when the cache file holds a good one, else the table computed, handed out
// and then kept for the next run.

#include "platform/threads/background_table.hpp"
#include "platform/threads/table_cache_file.hpp"

namespace quintok {

struct KeptTable {
    BackgroundStrategyTable::Builder builder;  // reads the cache, else computes
    BackgroundStrategyTable::Keeper keeper;    // writes a table that was computed
};

// The cache must outlive the source the parts are handed to. `compute` is the
// computation behind the cache (tests hand in one that counts its calls).
KeptTable KeptTableParts(
    const TableCacheFile& cache,
    BackgroundStrategyTable::Builder compute = [](const std::atomic<bool>& stop) {
        return StrategyTable::Build(&stop);
    });

}  // namespace quintok
