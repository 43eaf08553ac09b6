#pragma once
// A backend without a terminal: scripted keys, a virtual clock that jumps instead
// of sleeping, and a record of the tones and beeps.

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "console/backend.hpp"

namespace quintok {

// Thrown when the game waits for a key and the script has none left.
struct ScriptExhausted {};

class HeadlessBackend : public Backend {
  public:
    struct ToneEvent {
        double start;
        double hertz;
        double seconds;
    };

    // Every character is one key, available at once. Scripted keys are typed as the
    // game makes room for them: never more than the key queue holds, so a script
    // of a whole game loses none.
    void PushKeys(std::string_view characters);
    void PushKey(Key key, double delay = 0.0);
    // Keys that arrive together after the delay, as a paste or a flood reaches a
    // terminal in one read: all of them at once, whether the queue has room or not.
    void PushBurst(const std::vector<Key>& keys, double delay = 0.0);

    void Present(const Screen& screen) override {
        ++presents;
        if (on_present) on_present(screen, now_);
    }
    void WaitForInput(std::optional<double> deadline, std::deque<Key>& keys) override;
    void PollInput(std::deque<Key>& keys) override;
    double Now() override { return now_; }
    double SecondsSinceMidnight() override { return 12 * 3600.0 + now_; }
    void Beep() override { Keep(beeps, now_); }
    void StartTone(double hertz, double seconds) override {
        Keep(tones, {now_, hertz, seconds});
        if (on_tone) on_tone(hertz);
    }

    void Wake() override { woken_.store(true); }
    // A wake at a virtual time, as a thread that finishes its work then gives one:
    // a wait without a key before it ends there.
    void WakeAt(double time);

    bool ScriptEmpty() const { return script_.empty(); }
    // From now on a wait that ends at its deadline wakes this many seconds after it,
    // as a real sleep does.
    void WakeLateBy(double seconds) { late_wake_ = seconds; }

    // The latest tones and beeps, in order: at most kKeptSounds of each (a whole game
    // of four players starts about 3,000 tones), so that a run of thousands of games
    // keeps its memory. When full, the older half is dropped.
    static constexpr std::size_t kKeptSounds = 16384;
    std::vector<ToneEvent> tones;
    std::vector<double> beeps;
    int presents = 0;
    // Called with every screen shown and its virtual time.
    std::function<void(const Screen&, double)> on_present;
    // Called with every tone as it starts.
    std::function<void(double)> on_tone;

  private:
    template <class Sound>
    static void Keep(std::vector<Sound>& sounds, Sound sound) {
        if (sounds.size() >= kKeptSounds)
            sounds.erase(sounds.begin(), sounds.begin() + kKeptSounds / 2);
        sounds.push_back(sound);
    }
    struct Scripted {
        Key key;
        double arrival;
        bool burst = false;
    };
    bool NextArrived(const std::deque<Key>& keys) const;
    std::deque<Scripted> script_;
    std::vector<double> wakes_;  // earliest first
    std::atomic<bool> woken_{false};
    double now_ = 0.0;
    double late_wake_ = 0.0;
};

}  // namespace quintok
