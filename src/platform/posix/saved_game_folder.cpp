#include "platform/posix/saved_game_folder.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>

#include "platform/posix/trusted_path.hpp"

namespace quintok {

namespace {

constexpr const char* kGame = ".game";
constexpr const char* kLock = ".lock";
constexpr const char* kAside = ".unreadable";
// A game of four players takes some 6,000 bytes: a larger file is none of ours.
constexpr std::size_t kMostBytes = 1u << 20;

bool TryLock(int fd) {
    int result;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0 || errno != EWOULDBLOCK;
}

}  // namespace

std::string SavedGameFolder::PathOf(const std::string& name, const char* ending) const {
    return folder_ + "/" + name + ending;
}

std::string SavedGameFolder::NewName() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char date[32] = "0";
    if (::gmtime_r(&now, &utc) != nullptr) std::strftime(date, sizeof date, "%Y%m%dT%H%M%SZ", &utc);
    // Counted over the whole process: two stores of one program never share a name.
    static std::atomic<int> games{0};
    return std::string(date) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++games);
}

std::vector<SavedGameStore::Unfinished> SavedGameFolder::TakeUnfinished() {
    struct Found {
        Unfinished game;
        std::int64_t saved;
    };
    std::vector<Found> found;
    const int folder = OpenTrusted(folder_, O_RDONLY | O_DIRECTORY | O_CLOEXEC, player_);
    if (folder < 0) return {};
    DIR* listing = ::fdopendir(folder);
    if (listing == nullptr) {
        ::close(folder);
        return {};
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string file = entry->d_name;
        const std::size_t ending = file.size() > 5 ? file.size() - 5 : 0;
        if (ending == 0 || file.compare(ending, std::string::npos, kGame) != 0) continue;
        const std::string name = file.substr(0, ending);
        if (name == current_ || taken_.count(name) != 0) continue;
        careful::Fd lock = careful::OpenRegular(PathOf(name, kLock), true, player_);
        if (!lock.Valid() || !TryLock(lock.Get())) continue;  // its game is being played
        Found game{{name, ""}, 0};
        careful::Fd saved(
            OpenTrusted(PathOf(name, kGame), O_RDONLY | O_NONBLOCK | O_CLOEXEC, player_));
        if (!saved.Valid() && errno == ENOENT) continue;  // its game has just ended
        // Read only as a file under its own name: a link in its place could not be
        // saved over or removed, and the game would be offered again after its end.
        struct stat info {};
        struct stat named {};
        if (saved.Valid() && ::fstat(saved.Get(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::lstat(PathOf(name, kGame).c_str(), &named) == 0 && named.st_ino == info.st_ino &&
            named.st_dev == info.st_dev) {
            game.game.text = careful::ReadAll(saved.Get(), kMostBytes).value_or("");
            game.saved =
                static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        }
        taken_[name] = std::move(lock);
        found.push_back(std::move(game));
    }
    ::closedir(listing);
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.saved != b.saved ? a.saved > b.saved : a.game.name > b.game.name;
    });
    std::vector<Unfinished> games;
    for (Found& f : found) games.push_back(std::move(f.game));
    return games;
}

void SavedGameFolder::Continue(const std::string& name) {
    const auto taken = taken_.find(name);
    if (taken == taken_.end()) return;
    current_ = name;
    current_lock_ = std::move(taken->second);
    taken_.erase(taken);
}

void SavedGameFolder::Drop(const std::string& name) {
    if (taken_.count(name) == 0) return;
    careful::RemoveFile(PathOf(name, kGame));
    careful::RemoveFile(PathOf(name, kLock));
    taken_.erase(name);
}

void SavedGameFolder::SetAside(const std::string& name) {
    if (taken_.count(name) == 0) return;
    // An earlier one of the same name is not overwritten: a count tells them apart.
    std::string aside = PathOf(name, kAside);
    struct stat info {};
    for (int n = 2; ::lstat(aside.c_str(), &info) == 0 && n < 100; ++n)
        aside = PathOf(name, kAside) + "." + std::to_string(n);
    ::rename(PathOf(name, kGame).c_str(), aside.c_str());
    careful::RemoveFile(PathOf(name, kLock));
    taken_.erase(name);
}

void SavedGameFolder::Release() {
    taken_.clear();
}

bool SavedGameFolder::Save(Console&, std::string_view text) {
    if (folder_.empty()) return false;
    if (current_.empty()) {
        // The folder of the saved games is always made; those leading to it only
        // for the user's data folder.
        if (!create_parents_) ::mkdir(folder_.c_str(), 0700);
        const std::string name = NewName();
        careful::Fd lock =
            careful::OpenRegular(PathOf(name, kLock), true, player_, create_parents_);
        if (!lock.Valid() || !TryLock(lock.Get())) return false;
        current_ = name;
        current_lock_ = std::move(lock);
    }
    return careful::ReplaceWhole(PathOf(current_, kGame), text, player_);
}

void SavedGameFolder::Forget() {
    if (current_.empty()) return;
    careful::RemoveFile(PathOf(current_, kGame));
    careful::RemoveFile(PathOf(current_, kLock));
    current_lock_ = careful::Fd();
    current_.clear();
}

}  // namespace quintok
