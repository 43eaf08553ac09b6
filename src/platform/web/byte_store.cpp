/*
 * Runs a change of a stored file between taking and releasing its lock, retrying for the lock
 * until a deadline on the console's clock.
 */
#include "platform/web/byte_store.hpp"

#include <algorithm>

#include "highscores/high_score_step.hpp"

namespace quintok::web {

bool UpdateStored(Console& con, ByteStore& store, const StoredChange& change) {
    const double deadline = con.Now() + kLockPatience;
    // The clock is read only after a failed attempt, so even a late caller tries once; the last
    // sleep is cut to end at the deadline.
    while (!store.TryLock()) {
        const double now = con.Now();
        if (now >= deadline) return false;
        con.SleepUntil(std::min(deadline, now + kLockRetry));
    }
    ByteStore::Contents contents = store.Load();
    bool done = contents.kept != ByteStore::Kept::kUnusable;
    if (done) {
        std::optional<std::string> kept;
        if (contents.kept == ByteStore::Kept::kBytes) kept = std::move(contents.bytes);
        const StoredResult result = change(kept);
        switch (result.action) {
            // Leaving the file alone counts as success: `done` is already true.
            case StoredResult::Action::kLeave:
                break;
            case StoredResult::Action::kSave:
                done = store.Save(result.bytes);
                break;
            case StoredResult::Action::kRemove:
                done = store.Remove();
                break;
        }
    }
    store.Unlock();
    return done;
}

}  // namespace quintok::web
