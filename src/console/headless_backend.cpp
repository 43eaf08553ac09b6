/*
 * Replays scripted keys against a virtual clock that only a wait moves forward. Pushed keys get
 * arrival times in script order; a wait jumps the clock to a wake, the next key or the deadline,
 * whichever comes first, and polling hands over the keys due by then.
 */
#include "console/headless_backend.hpp"

#include <algorithm>

#include "console/key_queue.hpp"

namespace quintok {

void HeadlessBackend::PushKeys(std::string_view characters) {
    for (char c : characters) PushKey(Key(1, c));
}

void HeadlessBackend::PushKey(Key key, double delay) {
    // Delays add up along the script: keys pushed at time 0 with delays 1 and 2 arrive at 1 and 3.
    const double after = script_.empty() ? now_ : std::max(now_, script_.back().arrival);
    script_.push_back({std::move(key), after + delay});
}

void HeadlessBackend::PushBurst(const std::vector<Key>& keys, double delay) {
    for (const Key& key : keys) {
        PushKey(key, delay);
        script_.back().burst = true;
        delay = 0.0;
    }
}

bool HeadlessBackend::NextArrived(const std::deque<Key>& keys) const {
    return !script_.empty() && script_.front().arrival <= now_ &&
           (script_.front().burst || keys.size() < kKeyQueueLimit);
}

void HeadlessBackend::PollInput(std::deque<Key>& keys) {
    while (NextArrived(keys)) {
        keys.push_back(std::move(script_.front().key));
        script_.pop_front();
    }
}

void HeadlessBackend::WakeAt(double time) {
    wakes_.insert(std::upper_bound(wakes_.begin(), wakes_.end(), time), time);
}

void HeadlessBackend::WaitForInput(std::optional<double> deadline, std::deque<Key>& keys) {
    const std::size_t before = keys.size();
    PollInput(keys);
    // When keys have arrived, the exchange is skipped and a pending wake stays for the next wait.
    if (keys.size() > before || woken_.exchange(false)) return;
    if (!wakes_.empty() && (!deadline || wakes_.front() <= *deadline) &&
        (script_.empty() || wakes_.front() < script_.front().arrival)) {
        now_ = std::max(now_, wakes_.front());
        wakes_.erase(wakes_.begin());
        return;
    }
    const bool room = keys.size() < kKeyQueueLimit || (!script_.empty() && script_.front().burst);
    if (room && !script_.empty() && (!deadline || script_.front().arrival <= *deadline)) {
        now_ = std::max(now_, script_.front().arrival);
        PollInput(keys);
        return;
    }
    if (!deadline) throw ScriptExhausted{};
    // The max keeps the clock from running back when the deadline has already passed.
    now_ = std::max(now_, *deadline + late_wake_);
    PollInput(keys);  // keys that came while it overslept
}

}  // namespace quintok
