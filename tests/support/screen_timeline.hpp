#pragma once
// Keys that arrive far apart on the virtual clock, and the screen as it stood when
// each of them was pressed: the last screen shown before its arrival.

#include <cmath>
#include <map>

#include "support/headless_game.hpp"

namespace quintok::testing {

class ScreenTimeline {
  public:
    // Every key of a game is handled well within this time, tones and pauses included.
    static constexpr double kSpacing = 10.0;

    // Keeps whatever the backend already calls on every screen shown.
    explicit ScreenTimeline(HeadlessGame& g) : g_(g) {
        auto before = g.backend.on_present;
        g.backend.on_present = [this, before](const Screen& screen, double time) {
            if (before) before(screen, time);
            shown_[static_cast<int>(std::floor(time / kSpacing))] = screen;
        };
    }

    // Queues a key; returns its number, counted from 0 over the whole script.
    int Press(const Key& key) {
        g_.backend.PushKey(key, kSpacing);
        return keys_++;
    }

    // What the player saw when key number i was pressed. Key i arrives at
    // (i + 1) * kSpacing, so the screens shown after key i - 1 fall in slot i.
    const Screen& Before(int i) const {
        auto at = shown_.upper_bound(i);
        return (--at)->second;
    }

  private:
    HeadlessGame& g_;
    std::map<int, Screen> shown_;
    int keys_ = 0;
};

}  // namespace quintok::testing
