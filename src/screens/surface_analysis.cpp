#include "screens/surface_analysis.hpp"

namespace quintok {

namespace {

constexpr int kMapRows = 13;
constexpr int kStepsPerMapCell = 4;
constexpr int kMapCycle = 4048;  // steps until the cursor is back at the first cell
constexpr int kFirstDataSector = 115;
constexpr int kSectorsPerCluster = 4;

int ClusterOf(int sector) {
    // Sectors before the first data sector belong to no cluster; tested before the
    // division because integer division truncates towards zero.
    if (sector < kFirstDataSector) return 0;
    return (sector - kFirstDataSector) / kSectorsPerCluster + 2;
}

}  // namespace

AnalysisStep AnalysisAt(int step) {
    const int index = step - 1;
    AnalysisStep a;
    a.pass = index / kSectorsPerPass + 1;
    a.sector = index % kSectorsPerPass;
    a.cluster = ClusterOf(a.sector);
    a.percent = a.sector * 100 / (kSectorsPerPass - 1);

    // The clock counts 27 steps as one second; whole numbers keep it exact, where
    // adding up 1/27 would let the seconds flip a step early or late.
    const int elapsed = step / kStepsPerSecond;
    a.hours = elapsed / 3600;
    a.minutes = elapsed / 60 - 60 * a.hours;
    a.seconds = elapsed - 3600 * a.hours - 60 * a.minutes;

    const int cell = a.sector % kMapCycle / kStepsPerMapCell;
    a.map_column = 2 + cell / kMapRows;
    a.map_row = 5 + cell % kMapRows;

    a.last = step >= kLastStep;
    return a;
}

}  // namespace quintok
