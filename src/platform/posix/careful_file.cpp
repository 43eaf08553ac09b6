/*
 * Opens, locks, reads, replaces and removes files for the game's records, reporting failure
 * through return values. A caller that updates a file in place opens it, takes the lock, checks
 * that the path still names it and then reads, since a replacement may have been renamed over it
 * during the wait. A replacement is built under a temporary name and reaches the real one by a
 * rename, after its contents are on the disk.
 */
#include "platform/posix/careful_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "highscores/high_score_step.hpp"
#include "platform/posix/trusted_path.hpp"

namespace quintok::careful {

namespace {

// Non-blocking so that a FIFO in the file's place cannot stall the game.
constexpr int kAlways = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Asks about the open descriptor and not the path, so the answer holds even if the name is given
// to another file meanwhile.
bool IsRegular(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// A write may take fewer bytes than asked: if 4 of 10 go in, the next call starts at byte 4 with 6
// left. A result of 0 counts as a failure, so the loop cannot spin without progress.
bool WriteFully(int fd, std::string_view data) {
    std::size_t put = 0;
    while (put < data.size()) {
        const ssize_t w = ::write(fd, data.data() + put, data.size() - put);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        put += static_cast<std::size_t>(w);
    }
    return true;
}

bool Sync(int fd) {
    int result;
    do result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// Gives "a" for "a/b", "/" for "/b" and "." for a bare name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

Fd::~Fd() {
    if (fd_ >= 0) ::close(fd_);
}

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

// Hands the descriptor to the caller, who must close it; the -1 left behind keeps the destructor
// from closing it again.
int Fd::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

Fd OpenRegular(const std::string& path, bool create, uid_t player, bool make_folders) {
    int fd = -1;
    if (create) {
        // O_EXCL also refuses a dangling link, which would create a file where it points.
        MadeOnTheWay made;  // kept: the folders serve the next games too
        fd = OpenTrustedMaking(path, O_RDWR | O_CREAT | O_EXCL | kAlways, player, make_folders,
                               made);
        // Only a name that already exists goes on to the plain open below; other errors end here.
        if (fd < 0 && errno != EEXIST) return Fd();
    }
    if (fd < 0) fd = OpenTrusted(path, O_RDWR | kAlways, player);
    Fd file(fd);
    if (!file.Valid() || !IsRegular(file.Get())) return Fd();
    return file;
}

bool LockWithin(Console& con, int fd) {
    const double deadline = con.Now() + kLockPatience;
    for (;;) {
        int result;
        do result = ::flock(fd, LOCK_EX | LOCK_NB);
        while (result != 0 && errno == EINTR);
        // EWOULDBLOCK means that another holder has the lock; other errors are taken as a file
        // system without locks.
        if (result == 0 || errno != EWOULDBLOCK) return true;
        const double now = con.Now();
        if (now >= deadline) return false;
        // The last sleep is cut short at the deadline, which leaves one more try before giving up.
        con.SleepUntil(std::min(deadline, now + kLockRetry));
    }
}

bool StillNamed(int fd, const std::string& path) {
    struct stat open_file {};
    struct stat named {};
    // Inode numbers are unique only within one device, so both are compared.
    return ::fstat(fd, &open_file) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

std::optional<std::string> ReadAll(int fd, std::size_t most) {
    std::string data;
    char buffer[65536];
    for (off_t offset = 0;;) {
        const ssize_t r = ::pread(fd, buffer, sizeof buffer, offset);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return std::nullopt;
        if (r == 0) return data;
        data.append(buffer, static_cast<std::size_t>(r));
        // Checked after each chunk, so an oversized file is given up at most one buffer past the
        // limit; exactly `most` bytes still pass.
        if (data.size() > most) return std::nullopt;
        offset += r;
    }
}

bool ReplaceWhole(const std::string& path, std::string_view contents, uid_t player) {
    // Stays zeroed when nothing has the name yet, and the mode of 0 then skips the copying of
    // permissions.
    struct stat named {};
    if (::lstat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) return false;
    const std::string temporary = FolderOf(path) + "/.quintok-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(named.st_ino) + ".tmp";
    ::unlink(temporary.c_str());
    Fd file(OpenTrusted(temporary, O_WRONLY | O_CREAT | O_EXCL | kAlways, player));
    if (!file.Valid()) return false;
    // The new file keeps the old one's permissions: a table the user made private stays so.
    if (named.st_mode != 0) ::fchmod(file.Get(), named.st_mode & 07777);
    // Synced before the rename, so that a crash cannot leave the real name on contents that never
    // reached the disk.
    const bool written = WriteFully(file.Get(), contents) && Sync(file.Get());
    // Closed by hand because an error can still show up here, which the destructor would drop.
    const bool closed = ::close(file.Release()) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename on the disk too, so that a crash does not bring the old file back.
    Fd folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The result is not passed on: the new file is already in place by now.
    if (folder.Valid()) Sync(folder.Get());
    return true;
}

bool RemoveFile(const std::string& path) {
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0) return errno == ENOENT;
    if (!S_ISREG(named.st_mode)) return false;
    // The file may vanish between the two calls, which counts as removed too.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace quintok::careful
