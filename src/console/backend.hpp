#pragma once
// What a console needs from the machine it runs on. The terminal backend shows the
// screen on the user's terminal; the headless backend runs the same game in tests.

#include <deque>
#include <optional>

#include "console/keys.hpp"
#include "console/screen.hpp"

namespace quintok {

class Backend {
  public:
    virtual ~Backend() = default;

    // Brings what the user sees up to date with the model. Called whenever the
    // game is about to wait.
    virtual void Present(const Screen& screen) = 0;
    // Sleeps until input arrives or the deadline (in Now() seconds) has passed, and
    // appends the keys read. Without a deadline it sleeps until input arrives. The
    // console keeps the queue to kKeyQueueLimit keys (console/key_queue.hpp) and
    // drops the rest; a backend may drop them sooner, by the same rule.
    virtual void WaitForInput(std::optional<double> deadline, std::deque<Key>& keys) = 0;
    // Appends the keys already waiting, without sleeping.
    virtual void PollInput(std::deque<Key>& keys) = 0;
    // Monotonic seconds.
    virtual double Now() = 0;
    // The time of day, in seconds since midnight, with fractions.
    virtual double SecondsSinceMidnight() = 0;
    virtual void Beep() = 0;
    // Starts a tone now; it sounds for the given seconds while the game goes on.
    virtual void StartTone(double hertz, double seconds) = 0;
    // Makes a WaitForInput under way, or else the next one, return without a key,
    // so that the game can show at once what another thread has finished (the
    // strategy table). Safe to call from any thread. A backend that cannot be
    // woken leaves it to the next key.
    virtual void Wake() {}
};

}  // namespace quintok
