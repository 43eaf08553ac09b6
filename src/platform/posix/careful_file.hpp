#pragma once
// The steps that every file of the game records takes with the high-score file's
// care: links followed only when the player or root owns them, regular files
// only, a bounded wait for the lock, whole-file writes that leave the old file or
// the new one and never a mix. Each reports success and shows nothing.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace quintok::careful {

// A descriptor that closes itself.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd();
    Fd(Fd&& other) noexcept : fd_(other.Release()) {}
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release();

  private:
    int fd_ = -1;
};

// The regular file of the path, through trusted links only; created (0666 less the
// umask) where nothing of the name exists when `create`, and with `make_folders`
// the missing folders on the way too (0700), as the high-score file's are made.
Fd OpenRegular(const std::string& path, bool create, uid_t player, bool make_folders = false);
// The file's exclusive lock, tried every kLockRetry for at most kLockPatience
// seconds of the console's clock; a file system without locks counts as locked.
bool LockWithin(Console& con, int fd);
// Whether the path (followed as the open did) still names the open file: a rewrite
// may have renamed a new file over it while we waited for its lock.
bool StillNamed(int fd, const std::string& path);
// The whole file, or nothing on an error or when it holds more than `most` bytes
// (a file no game writes, which is not read into memory).
std::optional<std::string> ReadAll(int fd, std::size_t most);
// Writes the contents as a new file beside the path, puts it on the disk and
// renames it over the path: readers see the old file or the new, never a mix. A
// path that is itself a link is not replaced (the link would be): false.
bool ReplaceWhole(const std::string& path, std::string_view contents, uid_t player);
// Removes the file of the path, unless it is a link; true when nothing is left.
bool RemoveFile(const std::string& path);

}  // namespace quintok::careful
