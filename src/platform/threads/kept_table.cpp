#include "platform/threads/kept_table.hpp"

namespace quintok {

BackgroundStrategyTable::Builder KeptTableBuilder(const TableCacheFile& cache,
                                                  BackgroundStrategyTable::Builder compute) {
    return [&cache, compute = std::move(compute)](const std::atomic<bool>& stop) {
        if (auto kept = cache.Read()) return kept;
        auto table = compute(stop);
        // A cache that cannot be written only means the next run computes again.
        if (table) cache.Write(*table);
        return table;
    };
}

}  // namespace quintok
