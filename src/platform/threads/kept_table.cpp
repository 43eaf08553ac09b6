#include "platform/threads/kept_table.hpp"

#include <memory>

namespace quintok {

KeptTable KeptTableParts(const TableCacheFile& cache, BackgroundStrategyTable::Builder compute) {
    // Whether the table came from the computation, not the cache: only then is
    // it written.
    auto computed = std::make_shared<bool>(false);
    return {[&cache, computed, compute = std::move(compute)](const std::atomic<bool>& stop) {
                if (auto kept = cache.Read()) return kept;
                *computed = true;
                return compute(stop);
            },
            [&cache, computed](const StrategyTable& table) {
                // A cache that cannot be written only means the next run computes again.
                if (*computed) cache.Write(table);
            }};
}

}  // namespace quintok
