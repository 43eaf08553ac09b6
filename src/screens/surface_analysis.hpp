#pragma once
// The counters of the boss screen's surface analysis, as a function of the step
// number alone, so that any step can be known without running the ones before it.

namespace quintok {

inline constexpr int kStepsPerSecond = 27;
inline constexpr int kSectorsPerPass = 41735;  // sectors 0 to 41734
inline constexpr int kPasses = 99;
inline constexpr int kLastStep = kSectorsPerPass * kPasses;  // 4,131,765

// What one step of the animation shows.
struct AnalysisStep {
    int pass = 1;     // 1 to 99
    int sector = 0;   // 0 to 41734
    int cluster = 0;  // 0, then 2 to 10406
    int percent = 0;  // 0 to 100
    int hours = 0;
    int minutes = 0;  // 0 to 59
    int seconds = 0;  // 0 to 59
    int map_row = 5;  // the cursor cell in the map
    int map_column = 2;
    bool last = false;  // completes the 99th pass: the animation ends with it
};

// Step 1 is the first step of the animation; steps run up to kLastStep.
AnalysisStep AnalysisAt(int step);

}  // namespace quintok
