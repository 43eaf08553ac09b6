#include "platform/posix/trusted_path.hpp"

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

// A regular file in a sticky folder that others may write to, owned by someone
// other than the player or root: the kernel's protected_regular rule refuses to
// create over such a file, and the game refuses to use it at all.
bool ForeignInSharedFolder(int folder, int fd, uid_t player) {
    struct stat dir_info {};
    struct stat file_info {};
    if (::fstatat(folder, "", &dir_info, AT_EMPTY_PATH) != 0 || ::fstat(fd, &file_info) != 0)
        return true;
    const bool shared = (dir_info.st_mode & S_ISVTX) != 0 && (dir_info.st_mode & S_IWOTH) != 0;
    return shared && S_ISREG(file_info.st_mode) && file_info.st_uid != player &&
           file_info.st_uid != 0;
}

// The file at the end of the walk, opened in its folder without following a link.
int OpenLast(int folder, const std::string& name, int flags, uid_t player, MadeOnTheWay& made) {
    const int fd = OpenAtRetrying(folder, name.c_str(), flags | O_NOFOLLOW);
    if (fd < 0) return fd;
    if (ForeignInSharedFolder(folder, fd, player)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    if ((flags & O_CREAT) != 0 && (flags & O_EXCL) != 0 && !made.Add(folder, name)) {
        const int error = errno;
        ::unlinkat(folder, name.c_str(), 0);
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Makes a missing folder of the path in the folder before it; true when it is
// there now (made by us, or by someone else meanwhile).
bool MakeFolder(int folder, const std::string& name, MadeOnTheWay& made) {
    if (::mkdirat(folder, name.c_str(), 0700) != 0) return errno == EEXIST;
    if (made.Add(folder, name)) return true;
    const int error = errno;
    ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    errno = error;
    return false;
}

// The path is walked one name at a time, each folder held open as a descriptor
// (O_PATH), so nothing on the way can be swapped once passed. A link is opened
// itself (O_PATH | O_NOFOLLOW): its owner (fstat) and its target (readlinkat with
// an empty name) then come from that one link, so another cannot be put in its
// place between the check and the reading. The file at the end is opened with
// O_NOFOLLOW: should a link take its place after the walk, the open fails with
// ELOOP and the new link is checked like any other. A missing folder is made in
// the folder held before it and then opened like any other name, so a link put
// in its place is checked too.
int Walk(const std::string& path, int flags, uid_t player, bool make_folders, MadeOnTheWay& made) {
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    if (path.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;  // as the kernel answers, before anything is made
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
            const int fd = OpenLast(dir.Get(), name, flags, player, made);
            // A link met at the end fails with ELOOP, or with ENOTDIR when a
            // folder is asked for: either way it is checked and followed below.
            const bool wants_folder = (flags & O_DIRECTORY) != 0;
            if (fd >= 0 || (errno != ELOOP && !(wants_folder && errno == ENOTDIR))) return fd;
        }
        Descriptor node(OpenAtRetrying(dir.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (node.Get() < 0 && errno == ENOENT && make_folders && !last && name != "." &&
            name != "..") {
            if (++links > kMaxLinks) {
                errno = ELOOP;
                return -1;
            }
            if (!MakeFolder(dir.Get(), name, made)) return -1;
            names.push_back(name);  // opened and checked like any other name
            continue;
        }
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
        if (last && (flags & O_DIRECTORY) != 0 && !S_ISDIR(info.st_mode)) {
            errno = ENOTDIR;
            return -1;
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

}  // namespace

bool MadeOnTheWay::Add(int folder, const std::string& name) {
    const int copy = folder == AT_FDCWD ? ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)
                                        : ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return false;
    made_.emplace_back(copy, name);
    return true;
}

void MadeOnTheWay::Remove() {
    // Newest first: the file, then its folders from the deepest. A folder that is
    // no longer empty fails to go and stays.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
        struct stat info {};
        if (::fstatat(it->first, it->second.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
            ::unlinkat(it->first, it->second.c_str(), S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0);
    }
    Keep();
}

void MadeOnTheWay::Adopt(MadeOnTheWay& other) {
    for (auto& entry : other.made_) made_.push_back(std::move(entry));
    other.made_.clear();
}

void MadeOnTheWay::Keep() {
    for (auto& [folder, name] : made_) ::close(folder);
    made_.clear();
}

int OpenTrusted(const std::string& path, int flags, uid_t player) {
    MadeOnTheWay made;
    return OpenTrustedMaking(path, flags, player, false, made);
}

int OpenTrustedMaking(const std::string& path, int flags, uid_t player, bool make_folders,
                      MadeOnTheWay& made) {
    MadeOnTheWay here;
    const int fd = Walk(path, flags, player, make_folders, here);
    if (fd < 0) {
        const int error = errno;
        here.Remove();
        errno = error;
        return -1;
    }
    made.Adopt(here);  // the caller decides whether they stay
    return fd;
}

}  // namespace quintok
