#pragma once
// Reads recorded samples the way a listener hears them: stretches of sound and of
// silence, and how often the sound changes sign.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quintok::testing {

inline int CountSignChanges(std::span<const std::int16_t> samples) {
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        changes += (samples[i - 1] < 0) != (samples[i] < 0);
    return changes;
}

struct SampleRun {
    bool silent;
    std::size_t length;
    int sign_changes;
};

// Consecutive samples grouped by whether they are zero.
inline std::vector<SampleRun> SplitIntoRuns(std::span<const std::int16_t> samples) {
    std::vector<SampleRun> runs;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= samples.size(); ++i) {
        if (i < samples.size() && (samples[i] == 0) == (samples[start] == 0)) continue;
        const auto run = samples.subspan(start, i - start);
        runs.push_back({samples[start] == 0, run.size(), CountSignChanges(run)});
        start = i;
    }
    return runs;
}

}  // namespace quintok::testing
