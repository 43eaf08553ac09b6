#pragma once
// The one bound of the keys waiting to be read, wherever they wait: as the PC's
// keyboard buffer held 15 keys and beeped away the rest, at most kKeyQueueLimit
// keys wait and the ones typed beyond them are dropped. Sixteen is more than
// anyone types ahead of the game (the longest answer, initials and Enter, is
// four keys), so normal typing never loses a key; a flood of keys, a long paste
// or random bytes cost no memory and leave at most sixteen keys to act on.

#include <cstddef>
#include <deque>

#include "console/keys.hpp"

namespace quintok {

inline constexpr std::size_t kKeyQueueLimit = 16;

// Esc and F3 end the boss screen and answer no: a flood typed before them must
// not lose them, so one that would be dropped takes the place of the last key
// kept instead.
inline bool KeyThatStops(const Key& key) {
    return key == kEscKey || key == kF3Key;
}

// Cuts the queue to its bound, keeping the keys that came first.
inline void BoundKeyQueue(std::deque<Key>& keys) {
    if (keys.size() <= kKeyQueueLimit) return;
    for (auto key = keys.rbegin(); key != keys.rend() - kKeyQueueLimit; ++key) {
        if (KeyThatStops(*key)) {
            keys[kKeyQueueLimit - 1] = std::move(*key);
            break;
        }
    }
    keys.resize(kKeyQueueLimit);
}

}  // namespace quintok
