#include "highscores/trusted_path.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>
#include <vector>

namespace quintok {
namespace {

// As many links as the kernel follows in one path before it gives up.
constexpr int kMaxLinks = 40;

// A descriptor that closes itself; AT_FDCWD stands for the working directory.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Reset(AT_FDCWD); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = AT_FDCWD;
        return fd;
    }
    void Reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

  private:
    int fd_ = AT_FDCWD;
};

int OpenAtRetrying(int dir, const char* name, int flags) {
    int fd;
    do fd = ::openat(dir, name, flags, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The names of a path, pushed so that the first one is on top. A slash at the end
// asks for a folder, as it does for the kernel: "." after the last name.
void PushNames(std::string_view path, std::vector<std::string>& names) {
    if (!path.empty() && path.back() == '/') names.emplace_back(".");
    while (!path.empty()) {
        const std::size_t slash = path.rfind('/');
        const std::string_view name =
            slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!name.empty()) names.emplace_back(name);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    }
}

// Starts the walk of a path at the root or the working directory.
bool StartAt(std::string_view path, Descriptor& dir) {
    if (path.empty() || path.front() != '/') return true;
    dir.Reset(OpenAtRetrying(AT_FDCWD, "/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    return dir.Get() >= 0;
}

}  // namespace

// The path is walked one name at a time, each folder held open as a descriptor
// (O_PATH), so nothing on the way can be swapped once passed. A link is opened
// itself (O_PATH | O_NOFOLLOW): its owner (fstat) and its target (readlinkat with
// an empty name) then come from that one link, so another cannot be put in its
// place between the check and the reading. The file at the end is opened with
// O_NOFOLLOW: should a link take its place after the walk, the open fails with
// ELOOP and the new link is checked like any other.
int OpenTrusted(const std::string& path, int flags, uid_t player) {
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    Descriptor dir;
    if (!StartAt(path, dir)) return -1;
    std::vector<std::string> names;
    PushNames(path, names);
    int links = 0;
    while (!names.empty()) {
        const std::string name = std::move(names.back());
        names.pop_back();
        const bool last = names.empty();
        if (last) {
            const int fd = OpenAtRetrying(dir.Get(), name.c_str(), flags | O_NOFOLLOW);
            if (fd >= 0 || errno != ELOOP) return fd;
        }
        Descriptor node(OpenAtRetrying(dir.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (node.Get() < 0) return -1;
        struct stat info {};
        if (::fstat(node.Get(), &info) != 0) return -1;
        if (S_ISLNK(info.st_mode)) {
            if (++links > kMaxLinks) {
                errno = ELOOP;
                return -1;
            }
            if (info.st_uid != player && info.st_uid != 0) {
                errno = EACCES;  // what the kernel's own protection answers
                return -1;
            }
            std::string target(PATH_MAX, '\0');
            const ssize_t length = ::readlinkat(node.Get(), "", target.data(), target.size());
            if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
                if (length >= 0) errno = ENAMETOOLONG;
                return -1;
            }
            target.resize(static_cast<std::size_t>(length));
            // A file is created only under its own name, never where a link points.
            if (last) flags &= ~(O_CREAT | O_EXCL);
            if (!StartAt(target, dir)) return -1;
            PushNames(target, names);
            continue;
        }
        if (last) {
            // A link that gave way to something else after the open: look again.
            if (++links > kMaxLinks) {
                errno = ELOOP;
                return -1;
            }
            names.push_back(name);
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            errno = ENOTDIR;
            return -1;
        }
        dir.Reset(node.Release());
    }
    errno = ENOENT;
    return -1;
}

}  // namespace quintok
