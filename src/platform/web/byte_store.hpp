#pragma once
// A stored file of the page: bytes kept under one name in a store the page's
// tabs share (the browser's storage), with a lock the tabs take in turn. Every
// change of a stored file is a read-modify-write under that lock, reading again
// once the lock is held, so that two tabs finishing at once both count: the
// high-score table does it through StoredRecordFile, any other file through
// UpdateStored below. In the page a stored file is a BrowserStore with its name
// and its longest length (platform/web/browser/browser_store.hpp); the tests use
// one in memory.

#include <functional>
#include <optional>
#include <string>

#include "console/console.hpp"

namespace quintok::web {

class ByteStore {
  public:
    enum class Kept {
        kNothing,   // nothing kept under the name yet
        kBytes,     // the bytes of the file
        kUnusable,  // a value that is no file of this kind: left as it is, never overwritten
    };
    struct Contents {
        Kept kept = Kept::kNothing;
        std::string bytes;
    };

    virtual ~ByteStore() = default;
    virtual Contents Load() = 0;
    // Replaces the bytes kept; false when the store refuses them (the old ones stay).
    virtual bool Save(const std::string& bytes) = 0;
    // Keeps nothing under the name any more (a file whose time is over); false when
    // the store refuses.
    virtual bool Remove() = 0;
    // One attempt at the file's lock, shared by every tab of the page; never waits.
    // True at once when this store holds it already.
    virtual bool TryLock() = 0;
    virtual void Unlock() = 0;
};

// What a change makes of a stored file, given what is kept (none when nothing is
// kept yet): new bytes, nothing to leave it as it is, or its removal.
struct StoredResult {
    enum class Action { kLeave, kSave, kRemove };
    Action action = Action::kLeave;
    std::string bytes;  // what kSave keeps

    static StoredResult Leave() { return {}; }
    static StoredResult Save(std::string bytes) { return {Action::kSave, std::move(bytes)}; }
    static StoredResult Remove() { return {Action::kRemove, {}}; }
};
using StoredChange = std::function<StoredResult(const std::optional<std::string>& kept)>;

// Changes a stored file as one step: waits for its lock as long as the high-score
// step waits for its file (the sleeps go through the console), reads it again under
// the lock and keeps what `change` makes of it. False, with the file as it was,
// when the lock was not had in time, the value kept cannot be used, or the store
// refused. A value that cannot be used is never offered to `change`: it stays for
// the player to look at, as a file that cannot be used does.
bool UpdateStored(Console& con, ByteStore& store, const StoredChange& change);

}  // namespace quintok::web
