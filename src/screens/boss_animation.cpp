#include "screens/boss_animation.hpp"

#include "console/cp437.hpp"
#include "console/prompts.hpp"
#include "screens/surface_analysis.hpp"

namespace quintok {

namespace {

constexpr double kStepSeconds = 1.0 / kStepsPerSecond;

// Step n of a run is due n/27 s after its start, each deadline computed afresh so
// that no rounding adds up. After a stall of more than one step the schedule
// restarts from now: the missed steps are dropped, not raced through.
class StepSchedule {
  public:
    explicit StepSchedule(double start) : start_(start) {}

    double DeadlineOf(int steps_run, double now) {
        const double deadline = start_ + steps_run / static_cast<double>(kStepsPerSecond);
        if (now - deadline <= kStepSeconds) return deadline;
        start_ += now - deadline;
        return now;
    }

  private:
    double start_;
};

// Everything of a step that the watcher sees while the step waits: the cursor
// block and the counters. Colours stay bright white on blue.
void ShowStep(Console& con, const AnalysisStep& a) {
    con.SetBrightBackgrounds();
    con.PrintAt(a.map_row, a.map_column, kBlack, "█"_cp437);
    con.PrintAt(19, 27, kBrightWhite, PadLeft(a.hours, "0", 2));
    con.PrintAt(19, 30, kBrightWhite, PadLeft(a.minutes, "0", 2));
    con.PrintAt(19, 33, kBrightWhite, PadLeft(a.seconds, "0", 2));
    con.PrintAt(20, 11, kBrightWhite, PadLeft(a.pass, "0", 2));
    con.PrintAt(21, 24, kBrightWhite, PadLeft(a.sector, "0", 7));
    con.PrintAt(19, 46, kBrightWhite, PadLeft(a.percent, " ", 3));
    con.PrintAt(22, 24, kBrightWhite, PadLeft(a.cluster, "0", 5));
}

bool EndsAnalysis(const Key& key) {
    return key == kEscKey || key == kF3Key;
}

}  // namespace

void AnimateSurfaceAnalysis(Console& con, int first_step) {
    StepSchedule schedule(con.Now());
    for (int step = first_step;; ++step) {
        const AnalysisStep a = AnalysisAt(step);
        ShowStep(con, a);
        // Shown before the wait, so that a step is seen even when it comes late.
        con.Present();
        const double next_step = schedule.DeadlineOf(step - first_step + 1, con.Now());
        // Every key that waits or comes before the next step is due is read at once:
        // Esc or F3 among them ends the animation, however many keys came first;
        // the others are dropped and leave the step its full length, so keys never
        // hurry the steps on.
        bool ends = false;
        while (!ends && con.Now() < next_step && con.WaitForKeyUntil(next_step))
            ends = con.SkipKeysTo(EndsAnalysis);
        con.PrintAt(a.map_row, a.map_column, kBrightWhite, "◘"_cp437);
        if (ends || a.last) return;
    }
}

}  // namespace quintok
